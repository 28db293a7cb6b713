#!/usr/bin/env python3
"""Writes the generated files of the LibreOffice Calc extension from the public header.

    python3 tools/gen_calc.py include/aquaprop.h OUTDIR

OUTDIR receives:
  XAquaProp.idl           the UNO interface: one method per export that a cell can call
  AquaPropFunctions.xcu   the Function Wizard text: each function's name, description and
                          category, each argument's name and description with its unit in
                          every unit system
  aquaprop.components     the passive registration of the Python implementation
  description.xml         identity, version (the header's) and platform of the extension
  META-INF/manifest.xml   what each of the files above is
The build compiles XAquaProp.idl to aquaprop.rdb (unoidl-write) and zips these files with the
implementation bindings/calc/aquaprop_addin.py, the Python package and the library.

A cell can call every export whose arguments are numbers or text and whose result is a number or
a text: double -> double, int32_t/int -> long, const char* -> string. Exports that pass arrays
or sizes (the batch export) are left out. A new export of that kind in the header appears in
Calc without an edit here.
"""
import argparse
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import header_api  # noqa: E402

EXTENSION_ID = "org.aquaprop.calc"
IDL_MODULE = ("org", "aquaprop", "calc")
INTERFACE = "XAquaProp"
# Implementation name of bindings/calc/aquaprop_addin.py; files store a function as this name,
# upper-cased, plus its method name: ORG.AQUAPROP.CALC.AQUAPROPADDIN.STMPTH.
IMPLEMENTATION = "org.aquaprop.calc.AquaPropAddIn"
PLATFORM = "linux_x86_64"

IDL_TYPES = {"f64": "double", "i32": "long", "cstr": "string"}
RESULT_KINDS = {"f64", "cstr"}

# Words that are not allowed as IDL identifiers; such a parameter gets the suffix "Arg".
IDL_RESERVED = {
    "any", "attribute", "boolean", "bound", "byte", "char", "const", "constants", "constrained",
    "double", "enum", "exception", "false", "float", "get", "hyper", "in", "inout", "interface",
    "long", "maybeambiguous", "maybedefault", "maybevoid", "module", "needs", "observes", "oneway",
    "optional", "out", "property", "published", "raises", "readonly", "removable", "sequence",
    "service", "set", "short", "singleton", "string", "struct", "transient", "true", "type",
    "typedef", "union", "unsigned", "void",
}

# Letter of an export name -> (quantity, row of the header's unit table or None if dimensionless).
LETTERS = {
    "P": ("pressure", "pressure"),
    "T": ("temperature", "temperature"),
    "Q": ("quality (vapour mass fraction, 0 to 1)", None),
    "H": ("specific enthalpy", "enthalpy"),
    "S": ("specific entropy", "entropy"),
    "V": ("specific volume", "volume"),
    "C": ("isobaric heat capacity", "heat capacity"),
    "W": ("speed of sound", "speed of sound"),
    "G": ("isentropic exponent", None),
    "M": ("dynamic viscosity", "viscosity"),
    "K": ("thermal conductivity", "conductivity"),
    "R": ("IF97 region", None),
}
# Parameter name of the header -> letter of its quantity.
PARAMETERS = {"p": "P", "T": "T", "x": "Q", "h": "H", "s": "S", "v": "V"}
INPUT_LETTERS = "PTQHSV"


