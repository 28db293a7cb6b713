#!/usr/bin/env python3
"""Writes the example workbooks of examples/: each sheet once, as .ods for Calc (the aquaprop
add-in) and as .xlsx for Excel (the VBA module aquaprop.bas), with the same formulas.

    python3 examples/make_workbooks.py examples           # write rankine.ods/.xlsx, steam_tables.ods/.xlsx
    python3 examples/make_workbooks.py --check examples   # fail if the files there differ

The sheets are written here as OpenDocument and Office Open XML directly (no office program
needed), without cached results: Calc computes every formula on load, and the .xlsx asks Excel
for a full calculation on load. Each formula is written once below in the notation a user types
in Excel (=StmPTH(B4,B5,$B$3)); for the .ods it becomes OpenFormula, where a function of the
add-in is stored under its programmatic name (ORG.AQUAPROP.CALC.AQUAPROPADDIN.STMPTH), cell
references are bracketed ([.B4]) and arguments are separated by ";". The files are the same bytes
from run to run (fixed zip times), so --check can compare them.
"""
import argparse
import io
import os
import re
import sys
import zipfile
from xml.sax.saxutils import escape, quoteattr

ADDIN = "ORG.AQUAPROP.CALC.AQUAPROPADDIN."
GENERATOR = "aquaprop examples/make_workbooks.py"
ZIP_TIME = (1980, 1, 1, 0, 0, 0)


class Sheet:
    """Cells by (row, column), 0-based; a value is a number, a text, or a formula "=..."."""

    def __init__(self, name, widths):
        self.name = name
        self.widths = widths  # column widths in characters
        self.cells = {}

    def row(self, r, *values, col=0):
        for c, v in enumerate(values, col):
            if v is not None:
                self.cells[(r, c)] = v

    @property
    def size(self):
        return max(r for r, _ in self.cells) + 1, max(c for _, c in self.cells) + 1


def col_name(c):
    s = ""
    c += 1
    while c:
        c, rem = divmod(c - 1, 26)
        s = chr(65 + rem) + s
    return s


def addr(r, c, absolute=False):
    d = "$" if absolute else ""
    return f"{d}{col_name(c)}{d}{r + 1}"


# ---- The workbooks ---------------------------------------------------------------------------

