"""The example workbooks of examples/ in a headless LibreOffice with the add-in: their results
against the library called directly, their formulas in the .xlsx for Excel, and the function names
as Calc stores them in .ods and .xlsx through a save and reload."""
import math
import re
import shutil
import sys
import zipfile

import pytest
from com.sun.star.sheet.FormulaResult import ERROR

from conftest import TREE

sys.path.insert(0, str(TREE / "examples"))
import make_workbooks  # noqa: E402

EXAMPLES = TREE / "examples"
PROGRAMMATIC = "ORG.AQUAPROP.CALC.AQUAPROPADDIN."
# Results of formulas that only combine add-in results: equal to the digits a cell shows.
REL_TOL = 1e-14


def test_committed_workbooks_are_those_the_script_writes():
    for name, data in make_workbooks.workbooks().items():
        assert (EXAMPLES / name).read_bytes() == data, f"examples/{name} is stale: run examples/make_workbooks.py"


@pytest.fixture
def load(office, tmp_path):
    """Opens a copy of a workbook (the office writes a lock file beside what it opens) and
    recalculates it."""
    docs = []

    def open_(path):
        copy = tmp_path / f"open{len(docs)}" / path.name  # a URL of its own: a new document
        copy.parent.mkdir()
        shutil.copyfile(path, copy)
        doc = office.load(copy)
        assert doc is not None, f"LibreOffice did not open {path.name}"
        doc.calculateAll()
        docs.append(doc)
        return doc
    yield open_
    for doc in docs:
        doc.close(True)


def named(doc, name):
    return doc.NamedRanges.getByName(name).getReferredCells().getCellByPosition(0, 0)


def cells(doc):
    """{(sheet, row, column): (formula text, value or text)} of every cell that is not empty; the
    formula text is the constant itself for a constant."""
    out = {}
    for sh in doc.Sheets:
        cursor = sh.createCursor()
        cursor.gotoEndOfUsedArea(False)
        used = sh.getCellRangeByPosition(0, 0, cursor.RangeAddress.EndColumn, cursor.RangeAddress.EndRow)
        for r, (formulas, data) in enumerate(zip(used.getFormulaArray(), used.getDataArray())):
            for c, (f, d) in enumerate(zip(formulas, data)):
                if f != "":
                    out[(sh.Name, r, c)] = (f, d)
    return out


def error_cells(doc):
    """The addresses of the formula cells whose result is one of Calc's error values."""
    return [a for sh in doc.Sheets for a in sh.queryFormulaCells(ERROR).RangeAddressesAsString.split(";") if a]


def assert_no_calc_errors(doc):
    assert not error_cells(doc), f"cells with a Calc error: {error_cells(doc)}"


def test_rankine_cycle_against_the_library(load, aquaprop):
    doc = load(EXAMPLES / "rankine.ods")
    assert_no_calc_errors(doc)
    sh = doc.Sheets.getByName("Rankine")
    code, p_boiler, t_in, p_cond, eta_t, eta_p = (sh.getCellRangeByName(f"B{r}").Value for r in range(4, 10))
    code = int(code)
    assert (code, p_boiler, t_in, p_cond) == (1, 100, 500, 0.1)
    # The cycle from the exports: pump from saturated liquid, turbine from the superheated inlet.
    h1 = aquaprop.StmPQH(p_cond, 0.0, code)
    h2 = h1 + (aquaprop.StmPSH(p_boiler, aquaprop.StmPQS(p_cond, 0.0, code), code) - h1) / eta_p
    h3 = aquaprop.StmPTH(p_boiler, t_in, code)
    h4 = h3 - eta_t * (h3 - aquaprop.StmPSH(p_cond, aquaprop.StmPTS(p_boiler, t_in, code), code))
    expected = {
        "TurbineWork": h3 - h4, "PumpWork": h2 - h1, "HeatAdded": h3 - h2, "HeatRejected": h4 - h1,
        "Efficiency": ((h3 - h4) - (h2 - h1)) / (h3 - h2), "TurbineOutletQuality": aquaprop.StmPHQ(p_cond, h4, code),
    }
    for name, value in expected.items():
        assert math.isclose(named(doc, name).Value, value, rel_tol=REL_TOL), name
    assert 0.3 < expected["Efficiency"] < 0.4 and 0.8 < expected["TurbineOutletQuality"] < 1.0
    assert abs(named(doc, "EnergyBalance").Value) < 1e-9
    assert named(doc, "Check").String == "ok"


