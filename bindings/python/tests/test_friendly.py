"""The friendly layer: names, units, errors and NaN mode, arrays against scalars, state objects."""
import decimal
import doctest
import fractions
import math
import pydoc
import re
import threading
import warnings

import numpy as np
import pytest

import aquaprop
from aquaprop import _header, _properties

# Input grids in SI units covering every region, the saturation line, the critical point and
# each side of the input ranges (out-of-range values must come back as the same codes).
GRIDS = {
    "p": np.array([1e-8, 1e-7, 0.001, 0.1, 1.0, 10.0, 16.5292, 22.064, 25.0, 50.0, 100.0, 110.32, 120.0]),
    "T": np.array([200.0, 273.15, 300.0, 450.0, 623.15, 647.096, 650.0, 700.0, 863.0, 1073.15, 1500.0, 2273.15,
                   2300.0]),
    "x": np.array([-0.1, 0.0, 0.3, 1.0, 1.1]),
    "h": np.array([-1.0, 0.0, 100.0, 1000.0, 2087.5, 2500.0, 3500.0, 5000.0, 7377.0, 8000.0]),
    "s": np.array([-1.0, 0.0, 1.0, 4.41, 6.0, 8.0, 10.0, 12.0, 120.0]),
    "v": np.array([1e-4, 0.001, 0.0015, 0.003106, 0.01, 0.2, 10.0, 1000.0, 2000.0]),
}
GRIDS["T90"] = GRIDS["T68"] = GRIDS["T"]


def grid_of(sig):
    axes = [GRIDS[s] for s, _, _ in sig.inputs]
    mesh = np.meshgrid(*axes, indexing="ij")
    return [m.ravel() for m in mesh]


def same(a, b):
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return a.shape == b.shape and bool(np.all((a == b) | (np.isnan(a) & np.isnan(b))))


def _nan_for_code(value):
    return math.nan if value <= -1000 else value


def test_every_property_export_has_a_function():
    names = {p.name for p in aquaprop._library.prototypes if p.is_property and p.inputs}
    assert set(aquaprop.signatures) == names
    for sig in aquaprop.signatures.values():
        assert getattr(aquaprop, sig.name).__name__ == sig.name


@pytest.mark.parametrize("name, export, args", [
    ("h_pT", "StmPTH", (3.0, 300.0)), ("cp_pT", "StmPTC", (1.0, 500.0)), ("kappa_pT", "StmPTG", (1.0, 500.0)),
    ("region_pT", "StmPTR", (25.0, 650.0)), ("psat_T", "StmTP", (450.0,)), ("Tsat_p", "StmPT", (1.0,)),
    ("h_px", "StmPQH", (1.0, 0.5)), ("s_Tx", "StmTQS", (450.0, 1.0)), ("T_ph", "StmPHT", (1.0, 2800.0)),
    ("x_ph", "StmPHQ", (1.0, 1500.0)), ("T_ps", "StmPST", (1.0, 6.5)), ("mu_pT", "StmPTM", (1.0, 300.0)),
    ("k_pT", "StmPTK", (1.0, 300.0)), ("T68_T90", "StmTempTI", (500.0,)), ("T90_T68", "StmTempIT", (500.0,)),
    ("T_hs", "StmHST", (2800.0, 6.5)), ("p_hs", "StmHSP", (2800.0, 6.5)), ("x_hs", "StmHSQ", (2400.0, 6.0)),
    ("p_Th", "StmTHP", (700.0, 3200.0)), ("p_Ts", "StmTSP", (700.0, 6.5)), ("T_hx", "StmHQT", (2700.0, 1.0)),
    ("p_sx", "StmSQP", (6.5, 1.0)),
])
def test_names_follow_the_quantities(name, export, args):
    assert aquaprop.signatures[export].name == name
    for units in aquaprop.UnitSystem:
        raw = getattr(aquaprop, export)(*args, int(units))
        if raw > -1000:
            assert getattr(aquaprop, name)(*args, units=units) == raw
    assert getattr(aquaprop, name)(*args) == getattr(aquaprop, export)(*args, 3)  # SI by default


