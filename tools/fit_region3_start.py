#!/usr/bin/env python3
"""Fit the start table of the region-3 volume search and write src/if97/region3_start_table.h.

Builds tools/region3_start_fit.cpp with the library's region-3 equation (src/if97/region3.cpp and
src/if97/boundaries.cpp: the saturation line and the B23 boundary), runs it and writes its
output. The fit is deterministic for a given compiler: running it again reproduces the committed
table.

    tools/fit_region3_start.py            fit and rewrite src/if97/region3_start_table.h
    tools/fit_region3_start.py --check    exit 1 when the committed table differs from a new fit
    tools/fit_region3_start.py --cxx CXX  compiler to use (default: $CXX or c++)

The fit program prints the worst start errors on standard error and exits with status 1 when a
band is missed; the table is then not written.
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join(ROOT, "src", "if97", "region3_start_table.h")
SOURCES = ("region3.cpp", "boundaries.cpp")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the committed table, write nothing")
    ap.add_argument("--cxx", default=os.environ.get("CXX", "c++"))
    args = ap.parse_args()
    sources = [os.path.join(ROOT, "src", "if97", s) for s in SOURCES]
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "region3_start_fit")
        cmd = [args.cxx, "-std=c++17", "-O2", "-I", os.path.join(ROOT, "include"), "-I", os.path.join(ROOT, "src"),
               os.path.join(ROOT, "tools", "region3_start_fit.cpp"), *sources, "-o", exe]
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
        print("region-3 start table up to date")
        return 0
    with open(TABLE, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(TABLE, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