class Generator:
    def __init__(self, header):
        self.exports = [e for e in header_api.read_exports(header)
                        if e.ret_kind in RESULT_KINDS and all(p.kind in IDL_TYPES for p in e.params)]
        self.units = header_api.read_unit_table(header)
        self.constants = {c.name: c for c in header_api.read_constants(header)}
        self.systems = len(next(iter(self.units.values())))

    def unit_text(self, row):
        if row is None:
            return "dimensionless"
        if row not in self.units:
            raise header_api.HeaderError(f"the header's unit table has no row '{row}'")
        return "unit by the unit system of the code: " + ", ".join(
            f"{i} {u}" for i, u in enumerate(self.units[row]))

    def code_text(self):
        systems = sorted((c for c in self.constants.values()
                          if c.name.startswith("STM_UNITS_") and c.name != "STM_UNITS_MASK"), key=lambda c: c.value)
        bits = [self.constants[n] for n in ("STM_IFC67", "STM_BACKWARD_ONLY") if n in self.constants]
        return ("Option code: the unit system, " + "; ".join(f"{c.value} {c.comment}" for c in systems)
                + "; plus " + "; plus ".join(f"{c.value} for {c.comment.split(': ', 1)[-1]}" for c in bits) + ".")

    def parameter_text(self, export, param):
        if param.name == "code" and param.kind == "i32":
            return "Code", self.code_text()
        if param.name == "code":
            return "Code", "Error code: a result of -1000 or less of another function."
        letter = PARAMETERS.get(param.name)
        if letter is None:
            return param.name, f"{param.name} ({'text' if param.kind == 'cstr' else 'number'})."
        quantity, row = LETTERS[letter]
        return param.name, f"{quantity[0].upper()}{quantity[1:]}; {self.unit_text(row)}."

    def function_text(self, export):
        """What the export computes, from the letters of its name where they name one, then the
        header's comment, then the error-code rule for a numeric result."""
        letters = "".join(LETTERS)
        inputs = [PARAMETERS.get(p.name) for p in export.params if p.kind == "f64"]
        text, comment = "", export.comment
        m = re.fullmatch(rf"Stm([{INPUT_LETTERS}]{{1,2}})([{letters}])", export.name)
        if m and list(m.group(1)) == inputs:
            quantity, row = LETTERS[m.group(2)]
            what = " and ".join(LETTERS[c][0] for c in m.group(1))
            if len(inputs) == 1:
                quantity = "saturation " + quantity
            text = f"{quantity[0].upper()}{quantity[1:]} from {what} ({self.unit_text(row)})."
            # The header's own naming of the result and its unit, when it opens the comment, is
            # said above: "Specific enthalpy (enthalpy unit). Bit 3: IFC-67." -> "Bit 3: IFC-67."
            comment = re.sub(rf"(?:^|(?<=\. )){re.escape(quantity)}[^.;()]*\([^()]*unit\)[.;,]?\s*", "", comment,
                             flags=re.I)
        text = " ".join(t for t in (text, comment) if t)
        if export.ret_kind == "cstr":
            text += " NULL is an empty text in a cell."
        if export.ret_kind == "f64" and any(p.name == "code" for p in export.params):
            text += " A result of -1000 or less is an error code; STMERRORTEXT gives its meaning."
        return text

    def idl(self):
        opening = " ".join(f"module {m} {{" for m in IDL_MODULE)
        closing = " ".join("};" for _ in IDL_MODULE)
        lines = ["// Generated from include/aquaprop.h by tools/gen_calc.py: do not edit.",
                 "// The functions of the aquaprop Calc add-in; Calc takes their names, argument",
                 "// order and argument types from this interface.",
                 "#include <com/sun/star/uno/XInterface.idl>",
                 "", opening,
                 f"interface {INTERFACE} : com::sun::star::uno::XInterface", "{"]
        for e in self.exports:
            params = ", ".join(f"[in] {IDL_TYPES[p.kind]} {idl_name(p.name)}" for p in e.params)
            lines.append(f"    {IDL_TYPES[e.ret_kind]} {e.name}({params});")
        lines += ["};", closing, ""]
        return "\n".join(lines)

    def xcu(self):
        def prop(name, value, localized=True):
            lang = ' xml:lang="en"' if localized else ""
            return f'<prop oor:name="{name}"><value{lang}>{escape(value)}</value></prop>'

        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 "<!-- Generated from include/aquaprop.h by tools/gen_calc.py: do not edit. -->",
                 '<oor:component-data xmlns:oor="http://openoffice.org/2001/registry"'
                 ' xmlns:xs="http://www.w3.org/2001/XMLSchema" oor:name="CalcAddIns" oor:package="org.openoffice.Office">',
                 ' <node oor:name="AddInInfo">',
                 f'  <node oor:name={quoteattr(IMPLEMENTATION)} oor:op="replace">',
                 '   <node oor:name="AddInFunctions">']
        for e in self.exports:
            lines += [f'    <node oor:name="{e.name}" oor:op="replace">',
                      "     " + prop("DisplayName", e.name),
                      "     " + prop("Description", self.function_text(e)),
                      "     " + prop("Category", "Add-In", localized=False),
                      '     <node oor:name="Parameters">']
            for p in e.params:
                display, description = self.parameter_text(e, p)
                lines += [f'      <node oor:name="{idl_name(p.name)}" oor:op="replace">',
                          "       " + prop("DisplayName", display),
                          "       " + prop("Description", description),
                          "      </node>"]
            lines += ["     </node>", "    </node>"]
        lines += ["   </node>", "  </node>", " </node>", "</oor:component-data>", ""]
        return "\n".join(lines)


