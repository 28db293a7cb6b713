#!/usr/bin/env python3
"""Writes the VBA module aquaprop.bas from the public header.

    python3 tools/gen_vba.py include/aquaprop.h OUT.bas

The module has, in this order: a usage paragraph; the header's option-code bits and unit
systems as Public Const; one Declare per export for 64-bit Office (PtrSafe, LongPtr) under
#If Win64 and the 32-bit form under #Else; and one Public wrapper per export under the export's
own name, so that a worksheet cell can call =StmPTH(1,500,3) (a cell cannot call a Declare
directly). The Declares are Private and named dll_<export>, with Alias "<export>".

Type mapping (C -> Declare, 64-bit | 32-bit -> wrapper):
  double         ByVal As Double                   ByVal As Double
  int32_t, int   ByVal As Long                     ByVal As Long
  size_t         ByVal As LongPtr | ByVal As Long  ByVal As Long
  const char*    ByVal As String (ANSI)            ByVal As String
  double*, const double*
                 ByRef As Double (first element)   x() As Double, checked against n
  StmProperties* ByRef As StmProperties            ByRef As StmProperties (a Public Type of the
                 header's fields; set its size to LenB of it before the call)
  return const char*  As LongPtr | As Long         As String ("" for NULL)
VBA files are CRLF text in the ANSI code page; this one is plain ASCII.
"""
import argparse
import os
import sys
import textwrap

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import header_api  # noqa: E402

# Words VBA does not accept as a parameter name; such a parameter gets the suffix "Arg".
VBA_RESERVED = {
    "and", "as", "boolean", "byref", "byte", "byval", "call", "case", "close", "const",
    "currency", "date", "declare", "dim", "do", "double", "each", "else", "empty", "end",
    "enum", "eqv", "erase", "error", "event", "exit", "false", "for", "friend", "function",
    "get", "global", "gosub", "goto", "if", "imp", "implements", "in", "input", "integer",
    "is", "len", "let", "like", "line", "lock", "long", "longlong", "longptr", "loop", "lset",
    "me", "mod", "name", "new", "next", "not", "nothing", "null", "on", "open", "option",
    "optional", "or", "output", "paramarray", "preserve", "print", "private", "public", "put",
    "raiseevent", "redim", "rem", "resume", "return", "rset", "seek", "select", "set",
    "single", "static", "step", "stop", "string", "sub", "then", "to", "true", "type",
    "typeof", "unlock", "until", "variant", "wend", "while", "with", "withevents", "write",
    "xor",
}

USAGE = """\
How to use: import this file into the workbook (VBA editor, File > Import File). Use the DLL of
the Office bitness (File > Account > About Excel says 32-bit or 64-bit): x64\\aquaprop.dll for
64-bit Office, x86\\aquaprop.dll for 32-bit Office. Put it in a folder on the PATH, or keep it
beside the workbook and run ChDrive ThisWorkbook.Path: ChDir ThisWorkbook.Path once before the
first call (Windows also looks for a DLL named without a path in the current folder). Every
export has a Public wrapper of the same name below, so a cell can call it: =StmPTH(1,500,3)
gives the specific enthalpy in kJ/kg at 1 MPa and 500 K (option code 3: unit system SI, MPa,
K, kJ/kg); add STM_IFC67 to the code for the 1967 formulation. A result of -1000 or less is an
error code, not a value: =StmErrorText(A1) gives its meaning. The Stm functions share one state
and must be called from one thread at a time, as Excel does with VBA functions."""


def vba_name(name):
    return name + "Arg" if name.lower() in VBA_RESERVED else name


def declare_param(p, win64):
    n = vba_name(p.name)
    return {
        "f64": f"ByVal {n} As Double",
        "i32": f"ByVal {n} As Long",
        "size": f"ByVal {n} As {'LongPtr' if win64 else 'Long'}",
        "cstr": f"ByVal {n} As String",
        "f64_in": f"ByRef {n} As Double",
        "f64_out": f"ByRef {n} As Double",
        "state_out": f"ByRef {n} As StmProperties",
    }[p.kind]


def declare_ret(kind, win64):
    return {"f64": " As Double", "i32": " As Long", "cstr": f" As {'LongPtr' if win64 else 'Long'}",
            "void": ""}[kind]


def wrapper_param(p):
    n = vba_name(p.name)
    return {
        "f64": f"ByVal {n} As Double",
        "i32": f"ByVal {n} As Long",
        "size": f"ByVal {n} As Long",
        "cstr": f"ByVal {n} As String",
        "f64_in": f"{n}() As Double",
        "f64_out": f"{n}() As Double",
        "state_out": f"ByRef {n} As StmProperties",
    }[p.kind]


def call_arg(p):
    n = vba_name(p.name)
    return f"{n}(LBound({n}))" if p.kind in ("f64_in", "f64_out") else n


def declare_line(e, win64):
    kw = "Sub" if e.ret_kind == "void" else "Function"
    ptr = "PtrSafe " if win64 else ""
    params = ", ".join(declare_param(p, win64) for p in e.params)
    return (f'Private Declare {ptr}{kw} dll_{e.name} Lib "aquaprop.dll" Alias "{e.name}" '
            f"({params}){declare_ret(e.ret_kind, win64)}")