def rankine():
    """Rankine cycle: boiler 100 bar / 500 degC, condenser 0.1 bar, pump and turbine efficiencies."""
    s = Sheet("Rankine", [34, 14, 14, 14, 14, 16, 12, 14, 44])
    s.row(0, "Rankine cycle with a superheater, computed with aquaprop")
    s.row(1, "Inputs in column B; option code 1: bar, degC, kJ/kg, kJ/(kg K), m3/kg")
    code = "$B$4"
    s.row(3, "Option code (unit system)", 1)
    s.row(4, "Boiler pressure (bar)", 100)
    s.row(5, "Turbine inlet temperature (degC)", 500)
    s.row(6, "Condenser pressure (bar)", 0.1)
    s.row(7, "Turbine isentropic efficiency", 0.85)
    s.row(8, "Pump isentropic efficiency", 0.75)
    p_boiler, t_in, p_cond, eta_t, eta_p = "$B$5", "$B$6", "$B$7", "$B$8", "$B$9"

    s.row(10, "State", "p (bar)", "T (degC)", "h (kJ/kg)", "s (kJ/(kg K))", "x", "v (m3/kg)", None, "Where")
    # Rows 12..17 (0-based 11..16): 1, 2s, 2, 3, 4s, 4. Columns B..G: p, T, h, s, x, v.
    rows = {"1": 11, "2s": 12, "2": 13, "3": 14, "4s": 15, "4": 16}

    def ref(state, column):
        return addr(rows[state], "pThsxv".index(column) + 1)

    states = {
        "1": (p_cond, f"=StmPT(B12,{code})", f"=StmPQH(B12,0,{code})", f"=StmPQS(B12,0,{code})", 0,
              f"=StmPQV(B12,0,{code})", "pump inlet: saturated liquid at the condenser pressure"),
        "2s": (p_boiler, f"=StmPST(B13,E13,{code})", f"=StmPSH(B13,E13,{code})", f"={ref('1', 's')}",
               f"=StmPSQ(B13,E13,{code})", f"=StmPSV(B13,E13,{code})", "pump outlet, isentropic"),
        "2": (p_boiler, f"=StmPHT(B14,D14,{code})", f"={ref('1', 'h')}+({ref('2s', 'h')}-{ref('1', 'h')})/{eta_p}",
              f"=StmPHS(B14,D14,{code})", f"=StmPHQ(B14,D14,{code})", f"=StmPHV(B14,D14,{code})",
              "pump outlet: h1 + (h2s - h1) / pump efficiency"),
        "3": (p_boiler, t_in, f"=StmPTH(B15,C15,{code})", f"=StmPTS(B15,C15,{code})", "",
              f"=StmPTV(B15,C15,{code})", "turbine inlet: superheated steam"),
        "4s": (p_cond, f"=StmPST(B16,E16,{code})", f"=StmPSH(B16,E16,{code})", f"={ref('3', 's')}",
               f"=StmPSQ(B16,E16,{code})", f"=StmPSV(B16,E16,{code})", "turbine outlet, isentropic"),
        "4": (p_cond, f"=StmPHT(B17,D17,{code})", f"={ref('3', 'h')}-{eta_t}*({ref('3', 'h')}-{ref('4s', 'h')})",
              f"=StmPHS(B17,D17,{code})", f"=StmPHQ(B17,D17,{code})", f"=StmPHV(B17,D17,{code})",
              "turbine outlet: h3 - turbine efficiency * (h3 - h4s)"),
    }
    for name, (p, t, h, entropy, x, v, where) in states.items():
        first = f"={p}" if p.startswith("$") else p
        s.row(rows[name], name, first, f"={t}" if t.startswith("$") else t, h, entropy, x if x != "" else None,
              v, None, where)

    h1, h2, h3, h4 = (ref(n, "h") for n in ("1", "2", "3", "4"))
    s.row(18, "Results", "kJ/kg")
    results = [
        ("Turbine work", f"={h3}-{h4}", "TurbineWork"),
        ("Pump work", f"={h2}-{h1}", "PumpWork"),
        ("Net work", "=B20-B21", "NetWork"),
        ("Heat added in the boiler", f"={h3}-{h2}", "HeatAdded"),
        ("Heat rejected in the condenser", f"={h4}-{h1}", "HeatRejected"),
        ("Thermal efficiency", "=B22/B23", "Efficiency"),
        ("Back work ratio", "=B21/B20", "BackWorkRatio"),
        ("Turbine outlet quality", f"={ref('4', 'x')}", "TurbineOutletQuality"),
        ("Energy balance (0)", "=B23-B24-B22", "EnergyBalance"),
    ]
    names = {}
    for i, (label, formula, name) in enumerate(results):
        s.row(19 + i, label, formula)
        names[name] = (0, 19 + i, 1)
    s.row(29, "Check", '=IF(MIN(B12:G17)<=-1000,StmErrorText(MIN(B12:G17)),"ok")', None, None, None, None, None,
          None, "meaning of an error code (-1000 or less) among the states, else ok")
    names["Check"] = (0, 29, 1)
    return [s], names


SAT_T = [0.01, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320, 340,
         360, 370, 373.946, 380]
SAT_P = [0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 1.01325, 2, 5, 10, 20, 40, 60, 80, 100, 120, 150, 180, 200, 220, 220.64,
         221]
SUPER_P = [1, 10, 50, 100, 200]
SUPER_T = [100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800]
CHECK_NOTE = ("Check column: =IF(MIN(row)<=-1000, StmErrorText(MIN(row)), \"ok\") gives the meaning of an error "
              "code (-1000 or less) in the row")


