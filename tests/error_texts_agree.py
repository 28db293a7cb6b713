#!/usr/bin/env python3
"""The error codes and their meanings agree everywhere a caller meets them: the STM_ERR_* lines
of the public header, StmErrorText of the shared library (called directly and through the
Python package) and `aquaprop --codes` of the command-line tool.

Usage: error_texts_agree.py HEADER LIBRARY CLI
"""
import ctypes
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import header_api  # noqa: E402

header, library, cli = sys.argv[1:4]
failures = []


def expect(ok, message):
    if not ok:
        failures.append(message)


codes = {c.value: c.comment for c in header_api.read_constants(header) if c.name.startswith("STM_ERR_")}
expect(len(codes) >= 20, f"only {len(codes)} STM_ERR_* codes read from {header}")

lib = ctypes.CDLL(library)
lib.StmErrorText.restype = ctypes.c_char_p
lib.StmErrorText.argtypes = [ctypes.c_double]

os.environ["AQUAPROP_LIBRARY"] = library
sys.path.insert(0, os.path.join(ROOT, "bindings", "python"))
import aquaprop  # noqa: E402

for code, text in codes.items():
    raw = lib.StmErrorText(float(code))
    expect(raw is not None and raw.decode() == text, f"StmErrorText({code}) = {raw!r}, header: {text!r}")
    expect(aquaprop.error_text(code) == text, f"aquaprop.error_text({code}) = {aquaprop.error_text(code)!r}")
for value in (0.0, -999.0, -1001.0, -1234.0, 1300.0):
    expect(lib.StmErrorText(value) is None, f"StmErrorText({value}) is not NULL")

run = subprocess.run([cli, "--codes"], capture_output=True, text=True)
expect(run.returncode == 0, f"aquaprop --codes: exit {run.returncode}")
listed = {}
for line in run.stdout.splitlines():
    code, _, text = line.partition("\t")
    listed[int(code)] = text
expect(listed == codes, f"aquaprop --codes differs from the header: {sorted(set(listed.items()) ^ set(codes.items()))}")

for f in failures:
    print("FAIL:", f)
print(f"{len(codes)} codes: {'agree' if not failures else 'disagree'}")
sys.exit(1 if failures else 0)
