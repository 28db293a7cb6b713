"""aquaprop: thermodynamic and transport properties of water and steam (IAPWS-IF97, IFC-67,
IAPWS 2008 viscosity, IAPWS 1998 industrial thermal conductivity), from libaquaprop.

Two layers:

* Every export of aquaprop.h under its own name, returning exactly what the C function returns,
  error codes (-1000 or less) included::

      aquaprop.StmPTH(1.0, 500.0, 3)          # 975.4... kJ/kg
      aquaprop.StmPTH(1e-8, 500.0, 3)         # -1300.0

* Functions named after their quantities, with the unit system by name and errors raised::

      aquaprop.h_pT(1.0, 500.0, units="SI")   # StmPTH
      aquaprop.T_ph(1.0, 2800.0)              # StmPHT, SI by default
      aquaprop.h_pT(p_array, T_array)         # numpy arrays: one StmEvaluate call
      aquaprop.state(p=1.0, T=500.0).cp       # every property of one state

  Names: result symbol, underscore, input symbols. Symbols: p pressure, T temperature,
  x quality, h enthalpy, s entropy, v specific volume, cp isobaric heat capacity, w speed of
  sound, kappa isentropic exponent, mu dynamic viscosity, k thermal conductivity, region IF97
  region; psat_T and Tsat_p for the saturation line, T68_T90 and T90_T68 for the temperature
  scales. An error code raises PropertyError (code and meaning); errors="nan" gives NaN,
  errors="code" the code.

* pandas Series and Dask collections (neither is imported unless you pass one)::

      aquaprop.T_ph(df["p"], df["h"])         # a Series of the same index
      aquaprop.T_ph(ddf["p"], ddf["h"])       # Dask dataframe columns: a lazy Dask Series
      aquaprop.T_ph(p_dask, h_dask)           # Dask arrays: lazy, same chunks, StmEvaluate per chunk
      aquaprop.state(p=df["p"], h=df["h"]).to_frame()

  Dask workers load the library themselves: the package installed in the worker's Python
  environment, or AQUAPROP_LIBRARY set where the worker starts.

The library is loaded from $AQUAPROP_LIBRARY when set, else beside this package (installed), else
from build/ of the source tree.
"""
from ._library import constants as _constants, exports as _exports, header_path, library_path
from ._units import UnitSystem, option_code, unit_name, unit_system
from ._properties import PropertyError, State, error_text, evaluate, functions as _functions, signatures, state

globals().update(_exports)
globals().update(_functions)

# Error codes of the header (STM_ERR_*): {code: meaning}.
ERROR_CODES = {value: error_text(value) for name, (value, _) in _constants.items() if name.startswith("STM_ERR_")}

__version__ = repr(StmVer())  # noqa: F821 (bound from the header's exports above)

__all__ = sorted(list(_exports) + list(_functions)) + [
    "ERROR_CODES", "PropertyError", "State", "UnitSystem", "error_text", "evaluate", "header_path",
    "library_path", "option_code", "signatures", "state", "unit_name", "unit_system"]
