#!/usr/bin/env python3
"""The command-line tool: single calls with their exit statuses, the listing, and the table, eval
and state commands (results equal to single calls, error cells, malformed input, bad usage)."""
import csv
import io
import os
import re
import subprocess
import sys
from pathlib import Path

cli = sys.argv[1]
header = Path(__file__).resolve().parent.parent / "include" / "aquaprop.h"
failures = 0


def run(*args, stdin=None):
    """(status, stdout, stderr) of the tool; stdin is text, or an open file descriptor."""
    feed = {"stdin": stdin} if isinstance(stdin, int) else {"input": stdin}
    p = subprocess.run([cli, *map(str, args)], capture_output=True, text=True, timeout=30, **feed)
    return p.returncode, p.stdout.strip(), p.stderr.strip()


def expect(ok, what):
    global failures
    if not ok:
        print("failed:", what)
        failures += 1


def single(name, *args):
    """The result of one call of the export (the value, or the code from stderr)."""
    rc, out, err = run(name, *args)
    return float(out) if rc == 0 else float(err.split()[0])


def markdown_rows(text):
    return [[c.strip() for c in line.strip("|").split("|")] for line in text.splitlines() if line.startswith("|")]


# Single calls: 17 digits, the code and its meaning on stderr, bad usage with status 2.
rc, out, err = run("StmPTH", "3", "300", "3")
expect(rc == 0 and abs(float(out) - 115.331273) < 5e-7 and len(out.replace("-", "").replace(".", "").split("e")[0]) >= 16,
       f"value with 17 significant digits: {rc} {out!r}")
rc, out, err = run("StmPTH", "1e-8", "300", "3")
expect(rc == 1 and out == "" and err == "-1300 (pressure below range)", f"error code: {rc} {out!r} {err!r}")
rc, out, err = run("--list")
expect(rc == 0 and "StmPTH" in out and "kJ/kg" in out and "StmPTR" in out, "list")
for args in (["StmNope", "1", "2", "3"], ["StmPTH", "1", "2"], ["StmPTH", "x", "500", "3"], ["StmPTH", "1", "500", "3.5"], []):
    rc, out, err = run(*args)
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1, f"bad usage {args}: {rc} {err!r}")
rc, out, err = run("StmVer")
expect(rc == 0 and out.startswith("4."), f"StmVer: {out!r}")

# Help: the tool's and each command's, on stdout with status 0.
for args in (["--help"], ["table", "--help"], ["eval", "-h"], ["state", "--help"]):
    rc, out, err = run(*args)
    expect(rc == 0 and out.startswith("usage: aquaprop") and err == "", f"help {args}: {rc} {err!r}")
rc, out, _ = run("--help")
expect(all(c in out for c in ("table", "eval", "state")), "the tool's help names the commands")

# The unit-system names the commands accept are the header's STM_UNITS_* constants.
names = dict(re.findall(r"#define STM_UNITS_(\w+) (\d)\b", header.read_text()))
names.pop("MASK", None)
for name, number in names.items():
    expect(run("state", "--p", 1, "--T", 500, "--units", name.lower())[1] == run("state", "--p", 1, "--T", 500,
                                                                                 "--units", number)[1],
           f"unit system name {name}")
expect(len(names) == 7, f"seven unit systems in the header: {names}")

# table: the grid equals single calls, the header names quantities and units, error cells say why.
rc, out, err = run("table", "StmPTH", "--a", "1,5,1e-8", "--b", "300:800:50", "--units", 3, "--digits", 17)
rows = markdown_rows(out)
expect(rc == 0 and out.splitlines()[0].startswith("StmPTH: specific enthalpy"), f"table title: {rc} {err!r}")
expect(rows[0][0] == "h [kJ/kg]: p [MPa] \\ T [K]" and rows[0][1:] == [str(t) for t in range(300, 801, 50)],
       f"table header: {rows[0]}")
expect(set("".join(rows[1])) <= set("-:") and len(rows[1]) == len(rows[0]), f"rule line: {rows[1]}")
for row in rows[2:4]:
    for T, cell in zip(range(300, 801, 50), row[1:]):
        expect(float(cell) == single("StmPTH", row[0], T, 3), f"table cell p={row[0]} T={T}: {cell}")
