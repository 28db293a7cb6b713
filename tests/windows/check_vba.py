#!/usr/bin/env python3
"""The generated VBA module aquaprop.bas against the public header.

- One Declare per header prototype in each branch: PtrSafe with LongPtr under #If Win64, the
  plain 32-bit form under #Else; Lib "aquaprop.dll", Alias the export's name; the argument
  and result types that match the C types (checked with this file's own table).
- On 32-bit Office, VBA pushes the arguments its Declare names and the DLL pops what its C
  prototype takes: the bytes of every 32-bit Declare must equal the compiler's own __stdcall
  decoration (StmPTH@20) in the library's object files, when they are i686 objects.
- One Public wrapper per export under the export's name (what a worksheet cell calls), passing
  every argument on.
- The header's option-code bits and unit systems as Public Const with the header's values.
- ASCII text with CRLF line ends, the module name first.

The header is read with its own pattern here, not with tools/header_api.py.
"""
import argparse
import re
import subprocess
import sys

# C type -> (VBA type in a 64-bit Declare, in a 32-bit Declare, passing, bytes on the 32-bit stack)
C_TO_VBA = {
    "double": ("Double", "Double", "ByVal", 8),
    "int32_t": ("Long", "Long", "ByVal", 4),
    "int": ("Long", "Long", "ByVal", 4),
    "size_t": ("LongPtr", "Long", "ByVal", 4),
    "const char*": ("String", "String", "ByVal", 4),
    "const double*": ("Double", "Double", "ByRef", 4),
    "double*": ("Double", "Double", "ByRef", 4),
    "StmProperties*": ("StmProperties", "StmProperties", "ByRef", 4),
}
RET_TO_VBA = {"double": ("Double", "Double"), "int32_t": ("Long", "Long"), "int": ("Long", "Long"),
              "const char*": ("LongPtr", "Long")}
VBA_BYTES_32 = {("ByVal", "Double"): 8, ("ByVal", "Long"): 4, ("ByVal", "String"): 4, ("ByRef", "Double"): 4,
                ("ByRef", "StmProperties"): 4}


def header_prototypes(path):
    text = re.sub(r"/\*.*?\*/", " ", open(path, encoding="utf-8").read(), flags=re.S)
    protos = {}
    for m in re.finditer(r"^AQ_API\s+([^;(]*?)\s*\bAQ_CALL\s+(\w+)\s*\(([^)]*)\)\s*;", text, re.M):
        ret = " ".join(m.group(1).replace("*", " * ").split()).replace(" *", "*")
        params = []
        for p in m.group(3).split(","):
            p = " ".join(p.replace("*", " * ").split()).replace(" *", "*")
            if p and p != "void":
                params.append(tuple(p.rsplit(" ", 1)))
        protos[m.group(2)] = (ret, params)
    return protos


def parse_declares(block):
    out = {}
    pattern = (r'^Private Declare (PtrSafe )?Function dll_(\w+) Lib "([^"]+)" Alias "(\w+)" '
               r"\(([^)]*)\)(?: As (\w+))?$")
    for line in block.split("\r\n"):
        if "Declare" not in line or 'Lib "aquaprop.dll"' not in line:
            continue
        m = re.match(pattern, line)
        if not m:
            out.setdefault("__unparsed__", []).append(line)
            continue
        params = [tuple(p.split()) for p in m.group(5).split(", ")] if m.group(5) else []
        out[m.group(2)] = {"ptrsafe": bool(m.group(1)), "lib": m.group(3), "alias": m.group(4),
                           "params": params, "ret": m.group(6)}
    return out


def call_arguments(body, callee):
    """The top-level arguments of the first call of callee in body, or None."""
    start = body.find(callee + "(")
    if start < 0:
        return None
    depth, args, cur = 0, [], ""
    for ch in body[start + len(callee):]:
        if ch == "(":
            depth += 1
            if depth == 1:
                continue
        elif ch == ")":
            depth -= 1
            if depth == 0:
                break
        if ch == "," and depth == 1:
            args.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        args.append(cur.strip())
    return args