def saturation(name, title, first, values, exports):
    """Saturation table: one row per value of the first column (T or p)."""
    s = Sheet(name, [12, 14, 14, 12, 12, 12, 12, 12, 12, 12, 40])
    s.row(0, title)
    s.row(1, "Option code (unit system)", None, 1, "1: bar, degC, kJ/kg, kJ/(kg K), m3/kg")
    s.row(2, CHECK_NOTE)
    s.row(4, *first)
    for i, v in enumerate(values):
        r = 5 + i
        cells = [v]
        for export, x in exports:
            cells.append(f"={export}(A{r + 1},$C$2)" if x is None else f"={export}(A{r + 1},{x},$C$2)")
        cells.append(f"=F{r + 1}-E{r + 1}")  # hfg = hg - hf (columns F and E)
        cells.append(f'=IF(MIN(B{r + 1}:J{r + 1})<=-1000,StmErrorText(MIN(B{r + 1}:J{r + 1})),"ok")')
        s.row(r, *cells)
    return s


def steam_tables():
    by_t = saturation(
        "Saturation by T", "Saturated water and steam by temperature",
        ["T (degC)", "p (bar)", "vf (m3/kg)", "vg (m3/kg)", "hf (kJ/kg)", "hg (kJ/kg)", "sf (kJ/(kg K))",
         "sg (kJ/(kg K))", "cpf (kJ/(kg K))", "hfg (kJ/kg)", "Check"],
        SAT_T, [("StmTP", None), ("StmTQV", 0), ("StmTQV", 1), ("StmTQH", 0), ("StmTQH", 1), ("StmTQS", 0),
                ("StmTQS", 1), ("StmTQC", 0)])
    by_p = saturation(
        "Saturation by p", "Saturated water and steam by pressure",
        ["p (bar)", "T (degC)", "vf (m3/kg)", "vg (m3/kg)", "hf (kJ/kg)", "hg (kJ/kg)", "sf (kJ/(kg K))",
         "sg (kJ/(kg K))", "cpf (kJ/(kg K))", "hfg (kJ/kg)", "Check"],
        SAT_P, [("StmPT", None), ("StmPQV", 0), ("StmPQV", 1), ("StmPQH", 0), ("StmPQH", 1), ("StmPQS", 0),
                ("StmPQS", 1), ("StmPQC", 0)])
    sup = Sheet("Superheated", [10] + [12] * (3 * len(SUPER_P)))
    sup.row(0, "Superheated steam: v (m3/kg), h (kJ/kg), s (kJ/(kg K)); 'liquid' at or below the saturation "
               "temperature of the pressure")
    sup.row(1, "Option code (unit system)", None, 1, "1: bar, degC, kJ/kg, kJ/(kg K), m3/kg")
    sup.row(2, "p (bar)")
    sup.row(3, "T (degC)")
    sup.row(4, "Tsat (degC)")
    for j, p in enumerate(SUPER_P):
        c = 1 + 3 * j
        sup.row(2, p, col=c)
        sup.row(3, "v", "h", "s", col=c)
        sup.row(4, f"=StmPT({addr(2, c, True)},$C$2)", col=c)
    for i, t in enumerate(SUPER_T):
        r = 5 + i
        sup.row(r, t)
        for j in range(len(SUPER_P)):
            c = 1 + 3 * j
            p, tsat = addr(2, c, True), addr(4, c, True)
            for k, export in enumerate(("StmPTV", "StmPTH", "StmPTS")):
                sup.row(r, f'=IF($A{r + 1}>{tsat},{export}({p},$A{r + 1},$C$2),"liquid")', col=c + k)
    names = {"SatT100": (0, 5 + SAT_T.index(100), 0), "SatP1": (1, 5 + SAT_P.index(1), 0)}
    return [by_t, by_p, sup], names


# ---- Formula notation ----------------------------------------------------------------------------

_TOKEN = re.compile(r'"[^"]*"|(?P<range>\$?[A-Z]+\$?\d+:\$?[A-Z]+\$?\d+)|(?P<ref>\$?[A-Z]+\$?\d+)(?![\w(])'
                    r'|(?P<fn>[A-Za-z]\w*)\(|(?P<sep>,)')


