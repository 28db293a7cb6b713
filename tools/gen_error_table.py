#!/usr/bin/env python3
"""Writes the table of error codes and meanings in src/interface/errors.h from the public header.

The header's `#define STM_ERR_<NAME> <code>  /* meaning */` lines are the one source of the
codes and their texts: StmErrorText, the command-line tool and the Python package all read the
table generated here, between the marker lines

    // generated from include/aquaprop.h by tools/gen_error_table.py, do not edit
    // end generated

    tools/gen_error_table.py           rewrite the table
    tools/gen_error_table.py --check   exit 1 when the table differs from the header (nothing written)
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import header_api  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "include", "aquaprop.h")
TABLE = os.path.join(ROOT, "src", "interface", "errors.h")
BEGIN = "// generated from include/aquaprop.h by tools/gen_error_table.py, do not edit"
END = "// end generated"


def rows(header):
    codes = [c for c in header_api.read_constants(header) if c.name.startswith("STM_ERR_")]
    if not codes:
        sys.exit(f"gen_error_table.py: no STM_ERR_* codes in {header}")
    for c in codes:
        if not c.comment:
            sys.exit(f"gen_error_table.py: {c.name} has no meaning in its comment")
    # json.dumps gives a valid C string literal for the printable ASCII of the texts.
    return [f"    {{{c.name}, {json.dumps(c.comment)}}}," for c in sorted(codes, key=lambda c: -c.value)]


def rewrite(text, body):
    start = text.index(BEGIN)
    head_end = text.index("\n", start) + 1
    end = text.index(END, head_end)
    indent_end = text.rindex("\n", 0, end) + 1
    return text[:head_end] + "\n".join(body) + "\n" + text[indent_end:]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    text = open(TABLE, encoding="utf-8").read()
    new = rewrite(text, rows(HEADER))
    if args.check:
        if new != text:
            print("src/interface/errors.h: the error table differs from include/aquaprop.h "
                  "(run tools/gen_error_table.py)")
            return 1
        return 0
    if new != text:
        with open(TABLE, "w", encoding="utf-8") as f:
            f.write(new)
    return 0


if __name__ == "__main__":
    sys.exit(main())
