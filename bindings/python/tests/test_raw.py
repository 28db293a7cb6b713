"""The exports under their own names: the same list as the library's catalog, the same results
as the C functions, codes included."""
import math
import re

import aquaprop

# A valid and an invalid value of each input quantity, in SI units (unit system 3).
SAMPLES = {
    "p": (1.0, 1e-8), "T": (500.0, 200.0), "x": (1.0, 1.5), "h": (2800.0, 8000.0), "s": (6.5, 200.0),
    "v": (0.2, 1e-4), "T90": (500.0, 200.0), "T68": (500.0, 200.0),
}


def c_result(cli, name, args):
    """What the C function returns, through the command-line tool (17 digits, or code on stderr)."""
    r = cli(name, *[repr(a) for a in args])
    assert r.returncode in (0, 1), (name, args, r.stderr)
    return float(r.stdout) if r.returncode == 0 else float(r.stderr.split()[0])


def test_exports_are_the_catalog(cli):
    listed = [line.split(":")[0] for line in cli("--list").stdout.splitlines() if not line.startswith(" ")]
    python = [p.name for p in aquaprop._library.prototypes if p.is_property]
    assert sorted(listed) == sorted(python)
    for name in listed:
        assert callable(getattr(aquaprop, name))


def test_the_command_line_takes_the_python_names(cli):
    # `aquaprop --list` names each export's Python function; both name the same function.
    listed = dict(re.findall(r"^(Stm\w+): .*; also named (\w+)$", cli("--list").stdout, re.M))
    assert listed == {export: sig.name for export, sig in aquaprop.signatures.items()}


def test_raw_calls_equal_the_c_functions(cli):
    checked = 0
    for name, sig in aquaprop.signatures.items():
        symbols = [s for s, _, _ in sig.inputs]
        good = [SAMPLES[s][0] for s in symbols]
        cases = [good] + [good[:i] + [SAMPLES[s][1]] + good[i + 1:] for i, s in enumerate(symbols)]
        for args in cases:
            for code in (3, 0, 11, 33):
                got = getattr(aquaprop, name)(*args, code)
                want = c_result(cli, name, args + [code])
                assert got == want or (math.isnan(got) and math.isnan(want)), (name, args, code, got, want)
                checked += 1
    assert checked > 100


def test_published_values_and_unit_systems():
    # IAPWS-IF97 Table 5, T = 300 K, p = 3 MPa: h = 0.115331273e3 kJ/kg, v = 0.100215168e-2 m3/kg.
    assert abs(aquaprop.StmPTH(3.0, 300.0, 3) - 0.115331273e3) < 5e-7
    assert abs(aquaprop.StmPTV(3.0, 300.0, 3) - 0.100215168e-2) < 5e-12
    # The same state in English units: 3 MPa = 3 x 145.0377378 psia, 300 K = 80.33 degF.
    english = aquaprop.StmPTH(3.0 * 145.0377378, 80.33, 0)
    assert math.isclose(english, aquaprop.StmPTH(3.0, 300.0, 3) * 0.42992261392949266, rel_tol=1e-12)


def test_codes_pass_unchanged():
    assert aquaprop.StmPTH(1.0, 500.0, 33) == -1099.0
    assert aquaprop.StmPTH(1.0, 500.0, 7) == -1099.0
    assert aquaprop.StmPTH(1e-8, 500.0, 3) == -1300.0
    assert aquaprop.StmPTR(1.0, 300.0, 11) == 0.0
    assert aquaprop.StmPTR(60.0, 1100.0, 3) == -1000.0
    assert aquaprop.StmVer() >= 4.0 and aquaprop.StmVer() < 5.0
    assert aquaprop.error_text(-1300) == "pressure below range"
    assert aquaprop.error_text(1.0) is None
    assert aquaprop.ERROR_CODES[-2000] == "property not available for this state or option"
