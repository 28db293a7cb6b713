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
for args in (["StmNope", "1", "2", "3"], ["StmPTH", "1", "2"], ["StmPTH", "x", "500", "3"], ["StmPTH", "1", "500", "3.5"]):
    rc, out, err = run(*args)
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1, f"bad usage {args}: {rc} {err!r}")
rc, out, err = run("StmVer")
expect(rc == 0 and out.startswith("4."), f"StmVer: {out!r}")
rc, version, err = run("--version")
expect(rc == 0 and version == "aquaprop " + f"{float(out):g}", f"--version: {version!r} against StmVer {out!r}")
rc, out, err = run()
expect(rc == 2 and out == "" and err.startswith("usage: aquaprop EXPORT") and "--version" in err, f"no arguments: {err!r}")

# What a first try gets wrong, and what the message says: the name repeated with the nearest
# names, which argument is not a number.
for args, message in (
        (["StmPHX", 1, 2, 3], "no export named 'StmPHX'; did you mean StmPHT, StmPHQ, StmPHS, StmPHV, StmPHC, StmPHW or StmPHG?"),
        (["stmpth", 1, 2, 3], "no export named 'stmpth'; did you mean StmPTH?"),
        (["StmPTHH", 1, 2, 3], "no export named 'StmPTHH'; did you mean StmPTH?"),
        (["h_pt", 1, 2, 3], "no export named 'h_pt'; did you mean h_pT?"),
        (["tabel", "StmPTH"], "no export named 'tabel'; did you mean table?"),
        (["--lst"], "unknown option '--lst'; did you mean --list?"),
        (["xyzzy", 1], "no export named 'xyzzy' (aquaprop --list lists them)"),
        (["table", "StmPHX", "--a", 1, "--b", 2], "no export named 'StmPHX'; did you mean StmPHT,"),
        (["eval", "Tsat_P"], "no export named 'Tsat_P'; did you mean Tsat_p?"),
        (["StmPTH", "x", 500, 3], "StmPTH: p, the first value: 'x' is not a number"),
        (["T_ph", 1, "2800kJ", "SI"], "StmPHT: h, the second value: '2800kJ' is not a number"),
        (["StmPT", "", 3], "StmPT: p, the first value: '' is not a number"),
        (["StmPTH", "1e400", 500, 3], "StmPTH: p, the first value: '1e400' is beyond the range of a double"),
        (["StmPTH", 1, 500, "kelvin"], "StmPTH: the option code 'kelvin' is neither an integer nor a unit system"),
        (["StmPTH", 1, 500], "StmPTH takes two values and an option code, e.g. StmPTH 1 500 SI"),
        (["table", "StmPTH", "--a", "1,x", "--b", 2], "--a: 'x' is not a number"),
        (["state", "--p", 1, "--T", "hot"], "--T: 'hot' is not a number"),
        (["state", "--p", 1, "--T", 500, "--units", "parsecs"], "--units parsecs: not a unit system; give 0 to 6, a name or an alias: 0 ENGLISH (psia, english);")):
    rc, out, err = run(*args)
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1 and message in err, f"message of {args}: {rc} {err!r}")

# Unit systems by name or everyday alias, in the single call and in --units: the same results as
# their numbers (aliases: the pressure unit, or the energy unit where two share it).
for name, number in (("SI", 3), ("si", 3), ("MPa", 3), ("english", 0), ("PSIA", 0), ("bar", 1), ("metric", 1),
                     ("metric-bar", 1), ("METRIC_BAR", 1), ("psig", 2), ("gauge", 2), ("kPa", 4), ("kcal", 5),
                     ("kgf", 6), ("kgf/cm2", 6), ("metric_kgf", 6)):
    expect(run("StmPTH", 1, 300, name) == run("StmPTH", 1, 300, number), f"single call with units {name}")
    expect(run("table", "StmPTH", "--a", 1, "--b", 300, "--units", name)
           == run("table", "StmPTH", "--a", 1, "--b", 300, "--units", number), f"--units {name}")