expect(all(c == "-1300 (pressure below range)" for c in rows[4][1:]), f"error cells: {rows[4]}")
rc, out, err = run("table", "StmPHT", "--a", "1", "--b", "2800,9000", "--units", "SI", "--csv")
grid = list(csv.reader(io.StringIO(out)))
expect(rc == 0 and grid[0] == ["T [K]: p [MPa] \\ h [kJ/kg]", "2800", "9000"], f"csv header: {grid}")
expect(float(grid[1][1]) == single("StmPHT", 1, 2800, 3) and grid[1][2] == "-2200 (enthalpy above range)",
       f"csv cells: {grid}")
rc, out, err = run("table", "StmTP", "--a", "300:900:300", "--units", "ENGLISH_GAUGE", "--csv")
grid = list(csv.reader(io.StringIO(out)))
expect(grid[0] == ["T [degF]", "psat [psig]"] and len(grid) == 4 and float(grid[1][1]) == single("StmTP", 300, 2)
       and grid[3][1].startswith("-1900 ("), f"one-input table: {grid}")
rc, out, err = run("table", "StmPQV", "--a", "0.1", "--b", "0:1:0.25", "--csv")
expect(list(csv.reader(io.StringIO(out)))[0][1:] == ["0", "0.25", "0.5", "0.75", "1"], f"range ends on stop: {out!r}")
for args in (["StmNope", "--a", "1", "--b", "2"], ["StmPTH", "--a", "1"], ["StmPTH", "--a", "x", "--b", "1"],
             ["StmPTH", "--a", "1", "--b", "800:300:50"], ["StmPTH", "--a", "1", "--b", "1:2:0"],
             ["StmPTH", "--a", "1", "--b", "0:1e9:1"], ["StmTP", "--a", "300", "--b", "1"],
             ["StmPTH", "--a", "1", "--b", "2", "--units", "7"], ["StmPTH", "--a", "1", "--b", "2", "--bogus"],
             ["StmPTH", "--a", "1", "--b", "2", "--code", "3", "--units", "3"], ["StmVer", "--a", "1"], []):
    rc, out, err = run("table", *args)
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1, f"table bad usage {args}: {rc} {err!r}")
rc, out, err = run("table", "StmPTH", "--a", "1", "--b", "500", "--code", 33)
expect(rc == 1 and "-1099 (option code refused)" in out, f"--code passes the code unchanged: {out!r}")

# eval: every line through one batch call, results equal single calls, malformed lines reported.
states = "p,h\n1,2800\n# comment\n\n5;3000\nabc,1\n1e-8 100\n2\n22.064\t2087.5\n"
rc, out, err = run("eval", "StmPHT", "--units", 3, stdin=states)
table = list(csv.reader(io.StringIO(out)))
expect(rc == 1 and table[0] == ["p [MPa]", "h [kJ/kg]", "T [K]", "error"], f"eval header: {rc} {table[:1]}")
expect([r[:2] for r in table[1:]] == [["1", "2800"], ["5", "3000"], ["1e-08", "100"], ["22.064", "2087.5"]],
       f"eval inputs: {table}")
for r in table[1:]:
    expect(float(r[2]) == single("StmPHT", r[0], r[1], 3), f"eval result {r}")
expect(table[3][3] == "pressure below range" and table[1][3] == "", f"eval error column: {table}")
expect(err.splitlines()[:2] == ["aquaprop eval: line 6: expected 2 numbers separated by a comma, found 'abc,1'",
                                "aquaprop eval: line 8: expected 2 numbers separated by a comma, found '2'"],
       f"malformed lines with their numbers: {err!r}")
rc, out, err = run("eval", "StmPHT", "--strict", stdin="1,2800\n1,2800,5\n")
expect(rc == 2 and out == "" and "line 2" in err, f"--strict: {rc} {out!r} {err!r}")
rc, out, err = run("eval", "StmPT", "--units", "METRIC_BAR", "--threads", 2, stdin="1\n10\n300\n")
table = list(csv.reader(io.StringIO(out)))
expect(rc == 0 and table[0] == ["p [bar]", "Tsat [degC]", "error"] and float(table[2][1]) == single("StmPT", 10, 1)
       and table[3][2] == "no saturation temperature: pressure above critical", f"one-input eval: {table}")
rc, out, err = run("eval", "StmPTH", stdin="")
expect(rc == 0 and out == "p [MPa],T [K],h [kJ/kg],error", f"empty input: {rc} {out!r}")
for args in (["StmNope"], [], ["StmPTH", "StmPTS"], ["StmPTH", "--threads", "-1"], ["StmPTH", "--units", "x"]):
    rc, out, err = run("eval", *args, stdin="1,500\n")
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1, f"eval bad usage {args}: {rc} {err!r}")

