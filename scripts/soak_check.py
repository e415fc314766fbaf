#!/usr/bin/env python3
"""Runs the automatic player and checks each day as its line appears (scripts/soak).

Arguments: GAME CONFIG DAYS SEED. CONFIG is the designer's GameConfig.json, whose starting
money a fresh game opens with. Prints one row a day (balance, what it should be, resident
memory) and a verdict; exits 1 when anything is wrong.
"""
import json
import os
import re
import subprocess
import sys
import tempfile
from decimal import Decimal

DAY = re.compile(r"^day (\d+): customers \d+, items sold \d+, revenue (-?\d+(?:\.\d+)?), "
                 r"spending (-?\d+(?:\.\d+)?), balance (-?\d+(?:\.\d+)?)")
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|"
                       r"SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer")
GROWTH_LIMIT = Decimal("0.10")  # resident memory on the last day against day 10
GROWTH_FROM = 10


def resident_kib(pid):
    """VmRSS of a running process [KiB]; None once it is gone."""
    try:
        with open(f"/proc/{pid}/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def sanitizer_report(log_path):
    with open(log_path, encoding="utf-8", errors="replace") as log:
        lines = log.readlines()
    for index, line in enumerate(lines):
        if SANITIZER.search(line):
            return "".join(lines[index:index + 40])
    return None


def main():
    game, config_path, days, seed = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    with open(config_path, encoding="utf-8") as config:
        opening = Decimal(str(json.load(config)["startingMoney"]))
    log = tempfile.NamedTemporaryFile(prefix="quorvane-soak-", suffix=".log", delete=False)
    command = [game, "--autoplay", "--days", str(days), "--headless", "--seed", seed]
    print(f"soak: {' '.join(command[1:])} on {game}", flush=True)
    print(f"{'day':>5} {'balance':>12} {'expected':>12} {'resident':>12}", flush=True)
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log, text=True)
    failures = []
    expected = opening
    resident = {}
    seen = 0
    verdict = ""
    for line in process.stdout:
        line = line.rstrip("\n")
        match = DAY.match(line)
        if not match:
            if line.startswith("quorvane: autoplay"):
                verdict = line
            continue
        day = int(match.group(1))
        revenue, spending, balance = (Decimal(match.group(i)) for i in (2, 3, 4))
        rss = resident_kib(process.pid)
        resident[day] = rss
        seen += 1
        expected += revenue - spending
        shown = f"{rss / 1024:.1f} MiB" if rss is not None else "?"
        mark = "" if balance == expected else "  <- does not add up"
        print(f"{day:>5} {balance:>12} {expected:>12} {shown:>12}{mark}", flush=True)
        if balance != expected:
            failures.append(f"day {day}: balance {balance}, expected {expected}")
    status = process.wait()
    log.close()
    if verdict:
        print(verdict)
    report = sanitizer_report(log.name)
    if report:
        failures.append("a sanitizer report:\n" + report)
    if status != 0:
        failures.append(f"the game ended with status {status}")
    if seen < days:
        failures.append(f"{seen} of {days} days were summarised")
    last = max(resident) if resident else 0
    if last > GROWTH_FROM and resident.get(GROWTH_FROM) and resident.get(last):
        start, end = Decimal(resident[GROWTH_FROM]), Decimal(resident[last])
        growth = (end - start) / start
        print(f"soak: resident memory day {GROWTH_FROM} {start / 1024:.1f} MiB, "
              f"day {last} {end / 1024:.1f} MiB ({growth * 100:+.1f} %)")
        if growth > GROWTH_LIMIT:
            failures.append(f"resident memory grew {growth * 100:.1f} % from day {GROWTH_FROM} "
                            f"to day {last} (limit {GROWTH_LIMIT * 100:.0f} %)")
    if failures:
        print("soak: FAILED: " + "\n".join(failures), file=sys.stderr)
        print(f"soak: the game's log is kept in {log.name}", file=sys.stderr)
        return 1
    os.unlink(log.name)
    print(f"soak: passed: {seen} days, the balance adds up to the cent every day")
    return 0


if __name__ == "__main__":
    sys.exit(main())