# The Python package's names (h_pT) name the same exports; --list gives each.
python_names = re.findall(r"^(Stm\w+): .*; also named (\w+)$", run("--list")[1], re.M)
expect(len(python_names) > 40 and ("StmPTH", "h_pT") in python_names and ("StmPT", "Tsat_p") in python_names
       and ("StmTempTI", "T68_T90") in python_names, f"Python names: {python_names}")
for export, python in python_names:
    args = (1, 500, 3) if run(export, 1, 3)[0] == 2 else (1, 3)
    expect(run(python, *args) == run(export, *args), f"{python} is {export}")
expect(run("eval", "h_pT", stdin="1,500\n") == run("eval", "StmPTH", stdin="1,500\n")
       and run("table", "Tsat_p", "--a", "1,10") == run("table", "StmPT", "--a", "1,10"), "Python names in the commands")

# The units table is the one of the listing.
rc, out, err = run("--units")
units = markdown_rows(out)
listed = dict(re.findall(r"(pressure|viscosity|conductivity) \[0: ([^\]]*)\]", run("--list")[1]))
expect(rc == 0 and units[0] == ["Quantity"] + [str(u) for u in range(7)] and units[2][1:] == [
    "ENGLISH", "METRIC_BAR", "ENGLISH_GAUGE", "SI", "METRIC_KPA", "METRIC_KCAL", "METRIC_KGF"], f"--units: {units[:3]}")
for row in units[3:]:
    if row[0] in listed:
        expect(", ".join(f"{u}: {n}" for u, n in enumerate(row[1:])).split(": ", 1)[1] == listed[row[0]],
               f"--units row {row}")

# The unit names are the units the library computes in: a state at 1 MPa and 500 K in every unit
# system, against its SI values times the factor of each unit named by --units. The factors are
# the units' definitions (International Table calorie and Btu), to 1e-4, independent of the
# library's table: a wrong name (Pa s for mPa s) is off by far more.
per_si_unit = {"psia": 145.0377377, "bar": 10.0, "MPa": 1.0, "kPa": 1000.0, "kgf/cm2": 10.19716213,
               "kJ/kg": 1.0, "Btu/lb": 1 / 2.326, "kcal/kg": 1 / 4.1868, "kJ/(kg K)": 1.0,
               "Btu/(lb degF)": 1 / 4.1868, "kcal/(kg K)": 1 / 4.1868, "m3/kg": 1.0, "ft3/lb": 16.01846337,
               "m/s": 1.0, "ft/s": 1 / 0.3048, "Pa s": 1.0, "mPa s": 1000.0, "lb/(ft h)": 2419.0883,
               "W/(m K)": 1.0, "Btu/(h ft degF)": 0.5777893, "kcal/(h m degC)": 1 / 1.163}
absolute = {"psig": ("psia", -14.6959488), "degF": (1.8, -459.67), "degC": (1.0, -273.15), "K": (1.0, 0.0)}
table = {row[0]: row[1:] for row in units[3:]}


def state_in(u):
    p_unit, t_unit = table["pressure"][u], table["temperature"][u]
    p = per_si_unit[absolute[p_unit][0]] + absolute[p_unit][1] if p_unit == "psig" else per_si_unit[p_unit]
    t = 500 * absolute[t_unit][0] + absolute[t_unit][1]
    rc, out, err = run("state", "--p", repr(p), "--T", repr(t), "--units", u, "--csv")
    rows = [r for r in csv.reader(io.StringIO(out)) if r[4] not in ("export", "input")]
    return {r[0]: float(r[1]) for r in rows if not r[1].startswith("-2000")}  # sigma, hfg: a single phase


si = state_in(3)
quantities = {"h": "enthalpy", "s": "entropy", "cp": "heat capacity", "v": "specific volume", "w": "speed of sound",
              "mu": "viscosity", "k": "conductivity"}
for u in range(7):
    values = state_in(u)
    for symbol, quantity in quantities.items():
        name = table[quantity][u]
        expect(abs(values[symbol] / (si[symbol] * per_si_unit[name]) - 1) < 1e-4,
               f"unit system {u}: {symbol} {values[symbol]} is not in {name} (SI {si[symbol]})")

