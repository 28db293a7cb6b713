"""The state interface: every property of a state from one StmState call, one property by name
(StmProp, over arrays StmEvaluateProp), and the friendly functions of the outputs that have no
export of their own (rho_pT, u_ph, cv_ps, Pr_pT, mu_ph, sigma_T, hfg_p, ...).
"""
import ctypes
import math
import textwrap

from ._library import exports
from ._library import _header
from ._properties import ERROR_THRESHOLD, PropertyError, _check_errors, _check_int, _is_scalar, _real, _real_array, np
from ._units import option_code, unit_name

_state = exports["StmState"]
_prop = exports["StmProp"]
_evaluate_prop = exports["StmEvaluateProp"]
StmProperties = _header.structs["StmProperties"]

# The fields of StmProperties: symbol -> (quantity, kind of unit).
FIELDS = {
    "p": ("pressure", "pressure"),
    "T": ("temperature", "temperature"),
    "x": ("quality (vapour mass fraction)", "dimensionless"),
    "v": ("specific volume", "volume"),
    "rho": ("density", "density"),
    "h": ("specific enthalpy", "enthalpy"),
    "s": ("specific entropy", "entropy"),
    "u": ("specific internal energy", "enthalpy"),
    "cp": ("isobaric heat capacity", "entropy"),
    "cv": ("isochoric heat capacity", "entropy"),
    "w": ("speed of sound", "speed"),
    "kappa": ("isentropic exponent", "dimensionless"),
    "alphav": ("cubic expansion coefficient", "expansion"),
    "kappaT": ("isothermal compressibility", "compressibility"),
    "muJT": ("Joule-Thomson coefficient", "joule-thomson"),
    "drho_dp_h": ("density derivative (drho/dp)_h", "density per pressure"),
    "drho_dh_p": ("density derivative (drho/dh)_p", "density per enthalpy"),
    "mu": ("dynamic viscosity", "viscosity"),
    "k": ("thermal conductivity", "conductivity"),
    "nu": ("kinematic viscosity", "diffusivity"),
    "a": ("thermal diffusivity", "diffusivity"),
    "Pr": ("Prandtl number", "dimensionless"),
    "sigma": ("surface tension", "surface tension"),
    "hfg": ("latent heat of vaporisation", "enthalpy"),
    "region": ("IF97 region", "dimensionless"),
}
assert tuple(FIELDS) == tuple(name for name, _ in StmProperties._fields_[2:]), "FIELDS follows StmProperties"

# The input pairs by their symbols, in the order StmState names them.
PAIRS = {("p", "T"): "PT", ("p", "x"): "PQ", ("T", "x"): "TQ", ("p", "h"): "PH", ("p", "s"): "PS",
         ("p", "v"): "PV", ("T", "v"): "TV", ("h", "s"): "HS", ("T", "h"): "TH", ("T", "s"): "TS",
         ("h", "x"): "HQ", ("s", "x"): "SQ"}


def state_values(pair, a, b, code):
    """(return code, {field: value}) of one StmState call at scalar inputs."""
    s = StmProperties()
    s.size = ctypes.sizeof(StmProperties)
    rc = _state(pair.encode(), float(a), float(b), int(code), ctypes.byref(s))
    return rc, {name: getattr(s, name) for name in FIELDS}