def test_steam_tables_against_the_library(load, aquaprop):
    doc = load(EXAMPLES / "steam_tables.ods")
    assert_no_calc_errors(doc)
    text = aquaprop.error_text
    for sheet, first, values, sat, quality in (
            ("Saturation by T", "T", make_workbooks.SAT_T, aquaprop.StmTP, "TQ"),
            ("Saturation by p", "p", make_workbooks.SAT_P, aquaprop.StmPT, "PQ")):
        sh = doc.Sheets.getByName(sheet)
        code = int(sh.getCellRangeByName("C2").Value)
        for i, v in enumerate(values):
            r = 6 + i
            f = {c: getattr(aquaprop, f"Stm{quality}{c}") for c in "VHSC"}
            row = [sat(v, code), f["V"](v, 0.0, code), f["V"](v, 1.0, code), f["H"](v, 0.0, code),
                   f["H"](v, 1.0, code), f["S"](v, 0.0, code), f["S"](v, 1.0, code), f["C"](v, 0.0, code)]
            row.append(row[4] - row[3])
            got = [sh.getCellRangeByName(f"{c}{r}").Value for c in "BCDEFGHIJ"]
            assert got[:8] == row[:8], f"{sheet} {first} = {v}"
            assert math.isclose(got[8], row[8], rel_tol=REL_TOL, abs_tol=1e-12)
            check = sh.getCellRangeByName(f"K{r}").String
            assert check == ("ok" if min(row) > -1000 else text(min(row))), f"{sheet} {first} = {v}"
        assert sh.getCellRangeByName(f"K{6 + len(values) - 1}").String != "ok"  # the row above critical
    sh = doc.Sheets.getByName("Superheated")
    code = int(sh.getCellRangeByName("C2").Value)
    for j, p in enumerate(make_workbooks.SUPER_P):
        for i, t in enumerate(make_workbooks.SUPER_T):
            for k, export in enumerate((aquaprop.StmPTV, aquaprop.StmPTH, aquaprop.StmPTS)):
                cell = sh.getCellByPosition(1 + 3 * j + k, 5 + i)
                if t > aquaprop.StmPT(p, code):
                    assert cell.Value == export(p, t, code), f"p = {p}, T = {t}"
                else:
                    assert cell.String == "liquid", f"p = {p}, T = {t}"


def normalised(formula):
    """A formula as Calc shows it, with the add-in's programmatic prefix and case dropped."""
    return formula.upper().replace(PROGRAMMATIC, "")


@pytest.mark.parametrize("stem", ["rankine", "steam_tables"])
def test_xlsx_for_excel_has_the_cells_and_formulas_of_the_ods(load, stem):
    ods = cells(load(EXAMPLES / f"{stem}.ods"))
    xlsx = cells(load(EXAMPLES / f"{stem}.xlsx"))
    assert ods.keys() == xlsx.keys()
    for key, (formula, data) in ods.items():
        if formula.startswith("="):
            # Excel's formula text, =StmPTH(B15,C15,$B$4), as Calc reads it.
            assert normalised(xlsx[key][0]) == normalised(formula), key
        else:
            assert xlsx[key] == (formula, data), key


def stored_formulas(path):
    with zipfile.ZipFile(path) as z:
        if path.suffix == ".ods":
            return re.findall(r'table:formula="([^"]*)"', z.read("content.xml").decode())
        return [f for name in z.namelist() if name.startswith("xl/worksheets/")
                for f in re.findall(r"<f[^>]*>([^<]*)</f>", z.read(name).decode())]


@pytest.mark.parametrize("stem", ["rankine", "steam_tables"])
@pytest.mark.parametrize("suffix,filter_name", [(".ods", "calc8"), (".xlsx", "Calc Office Open XML")])
def test_function_names_survive_save_and_reload(office, load, tmp_path, stem, suffix, filter_name):
    original = load(EXAMPLES / f"{stem}.ods")
    saved = tmp_path / f"{stem}{suffix}"
    office.store(original, saved, filter_name)
    names = {m.upper() for f in stored_formulas(saved) for m in re.findall(r"[\w.]*STM\w+(?=\()", f, re.I)}
    assert names and all(n.startswith(PROGRAMMATIC) for n in names), names
    reloaded = load(saved)
    assert not error_cells(reloaded)
    assert cells(reloaded) == cells(original)