def idl_name(name):
    return name + "Arg" if name.lower() in IDL_RESERVED else name


def components():
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tools/gen_calc.py: do not edit. -->
<components xmlns="http://openoffice.org/2010/uno-components">
 <component loader="com.sun.star.loader.Python" uri="aquaprop_addin.py">
  <implementation name="{IMPLEMENTATION}">
   <service name="com.sun.star.sheet.AddIn"/>
  </implementation>
 </component>
</components>
"""


def description(version):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tools/gen_calc.py: do not edit. -->
<description xmlns="http://openoffice.org/extensions/description/2006"
             xmlns:xlink="http://www.w3.org/1999/xlink">
 <identifier value="{EXTENSION_ID}"/>
 <version value="{version}"/>
 <platform value="{PLATFORM}"/>
 <display-name><name lang="en">aquaprop: water and steam properties</name></display-name>
</description>
"""


def manifest():
    return """<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tools/gen_calc.py: do not edit. -->
<manifest:manifest xmlns:manifest="http://openoffice.org/2001/manifest">
 <manifest:file-entry manifest:full-path="aquaprop.rdb" manifest:media-type="application/vnd.sun.star.uno-typelibrary;type=RDB"/>
 <manifest:file-entry manifest:full-path="aquaprop.components" manifest:media-type="application/vnd.sun.star.uno-components"/>
 <manifest:file-entry manifest:full-path="AquaPropFunctions.xcu" manifest:media-type="application/vnd.sun.star.configuration-data"/>
</manifest:manifest>
"""


def read_version(path):
    """AQUAPROP_VERSION_MAJOR.AQUAPROP_VERSION_MINOR of the public header (what StmVer returns)."""
    text = open(path, encoding="utf-8").read()
    parts = [re.search(rf"^#define AQUAPROP_VERSION_{w} (\d+)$", text, re.M) for w in ("MAJOR", "MINOR")]
    if not all(parts):
        raise header_api.HeaderError(f"{path}: AQUAPROP_VERSION_MAJOR / AQUAPROP_VERSION_MINOR not found")
    return ".".join(m.group(1) for m in parts)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("header")
    ap.add_argument("outdir")
    args = ap.parse_args()
    try:
        gen = Generator(args.header)
        files = {"XAquaProp.idl": gen.idl(), "AquaPropFunctions.xcu": gen.xcu(), "aquaprop.components": components(),
                 "description.xml": description(read_version(args.header)),
                 "META-INF/manifest.xml": manifest()}
    except header_api.HeaderError as e:
        sys.exit(f"gen_calc.py: {e}")
    for name, text in files.items():
        path = os.path.join(args.outdir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