def to_openformula(formula):
    """=StmPTH(B4,B5,$B$3) -> of:=ORG.AQUAPROP.CALC.AQUAPROPADDIN.STMPTH([.B4];[.B5];[.$B$3])."""
    def sub(m):
        if m.group("range"):
            a, b = m.group("range").split(":")
            return f"[.{a}:.{b}]"
        if m.group("ref"):
            return f"[.{m.group('ref')}]"
        if m.group("fn"):
            fn = m.group("fn")
            return (ADDIN + fn.upper() if fn.startswith("Stm") else fn) + "("
        if m.group("sep"):
            return ";"
        return m.group(0)
    return "of:=" + _TOKEN.sub(sub, formula[1:])


# ---- OpenDocument ------------------------------------------------------------------------------

def ods(sheets, names):
    ns = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
          'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" '
          'xmlns:meta="urn:oasis:names:tc:opendocument:xmlns:meta:1.0" '
          'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" office:version="1.3"')
    widths = sorted({w for s in sheets for w in s.widths})
    styles = "".join(f'<style:style style:name="co{w}" style:family="table-column"><style:table-column-properties '
                     f'style:column-width="{w * 0.21:.2f}cm"/></style:style>' for w in widths)
    body = []
    for s in sheets:
        rows, cols = s.size
        body.append(f'<table:table table:name={quoteattr(s.name)}>')
        for c in range(cols):
            w = s.widths[c] if c < len(s.widths) else s.widths[-1]
            body.append(f'<table:table-column table:style-name="co{w}"/>')
        for r in range(rows):
            body.append("<table:table-row>")
            for c in range(cols):
                v = s.cells.get((r, c))
                if v is None:
                    body.append("<table:table-cell/>")
                elif isinstance(v, str) and v.startswith("="):
                    body.append(f"<table:table-cell table:formula={quoteattr(to_openformula(v))}/>")
                elif isinstance(v, str):
                    body.append(f'<table:table-cell office:value-type="string"><text:p>{escape(v)}</text:p>'
                                "</table:table-cell>")
                else:
                    body.append(f'<table:table-cell office:value-type="float" office:value="{v!r}"/>')
            body.append("</table:table-row>")
        body.append("</table:table>")
    named = "".join(
        f'<table:named-range table:name="{n}" table:base-cell-address={quoteattr(_ods_abs(s, r, c))} '
        f'table:cell-range-address={quoteattr(_ods_abs(s, r, c))}/>' for n, (s, r, c) in names.items())
    content = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content {ns}>'
               f"<office:automatic-styles>{styles}</office:automatic-styles>"
               f"<office:body><office:spreadsheet>{''.join(body)}"
               f"<table:named-expressions>{named}</table:named-expressions>"
               "</office:spreadsheet></office:body></office:document-content>\n")
    meta = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-meta {ns}><office:meta>'
            f"<meta:generator>{GENERATOR}</meta:generator></office:meta></office:document-meta>\n")
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" '
                'manifest:version="1.3">'
                '<manifest:file-entry manifest:full-path="/" manifest:version="1.3" '
                'manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '<manifest:file-entry manifest:full-path="meta.xml" manifest:media-type="text/xml"/>'
                "</manifest:manifest>\n")
    return _zip([("mimetype", "application/vnd.oasis.opendocument.spreadsheet", zipfile.ZIP_STORED),
                 ("content.xml", content, zipfile.ZIP_DEFLATED), ("meta.xml", meta, zipfile.ZIP_DEFLATED),
                 ("META-INF/manifest.xml", manifest, zipfile.ZIP_DEFLATED)])


def _ods_abs(sheet, r, c):
    name = sheet.name if re.fullmatch(r"\w+", sheet.name) else "'" + sheet.name + "'"
    return f"${name}.${col_name(c)}${r + 1}"


# ---- Office Open XML -----------------------------------------------------------------------------

