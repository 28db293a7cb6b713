"""Properties of water and steam from libaquaprop: IAPWS-IF97, IFC-67 (option bit 3), the IAPWS
2008 viscosity and the IAPWS 1998 industrial thermal conductivity.

Functions named after their quantities take the unit system by name (default SI: MPa, K,
kJ/kg) and raise PropertyError for an error code:

>>> import aquaprop
>>> aquaprop.h_pT(1.0, 500.0)                     # enthalpy, kJ/kg, at 1 MPa and 500 K
2891.2765646355106
>>> aquaprop.h_pT(10.0, 300.0, units="METRIC_BAR")  # at 10 bar and 300 degC
3051.703185584021
>>> aquaprop.T_ph(1.0, 2800.0)                    # temperature, K, from p and h
461.7628910526992
>>> aquaprop.h_pT(1e-8, 500.0)
Traceback (most recent call last):
aquaprop.PropertyError: StmPTH(1e-08, 500): -1300 (pressure below range)
>>> st = aquaprop.state(p=1.0, T=500.0)           # every property of one state
>>> st.region, round(st.cp, 4)
(2.0, 2.2819)

A name is the result's symbol, an underscore and the inputs' symbols: p pressure, T temperature,
x quality (vapour mass fraction), h enthalpy, s entropy, v specific volume, cp isobaric heat
capacity, w speed of sound, kappa isentropic exponent, mu viscosity, k thermal conductivity,
region the IF97 region; psat_T and Tsat_p are the saturation line, T68_T90 and T90_T68 the
temperature scales. Each function's help gives its units in every unit system. numpy arrays
(broadcast against each other) go through one StmEvaluate call on `threads` worker threads (0:
one per core); errors="nan" puts NaN in place of a code.

Every export of aquaprop.h is also here under its own name, returning exactly what the C
function returns, error codes (-1000 or less) included:

>>> aquaprop.StmPTH(1.0, 500.0, aquaprop.UnitSystem.SI)
2891.2765646355106
>>> aquaprop.StmPTH(1e-8, 500.0, 3)
-1300.0

pandas Series and Dask collections work as arrays do (neither is imported unless you pass one):
``aquaprop.T_ph(df["p"], df["h"])`` is a Series of the same index, ``aquaprop.T_ph(ddf["p"],
ddf["h"])`` of Dask dataframe columns a lazy Dask Series (one StmEvaluate call per chunk), and
``aquaprop.state(p=df["p"], h=df["h"]).to_frame()`` a DataFrame; inside a Dask task threads=0
means one thread. Dask workers load the library
themselves: the package installed in the worker's Python environment, or AQUAPROP_LIBRARY set
where the worker starts. errors="code" returns the code itself in place of a value.

The library is loaded from $AQUAPROP_LIBRARY when set, else beside this package (installed),
else from build/ of the source tree.
"""
from ._library import constants as _constants, exports as _exports, header_path, library_path
from ._units import UnitSystem, option_code, unit_name, unit_system
from ._properties import PropertyError, State, error_text, evaluate, functions as _functions, signatures, state

from ._state import make_functions as _make_state_functions  # noqa: E402

_state_functions = _make_state_functions(set(_functions))
globals().update(_exports)
globals().update(_functions)
globals().update(_state_functions)
PropertyError.__module__ = State.__module__ = __name__  # help() and tracebacks: aquaprop.PropertyError

# Error codes of the header (STM_ERR_*): {code: meaning}.
ERROR_CODES = {value: error_text(value) for name, (value, _) in _constants.items() if name.startswith("STM_ERR_")}

__version__ = repr(StmVer())  # noqa: F821 (bound from the header's exports above)

__all__ = sorted(list(_exports) + list(_functions) + list(_state_functions)) + [
    "ERROR_CODES", "PropertyError", "State", "UnitSystem", "error_text", "evaluate", "header_path",
    "library_path", "option_code", "signatures", "state", "unit_name", "unit_system"]
