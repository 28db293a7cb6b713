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
import glob
import os
import sys

from fitted_table import ROOT
from fitted_table import main as fit

TABLE = os.path.join(ROOT, "src", "ifc67", "fitted_tables.h")
USERS_OF_TABLE = ("fitted.cpp", "inversions.cpp")


def main():
    sources = [s for s in sorted(glob.glob(os.path.join(ROOT, "src", "ifc67", "*.cpp")))
               if os.path.basename(s) not in USERS_OF_TABLE]
    return fit(__doc__, "ifc67_fit.cpp", sources, TABLE, "fitted table up to date", flags=("-pthread",))


if __name__ == "__main__":
    sys.exit(main())