# Output that cannot be written is a failure, not a success.
with open("/dev/full", "w") as full:
    p = subprocess.run([cli, "--list"], stdout=full, stderr=subprocess.PIPE, text=True, timeout=30)
expect(p.returncode == 2 and "cannot write standard output" in p.stderr, f"full disk: {p.returncode} {p.stderr!r}")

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
        (["StmPTH", "1e400", 500, 3], None, 2, [], "'1e400' is beyond the range of a double"),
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

# state: every export of the pair, then the state interface's other outputs, values equal single
# calls (of the export, or of the output by its Python name), inputs in any order.
rc, out, err = run("state", "--p", 1, "--T", 500, "--units", 3, "--digits", 17)
rows = markdown_rows(out)
exports = [r[4] for r in rows[2:] if r[4] not in ("input", "StmState")]
pt_exports = ["StmPTH", "StmPTS", "StmPTV", "StmPTC", "StmPTW", "StmPTG", "StmPTR", "StmPTM", "StmPTK"]
expect(rc == 0 and exports == pt_exports, f"state exports: {rc} {exports}")
others = [r[0] for r in rows[2:] if r[4] == "StmState"]
expect(others == ["x", "rho", "u", "cv", "alphav", "kappaT", "muJT", "drho_dp_h", "drho_dh_p", "nu", "a", "Pr", "sigma",
                  "hfg"], f"state outputs: {others}")
for r in rows[2:]:
    if r[4] != "input":
        name = r[0] + "_pT" if r[4] == "StmState" else r[4]
        expect(float(r[1].split()[0]) == single(name, 1, 500, 3), f"state value {r}")
expect([r[:3] for r in rows[2:4]] == [["p", "1", "MPa"], ["T", "500", "K"]] and rows[4][2] == "kJ/kg", f"units: {rows}")
expect(run("state", "--T", 500, "--p", 1)[1] == run("state", "--p", 1, "--T", 500)[1], "state inputs in any order")
rc, out, err = run("state", "--T", 450, "--x", 0.5, "--csv")
table = list(csv.reader(io.StringIO(out)))
cp = next(r for r in table if r[0] == "cp")
expect(rc == 0 and cp[1] == "-2000 (property not available for this state or option)" and cp[4] == "StmTQC",
       f"refused property: {cp}")
rc, out, err = run("state", "--p", "1e-9", "--T", 500)
expect(rc == 1 and "-1300 (pressure below range)" in out, f"state refused everywhere: {rc}")
# The (h, s) pair, named in either order: its exports' rows, then the other fields of StmState.
rc, out, err = run("state", "--s", 6.5, "--h", 2800, "--units", 3, "--digits", 17)
rows = markdown_rows(out)
hs_exports = [r[4] for r in rows[2:] if r[4] not in ("input", "StmState")]
expect(rc == 0 and hs_exports == ["StmHSP", "StmHST", "StmHSQ", "StmHSV", "StmHSC", "StmHSW", "StmHSG"],
       f"state (h, s) exports: {rc} {hs_exports}")
expect([r[0] for r in rows[2:] if r[4] == "StmState"][:2] == ["rho", "u"], f"state (h, s) other fields: {rows}")
for r in rows[2:]:
    if r[4] not in ("input", "StmState"):
        expect(float(r[1]) == single(r[4], 2800, 6.5, 3), f"state (h, s) value {r}")
for args in (["--p", 1], ["--x", 0.5, "--v", 2], ["--p", 1, "--T", "x"], ["--p", 1, "--T", 2, "--x", 3], ["StmPTH"]):
    rc, out, err = run("state", *args)
    expect(rc == 2 and out == "" and len(err.splitlines()) == 1, f"state bad usage {args}: {rc} {err!r}")

print("cli_test:", "all passed" if failures == 0 else f"{failures} failed")
sys.exit(1 if failures else 0)
