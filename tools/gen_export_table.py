#!/usr/bin/env python3
"""Writes the export table of the Windows test programs from the public header.

    python3 tools/gen_export_table.py include/aquaprop.h OUT.h
    python3 tools/gen_export_table.py --linked include/aquaprop.h OUT.h

For every AQ_API prototype, one entry of `aqwin::kExports` (tests/windows/export_case.h):
its name, the argument bytes a 32-bit __stdcall callee pops, the kind of its result, and two
functions: one that calls the export through a pointer of exactly the header's type
(decltype(&::Name), so the call is typed by the header itself), one that lays its arguments out
as 32-bit stack words for the calling-convention probe. Arguments come from the fields of
`aqwin::Args` named <parameter>_<kind> (p_f64, code_i32, name_cstr ...): a new export whose
parameters are all of known names runs in every test without edits; a new parameter name fails
the compile until the test gives it a value.

With --linked: `aqwin::kLinkedExports`, the address of every export in the same order, taken by
name from the header's declarations, so that a program including it links each export (through
the import library) rather than looking it up.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import header_api  # noqa: E402

RESULT = {"f64": "Ret::F64", "i32": "Ret::I32", "cstr": "Ret::CStr", "void": "Ret::Void"}


def entry(e):
    fields = ", ".join(f"a.{p.name}_{p.kind}" for p in e.params)
    typed = f"reinterpret_cast<decltype(&::{e.name})>(f)"
    call = f"{typed}({fields})"
    args = "const Args& a" if e.params else "const Args&"
    invoke = f"[](Fn f, {args}) {{ {call}; return Result{{}}; }}" if e.ret_kind == "void" else \
        f"[](Fn f, {args}) {{ return MakeResult({call}); }}"
    pack = f"[]({args}, std::uint32_t* w) {{ return PackWords(w{', ' if fields else ''}{fields}); }}"
    return (f'    {{"{e.name}", {e.stack_bytes_i686()}, {RESULT[e.ret_kind]},\n'
            f"     {invoke},\n"
            f"     {pack}}},")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--linked", action="store_true", help="the addresses of the exports, linked by name")
    ap.add_argument("header")
    ap.add_argument("out")
    args = ap.parse_args()
    try:
        exports = header_api.read_exports(args.header)
    except header_api.HeaderError as e:
        sys.exit(f"gen_export_table.py: {e}")
    if args.linked:
        table = ["inline const Fn kLinkedExports[] = {",
                 *[f"    reinterpret_cast<Fn>(&::{e.name})," for e in exports], "};"]
    else:
        table = ["inline const ExportCase kExports[] = {", *[entry(e) for e in exports], "};"]
    text = "\n".join([
        "// Generated from include/aquaprop.h by tools/gen_export_table.py: do not edit.",
        "#pragma once",
        "",
        '#include "aquaprop.h"',
        '#include "export_case.h"',
        "",
        "namespace aqwin {",
        "",
        *table,
        "",
        "}  // namespace aqwin",
        "",
    ])
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
