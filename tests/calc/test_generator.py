"""tools/gen_calc.py on a header with exports of kinds the real one does not have yet: a text
argument, a parameter named like an IDL keyword, and an array export, which cells cannot call."""
import os
import re
import subprocess
import xml.etree.ElementTree as ET

import gen_calc
from conftest import LO_DIR, TREE

EXTRA = """
/* Any property by name: output "h", inputs "PT". */
AQ_API double AQ_CALL StmByName(const char* output, const char* inputs, double a, double b, int32_t code);
/* A name for a code. */
AQ_API const char* AQ_CALL StmCodeName(double out);
/* Sums of an array. */
AQ_API double AQ_CALL StmSum(const double* a, size_t n);
"""


def test_text_arguments_keywords_and_arrays(tmp_path):
    header = (TREE / "include" / "aquaprop.h").read_text(encoding="utf-8")
    header = header.replace("\n#ifdef __cplusplus\n}", EXTRA + "\n#ifdef __cplusplus\n}")
    (tmp_path / "aquaprop.h").write_text(header, encoding="utf-8")
    out = tmp_path / "out"
    subprocess.run(["/usr/bin/python3", str(TREE / "tools" / "gen_calc.py"), str(tmp_path / "aquaprop.h"), str(out)],
                   check=True)
    idl = (out / "XAquaProp.idl").read_text()
    assert ("double StmByName([in] string output, [in] string inputs, [in] double a, [in] double b, "
            "[in] long code);") in idl
    assert "string StmCodeName([in] double outArg);" in idl
    assert "StmSum" not in idl and "StmEvaluate" not in idl
    # Every method of the interface has its Function Wizard entry with the same parameter names.
    ns = {"oor": "http://openoffice.org/2001/registry"}
    functions = ET.parse(out / "AquaPropFunctions.xcu").getroot().find(
        ".//node[@oor:name='AddInFunctions']", ns)
    described = {f.get(f"{{{ns['oor']}}}name"): [p.get(f"{{{ns['oor']}}}name")
                                                 for p in f.find("node[@oor:name='Parameters']", ns)]
                 for f in functions}
    methods = dict(re.findall(r"^\s+\w+ (\w+)\((.*)\);$", idl, re.M))
    assert described.keys() == methods.keys()
    for name, params in methods.items():
        assert described[name] == re.findall(r"\[in\] \w+ (\w+)", params), name
    # The interface compiles to a type library.
    subprocess.run([str(LO_DIR / "sdk" / "bin" / "unoidl-write"), str(LO_DIR / "program" / "types.rdb"),
                    str(out / "XAquaProp.idl"), str(tmp_path / "aquaprop.rdb")], check=True)
    assert os.path.getsize(tmp_path / "aquaprop.rdb") > 0