def xlsx(sheets, names):
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = []
    for i, s in enumerate(sheets, 1):
        rows, cols = s.size
        x = [f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{main}"><cols>']
        for c in range(cols):
            w = s.widths[c] if c < len(s.widths) else s.widths[-1]
            x.append(f'<col min="{c + 1}" max="{c + 1}" width="{w}" customWidth="1"/>')
        x.append("</cols><sheetData>")
        for r in range(rows):
            x.append(f'<row r="{r + 1}">')
            for c in range(cols):
                v = s.cells.get((r, c))
                a = addr(r, c)
                if v is None:
                    continue
                if isinstance(v, str) and v.startswith("="):
                    x.append(f'<c r="{a}"><f>{escape(v[1:])}</f></c>')
                elif isinstance(v, str):
                    x.append(f'<c r="{a}" t="inlineStr"><is><t>{escape(v)}</t></is></c>')
                else:
                    x.append(f'<c r="{a}"><v>{v!r}</v></c>')
            x.append("</row>")
        x.append("</sheetData></worksheet>\n")
        parts.append((f"xl/worksheets/sheet{i}.xml", "".join(x)))
    sheet_list = "".join(f'<sheet name={quoteattr(s.name)} sheetId="{i}" r:id="rId{i}"/>'
                         for i, s in enumerate(sheets, 1))
    defined = "".join(f'<definedName name="{n}">{escape(_xlsx_abs(s, r, c))}</definedName>'
                      for n, (s, r, c) in sorted(names.items()))
    workbook = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{main}" xmlns:r="{rel}">'
                f"<sheets>{sheet_list}</sheets><definedNames>{defined}</definedNames>"
                '<calcPr calcId="191029" fullCalcOnLoad="1"/></workbook>\n')
    wb_rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               + "".join(f'<Relationship Id="rId{i}" Type="{rel}/worksheet" Target="worksheets/sheet{i}.xml"/>'
                         for i in range(1, len(sheets) + 1))
               + f'<Relationship Id="rId{len(sheets) + 1}" Type="{rel}/styles" Target="styles.xml"/>'
               "</Relationships>\n")
    styles = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<styleSheet xmlns="{main}">'
              '<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
              '<fills count="2"><fill><patternFill patternType="none"/></fill>'
              '<fill><patternFill patternType="gray125"/></fill></fills>'
              '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
              '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
              '<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>'
              "</styleSheet>\n")
    ct = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
          '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
          '<Default Extension="xml" ContentType="application/xml"/>'
          '<Override PartName="/xl/workbook.xml" '
          'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
          + "".join(f'<Override PartName="/xl/worksheets/sheet{i}.xml" '
                    'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
                    for i in range(1, len(sheets) + 1))
          + '<Override PartName="/xl/styles.xml" '
          'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
          "</Types>\n")
    root_rels = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                 '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 f'<Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/>'
                 "</Relationships>\n")
    files = [("[Content_Types].xml", ct), ("_rels/.rels", root_rels), ("xl/workbook.xml", workbook),
             ("xl/_rels/workbook.xml.rels", wb_rels), ("xl/styles.xml", styles)] + parts
    return _zip([(n, t, zipfile.ZIP_DEFLATED) for n, t in files])


def _xlsx_abs(sheet, r, c):
    name = sheet.name if re.fullmatch(r"\w+", sheet.name) else "'" + sheet.name + "'"
    return f"{name}!${col_name(c)}${r + 1}"


def _zip(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        for name, text, method in entries:
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = method
            info.external_attr = 0o644 << 16
            z.writestr(info, text.encode("utf-8"))
    return buf.getvalue()


def workbooks():
    """{file name: bytes} of every example workbook."""
    out = {}
    for stem, make in (("rankine", rankine), ("steam_tables", steam_tables)):
        sheets, cells = make()
        names = {n: (sheets[i], r, c) for n, (i, r, c) in cells.items()}
        out[stem + ".ods"] = ods(sheets, names)
        out[stem + ".xlsx"] = xlsx(sheets, names)
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the files in outdir instead of writing")
    ap.add_argument("outdir")
    args = ap.parse_args()
    stale = []
    for name, data in workbooks().items():
        path = os.path.join(args.outdir, name)
        if args.check:
            if not os.path.isfile(path) or open(path, "rb").read() != data:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        sys.exit("make_workbooks.py: out of date (run python3 examples/make_workbooks.py examples): "
                 + ", ".join(stale))


if __name__ == "__main__":
    main()
