#!/usr/bin/env python3
"""Copy coefficient and check tables from the reference TSV files into the C++ sources.

Every generated block in src/ and tests/ starts with a marker line

    // generated from <folder>/<file>.tsv by tools/gen_tables.py, do not edit: columns A B C [where COL=VAL ...]

and ends with

    // end generated

The lines between the markers are rewritten from the TSV file: one row per TSV line, in file order,
each value copied as the text printed in the file (no reformatting, so a table diffs row by row
against its source). A column written NAME:s becomes a C string literal, NAME:d the number of
significant digits printed in that column (for tolerance of check values). With one plain column
the rows are bare values; otherwise each row is an aggregate {a, b, c}.

    tools/gen_tables.py                 rewrite every block from ../shared/reference
    tools/gen_tables.py --check         exit 1 and name each block that differs (nothing written)
    tools/gen_tables.py --reference DIR read the TSV files from DIR
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARKER = re.compile(
    r"^(?P<indent>\s*)// generated from (?P<path>\S+\.tsv) by tools/gen_tables\.py, do not edit: "
    r"columns (?P<cols>[^\n]*?)(?: where (?P<where>[^\n]*))?$"
)
END = "// end generated"
SCAN_DIRS = ("src", "tests", "bench", "cli")


def read_tsv(path):
    header, rows = None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
            else:
                rows.append(dict(zip(header, cells)))
    return header, rows


def significant_digits(text):
    mantissa = re.split(r"[eE]", text.strip())[0].lstrip("+-")
    digits = mantissa.replace(".", "").lstrip("0")
    return str(len(digits)) if digits else "1"


def render(ref_dir, path, cols, where, indent):
    header, rows = read_tsv(os.path.join(ref_dir, path))
    filters = []
    for cond in (where or "").split():
        key, _, val = cond.partition("=")
        filters.append((key, val))
    out = []
    specs = []
    for col in cols.split():
        name, _, kind = col.partition(":")
        if name not in header:
            raise SystemExit(f"{path}: no column {name!r} (has {header})")
        specs.append((name, kind))
    for row in rows:
        if any(row.get(k, "") != v for k, v in filters):
            continue
        vals = []
        for name, kind in specs:
            text = row.get(name, "")
            if kind == "s":
                vals.append('"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"')
            elif kind == "d":
                vals.append(significant_digits(text))
            else:
                vals.append(text if text else "0")
        if len(vals) == 1:
            out.append(f"{indent}{vals[0]},")
        else:
            out.append(f"{indent}{{" + ", ".join(vals) + "},")
    return out


def process(file_path, ref_dir):
    with open(file_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    result, i, blocks = [], 0, []
    while i < len(lines):
        line = lines[i]
        m = MARKER.match(line)
        result.append(line)
        i += 1
        if not m:
            continue
        j = i
        while j < len(lines) and lines[j].strip() != END:
            j += 1
        if j == len(lines):
            raise SystemExit(f"{file_path}: generated block without '{END}'")
        new = render(ref_dir, m.group("path"), m.group("cols"), m.group("where"), m.group("indent"))
        blocks.append((m.group("path"), lines[i:j] != new))
        result.extend(new)
        i = j
    return "\n".join(result), blocks


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="report drift, write nothing")
    ap.add_argument("--reference", default=os.path.join(ROOT, "..", "shared", "reference"))
    args = ap.parse_args()
    if not os.path.isdir(args.reference):
        print(f"reference folder {args.reference} not found", file=sys.stderr)
        return 2
    drift, count = [], 0
    for top in SCAN_DIRS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp", ".hpp", ".inc")):
                    continue
                path = os.path.join(dirpath, name)
                text, blocks = process(path, args.reference)
                count += len(blocks)
                changed = [p for p, diff in blocks if diff]
                if changed:
                    drift.append((os.path.relpath(path, ROOT), changed))
                    if not args.check:
                        with open(path, "w", encoding="utf-8") as f:
                            f.write(text)
    for path, tables in drift:
        print(f"{'differs' if args.check else 'rewrote'}: {path} ({', '.join(tables)})")
    print(f"{count} generated blocks, {len(drift)} files {'differ' if args.check else 'rewritten'}")
    return 1 if (args.check and drift) else 0


if __name__ == "__main__":
    sys.exit(main())
