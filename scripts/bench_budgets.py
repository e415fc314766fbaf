#!/usr/bin/env python3
"""Measures every figure of bench/budgets.txt and prints one table: figure | budget | measured | ok.

Called by scripts/bench, which builds the programs and provides the display. Exit status 0
when every budget is met, 1 when one is missed or could not be measured, 2 on a bad budgets
file or command line.

  bench_budgets.py BUDGETS BUILD_DIR ROOT [FIGURE...]

FIGURE picks rows by name (a case-insensitive part of it is enough).
"""

import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

# What one unit of Google Benchmark's time_unit is in seconds.
TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
SPECIAL_SOURCES = ("startup", "mono-save")
STARTUP_RUNS = 3


class BudgetError(Exception):
    pass


class Row:
    def __init__(self, figure, op, limit, unit, source, benchmark, field):
        self.figure, self.op, self.limit, self.unit = figure, op, limit, unit
        self.source, self.benchmark, self.field = source, benchmark, field

    def budget_text(self):
        return f"{'≤' if self.op == '<=' else '≥'} {self.limit:g} {self.unit}"


def parse_budgets(text):
    """The rows of a budgets file; a malformed row raises BudgetError naming its line."""
    rows = []
    for number, line in enumerate(text.splitlines(), 1):
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        cells = [cell.strip() for cell in line.split("|")]
        if len(cells) != 6:
            raise BudgetError(f"line {number}: {len(cells)} columns, 6 expected")
        figure, budget, unit, source, benchmark, field = cells
        match = re.fullmatch(r"(<=|>=)\s*([0-9]+(?:\.[0-9]+)?)", budget)
        if not match:
            raise BudgetError(f"line {number}: budget '{budget}' is not '<= N' or '>= N'")
        if not figure or not unit or not field:
            raise BudgetError(f"line {number}: an empty figure, unit or field")
        if field.endswith("_time") and unit not in TIME_UNITS:
            raise BudgetError(f"line {number}: a time in '{unit}', not one of {sorted(TIME_UNITS)}")
        if source not in SPECIAL_SOURCES and benchmark in ("", "-"):
            raise BudgetError(f"line {number}: a benchmark program without a benchmark name")
        rows.append(Row(figure, match.group(1), float(match.group(2)), unit, source,
                        benchmark, field))
    if not rows:
        raise BudgetError("no budgets")
    return rows


def meets(row, value):
    """Whether a measured value keeps the row's budget; nothing measured never does."""
    if value is None:
        return False
    return value <= row.limit if row.op == "<=" else value >= row.limit


def matches(run_name, benchmark):
    # A run's name carries what the program adds (/iterations:1, /real_time, /min_time:…).
    return run_name == benchmark or run_name.startswith(benchmark + "/")


def figure_from_runs(row, runs):
    """The row's value from Google Benchmark's JSON runs, in the row's unit, or None: the
    median of the repetitions when there are several, else the one run."""
    iterations = [run for run in runs
                  if run.get("run_type", "iteration") == "iteration" and matches(run["name"], row.benchmark)]
    medians = [run for run in runs
               if run.get("run_type") == "aggregate" and run.get("aggregate_name") == "median"
               and matches(run.get("run_name", run["name"]), row.benchmark)]
    if any(run.get("error_occurred") for run in iterations):
        return None
    found = medians if medians else iterations
    if len(found) != 1:
        return None
    run = found[0]
    if row.field in ("cpu_time", "real_time"):
        return run[row.field] * TIME_UNITS[run["time_unit"]] / TIME_UNITS[row.unit]
    value = run.get(row.field)
    return float(value) if value is not None else None


# Each benchmark runs three times and its median counts, as the start-up's does: on a shared
# machine one run alone swings by a fifth either way.
REPETITIONS = 3


