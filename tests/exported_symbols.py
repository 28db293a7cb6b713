#!/usr/bin/env python3
"""The shared library exports exactly the functions the public header declares, undecorated."""
import re
import subprocess
import sys

lib, header = sys.argv[1], sys.argv[2]
declared = set(re.findall(r"AQ_API\s+[^;(]*?\bAQ_CALL\s+(\w+)\s*\(", open(header, encoding="utf-8").read()))
out = subprocess.run(["nm", "-D", "--defined-only", lib], check=True, capture_output=True, text=True).stdout
exported = set()
for line in out.splitlines():
    parts = line.split()
    if len(parts) == 3 and parts[1] in ("T", "W", "D", "B", "R", "V", "i", "u"):
        exported.add(parts[2])
# Symbols every shared object carries, not the library's own.
exported -= {"_init", "_fini", "_edata", "_end", "__bss_start"}
missing, extra = sorted(declared - exported), sorted(exported - declared)
if missing:
    print("declared but not exported:", " ".join(missing))
if extra:
    print("exported but not declared:", " ".join(extra))
print(f"{len(declared)} functions declared, {len(exported)} symbols exported")
sys.exit(1 if (missing or extra or not declared) else 0)
