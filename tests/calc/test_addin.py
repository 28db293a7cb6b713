"""The Calc add-in in a real headless LibreOffice: every cell function against the library called
directly, error codes, argument errors, the Function Wizard's list, and the cost per cell."""
import json
import os
import platform
import time
import zipfile

from com.sun.star.sheet.CellFlags import FORMULA
from com.sun.star.sheet.FillDirection import TO_BOTTOM

import gen_calc
import header_api
from conftest import TREE, Office, props

HEADER = TREE / "include" / "aquaprop.h"
EXPORTS = gen_calc.Generator(str(HEADER)).exports  # the methods of the generated interface
CONSTANTS = {c.name: c.value for c in header_api.read_constants(str(HEADER))}
IFC67 = CONSTANTS["STM_IFC67"]
SI, ENGLISH = CONSTANTS["STM_UNITS_SI"], CONSTANTS["STM_UNITS_ENGLISH"]

# Inputs by parameter name in two unit systems: superheated, saturated and wet states.
# StmErrorText's argument (a double named code) is an error code. An export that takes its output
# and input pair by name (text arguments output and inputs) gets "h" of the pair "PT", whose
# values are its a and b.
SAMPLES = {
    SI: {"p": 1.0, "T": 500.0, "x": 1.0, "h": 2800.0, "s": 6.5, "v": 0.2, "code": -1300.0, "a": 1.0, "b": 500.0},
    ENGLISH: {"p": 150.0, "T": 440.0, "x": 0.0, "h": 1100.0, "s": 1.6, "v": 3.5, "code": -1800.0, "a": 150.0,
              "b": 440.0},
}
TEXT_SAMPLES = {"output": "h", "inputs": "PT"}
# (T,h) at the samples' temperature and enthalpy is wet (no heat capacity): superheated steam instead.
PAIR_SAMPLES = {"TH": {SI: {"h": 2900.0}, ENGLISH: {"h": 1250.0}}}
NUMBER_COLUMNS, CODE_COLUMN, TEXT_COLUMNS = "AB", "C", "EF"  # the arguments of a row, in order

# Calc's own error values (cell.getError()).
ERR_VALUE = 519       # #VALUE!: a text where a number belongs
ERR_ARGUMENTS = 504   # wrong number of arguments; also a cell of an add-in that did not load
ERR_NO_RESULT = 521   # #NULL!: a function without arguments of an add-in that did not load
ERR_ILLEGAL_ARG = 502  # e.g. an option code outside the 32-bit range


def sample(export, units, code):
    """The arguments of a call of export in a unit system, as (kind, value) in parameter order."""
    args = []
    for p in export.params:
        numbers = {**SAMPLES[units], **PAIR_SAMPLES.get(export.name[3:5], {}).get(units, {})}
        table = {"f64": numbers, "cstr": TEXT_SAMPLES}.get(p.kind)
        if p.kind == "i32":
            args.append((p.kind, code))
        elif table is not None and p.name in table:
            args.append((p.kind, table[p.name]))
        else:
            raise AssertionError(f"{export.name}: no sample for its {p.kind} parameter {p.name}; "
                                 "add one to tests/calc/test_addin.py")
    return args


def ref_value(aquaprop, export, args):
    result = getattr(aquaprop, export.name)(*(v.encode() if k == "cstr" else v for k, v in args))
    if export.ret_kind == "cstr":
        return result.decode() if result is not None else ""
    return result


def place(sh, export, row, args):
    """Writes the arguments into the cells of the row and the formula over them into column D:
    =STMPTH(A1;B1;C1), as a user types it."""
    columns = {"f64": iter(NUMBER_COLUMNS), "cstr": iter(TEXT_COLUMNS), "i32": iter(CODE_COLUMN)}
    refs = []
    for kind, value in args:
        ref = f"{next(columns[kind])}{row + 1}"
        cell = sh.getCellRangeByName(ref)
        if kind == "cstr":
            cell.String = value
        else:
            cell.Value = value
        refs.append(ref)
    sh.getCellRangeByName(f"D{row + 1}").FormulaLocal = f"={export.name.upper()}({';'.join(refs)})"


def cell_result(cell, text):
    assert cell.getError() == 0, f"{cell.Formula}: Calc error {cell.getError()} ({cell.String})"
    return cell.String if text else cell.Value


