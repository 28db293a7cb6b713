#!/usr/bin/env python3
"""Writes the module-definition (.def) file of aquaprop.dll from the public header.

    python3 tools/gen_def.py --arch i686|x86_64 include/aquaprop.h OUT.def
    python3 tools/gen_def.py --arch i686 --import-library include/aquaprop.h OUT.def

One EXPORTS line per AQ_API prototype, nothing else, so the DLL exports exactly the header's
functions under their undecorated names. On i686 each line names the __stdcall symbol it
exports (StmPTH = StmPTH@20): the byte count comes from the header's parameter types, and the
link fails if the compiler's own decoration differs, so a prototype the header and the
implementation disagree on cannot reach a caller.

With --import-library (i686): the .def of the import library, for `dlltool --kill-at`. It lists
the decorated names (StmPTH@20), which a C or C++ caller of the header's __stdcall prototypes
links against; --kill-at makes each import the undecorated export of the DLL.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import header_api  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--arch", choices=("i686", "x86_64"), required=True)
    ap.add_argument("--import-library", action="store_true", help="decorated names for dlltool --kill-at")
    ap.add_argument("header")
    ap.add_argument("out")
    args = ap.parse_args()
    try:
        exports = header_api.read_exports(args.header)
    except header_api.HeaderError as e:
        sys.exit(f"gen_def.py: {e}")
    lines = ["; aquaprop.dll exports, generated from include/aquaprop.h by tools/gen_def.py: do not edit",
             "LIBRARY aquaprop.dll", "EXPORTS"]
    if args.import_library and args.arch != "i686":
        sys.exit("gen_def.py: --import-library is for i686 (x86_64 names carry no decoration)")
    for e in exports:
        if args.import_library:
            lines.append(f"    {e.name}@{e.stack_bytes_i686()}")
        elif args.arch == "i686":
            lines.append(f"    {e.name} = {e.name}@{e.stack_bytes_i686()}")
        else:
            lines.append(f"    {e.name}")
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