def prop(output, inputs, a, b, code, errors="raise", threads=0):
    """One output by name (StmProp) at scalars, over numpy arrays or sequences (StmEvaluateProp,
    one call on `threads` threads)."""
    _check_errors(errors)
    label = f"StmProp({output!r}, {inputs!r})"
    if _is_scalar(a) and _is_scalar(b):
        args = [_real(a), _real(b)]
        value = _prop(output.encode(), inputs.encode(), args[0], args[1], int(code))
        if value <= ERROR_THRESHOLD and errors != "code":
            if errors == "raise":
                raise PropertyError(value, label, args)
            return math.nan
        return value
    if np is None:
        raise TypeError("arrays of states need numpy")
    arrays = [np.ascontiguousarray(x) for x in np.broadcast_arrays(_real_array(a), _real_array(b))]
    shape = np.broadcast_shapes(np.shape(a), np.shape(b))
    out = np.empty(shape, dtype=np.float64)
    pointer = ctypes.POINTER(ctypes.c_double)
    rc = _evaluate_prop(output.encode(), inputs.encode(), arrays[0].ctypes.data_as(pointer),
                        arrays[1].ctypes.data_as(pointer), out.ctypes.data_as(pointer), out.size, int(code),
                        _check_int("threads", threads, 0))
    if rc != 0:
        raise ValueError(f"StmEvaluateProp({output!r}, {inputs!r}): {rc}")
    if errors != "code":
        bad = out <= ERROR_THRESHOLD
        if bad.any():
            if errors == "raise":
                index = tuple(int(i) for i in np.argwhere(bad)[0])
                at = [np.broadcast_to(x, out.shape)[index] for x in arrays]
                raise PropertyError(out[index], label, at, index)
            out[bad] = math.nan
    return out


def _make(field, pair, symbols, name):
    a, b = symbols
    source = (f"def {name}({a}, {b}, units='SI', *, ifc67=False, backward_only=False, errors='raise', threads=0):\n"
              f"    return prop({field!r}, {pair!r}, {a}, {b}, option_code(units, ifc67, backward_only), errors,"
              " threads)\n")
    scope = {"prop": prop, "option_code": option_code}
    exec(source, scope)
    function = scope[name]
    function.__module__ = __name__.rpartition(".")[0]
    quantity, kind = FIELDS[field]
    units = "\n".join(f"    {u} ({i}): {unit_name(FIELDS[a][1], i)}, {unit_name(FIELDS[b][1], i)} -> "
                      f"{unit_name(kind, i)}" for i, u in enumerate(("ENGLISH", "METRIC_BAR", "ENGLISH_GAUGE", "SI",
                                                                      "METRIC_KPA", "METRIC_KCAL", "METRIC_KGF")))
    function.__doc__ = textwrap.dedent(f"""\
        {quantity[0].upper() + quantity[1:]} from {FIELDS[a][0]} and {FIELDS[b][0]}: StmProp("{field}", "{pair}", ...).

        numpy arrays go through StmEvaluateProp, one call on `threads` threads. An error code raises
        PropertyError; errors="nan" gives NaN, errors="code" the code. Units by unit system:
        """) + units + "\n"
    return function


def _saturation(field, pair, symbol, name):
    source = (f"def {name}({symbol}, units='SI', *, errors='raise', threads=0):\n"
              f"    return prop({field!r}, {pair!r}, {symbol}, 0.0, option_code(units), errors, threads)\n")
    scope = {"prop": prop, "option_code": option_code}
    exec(source, scope)
    function = scope[name]
    function.__module__ = __name__.rpartition(".")[0]
    function.__doc__ = (f"{FIELDS[field][0][0].upper() + FIELDS[field][0][1:]} of the saturated state at "
                        f"{FIELDS[symbol][0]} {symbol}: StmProp(\"{field}\", \"{pair}\", {symbol}, 0, code).\n")
    return function


def make_functions(existing):
    """The friendly functions of every field and pair whose name no export already takes."""
    functions = {}
    for symbols, pair in PAIRS.items():
        for field in FIELDS:
            name = f"{field}_{symbols[0]}{symbols[1]}"
            if field in symbols or name in existing or field == "region":
                continue
            functions[name] = _make(field, pair, symbols, name)
    for field in ("sigma", "hfg"):
        functions[f"{field}_T"] = _saturation(field, "TQ", "T", f"{field}_T")
        functions[f"{field}_p"] = _saturation(field, "PQ", "p", f"{field}_p")
    return functions
