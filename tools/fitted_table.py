"""Build a table-fit program of tools/, run it and write or check the table it prints.

Shared by tools/fit_ifc67.py and tools/fit_region3_start.py. The program prints the table on
standard output and exits non-zero when its fit misses a band; the table is then not written.
--check compares a new fit with the committed table and writes nothing.
"""
import argparse
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main(doc, program, sources, table, up_to_date, flags=()):
    """program: the fit's source in tools/; sources: library sources it links; table: the header it
    writes; up_to_date: the message of a --check that finds no drift; flags: more compiler flags."""
    ap = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the committed table, write nothing")
    ap.add_argument("--cxx", default=os.environ.get("CXX", "c++"))
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, os.path.splitext(program)[0])
        cmd = [args.cxx, "-std=c++17", "-O2", *flags, "-I", os.path.join(ROOT, "include"), "-I", os.path.join(ROOT, "src"),
               os.path.join(ROOT, "tools", program), *sources, "-o", exe]
        subprocess.run(cmd, check=True)
        run = subprocess.run([exe], stdout=subprocess.PIPE, check=False)
    if run.returncode != 0:
        print("fit failed; table not written", file=sys.stderr)
        return 1
    text = run.stdout.decode()
    if args.check:
        old = open(table, encoding="utf-8").read() if os.path.exists(table) else ""
        if old != text:
            print(f"differs: {os.path.relpath(table, ROOT)}")
            return 1
        print(up_to_date)
        return 0
    with open(table, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {os.path.relpath(table, ROOT)}")
    return 0