def run_program(path, benchmarks):
    """Runs one benchmark program on just the named benchmarks; its JSON runs, or []."""
    pattern = "^(" + "|".join(re.escape(name) for name in sorted(set(benchmarks))) + ")(/|$)"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        completed = subprocess.run(
            [path, f"--benchmark_filter={pattern}", f"--benchmark_out={out.name}",
             "--benchmark_out_format=json", f"--benchmark_repetitions={REPETITIONS}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if completed.returncode != 0:
            sys.stderr.write(f"bench: {path} failed ({completed.returncode}):\n{completed.stderr}")
        try:
            return json.load(open(out.name)).get("benchmarks", [])
        except (OSError, ValueError):
            return []


def measure_startup(build_dir):
    """Start-up to the store's first frame in a window, pressing "start" at once [ms, median]."""
    game = os.path.join(build_dir, "apps", "quorvane", "quorvane")
    times = []
    for _ in range(STARTUP_RUNS):
        with tempfile.TemporaryDirectory() as home:
            completed = subprocess.run(
                [game, "--windowed", "1280x720", "--start", "--until-playable",
                 "--data-dir", os.path.join(home, "data"), "--config-dir", os.path.join(home, "config")],
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
        match = re.search(r"the store's first frame after ([0-9.]+) ms", completed.stdout)
        if completed.returncode != 0 or not match:
            sys.stderr.write(f"bench: the game did not reach the store:\n{completed.stdout}")
            return None
        times.append(float(match.group(1)))
    print("bench: start-ups " + ", ".join(f"{t:.0f} ms" for t in times), file=sys.stderr)
    return statistics.median(times)


def measure_mono_save(root):
    """Mono's save-and-load round trip over ours [times], from scripts/bench-mono-save."""
    completed = subprocess.run([os.path.join(root, "scripts", "bench-mono-save")],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    match = re.search(r"^round trip\s+\S+\s+\S+\s+([0-9.]+)x", completed.stdout, re.MULTILINE)
    if not match:
        sys.stderr.write(f"bench: scripts/bench-mono-save gave no ratio:\n{completed.stdout}")
        return None
    return float(match.group(1))


def format_number(value):
    """Three significant digits in plain notation; whole numbers as they are."""
    if value is None:
        return "not measured"
    if value >= 100 or value == int(value):
        return f"{value:,.0f}"
    digits = max(0, 2 - math.floor(math.log10(abs(value))))
    return f"{value:.{digits}f}"


def table(rows, values):
    """The printed table; a missed budget says so in the last column."""
    lines = [("figure", "budget", "measured", "ok")]
    for row, value in zip(rows, values):
        measured = format_number(value) + ("" if value is None else f" {row.unit}")
        lines.append((row.figure, row.budget_text(), measured, "yes" if meets(row, value) else "MISSED"))
    widths = [max(len(line[i]) for line in lines) for i in range(4)]
    text = [" | ".join(cell.ljust(width) for cell, width in zip(line, widths)).rstrip()
            for line in lines]
    text.insert(1, "-|-".join("-" * width for width in widths))
    return "\n".join(text)


def pick(rows, wanted):
    if not wanted:
        return rows
    chosen = [row for row in rows if any(w.lower() in row.figure.lower() for w in wanted)]
    if not chosen:
        raise BudgetError("no figure is named like " + ", ".join(wanted))
    return chosen


def main(arguments):
    if len(arguments) < 3:
        sys.stderr.write(__doc__)
        return 2
    budgets, build_dir, root = arguments[:3]
    try:
        with open(budgets, encoding="utf-8") as file:
            rows = pick(parse_budgets(file.read()), arguments[3:])
    except (OSError, BudgetError) as error:
        sys.stderr.write(f"bench: {budgets}: {error}\n")
        return 2

    runs = {}
    for source in dict.fromkeys(row.source for row in rows if row.source not in SPECIAL_SOURCES):
        names = [row.benchmark for row in rows if row.source == source]
        print(f"bench: {source}", file=sys.stderr, flush=True)
        runs[source] = run_program(os.path.join(build_dir, source), names)
    values = []
    for row in rows:
        if row.source == "startup":
            print("bench: start-up", file=sys.stderr, flush=True)
            values.append(measure_startup(build_dir))
        elif row.source == "mono-save":
            print("bench: scripts/bench-mono-save", file=sys.stderr, flush=True)
            values.append(measure_mono_save(root))
        else:
            values.append(figure_from_runs(row, runs[row.source]))

    print(table(rows, values))
    missed = [row.figure for row, value in zip(rows, values) if not meets(row, value)]
    if missed:
        print(f"{len(missed)} of {len(rows)} budgets missed: " + "; ".join(missed))
        return 1
    print(f"all {len(rows)} budgets met")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