def test_every_export_in_two_unit_systems_and_with_ifc67(sheet, aquaprop):
    doc, sh = sheet
    rows = []
    for export in EXPORTS:
        for units in (SI, ENGLISH):
            for code in (units, units + IFC67):
                args = sample(export, units, code)
                place(sh, export, len(rows), args)
                rows.append((export, code, ref_value(aquaprop, export, args)))
    doc.calculateAll()
    values_seen, ifc67_differs = set(), set()
    for r, (export, code, expected) in enumerate(rows):
        got = cell_result(sh.getCellRangeByName(f"D{r + 1}"), export.ret_kind == "cstr")
        assert got == expected, f"{export.name} code {code}: cell {got!r}, library {expected!r}"
        if export.ret_kind == "cstr" and got or export.ret_kind == "f64" and got > -1000:
            values_seen.add(export.name)
        if code & IFC67 and got != rows[r - 1][2]:
            ifc67_differs.add(export.name)
    assert values_seen == {e.name for e in EXPORTS}, "exports without a value among their samples"
    # Bit 3 reaches the library: each export with an IFC-67 path gives another value with it.
    assert {e.name for e in EXPORTS if "Bit 3: IFC-67" in e.comment} <= ifc67_differs


def test_error_codes_and_argument_errors(sheet, aquaprop):
    doc, sh = sheet
    sh.getCellRangeByName("F1").String = "abc"
    sh.getCellRangeByName("F2").Value = 1.0
    # (formula, expected): a number, a text, or ("error", Calc's error value).
    cases = [
        ("=STMPTH(0;500;3)", aquaprop.StmPTH(0.0, 500.0, 3)),
        ("=STMPTH(1;500;7)", CONSTANTS["STM_ERR_OPTION"]),
        ("=STMPT(30;3)", CONSTANTS["STM_ERR_NO_TSAT"]),
        ("=STMPQC(1;0.5;3)", CONSTANTS["STM_ERR_NOT_AVAILABLE"]),
        ("=STMPTH(1;500;3.7)", aquaprop.StmPTH(1.0, 500.0, 3)),  # Calc truncates a long toward zero
        ("=STMPTH(1;500;65536+3)", aquaprop.StmPTH(1.0, 500.0, 65539)),  # upper 16 bits ignored
        ("=STMPTH(E9;500;3)", CONSTANTS["STM_ERR_P_LOW"]),  # an empty cell is 0
        ("=STMERRORTEXT(-1300)", aquaprop.StmErrorText(-1300.0).decode()),
        ("=STMERRORTEXT(5)", ""),
        ("=STMERRORTEXT(STMPTH(0;500;3))", "pressure below range"),
        ('=IF(STMPT(30;3)<=-1000;STMERRORTEXT(STMPT(30;3));STMPT(30;3))',
         aquaprop.StmErrorText(float(CONSTANTS["STM_ERR_NO_TSAT"])).decode()),
        ('=STMPTH("abc";500;3)', ("error", ERR_VALUE)),
        ("=STMPTH(F1;500;3)", ("error", ERR_VALUE)),
        ("=STMPTH(F2;F1;3)", ("error", ERR_VALUE)),
        # A text that is a number unambiguously is that number (Calc's default conversion).
        ('=STMPTH(1;500;"3")', aquaprop.StmPTH(1.0, 500.0, 3)),
        ("=STMPTH(1;500;1E+12)", ("error", ERR_ILLEGAL_ARG)),
        ("=STMPTH(1;500)", ("error", ERR_ARGUMENTS)),
        ("=STMVER(1)", ("error", ERR_ARGUMENTS)),
        ("=STMVER()", aquaprop.StmVer()),
    ]
    for r, (f, _) in enumerate(cases):
        sh.getCellRangeByName(f"A{r + 1}").FormulaLocal = f
    doc.calculateAll()
    for r, (f, expected) in enumerate(cases):
        cell = sh.getCellRangeByName(f"A{r + 1}")
        if isinstance(expected, tuple):
            assert cell.getError() == expected[1], f"{f}: error {cell.getError()} ({cell.String})"
        elif isinstance(expected, str):
            assert cell_result(cell, True) == expected, f
        else:
            assert cell_result(cell, False) == expected, f
    assert CONSTANTS["STM_ERR_P_LOW"] == aquaprop.StmPTH(0.0, 500.0, 3)


def test_function_wizard_lists_every_export(office):
    descriptions = office.smgr.createInstanceWithContext("com.sun.star.sheet.FunctionDescriptions", office.ctx)
    listed = {}
    for i in range(descriptions.getCount()):
        entry = {p.Name: p.Value for p in descriptions.getByIndex(i)}
        listed[entry["Name"]] = entry
    add_in_category = 11  # com.sun.star.sheet.FunctionCategory.ADDIN
    for export in EXPORTS:
        entry = listed.get(export.name.upper())
        assert entry is not None, f"{export.name} is not in the function list"
        assert entry["Category"] == add_in_category
        assert entry["Description"].strip()
        args = entry["Arguments"] or ()  # None for a function without arguments
        assert len(args) == len(export.params), export.name
        assert all(a.Description.strip() for a in args), export.name
    pth = [a.Name for a in listed["STMPTH"]["Arguments"]]
    assert pth == ["p", "T", "Code"]
    assert "MPa" in listed["STMPTH"]["Arguments"][0].Description