def test_unit_systems_and_option_code():
    assert [(u.name, u.value) for u in aquaprop.UnitSystem] == [
        ("ENGLISH", 0), ("METRIC_BAR", 1), ("ENGLISH_GAUGE", 2), ("SI", 3), ("METRIC_KPA", 4), ("METRIC_KCAL", 5),
        ("METRIC_KGF", 6)]
    assert aquaprop.h_pT(1.0, 500.0, units="si") == aquaprop.h_pT(1.0, 500.0, 3) == aquaprop.h_pT(1.0, 500.0)
    assert aquaprop.option_code("ENGLISH", ifc67=True, backward_only=True) == 24
    for flags, code in (({"ifc67": True}, 11), ({"backward_only": True}, 19), ({"ifc67": True, "units": 0}, 8)):
        for h in (2800.0, 1000.0, 300.0):
            assert same(aquaprop.T_ph(1.0, h, errors="nan", **flags), _nan_for_code(aquaprop.StmPHT(1.0, h, code)))
    for bad in (7, -1, "kelvin"):
        with pytest.raises(ValueError, match="unit system"):
            aquaprop.h_pT(1.0, 500.0, units=bad)
    with pytest.raises(TypeError):
        aquaprop.h_pT(1.0, 500.0, units=3.0)


def test_unit_names_equal_the_library_listing(cli):
    # `aquaprop --list` prints each quantity with its unit in the seven systems from the C++ table.
    listing = cli("--list").stdout
    kinds = {"pressure": "pressure", "temperature": "temperature", "enthalpy": "enthalpy", "entropy": "entropy",
             "specific volume": "volume", "heat capacity": "entropy", "speed of sound": "speed",
             "viscosity": "viscosity", "conductivity": "conductivity"}
    seen = set()
    for quantity, units in re.findall(r"([a-z][a-z ]*?) \[(0: [^\]]*)\]", listing):
        names = [part.split(": ", 1)[1] for part in units.split(", ")]
        assert names == [aquaprop.unit_name(kinds[quantity], u) for u in range(7)], quantity
        seen.add(quantity)
    assert seen == set(kinds)


def test_docstrings_give_units_per_unit_system():
    doc = aquaprop.h_pT.__doc__
    for line in ("ENGLISH (0): p psia, T degF -> h Btu/lb", "SI (3): p MPa, T K -> h kJ/kg",
                 "METRIC_KGF (6): p kgf/cm2, T degC -> h kcal/kg"):
        assert line in doc
    assert "StmPTH" in aquaprop.h_pT.__doc__ and "kcal/(h m degC)" in aquaprop.k_pT.__doc__
    for sig in aquaprop.signatures.values():
        assert all(f"{u.name} ({u.value}):" in getattr(aquaprop, sig.name).__doc__ for u in aquaprop.UnitSystem)


def test_errors_raise_with_code_and_meaning_or_give_nan():
    with pytest.raises(aquaprop.PropertyError) as e:
        aquaprop.h_pT(1e-8, 500.0)
    assert (e.value.code, e.value.meaning, e.value.export, e.value.inputs, e.value.index) == (
        -1300, "pressure below range", "StmPTH", (1e-8, 500.0), None)
    assert "-1300 (pressure below range)" in str(e.value)
    assert isinstance(e.value, ValueError)
    assert math.isnan(aquaprop.h_pT(1e-8, 500.0, errors="nan"))
    with pytest.raises(aquaprop.PropertyError, match="-2000") as e:
        aquaprop.cp_px(1.0, 0.5)
    with pytest.raises(aquaprop.PropertyError) as e:
        aquaprop.h_pT(np.array([[1.0, 2.0], [3.0, 1e-9]]), 500.0)
    assert (e.value.code, e.value.index, e.value.inputs) == (-1300, (1, 1), (1e-9, 500.0))
    out = aquaprop.h_pT(np.array([1.0, 1e-9, 200.0]), 500.0, errors="nan")
    assert out[0] == aquaprop.StmPTH(1.0, 500.0, 3) and np.isnan(out[1:]).all()
    # errors="code": what the export returns, the codes included.
    assert aquaprop.h_pT(1e-8, 500.0, errors="code") == aquaprop.StmPTH(1e-8, 500.0, 3) == -1300.0
    codes = aquaprop.h_pT(np.array([1.0, 1e-9, 200.0]), 500.0, errors="code")
    assert codes.tolist() == [aquaprop.StmPTH(p, 500.0, 3) for p in (1.0, 1e-9, 200.0)]
    with pytest.raises(ValueError, match="errors"):
        aquaprop.h_pT(1.0, 500.0, errors="ignore")


