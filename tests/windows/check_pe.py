#!/usr/bin/env python3
"""aquaprop.dll's tables as objdump shows them.

- The export table lists exactly the functions the header declares, under undecorated names.
- The import table names only KERNEL32.dll and msvcrt.dll: the C++ runtime, libgcc and
  winpthread are linked in, so a user copies one file.
- The library's own code (its object files, not the C runtime's start-up code) calls nothing
  that reads the environment or the registry or writes to a file, console or debugger.
- On i686: the code computes with SSE2 (-msse2 -mfpmath=sse).

The header is read with its own pattern here, not with tools/header_api.py, so that a fault
in the generator's reading cannot hide in the test.
"""
import argparse
import re
import subprocess
import sys

ALLOWED_DLLS = {"kernel32.dll", "msvcrt.dll"}
# Functions the library must not call: environment, registry, files, consoles, debugger output.
FORBIDDEN = re.compile(
    r"^_*(getenv|_wgetenv|getenv_s|_dupenv_s|putenv|_putenv|GetEnvironmentVariable[AW]?|GetEnvironmentStrings[AW]?|"
    r"ExpandEnvironmentStrings[AW]?|Reg\w+|fopen|_wfopen|fopen_s|freopen|fwrite|fputs|fputc|fprintf|printf|puts|"
    r"vfprintf|vprintf|_write|_open|CreateFile[AW]?|CreateFile2|WriteFile|WriteConsole[AW]?|OutputDebugString[AW]?|"
    r"_ZSt4cout|_ZSt4cerr|_ZSt4clog)(@\d+)?$")


def run(*cmd):
    return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--objdump", required=True)
    ap.add_argument("--nm", required=True)
    ap.add_argument("--arch", required=True)
    ap.add_argument("--header", required=True)
    ap.add_argument("--dll", required=True)
    ap.add_argument("--objects", nargs="+", required=True)
    args = ap.parse_args()
    faults = []

    header = open(args.header, encoding="utf-8").read()
    declared = set(re.findall(r"^AQ_API\s+[^;(]*?\bAQ_CALL\s+(\w+)\s*\(", header, re.M))
    if not declared:
        faults.append("no prototypes found in the header")

    pe = run(args.objdump, "-p", args.dll)
    table = pe[pe.find("[Ordinal/Name Pointer] Table"):]
    exported = re.findall(r"^\s*\[\s*\d+\]\s+(\S+)\s*$", table.split("\n\n")[0], re.M)
    if sorted(exported) != sorted(set(exported)):
        faults.append("an export name appears twice")
    if set(exported) != declared:
        missing, extra = sorted(declared - set(exported)), sorted(set(exported) - declared)
        faults.append(f"export table differs from the header: missing {missing}, not declared {extra}")
    decorated = [n for n in exported if "@" in n or n.startswith("_")]
    if decorated:
        faults.append(f"decorated export names: {decorated}")

    dlls = re.findall(r"^\s*DLL Name:\s*(\S+)", pe, re.M)
    if {d.lower() for d in dlls} - ALLOWED_DLLS or not dlls:
        faults.append(f"imports {dlls}; only {sorted(ALLOWED_DLLS)} are allowed")

    undefined = set()
    for line in run(args.nm, "-u", *args.objects).splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
    calls = sorted(s for s in undefined if FORBIDDEN.match(s.replace("__imp_", "")))
    if calls:
        faults.append(f"the library's code calls {calls}")

    if args.arch == "i686":
        code = run(args.objdump, "-d", "--no-show-raw-insn", args.dll)
        if not re.search(r"\b(mulsd|addsd|divsd)\b", code):
            faults.append("the i686 DLL has no SSE2 double arithmetic: built without -msse2 -mfpmath=sse?")

    print(f"{len(declared)} prototypes, {len(exported)} exports, imports {dlls}")
    for f in faults:
        print("FAILED:", f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