def office_version(office):
    """The running office's version, as its About box shows it (7.4.7.2)."""
    provider = office.smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider", office.ctx)
    node = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess",
                                                props(nodepath="/org.openoffice.Setup/Product"))
    return f"{node.getByName('ooName')} {node.getByName('ooSetupVersionAboutBox')}"


def test_cost_per_cell(office, sheet, aquaprop):
    """100,000 add-in cells (AQUAPROP_CALC_CELLS) recalculated, the cost per cell net of a
    builtin formula of the same shape. With AQUAPROP_CALC_COST the figures are also saved to that
    file, which tests/calc/cost_report.py writes into the README (make docs)."""
    doc, sh = sheet
    n = int(os.environ.get("AQUAPROP_CALC_CELLS", "100000"))
    doc.enableAutomaticCalculation(False)
    sh.getCellRangeByName(f"A1:B{n}").setDataArray(tuple((1.0 + (i % 100) * 0.1, 500.0 + (i % 500)) for i in range(n)))
    # One formula filled down (relative references), far faster than n formulas set one by one.
    sh.getCellRangeByName("C1").FormulaLocal = "=STMPTH(A1;B1;3)"
    sh.getCellRangeByName("D1").FormulaLocal = "=MAX(A1;B1;3)"
    sh.getCellRangeByName(f"C1:D{n}").fillAuto(TO_BOTTOM, 1)

    def timed():
        best = float("inf")
        for _ in range(2):
            t0 = time.perf_counter()
            doc.calculateAll()
            best = min(best, time.perf_counter() - t0)
        return best

    total = timed()
    values = sh.getCellRangeByName(f"C1:C{n}").getDataArray()
    for i in range(0, n, 997):
        assert values[i][0] == aquaprop.StmPTH(1.0 + (i % 100) * 0.1, 500.0 + (i % 500), 3), i
    sh.getCellRangeByName(f"C1:C{n}").clearContents(FORMULA)
    builtin = timed()
    per_cell = (total - builtin) / n
    print(f"\n{n} add-in cells and {n} builtin cells: calculateAll {total:.3f} s; the builtin cells alone "
          f"{builtin:.3f} s; {per_cell * 1e6:.1f} us per add-in cell")
    if os.environ.get("AQUAPROP_CALC_COST"):
        with open("/proc/cpuinfo") as f:
            cpu = next((line.split(":", 1)[1].strip() for line in f if line.startswith("model name")), "unknown CPU")
        results = {"cells": n, "seconds": total, "builtin_seconds": builtin, "per_cell_seconds": per_cell,
                   "office": office_version(office), "cpu": cpu, "cores": os.cpu_count(),
                   "system": f"{platform.system()} {platform.release()}", "load": os.getloadavg()[0]}
        with open(os.environ["AQUAPROP_CALC_COST"], "w") as f:
            json.dump(results, f, indent=1)
    assert per_cell < 1e-3, "an add-in cell costs more than 1 ms"


def test_extension_without_its_library_gives_calc_errors(tmp_path):
    """The component cannot load without the library: its cells show a Calc error value, and the
    office goes on."""
    oxt = tmp_path / "without_library.oxt"
    with zipfile.ZipFile(os.environ["AQUAPROP_OXT"]) as src, zipfile.ZipFile(oxt, "w") as dst:
        for item in src.infolist():
            if not item.filename.endswith(".so"):
                dst.writestr(item, src.read(item))
    office = Office(tmp_path / "profile")
    office.start()
    try:
        office.install(oxt)
        office.stop()
        office.start()
        doc = office.new_document()
        sh = doc.Sheets.getByIndex(0)
        for r, f in enumerate(("=STMPTH(1;500;3)", "=STMVER()", "=1+1")):
            sh.getCellByPosition(0, r).FormulaLocal = f
        doc.calculateAll()
        # Err:504 for a function with arguments, Err:521 (#NULL!) for StmVer.
        assert [sh.getCellByPosition(0, r).getError() for r in range(3)] == [ERR_ARGUMENTS, ERR_NO_RESULT, 0]
        assert sh.getCellByPosition(0, 2).Value == 2
        doc.close(True)
    finally:
        office.stop()