def test_arrays_equal_scalars_for_every_export():
    for export, sig in aquaprop.signatures.items():
        inputs = grid_of(sig)
        for code in (3, 1, 11, 19):
            batch = aquaprop.evaluate(export, *inputs, code=code)
            scalar = np.array([getattr(aquaprop, export)(*[float(x[i]) for x in inputs], code)
                               for i in range(inputs[0].size)])
            assert same(batch, scalar), (export, code)
        friendly = getattr(aquaprop, sig.name)
        with_nan = friendly(*inputs, errors="nan")
        one_by_one = [friendly(*[float(x[i]) for x in inputs], errors="nan") for i in range(inputs[0].size)]
        assert same(with_nan, one_by_one), export


def test_arrays_broadcast_keep_their_shape_and_thread_count_does_not_matter():
    p = np.array([1.0, 5.0, 10.0])
    T = np.linspace(300.0, 800.0, 11)[:, None]
    h = aquaprop.h_pT(p, T)
    assert h.shape == (11, 3) and h[4, 1] == aquaprop.h_pT(5.0, float(T[4, 0]))
    assert aquaprop.h_pT([1.0, 5.0], 500.0).tolist() == [aquaprop.h_pT(1.0, 500.0), aquaprop.h_pT(5.0, 500.0)]
    sig = aquaprop.signatures["StmPST"]
    inputs = grid_of(sig)
    assert same(aquaprop.evaluate("StmPST", *inputs, threads=1), aquaprop.evaluate("StmPST", *inputs, threads=7))
    assert aquaprop.h_pT(np.array([]), 500.0).shape == (0,)
    assert aquaprop.evaluate("StmPTH", np.array(1.0), 500.0).shape == ()  # numpy's shape, 0-d included
    assert aquaprop.psat_T(np.array([300.0, 400.0])).tolist() == [aquaprop.psat_T(300.0), aquaprop.psat_T(400.0)]
    with pytest.raises(ValueError, match="StmNope"):
        aquaprop.evaluate("StmNope", [1.0], [2.0])


def test_scalar_calls_from_threads_are_serialised():
    # The scalar exports share one set of engines; calls from Python threads must not mix.
    states = [(p, T) for p in (0.01, 1.0, 10.0, 22.064, 50.0) for T in np.linspace(280.0, 1000.0, 40)]
    expected = [aquaprop.StmPSH(p, aquaprop.StmPTS(p, T, 3), 3) for p, T in states]
    results = {}

    def work(k):
        results[k] = [aquaprop.StmPSH(p, aquaprop.StmPTS(p, T, 3), 3) for p, T in states]

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(r == expected for r in results.values())


def test_state_has_every_property_of_its_pair():
    st = aquaprop.state(p=1.0, T=500.0)
    assert st.properties == ("p", "T", "h", "s", "v", "cp", "w", "kappa", "region", "mu", "k", "x", "rho", "u", "cv",
                             "alphav", "kappaT", "muJT", "drho_dp_h", "drho_dh_p", "nu", "a", "Pr", "sigma", "hfg")
    assert (st.h, st.cp, st.region, st.mu) == (aquaprop.h_pT(1.0, 500.0), aquaprop.cp_pT(1.0, 500.0), 2.0,
                                              aquaprop.mu_pT(1.0, 500.0))
    assert aquaprop.state(T=500.0, p=1.0).h == st.h  # inputs in any order
    assert st.unit("h") == "kJ/kg" and aquaprop.state(p=150.0, T=300.0, units="ENGLISH").unit("p") == "psia"
    assert "StmPTH" in repr(st) and "kJ/kg" in repr(st)
    with pytest.raises(AttributeError, match="no property 'zeta'"):
        st.zeta
    for sigs in _properties._pairs.values():  # every pair of inputs the exports take
        symbols = [s for s, _, _ in sigs[0].inputs]
        assert aquaprop.state(**{s: 1.0 for s in symbols}, errors="nan").properties[:2] == tuple(symbols)


