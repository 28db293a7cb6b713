#!/usr/bin/env python3
"""Instruction-count budgets of the exports (make bench-check).

Runs count_instructions under valgrind's callgrind, which dumps its instruction counts after n
and after 2n calls of each row of bench/budget_rows.h and of an empty function of the same
signature. The marginal instructions per call are (count(2n) - count(n)) / n; the export's
figure is its marginal count less the empty function's, so that neither the start-up, nor the
loop, nor the call itself is counted. Instruction counts repeat exactly from run to run, unlike
times. Prints a table and exits 1 when a row exceeds its budget.

With --readme README.md it also compares the README's budget table (between the lines
"<!-- budget table ..." and "<!-- end budget table -->") with the rows, inputs, counts and
budgets measured, and fails when they differ (a count by more than 1 % or 3 instructions);
--write rewrites the table instead. --times JSON
(the JSON output of bench_budgets, with repetitions) fills its time column with the medians, and
the paragraph between "<!-- measured on ..." and "<!-- end measured -->" with the compiler,
valgrind and machine; without --times the times in the README are kept.

Usage: check_budgets.py DRIVER [--calls N] [--valgrind PATH] [--readme README [--write] [--times JSON]]
"""
import argparse
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

TABLE_START = "<!-- budget table"
TABLE_END = "<!-- end budget table -->"
MEASURED_START = "<!-- measured on"
MEASURED_END = "<!-- end measured -->"
# A count in the README may differ from the one measured by this much: recompiling any part of the
# library moves code and with it the alignment padding executed in a loop (1 instruction of 524
# seen after a change of comments only); a change of the code itself moves counts by more.
COUNT_SLACK_INSTRUCTIONS = 3
COUNT_SLACK_RELATIVE = 0.01
HEADER = ["Row", "Inputs", "Instructions per call", "Budget", "ns per call"]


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


def block(text, start, end):
    """(offset after the start line, offset of the end line) of a marked block of text."""
    a = text.index(start)
    return text.index("\n", a) + 1, text.index(end, a)


def table_rows(text):
    """The cells of the README's budget table, header and rule left out."""
    a, b = block(text, TABLE_START, TABLE_END)
    lines = [line for line in text[a:b].splitlines() if line.startswith("|")]
    return [[c.strip() for c in line.strip().strip("|").split("|")] for line in lines[2:]]


def render(rows):
    lines = ["| " + " | ".join(HEADER) + " |", "|---|---|---:|---:|---:|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines) + "\n"


def medians(path):
    """{benchmark name: median ns per call} of a Google Benchmark JSON output."""
    data = json.loads(pathlib.Path(path).read_text())
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    return data, {b["run_name"]: b["real_time"] * scale[b["time_unit"]] for b in data["benchmarks"]
                  if b.get("aggregate_name") == "median"}


def ns(value):
    return f"{value:,.0f}" if value >= 1000 else f"{value:.3g}"


def first_line(command):
    try:
        return subprocess.run(command, capture_output=True, text=True).stdout.splitlines()[0].strip()
    except (OSError, IndexError):
        return "unknown"


def measured_paragraph(context):
    cpu = next((line.split(":", 1)[1].strip() for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines()
                if line.startswith("model name")), "unknown CPU")
    load = ", ".join(f"{x:.1f}" for x in context.get("load_avg", [])) or "unknown"
    return (f"Measured by `make docs` with {first_line(['c++', '--version'])}, CMake's Release flags `-O3 -DNDEBUG`\n"
            f"with `-fPIC`, the static library; {first_line(['valgrind', '--version'])}; Google Benchmark, median of\n"
            f"three repetitions of `bench_budgets --benchmark_min_time=0.5`, on {cpu} with\n"
            f"{context.get('num_cpus', '?')} CPUs under {os.uname().sysname} {os.uname().release}, load average "
            f"{load} at the start.\n")


def readme(path, measured, write, times):
    """Compares (or rewrites) the README's budget table; returns the number of differences."""
    text = pathlib.Path(path).read_text()
    old = {r[0]: r for r in table_rows(text)}
    context, median = medians(times) if times else ({}, {})
    rows = []
    for label, inputs, figure, budget in measured:
        kept = old.get(label, [""] * 5)[4] or "-"
        rows.append([label, inputs, f"{figure:,.0f}", f"{budget:,}", ns(median[label]) if label in median else kept])
    if write:
        a, b = block(text, TABLE_START, TABLE_END)
        text = text[:a] + render(rows) + text[b:]
        if times:
            a, b = block(text, MEASURED_START, MEASURED_END)
            text = text[:a] + measured_paragraph(context.get("context", {})) + text[b:]
        pathlib.Path(path).write_text(text)
        return 0
    def close(shown, figure):  # code layout moves a count by a few instructions (alignment padding)
        count = float(shown.replace(",", ""))
        return abs(count - figure) <= max(COUNT_SLACK_INSTRUCTIONS, COUNT_SLACK_RELATIVE * figure)

    differences = 0
    readme_rows = table_rows(text)
    same = len(readme_rows) == len(rows) and all(
        r[0] == m[0] and r[1] == m[1] and r[3] == f"{m[3]:,}" and re.fullmatch(r"[\d,]+", r[2]) and close(r[2], m[2])
        for r, m in zip(readme_rows, measured))
    if not same:
        differences += 1
        print(f"{path}: the budget table differs from the measured rows; `make readme` writes them "
              "(`make docs` also times them). As measured:")
        sys.stdout.write(render(rows))
    return differences


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("driver")
    parser.add_argument("--calls", type=int, default=100)
    parser.add_argument("--valgrind", default="valgrind")
    parser.add_argument("--readme")
    parser.add_argument("--write", action="store_true")
    parser.add_argument("--times")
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
    measured = []
    print(f"{'row':36} {'instructions':>12} {'budget':>8}")
    for dump, empty, per, budget, label, inputs in rows:
        figure = (added(dump) - added(empty)) / int(per)
        over = figure > int(budget)
        failed += over
        measured.append((label, inputs, figure, int(budget)))
        print(f"{label:36} {figure:12,.0f} {int(budget):8,} {'OVER BUDGET' if over else ''}")
    print(f"loop and empty call: {added('empty2') / args.calls:.0f} instructions (two inputs), "
          f"{added('empty1') / args.calls:.0f} (one input)")
    if failed:
        print(f"{failed} row(s) over budget")
    if args.readme:
        failed += readme(args.readme, measured, args.write, args.times)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
