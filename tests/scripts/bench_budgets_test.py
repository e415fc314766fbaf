#!/usr/bin/env python3
"""scripts/bench's reading of the budgets and its verdicts, on made-up figures (nothing timed)."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import bench_budgets  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")


def row(budget="<= 2", unit="ms", field="cpu_time", benchmark="Frame"):
    return bench_budgets.parse_budgets(
        f"f | {budget} | {unit} | bench/x/x_bench | {benchmark} | {field}\n")[0]


class BudgetsFile(unittest.TestCase):
    def test_the_shipped_budgets_read(self):
        with open(os.path.join(ROOT, "bench", "budgets.txt"), encoding="utf-8") as file:
            rows = bench_budgets.parse_budgets(file.read())
        figures = [r.figure for r in rows]
        self.assertEqual(len(figures), len(set(figures)), "figure names pick rows: keep them apart")
        for r in rows:
            if r.source not in bench_budgets.SPECIAL_SOURCES:
                self.assertTrue(os.path.isfile(os.path.join(ROOT, os.path.dirname(r.source),
                                                            "CMakeLists.txt")), r.source)

    def test_malformed_rows_name_their_line(self):
        for text in ("a | <= 2 | ms | p | b\n",              # a column short
                     "a | < 2 | ms | p | b | cpu_time\n",    # no such comparison
                     "a | <= x | ms | p | b | cpu_time\n",   # no number
                     "a | <= 2 | min | p | b | cpu_time\n",  # a time in an unknown unit
                     "a | <= 2 | ms | p | - | cpu_time\n",   # a program without a benchmark
                     "# only a comment\n"):
            with self.assertRaises(bench_budgets.BudgetError, msg=text):
                bench_budgets.parse_budgets(text)


class Verdicts(unittest.TestCase):
    def test_limits_hold_at_equality_and_nothing_measured_misses(self):
        cases = [("<= 2", 2.0, True), ("<= 2", 2.001, False), (">= 300", 300.0, True),
                 (">= 300", 45.0, False), ("<= 2", None, False), (">= 300", None, False)]
        for budget, value, ok in cases:
            self.assertEqual(bench_budgets.meets(row(budget), value), ok, (budget, value))

    def test_times_are_converted_and_counters_read(self):
        runs = [{"name": "Frame/min_time:3.000", "run_type": "iteration", "cpu_time": 1500.0,
                 "real_time": 1600.0, "time_unit": "us", "speedup": 45.5},
                {"name": "FrameWithTags", "run_type": "iteration", "cpu_time": 9.0,
                 "real_time": 9.0, "time_unit": "ms"}]
        self.assertAlmostEqual(bench_budgets.figure_from_runs(row(), runs), 1.5)
        self.assertAlmostEqual(
            bench_budgets.figure_from_runs(row(unit="s", field="real_time"), runs), 0.0016)
        self.assertEqual(bench_budgets.figure_from_runs(row(unit="x", field="speedup"), runs), 45.5)

    def test_repetitions_count_by_their_median(self):
        runs = [{"name": "Day", "run_type": "iteration", "speedup": value} for value in (240.0, 360.0, 340.0)]
        runs.append({"name": "Day_median", "run_name": "Day", "run_type": "aggregate",
                     "aggregate_name": "median", "speedup": 340.0})
        runs.append({"name": "Day_mean", "run_name": "Day", "run_type": "aggregate",
                     "aggregate_name": "mean", "speedup": 313.3})
        self.assertEqual(bench_budgets.figure_from_runs(row(">= 300", "x", "speedup", "Day"), runs), 340.0)
        runs[1]["error_occurred"] = True
        self.assertIsNone(bench_budgets.figure_from_runs(row(">= 300", "x", "speedup", "Day"), runs))

    def test_a_missing_errored_or_ambiguous_run_is_not_measured(self):
        errored = [{"name": "Frame", "error_occurred": True, "cpu_time": 0.0, "time_unit": "ms"}]
        twice = [{"name": "Frame/1", "cpu_time": 1.0, "time_unit": "ms"},
                 {"name": "Frame/2", "cpu_time": 1.0, "time_unit": "ms"}]
        for runs in ([], errored, twice):
            self.assertIsNone(bench_budgets.figure_from_runs(row(), runs))
        self.assertIsNone(bench_budgets.figure_from_runs(row(field="no_such_counter"), twice[:1]))

    def test_the_table_marks_what_missed(self):
        rows = [row(), row(">= 300", "x", "speedup")]
        printed = bench_budgets.table(rows, [1.2, 45.0]).splitlines()
        self.assertEqual(printed[0].split(" | ")[0].strip(), "figure")
        self.assertTrue(printed[2].endswith("yes"), printed[2])
        self.assertTrue(printed[3].endswith("MISSED"), printed[3])


if __name__ == "__main__":
    unittest.main()