def test_state_errors():
    wet = aquaprop.state(T=450.0, x=0.5)
    assert wet.h == aquaprop.h_Tx(450.0, 0.5)
    with pytest.raises(aquaprop.PropertyError) as e:
        wet.cp
    assert (e.value.code, e.value.export) == (-2000, "StmTQC")
    assert wet.raw["cp"] == -2000.0
    assert math.isnan(wet.as_dict()["cp"]) and wet.as_dict()["h"] == wet.h
    assert math.isnan(aquaprop.state(T=450.0, x=0.5, errors="nan").cp)
    assert aquaprop.state(T=450.0, x=0.5, errors="code").cp == -2000.0
    assert aquaprop.state(p=1e-8, T=500.0, errors="code").as_dict("code")["h"] == -1300.0
    with pytest.raises(aquaprop.PropertyError, match="-1300"):
        aquaprop.state(p=1e-8, T=500.0)
    assert math.isnan(aquaprop.state(p=1e-8, T=500.0, errors="nan").h)
    with pytest.raises(aquaprop.PropertyError) as e:
        aquaprop.state(p=np.array([1.0, 1e-9]), T=500.0)
    assert e.value.index == (1,)
    arrays = aquaprop.state(p=np.array([1.0, 1e-9]), T=500.0, errors="nan")
    assert arrays.h[0] == aquaprop.h_pT(1.0, 500.0) and np.isnan(arrays.h[1])
    with pytest.raises(TypeError, match="two inputs"):
        aquaprop.state(p=1.0)
    with pytest.raises(TypeError, match="two inputs"):
        aquaprop.state(x=0.5, v=2.0)


def test_state_from_enthalpy_and_entropy():
    st = aquaprop.state(h=2400.0, s=6.0)
    assert (st.p, st.T, st.x) == (aquaprop.p_hs(2400.0, 6.0), aquaprop.T_hs(2400.0, 6.0), aquaprop.x_hs(2400.0, 6.0))
    assert 0.0 < st.x < 1.0 and math.isnan(aquaprop.state(h=2400.0, s=6.0, errors="nan").cp)
    with pytest.raises(aquaprop.PropertyError, match="-2600"):
        aquaprop.state(h=3000.0, s=0.5)


def test_new_exports_in_the_header_get_functions(tmp_path):
    header = tmp_path / "aquaprop.h"
    header.write_text("/* Enthalpy from pressure and volume. */\n"
                      "AQ_API double AQ_CALL StmPVH(double p, double v, int32_t code);\n"
                      "#define STM_ERR_NEW -7000  /* something new */\n"
                      "AQ_API double AQ_CALL StmOdd(double a, int32_t code);\n")
    prototypes, constants = _header.read(header)
    sig = _properties.signature_of(prototypes[0])
    assert (sig.name, prototypes[0].comment) == ("h_pv", "Enthalpy from pressure and volume.")
    assert _properties.signature_of(prototypes[1]) is None  # raw export only: no quantities in its name
    assert constants["STM_ERR_NEW"] == (-7000, "something new")
    header.write_text("AQ_API double AQ_CALL StmBad(float p, int32_t code);\n")
    with pytest.raises(_header.HeaderError, match="float"):
        _header.read(header)