# Input as files and shells give it: a byte-order mark, a subnormal number, an unreadable standard
# input, and an option code that refuses every state (exit status 1: nothing was computed).
directory = os.open(Path(__file__).resolve().parent, os.O_RDONLY)
for args, stdin, status, want_out, want_err in (
        (["eval", "StmPT"], "\ufeff1\n10\n", 0, ["p [MPa],Tsat [K],error", "1,", "10,"], ""),
        (["eval", "StmPHT"], "\ufeffp,h\n1,2800\n", 0, ["p [MPa],h [kJ/kg],T [K],error", "1,2800,"], ""),
        (["eval", "StmPHT"], directory, 2, [], "aquaprop eval: cannot read standard input"),
        (["eval", "StmPTH", "--code", 7], "1,500\n2,600\n", 1, ["p [?],T [?],h [?],error", "1,500,-1099,"], ""),
        (["StmPTH", "4.9e-324", 500, 3], None, 1, [], "-1300 (pressure below range)"),
        (["StmPTH", 1, "1e-400", 3], None, 1, [], "-1100 (temperature below range)"),
        (["StmPTH", "1e400", 500, 3], None, 2, [], "not a number"),
        (["eval", "StmPTH"], "4.9e-324,500\n", 1, ["p [MPa],T [K],h [kJ/kg],error", "4.94065645841247e-324,500,-1300,"], ""),
        (["state", "--p", "4.9e-324", "--T", 500, "--csv"], None, 1, ["symbol,value,unit,quantity,export",
                                                                   "p,4.94065645841247e-324,MPa,pressure,input"], ""),
        (["table", "StmPTH", "--a", 1, "--b", 500, "--code", 7, "--csv"], None, 1,
         ["h [?]: p [?] \\ T [?],500", "1,-1099 (option code refused)"], ""),
        (["table", "StmPTH", "--a", "4.9e-324,1", "--b", 500, "--csv"], None, 0,
         ["h [kJ/kg]: p [MPa] \\ T [K],500", "4.94065645841247e-324,-1300 (pressure below range)"], "")):
    rc, out, err = run(*args, stdin=stdin)
    lines = out.splitlines()
    expect(rc == status and all(line.startswith(w) for line, w in zip(lines, want_out)) and len(lines) >= len(want_out)
           and want_err in err and (want_err or not err), f"{args} {stdin!r}: {rc} {out!r} {err!r}")
os.close(directory)

# state: every export of the pair, values equal single calls, inputs in any order.
rc, out, err = run("state", "--p", 1, "--T", 500, "--units", 3, "--digits", 17)
rows = markdown_rows(out)
exports = [r[4] for r in rows[2:] if r[4] != "input"]
pt_exports = ["StmPTH", "StmPTS", "StmPTV", "StmPTC", "StmPTW", "StmPTG", "StmPTR", "StmPTM", "StmPTK"]
expect(rc == 0 and exports == pt_exports, f"state exports: {rc} {exports}")
for r in rows[2:]:
    if r[4] != "input":
        expect(float(r[1]) == single(r[4], 1, 500, 3), f"state value {r}")
expect([r[:3] for r in rows[2:4]] == [["p", "1", "MPa"], ["T", "500", "K"]] and rows[4][2] == "kJ/kg", f"units: {rows}")
expect(run("state", "--T", 500, "--p", 1)[1] == run("state", "--p", 1, "--T", 500)[1], "state inputs in any order")
rc, out, err = run("state", "--T", 450, "--x", 0.5, "--csv")
table = list(csv.reader(io.StringIO(out)))
cp = next(r for r in table if r[0] == "cp")
expect(rc == 0 and cp[1] == "-2000 (property not available for this state or option)" and cp[4] == "StmTQC",
       f"refused property: {cp}")
rc, out, err = run("state", "--p", "1e-9", "--T", 500)
expect(rc == 1 and "-1300 (pressure below range)" in out, f"state refused everywhere: {rc}")
for args in (["--p", 1], ["--h", 1, "--s", 2], ["--p", 1, "--T", "x"], ["--p", 1, "--T", 2, "--x", 3], ["StmPTH"]):
    rc, out, err = run("state", *args)
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1, f"state bad usage {args}: {rc} {err!r}")

print("cli_test:", "all passed" if failures == 0 else f"{failures} failed")
sys.exit(1 if failures else 0)
