#!/usr/bin/env python3
"""The README's paragraph on the cost of an add-in cell, from the figures the Calc test
test_cost_per_cell saved (AQUAPROP_CALC_COST; make docs writes the paragraph into the README's
block "<!-- measured: ... -->"). Standard library only: it measures nothing.

Usage: cost_report.py COST_JSON
"""
import json
import sys
import textwrap
from pathlib import Path


def paragraph(r):
    n = f"{r['cells']:,}"
    text = (f"A `calculateAll` of {n} `=STMPTH(A1;B1;3)` cells (1 to 10.9 MPa, 500 to 999 K) and {n} builtin "
            f"cells of the same shape (`=MAX(A1;B1;3)`) took {r['seconds']:.3g} s, the builtin cells alone "
            f"{r['builtin_seconds']:.3g} s (best of two recalculations each): {r['per_cell_seconds'] * 1e6:.2g} µs "
            "per add-in cell, through UNO, Python and `ctypes`. Measured by the Calc tests in `make docs`, with "
            f"{r['office']}, on {r['cpu']} with {r['cores']} CPUs under {r['system']}, load average "
            f"{r['load']:.1f}; `make test-calc` prints the figure of each run.")
    return textwrap.fill(text, 100, break_on_hyphens=False, break_long_words=False) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    sys.stdout.write(paragraph(json.loads(Path(sys.argv[1]).read_text())))


if __name__ == "__main__":
    main()
