#!/usr/bin/env python3
"""Fit the tables of the IFC-67 inversions from the engine and write src/ifc67/fitted_tables.h.

Builds tools/ifc67_fit.cpp with the engine's equations (src/ifc67/*.cpp without the files that
use the fitted tables), runs it and writes its output. The fit is deterministic for a given
compiler: running it again reproduces the committed table.

    tools/fit_ifc67.py            fit and rewrite src/ifc67/fitted_tables.h
    tools/fit_ifc67.py --check    exit 1 when the committed table differs from a new fit
    tools/fit_ifc67.py --cxx CXX  compiler to use (default: $CXX or c++)

The fit program prints the estimate bands and the start errors on standard error and exits with
status 1 when a band or the start margin is missed; the table is then not written.
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "ifc67", "fitted_tables.h")
USERS_OF_TABLE = ("fitted.cpp", "inversions.cpp")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the committed table, write nothing")
    ap.add_argument("--cxx", default=os.environ.get("CXX", "c++"))
    args = ap.parse_args()
    sources = [s for s in sorted(glob.glob(os.path.join(ROOT, "src", "ifc67", "*.cpp")))
               if os.path.basename(s) not in USERS_OF_TABLE]
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "ifc67_fit")
        cmd = [args.cxx, "-std=c++17", "-O2", "-pthread", "-I", os.path.join(ROOT, "include"), "-I", os.path.join(ROOT, "src"),
               os.path.join(ROOT, "tools", "ifc67_fit.cpp"), *sources, "-o", exe]
        subprocess.run(cmd, check=True)
        run = subprocess.run([exe], stdout=subprocess.PIPE, check=False)
    if run.returncode != 0:
        print("fit failed; table not written", file=sys.stderr)
        return 1
    text = run.stdout.decode()
    if args.check:
        old = open(TABLE, encoding="utf-8").read() if os.path.exists(TABLE) else ""
        if old != text:
            print(f"differs: {os.path.relpath(TABLE, ROOT)}")
            return 1
        print("fitted table up to date")
        return 0
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(TABLE, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