def wrapper(e):
    params = ", ".join(wrapper_param(p) for p in e.params)
    args = ", ".join(call_arg(p) for p in e.params)
    out = []
    out += ["' " + line for line in textwrap.wrap(e.comment, 96)]
    sizes = [vba_name(p.name) for p in e.params if p.kind == "size"]
    arrays = [vba_name(p.name) for p in e.params if p.kind in ("f64_in", "f64_out")]
    if e.ret_kind == "void":
        out.append(f"Public Sub {e.name}({params})")
    else:
        ret = {"f64": "Double", "i32": "Long", "cstr": "String"}[e.ret_kind]
        out.append(f"Public Function {e.name}({params}) As {ret}")
    # The DLL reads and writes n elements of every array: refuse arrays shorter than that
    # (error 9, subscript out of range) instead of letting it run past their end.
    for n in sizes:
        for a in arrays:
            out.append(f"    If {n} > UBound({a}) - LBound({a}) + 1 Then Err.Raise 9")
    call = f"dll_{e.name}({args})"
    if e.ret_kind == "void":
        out.append(f"    dll_{e.name} {args}".rstrip())
    elif e.ret_kind == "cstr":
        out.append(f"    {e.name} = CString({call})")
    else:
        out.append(f"    {e.name} = {call}")
    out.append("End Sub" if e.ret_kind == "void" else "End Function")
    return out


def generate(header):
    exports = header_api.read_exports(header)
    constants = [c for c in header_api.read_constants(header) if not c.name.startswith("STM_ERR_")]
    needs_cstring = any(e.ret_kind == "cstr" for e in exports)
    L = ['Attribute VB_Name = "aquaprop"',
         "' aquaprop: properties of water and steam (IAPWS-IF97, IFC-67, IAPWS viscosity and",
         "' thermal conductivity) from aquaprop.dll.",
         "' Generated from include/aquaprop.h by tools/gen_vba.py: do not edit.",
         "'"]
    L += ["' " + line for line in USAGE.split("\n")]
    L += ["Option Explicit", "",
          "' Option-code bits and unit systems: code = unit system + bits, e.g. STM_UNITS_SI + STM_IFC67."]
    width = max(len(c.name) for c in constants)
    for c in constants:
        line = f"Public Const {c.name.ljust(width)} As Long = {c.value}"
        L.append(f"{line.ljust(len(line) - len(str(c.value)) + 3)}  ' {c.comment}" if c.comment else line)
    # The header's structures as Public Types: a Long for int32_t, a Double for double (the
    # int32 pair first keeps every Double on its 8-byte boundary, as in C).
    for s in header_api.read_structs(header):
        L += ["", f"' {s.name}: set .size = LenB(variable) before the call."]
        L.append(f"Public Type {s.name}")
        for ctype, field, comment in s.fields:
            decl = f"    {vba_name(field)} As {'Long' if ctype == 'int32_t' else 'Double'}"
            L.append(f"{decl.ljust(28)}' {comment}" if comment else decl)
        L.append("End Type")
    L += ["", "#If Win64 Then"]
    L += [declare_line(e, True) for e in exports]
    if needs_cstring:
        L += ['Private Declare PtrSafe Function aq_lstrlenA Lib "kernel32" Alias "lstrlenA" (ByVal s As LongPtr) As Long',
              'Private Declare PtrSafe Sub aq_CopyMemory Lib "kernel32" Alias "RtlMoveMemory" '
              "(ByVal dst As String, ByVal src As LongPtr, ByVal n As LongPtr)"]
    L += ["#Else"]
    L += [declare_line(e, False) for e in exports]
    if needs_cstring:
        L += ['Private Declare Function aq_lstrlenA Lib "kernel32" Alias "lstrlenA" (ByVal s As Long) As Long',
              'Private Declare Sub aq_CopyMemory Lib "kernel32" Alias "RtlMoveMemory" '
              "(ByVal dst As String, ByVal src As Long, ByVal n As Long)"]
    L += ["#End If"]
    if needs_cstring:
        L += ["", "' The text of a C string the DLL returns (static storage there); \"\" for NULL.",
              "#If Win64 Then",
              "Private Function CString(ByVal ptr As LongPtr) As String",
              "#Else",
              "Private Function CString(ByVal ptr As Long) As String",
              "#End If",
              "    Dim n As Long, s As String",
              "    If ptr = 0 Then Exit Function",
              "    n = aq_lstrlenA(ptr)",
              "    s = String$(n, vbNullChar)",
              "    aq_CopyMemory s, ptr, n",
              "    CString = s",
              "End Function"]
    for e in exports:
        L.append("")
        L += wrapper(e)
    return "\r\n".join(L) + "\r\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("header")
    ap.add_argument("out")
    args = ap.parse_args()
    try:
        text = generate(args.header)
    except header_api.HeaderError as e:
        sys.exit(f"gen_vba.py: {e}")
    with open(args.out, "w", encoding="ascii", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
