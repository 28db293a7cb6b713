"""The Calc add-in in a real headless LibreOffice: every cell function against the library called
directly, error codes, argument errors, the Function Wizard's list, and the cost per cell."""
import os
import time

from com.sun.star.sheet.CellFlags import FORMULA
from com.sun.star.sheet.FillDirection import TO_BOTTOM

import gen_calc
import header_api
from conftest import TREE

HEADER = TREE / "include" / "aquaprop.h"
EXPORTS = gen_calc.Generator(str(HEADER)).exports  # the methods of the generated interface
CONSTANTS = {c.name: c.value for c in header_api.read_constants(str(HEADER))}
IFC67 = CONSTANTS["STM_IFC67"]
SI, ENGLISH = CONSTANTS["STM_UNITS_SI"], CONSTANTS["STM_UNITS_ENGLISH"]

# Inputs by parameter name in two unit systems: superheated, saturated and wet states.
# StmErrorText's argument (a double named code) is an error code.
SAMPLES = {
    SI: {"p": 1.0, "T": 500.0, "x": 1.0, "h": 2800.0, "s": 6.5, "v": 0.2, "code": -1300.0},
    ENGLISH: {"p": 150.0, "T": 440.0, "x": 0.0, "h": 1100.0, "s": 1.6, "v": 3.5, "code": -1800.0},
}
NUMBER_COLUMNS = "AB"  # the number arguments of a row, in order; the option code in column C

# Calc's own error values (cell.getError()).
ERR_VALUE = 519       # #VALUE!: a text where a number belongs
ERR_ARGUMENTS = 504   # wrong number of arguments
ERR_ILLEGAL_ARG = 502  # e.g. an option code outside the 32-bit range


def ref_value(aquaprop, export, args):
    result = getattr(aquaprop, export.name)(*args)
    if export.ret_kind == "cstr":
        return result.decode() if result is not None else ""
    return result


def formula(export, row):
    """=STMPTH(A1;B1;C1): the export over the cells of its row, as a user types it."""
    args, numbers = [], iter(NUMBER_COLUMNS)
    for p in export.params:
        if p.kind == "i32":
            args.append(f"C{row + 1}")
        elif p.kind == "f64":
            args.append(f"{next(numbers)}{row + 1}")
        else:
            raise AssertionError(f"{export.name}: no sample for the {p.kind} parameter {p.name}; "
                                 "add one to tests/calc/test_addin.py")
    return f"={export.name.upper()}({';'.join(args)})"


def cell_result(cell, text):
    assert cell.getError() == 0, f"{cell.Formula}: Calc error {cell.getError()} ({cell.String})"
    return cell.String if text else cell.Value


def test_every_export_in_two_unit_systems_and_with_ifc67(sheet, aquaprop):
    doc, sh = sheet
    rows = []
    for export in EXPORTS:
        for units in (SI, ENGLISH):
            for code in (units, units + IFC67):
                values = [SAMPLES[units][p.name] for p in export.params if p.kind == "f64"]
                args = iter(values)
                call = [code if p.kind == "i32" else next(args) for p in export.params]
                r = len(rows)
                for col, v in zip(NUMBER_COLUMNS, values):
                    sh.getCellRangeByName(f"{col}{r + 1}").Value = v
                sh.getCellRangeByName(f"C{r + 1}").Value = code
                sh.getCellRangeByName(f"D{r + 1}").FormulaLocal = formula(export, r)
                rows.append((export, code, ref_value(aquaprop, export, call)))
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


def test_cost_per_cell(sheet, aquaprop):
    """100,000 add-in cells (AQUAPROP_CALC_CELLS) recalculated, the cost per cell net of a
    builtin formula of the same shape."""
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
    assert per_cell < 1e-3, "an add-in cell costs more than 1 ms"
