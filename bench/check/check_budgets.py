#!/usr/bin/env python3
"""Instruction-count budgets of the exports (make bench-check).

Runs count_instructions under valgrind's callgrind, which dumps its instruction counts after n
and after 2n calls of each row of bench/budget_rows.h and of an empty function of the same
signature. The marginal instructions per call are (count(2n) - count(n)) / n; the export's
figure is its marginal count less the empty function's, so that neither the start-up, nor the
loop, nor the call itself is counted. Instruction counts repeat exactly from run to run, unlike
times. Prints a table and exits 1 when a row exceeds its budget.

Usage: check_budgets.py DRIVER [--calls N] [--valgrind PATH]
"""
import argparse
import pathlib
import re
import subprocess
import sys
import tempfile


def dumps(directory):
    """Instruction totals of the callgrind dumps in directory, by the dump's trigger name."""
    counts = {}
    for path in directory.glob("cg.out.*"):
        text = path.read_text()
        trigger = re.search(r"^desc: Trigger: Client Request: (\S+)$", text, re.M)
        total = re.search(r"^totals: (\d+)", text, re.M)
        if trigger and total:
            counts[trigger.group(1)] = int(total.group(1))
    return counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("driver")
    parser.add_argument("--calls", type=int, default=100)
    parser.add_argument("--valgrind", default="valgrind")
    args = parser.parse_args()

    listing = subprocess.run([args.driver, "--list", str(args.calls)], check=True, capture_output=True, text=True)
    rows = [line.split("\t") for line in listing.stdout.splitlines()]
    with tempfile.TemporaryDirectory(prefix="bench-check-") as tmp:
        out = pathlib.Path(tmp)
        run = subprocess.run(
            [args.valgrind, "--tool=callgrind", f"--callgrind-out-file={out / 'cg.out'}", args.driver, str(args.calls)],
            capture_output=True, text=True)
        if run.returncode != 0:
            sys.stderr.write(run.stderr)
            return 1
        counts = dumps(out)

    def added(name):  # the instructions that the second loop adds to the first
        return counts[name + "-2"] - counts[name + "-1"]

    failed = 0
    print(f"{'row':36} {'instructions':>12} {'budget':>8}")
    for dump, empty, per, budget, label in rows:
        figure = (added(dump) - added(empty)) / int(per)
        over = figure > int(budget)
        failed += over
        print(f"{label:36} {figure:12,.0f} {int(budget):8,} {'OVER BUDGET' if over else ''}")
    print(f"loop and empty call: {added('empty2') / args.calls:.0f} instructions (two inputs), "
          f"{added('empty1') / args.calls:.0f} (one input)")
    if failed:
        print(f"{failed} row(s) over budget")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
