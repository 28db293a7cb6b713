#!/usr/bin/env python3
"""The command-line tool: values, error codes, listing and bad usage with their exit statuses."""
import subprocess
import sys

cli = sys.argv[1]
failures = 0


def run(*args):
    p = subprocess.run([cli, *args], capture_output=True, text=True, timeout=30)
    return p.returncode, p.stdout.strip(), p.stderr.strip()


def expect(ok, what):
    global failures
    if not ok:
        print("failed:", what)
        failures += 1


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
print("cli_test:", "all passed" if failures == 0 else f"{failures} failed")
sys.exit(1 if failures else 0)