@pytest.mark.parametrize("make_call, error", [
    (lambda: aquaprop.h_pT(None, 500.0), TypeError),
    (lambda: aquaprop.h_pT([1.0, None], 500.0), TypeError),
    (lambda: aquaprop.h_pT(1.0, np.array([500.0, None], dtype=object)), TypeError),
    (lambda: aquaprop.state(p=[1.0, None], T=500.0), TypeError),
    (lambda: aquaprop.h_pT(1.0 + 2.0j, 500.0), TypeError),
    (lambda: aquaprop.h_pT(np.complex128(1.0 + 2.0j), 500.0), TypeError),
    (lambda: aquaprop.h_pT(np.array([1.0, 2.0 + 1.0j]), 500.0), TypeError),
    (lambda: aquaprop.h_pT([1.0, 2.0 + 1.0j], 500.0), TypeError),
    (lambda: aquaprop.state(p=np.complex128(1.0), T=500.0), TypeError),
    (lambda: aquaprop.evaluate("StmPTH\x00junk", [1.0], [500.0]), ValueError),
    (lambda: aquaprop.evaluate("StmPTH", [1.0], [500.0], threads=2**31), ValueError),
    (lambda: aquaprop.evaluate("StmPTH", [1.0], [500.0], threads=2**32), ValueError),
    (lambda: aquaprop.h_pT([1.0], [500.0], threads=2**31), ValueError),
    (lambda: aquaprop.h_pT([1.0], [500.0], threads=-1), ValueError),
    (lambda: aquaprop.h_pT([1.0], [500.0], threads=2.0), TypeError),
    (lambda: aquaprop.evaluate("StmPTH", [1.0], [500.0], code=2**32 + 3), ValueError),
], ids=["None", "None in list", "None in object array", "None in state", "complex", "numpy complex",
        "complex array", "complex in list", "complex in state", "NUL in name", "threads 2**31 (evaluate)",
        "threads 2**32 (evaluate)", "threads 2**31", "negative threads", "float threads", "code beyond int"])
def test_inputs_a_c_call_cannot_take_raise_before_the_call(make_call, error):
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # a warning instead of the exception is a failure
        with pytest.raises(error) as raised:
            make_call()
    if error is ValueError:  # told before the call, not a code of the library after it
        assert "StmEvaluate" not in str(raised.value)


def test_other_real_inputs_still_work():
    expected = aquaprop.h_pT(2.0, 500.0)
    assert aquaprop.h_pT([fractions.Fraction(2), decimal.Decimal(2)], 500.0).tolist() == [expected] * 2
    assert aquaprop.h_pT(np.float32(2.0), 500.0) == expected and aquaprop.h_pT(np.array(2.0), 500) == expected
    assert aquaprop.evaluate("StmPTH", [2.0], [500.0], threads=2**31 - 1).tolist() == [expected]


def test_module_docstring_examples_hold():
    finder = doctest.DocTestFinder(recurse=False)
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    for test in finder.find(aquaprop, "aquaprop", globs={}):
        runner.run(test)
    assert runner.summarize(verbose=False) == (0, runner.tries) and runner.tries >= 7


def test_help_is_the_package_not_what_it_inherits():
    text = pydoc.render_doc(aquaprop, renderer=pydoc.plaintext)
    # What PropertyError inherits from ValueError and UnitSystem from int stays out of it.
    assert "Methods inherited from" not in text and "bit_length" not in text and "with_traceback" not in text
    for sig in aquaprop.signatures.values():
        doc = getattr(aquaprop, sig.name).__doc__
        prototype = next(p for p in aquaprop._library.prototypes if p.name == sig.export)
        assert prototype.comment and " ".join(prototype.comment.split()) in " ".join(doc.split()), sig.export
    # A group's comment reaches every export of the group.
    assert "-1900 above 647.096 K" in aquaprop.cp_Tx.__doc__ and "273.16 K" in " ".join(aquaprop.mu_px.__doc__.split())
    assert "METRIC_BAR (1): p bar, x -> mu mPa s" in aquaprop.mu_px.__doc__
    assert "SI (3): p MPa, x -> h kJ/kg" in aquaprop.h_px.__doc__
    assert list(aquaprop.UnitSystem) == sorted(aquaprop.UnitSystem) and aquaprop.UnitSystem.SI + 8 == 11
