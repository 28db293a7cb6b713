"""The state interface from Python: state() from one StmState call, equal to the exports; the
friendly functions of the new outputs over scalars and numpy arrays (StmEvaluateProp), equal to
the scalar calls; their units and errors."""
import math

import numpy as np
import pytest

import aquaprop


@pytest.mark.parametrize("inputs", [dict(p=1.0, T=500.0), dict(p=3.0, h=500.0), dict(p=1.0, h=2000.0),
                                    dict(p=8.0, s=6.0), dict(T=450.0, x=0.3), dict(p=1.0, v=0.2)])
def test_state_properties_equal_the_exports_and_stmprop(inputs):
    st = aquaprop.state(**inputs)
    (a_sym, a), (b_sym, b) = inputs.items()
    pair = {"T": "T", "p": "P", "x": "Q", "h": "H", "s": "S", "v": "V"}
    name = pair[a_sym] + pair[b_sym]
    for symbol in st.properties:
        if symbol in inputs:
            continue
        value = st.as_dict(errors="code")[symbol]
        assert value == aquaprop.StmProp(symbol.encode(), name.encode(), a, b, 3), symbol
    if name == "PT":
        assert st.h == aquaprop.StmPTH(a, b, 3) and st.cp == aquaprop.StmPTC(a, b, 3)
        assert st.rho == 1.0 / st.v


def test_friendly_functions_over_arrays_equal_scalar_calls():
    p = np.array([0.01, 1.0, 10.0, 50.0])
    T = np.array([300.0, 500.0, 650.0, 900.0])
    for f in (aquaprop.rho_pT, aquaprop.u_pT, aquaprop.cv_pT, aquaprop.Pr_pT, aquaprop.kappaT_pT, aquaprop.muJT_pT):
        values = f(p, T, threads=2)
        assert values.shape == (4,)
        assert all(values[i] == f(p[i], T[i]) for i in range(4)), f.__name__
    h = aquaprop.h_pT(p, T)
    assert np.array_equal(aquaprop.mu_ph(p, h, errors="code"),
                          [aquaprop.StmProp(b"mu", b"PH", a, b, 3) for a, b in zip(p, h)])


def test_saturation_functions_and_units():
    assert math.isclose(aquaprop.sigma_T(300.0), 0.0716859625, rel_tol=1e-9)  # IAPWS R1-76
    assert math.isclose(aquaprop.sigma_T(300.0 - 273.15, units="METRIC_BAR"), 71.6859625, rel_tol=1e-8)  # mN/m
    assert aquaprop.hfg_p(0.1) == aquaprop.StmPQH(0.1, 1.0, 3) - aquaprop.StmPQH(0.1, 0.0, 3)
    st = aquaprop.state(p=145.0377377, T=500.0, units="ENGLISH")
    assert st.unit("rho") == "lb/ft3" and st.unit("nu") == "ft2/h" and st.unit("muJT") == "degF/psi"


def test_refused_new_outputs():
    with pytest.raises(aquaprop.PropertyError) as e:
        aquaprop.cv_Tx(450.0, 0.5)
    assert e.value.code == -2000
    assert math.isnan(aquaprop.sigma_T(700.0, errors="nan"))
    assert aquaprop.rho_pT(200.0, 500.0, errors="code") == -1200
    with pytest.raises(aquaprop.PropertyError):
        aquaprop.state(p=1.0, T=500.0).sigma