def stdcall_bytes(nm, objects):
    """Export name -> argument bytes, from the i686 compiler's decorations (_StmPTH@20)."""
    out = {}
    text = subprocess.run([nm, "--defined-only", *objects], check=True, capture_output=True, text=True).stdout
    for m in re.finditer(r"\s_(Stm\w+)@(\d+)$", text, re.M):
        out[m.group(1)] = int(m.group(2))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--nm", required=True)
    ap.add_argument("--header", required=True)
    ap.add_argument("--bas", required=True)
    ap.add_argument("--objects", nargs="+", required=True)
    args = ap.parse_args()
    faults = []
    protos = header_prototypes(args.header)
    raw = open(args.bas, "rb").read()
    try:
        bas = raw.decode("ascii")
    except UnicodeDecodeError:
        faults.append("not ASCII")
        bas = raw.decode("latin-1")
    if re.search(r"(?<!\r)\n", bas):
        faults.append("a line ends without CR LF")
    if not bas.startswith('Attribute VB_Name = "aquaprop"\r\n'):
        faults.append("the first line is not the module name")

    m = re.search(r"^#If Win64 Then\r\n(.*?)^#Else\r\n(.*?)^#End If\r\n", bas, re.S | re.M)
    if not m:
        faults.append("no #If Win64 / #Else / #End If block of Declares")
        win64, win32 = {}, {}
    else:
        win64, win32 = parse_declares(m.group(1)), parse_declares(m.group(2))
    decorations = stdcall_bytes(args.nm, args.objects)

    for branch, decls, bits in (("Win64", win64, 0), ("32-bit", win32, 1)):
        for line in decls.pop("__unparsed__", []):
            faults.append(f"{branch}: unreadable Declare: {line}")
        if set(decls) != set(protos):
            faults.append(f"{branch}: Declares {sorted(set(decls) ^ set(protos))} differ from the header")
        for name, d in decls.items():
            if name not in protos:
                continue
            ret, params = protos[name]
            if d["ptrsafe"] != (bits == 0):
                faults.append(f"{branch} {name}: PtrSafe {'missing' if bits == 0 else 'in the 32-bit form'}")
            if d["alias"] != name or d["lib"] != "aquaprop.dll":
                faults.append(f"{branch} {name}: Lib {d['lib']} Alias {d['alias']}")
            if ret not in RET_TO_VBA or d["ret"] != RET_TO_VBA[ret][bits]:
                faults.append(f"{branch} {name}: returns As {d['ret']} for C {ret}")
            if len(d["params"]) != len(params):
                faults.append(f"{branch} {name}: {len(d['params'])} arguments, the header {len(params)}")
                continue
            total = 0
            for (ctype, cname), vp in zip(params, d["params"]):
                if len(vp) != 4 or vp[2] != "As":
                    faults.append(f"{branch} {name}: argument {' '.join(vp)}")
                    continue
                want = C_TO_VBA.get(ctype)
                if not want or vp[0] != want[2] or vp[3] != want[bits]:
                    faults.append(f"{branch} {name}: {' '.join(vp)} for C {ctype} {cname}")
                total += VBA_BYTES_32.get((vp[0], vp[3]), 4 if vp[3] in ("Long", "LongPtr") else 0)
            if bits == 1 and decorations and decorations.get(name) != total:
                faults.append(f"32-bit {name}: the Declare pushes {total} bytes, the DLL pops "
                              f"{decorations.get(name)} ({name}@{decorations.get(name)})")

    for name, (ret, params) in protos.items():
        w = re.search(rf"^Public (Function|Sub) {name}\(([^\r\n]*)\)(?: As \w+)?\r\n(.*?)^End \1\r\n", bas, re.S | re.M)
        if not w:
            faults.append(f"no Public wrapper {name}")
            continue
        wparams = [p for p in w.group(2).split(", ") if p]
        call = call_arguments(w.group(3), f"dll_{name}")
        ncall = len(call) if call is not None else -1
        if len(wparams) != len(params) or ncall != len(params):
            faults.append(f"wrapper {name}: {len(wparams)} parameters, passes {ncall}, the header {len(params)}")

    defines = dict(re.findall(r"^#define\s+(STM_(?:UNITS_\w+|IFC67|BACKWARD_ONLY))\s+(-?\d+)", open(args.header).read(), re.M))
    consts = dict(re.findall(r"^Public Const (STM_\w+)\s+As Long = (-?\d+)", bas, re.M))
    for name, value in defines.items():
        if consts.get(name) != value:
            faults.append(f"constant {name}: {consts.get(name)} in the module, {value} in the header")
    if "=StmPTH(1,500,3)" not in bas:
        faults.append("the usage note does not show a cell formula")

    print(f"{len(protos)} prototypes; {len(win64)} 64-bit and {len(win32)} 32-bit Declares; "
          f"{len(decorations)} __stdcall decorations compared; {len(consts)} constants")
    for f in faults:
        print("FAILED:", f)
    sys.exit(1 if faults or not protos else 0)


if __name__ == "__main__":
    main()
