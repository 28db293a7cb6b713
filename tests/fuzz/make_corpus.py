#!/usr/bin/env python3
"""Writes the seed corpus of the export fuzz harness into tests/fuzz/corpus/.

One file per catalog index (0 to 127, more than there are exports: the harness takes the index
modulo the catalog size), each a sequence of 24-byte call records in the layout that
call_decoder.h reads: export index, option-code selector and raw code, then two values of a
selector byte and eight parameter bytes each. The records of a file walk the unit systems with
bits 3 and 4, the range and region boundaries with the ulps around them, the lines through the
first input, uniform and log-uniform values, the special doubles, and raw codes with upper bits
set. Deterministic: running it again writes the same files.

Usage: python3 tests/fuzz/make_corpus.py
"""
import pathlib
import random
import struct

EXPORT_SLOTS = 128
RAW_CODE = 0xC0  # code selector at or above it: the next four bytes are the code

# Value selector modes (call_decoder.h, DecodeValue).
BOUNDARY, DERIVED, UNIFORM, LOG_UNIFORM, SPECIAL, RAW_BITS, INTERNAL_ULPS = 0, 2, 3, 4, 5, 6, 7
# Selector bits 3-5: caller-unit ulp steps 0, 0, +1, -1, +2, -2, +4, -4.
PLUS_ONE_ULP, MINUS_ONE_ULP = 2 << 3, 3 << 3


def value(mode, *params, ulps=0):
    body = bytes(params) + bytes(8 - len(params))
    return bytes([mode | ulps]) + body


def fraction(f):
    return bytes([UNIFORM]) + struct.pack("<I", min(int(f * 2**32), 2**32 - 1)) + bytes(4)


def log_fraction(f):
    return bytes([LOG_UNIFORM]) + struct.pack("<I", min(int(f * 2**32), 2**32 - 1)) + bytes(4)


def raw_double(x):
    return bytes([RAW_BITS]) + struct.pack("<d", x)


def record(export, code_selector, a, b, raw_code=0):
    return bytes([export, code_selector]) + struct.pack("<i", raw_code) + a + b


def records_for(export, rng):
    out = []
    # Every unit system with bits 3 and 4 alone and together (codes u, u+8, u+16, u+24).
    for u in range(7):
        for bits in (0, 8, 16, 24):
            out.append(record(export, u + bits, fraction(rng.random()), log_fraction(rng.random())))
    # Range and region boundaries, exactly and one ulp either side, in SI and English units.
    for k in range(0, 26, 3):
        for code, ulps in ((3, 0), (3, PLUS_ONE_ULP), (0, MINUS_ONE_ULP), (2, PLUS_ONE_ULP)):
            out.append(record(export, code, value(BOUNDARY, k, ulps=ulps), value(BOUNDARY, k + 1, ulps=ulps)))
    # The second input on the saturation and B23 lines and the border isotherms of the first.
    for k in range(8):
        out.append(record(export, 3, value(BOUNDARY, rng.randrange(26)), value(DERIVED, k, k)))
        out.append(record(export, 1, log_fraction(rng.random()), value(DERIVED, k, k, ulps=MINUS_ONE_ULP)))
    # Boundaries moved by many ulps in internal units.
    out.append(record(export, 3, value(INTERNAL_ULPS, 6, 100), value(INTERNAL_ULPS, 4, 256 - 100)))
    # Special doubles and raw bit patterns.
    for k in range(0, 22, 2):
        out.append(record(export, 3, value(SPECIAL, k), value(SPECIAL, k + 1)))
    out.append(record(export, 0, raw_double(5e-324), raw_double(-1e308)))
    # Refused and odd option codes: 7, 32, 33, -1, -8, upper bits set.
    for selector in (7, 32, 33, 41, 44, 52, 53, 59, 62, 65):
        out.append(record(export, selector, fraction(rng.random()), fraction(rng.random())))
    for raw in (0x7FFF0003, -2147483648 + 11, 0x10013, -65536 + 27):
        out.append(record(export, RAW_CODE, fraction(rng.random()), fraction(rng.random()), raw))
    return out


def main():
    corpus = pathlib.Path(__file__).resolve().parent / "corpus"
    corpus.mkdir(exist_ok=True)
    rng = random.Random(20261222)
    calls_per_file = 16  # the harness makes at most 16 calls of one input
    for export in range(EXPORT_SLOTS):
        records = records_for(export, rng)
        for part in range(0, len(records), calls_per_file):
            name = corpus / f"export{export:02d}-{part // calls_per_file:02d}"
            name.write_bytes(b"".join(records[part : part + calls_per_file]))


if __name__ == "__main__":
    main()
