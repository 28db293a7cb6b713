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
import os
import sys

from fitted_table import ROOT
from fitted_table import main as fit

TABLE = os.path.join(ROOT, "src", "if97", "region3_start_table.h")
SOURCES = ("region3.cpp", "boundaries.cpp")


def main():
    sources = [os.path.join(ROOT, "src", "if97", s) for s in SOURCES]
    return fit(__doc__, "region3_start_fit.cpp", sources, TABLE, "region-3 start table up to date", flags=())


if __name__ == "__main__":
    sys.exit(main())
