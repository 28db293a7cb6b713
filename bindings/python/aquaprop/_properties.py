"""The friendly layer: one Python function per property export, named after its quantities
(``h_pT`` for StmPTH), the batch path for arrays, errors as exceptions or NaN, and state objects.

Names follow the letters of the export: ``Stm`` + the letter of each input + the letter of the
result. The result's symbol comes first, then the inputs' symbols: StmPHT (temperature from
pressure and enthalpy) is ``T_ph``, StmTVP is ``p_Tv``. The saturation line is ``psat_T``
(StmTP) and ``Tsat_p`` (StmPT); the temperature scales are ``T68_T90`` (StmTempTI) and
``T90_T68`` (StmTempIT).
"""
import ctypes
import math
import numbers
import operator
import re
import textwrap

from ._library import exports, prototypes
from ._units import UnitSystem, option_code, unit_name, unit_system

try:
    import numpy as np
except ImportError:  # numpy is optional: sequences then give lists
    np = None

# Letter of the export name -> (symbol, quantity, kind of unit).
LETTERS = {
    "P": ("p", "pressure", "pressure"),
    "T": ("T", "temperature", "temperature"),
    "Q": ("x", "quality (vapour mass fraction)", "dimensionless"),
    "H": ("h", "specific enthalpy", "enthalpy"),
    "S": ("s", "specific entropy", "entropy"),
    "V": ("v", "specific volume", "volume"),
    "C": ("cp", "isobaric heat capacity", "entropy"),
    "W": ("w", "speed of sound", "speed"),
    "G": ("kappa", "isentropic exponent", "dimensionless"),
    "K": ("k", "thermal conductivity", "conductivity"),
    "M": ("mu", "dynamic viscosity", "viscosity"),
    "R": ("region", "IF97 region number", "dimensionless"),
}
_INPUTS = "PTQHSV"
ERROR_THRESHOLD = -1000.0  # every error code is -1000 or less; no valid result is
_INT_MAX = 2**31 - 1  # the int parameters of StmEvaluate (code, threads) are C ints

_error_text = exports["StmErrorText"]
_evaluate = exports["StmEvaluate"]


class _OwnAttributes(type):
    """Metaclass whose dir() of a class, and so help(), shows what the class itself defines,
    not the dozens of methods it inherits from ValueError."""

    def __dir__(cls):
        return sorted(set(vars(cls)) | {"__class__", "__doc__", "args"})


class PropertyError(ValueError, metaclass=_OwnAttributes):
    """An export returned an error code instead of a value.

    Attributes: ``code`` (int, e.g. -1300), ``meaning`` (its text in the library's table, e.g.
    "pressure below range"), ``export`` (e.g. "StmPTH"), ``inputs`` (the input values of the
    failing state) and ``index`` (its index in the arrays, or None for a scalar call).
    """

    def __init__(self, code, export, inputs, index=None):
        self.code = int(code)
        self.meaning = error_text(code) or "unknown error code"
        self.export = export
        self.inputs = tuple(inputs)
        self.index = index
        where = "" if index is None else f" at index {index}"
        args = ", ".join(f"{v:.17g}" for v in self.inputs)
        super().__init__(f"{export}({args}){where}: {self.code} ({self.meaning})")

    def __reduce__(self):  # raised inside Dask tasks, re-raised by the client
        return type(self), (self.code, self.export, self.inputs, self.index)


def error_text(code):
    """The meaning of an error code ("pressure below range"), or None when it is not a code."""
    text = _error_text(float(code))
    return text.decode() if text is not None else None


class Signature:
    """The quantities of a property export: inputs and result as (symbol, quantity, kind)."""

    def __init__(self, export, inputs, result, name, description):
        self.export = export
        self.inputs = inputs
        self.result = result
        self.name = name
        self.description = description


def signature_of(prototype):
    """The Signature of a property export by the letters of its name, or None if they name none."""
    name, arity = prototype.name, len(prototype.inputs)
    m = re.fullmatch(rf"Stm([{_INPUTS}])([{_INPUTS}])([{''.join(LETTERS)}])", name)
    if m and arity == 2:
        a, b, out = (LETTERS[c] for c in m.groups())
        return Signature(name, (a, b), out, f"{out[0]}_{a[0]}{b[0]}", f"{out[1]} from {a[1]} and {b[1]}")
    m = re.fullmatch(r"Stm([PT])([PT])", name)
    if m and arity == 1 and m.group(1) != m.group(2):
        a, out = LETTERS[m.group(1)], LETTERS[m.group(2)]
        sat = (out[0] + "sat",) + out[1:]
        return Signature(name, (a,), sat, f"{sat[0]}_{a[0]}", f"saturation {out[1]} at {a[1]}")
    m = re.fullmatch(r"StmTemp([TI])([TI])", name)
    if m and arity == 1 and m.group(1) != m.group(2):
        scale = {"T": ("T90", "ITS-90"), "I": ("T68", "IPTS-68")}
        (a_sym, a_scale), (out_sym, out_scale) = scale[m.group(1)], scale[m.group(2)]
        a, out = (a_sym, f"{a_scale} temperature", "temperature"), (out_sym, f"{out_scale} temperature", "temperature")
        return Signature(name, (a,), out, f"{out_sym}_{a_sym}", f"{out[1]} of an {a[1]}")
    return None


def _is_scalar(value):
    if type(value) is float or type(value) is int:  # the common case, without the ABC check
        return True
    if isinstance(value, numbers.Real):
        return True
    return (np is not None and not isinstance(value, (list, tuple))
            and not type(value).__module__.startswith("dask.")  # a 0-d Dask array stays lazy
            and np.ndim(value) == 0)


def _real(value):
    """A scalar input as a float. A complex value raises TypeError: float() of a numpy complex
    would only warn and drop the imaginary part."""
    if type(value) is float or type(value) is int:
        return float(value)
    if np is not None and np.iscomplexobj(value):
        raise TypeError(f"a state value must be real, not complex: {value!r}")
    return float(value)


def _real_array(value):
    """An array input as a contiguous float64 array. None or a complex value anywhere raises
    TypeError, as it does for a scalar: numpy would turn None into NaN and drop an imaginary
    part with only a warning."""
    array = np.asarray(value)
    if array.dtype.kind == "c":
        raise TypeError("state values must be real, not complex")
    if array.dtype.kind == "O":
        for i, v in enumerate(array.flat):
            if v is None or isinstance(v, complex):
                raise TypeError(f"state values must be real numbers, not {v!r} (at flat index {i})")
    return np.ascontiguousarray(array, dtype=np.float64)


def _check_int(name, value, low):
    """value as an int in low .. 2**31 - 1 (a C int), else ValueError, before any call."""
    value = operator.index(value)
    if not low <= value <= _INT_MAX:
        raise ValueError(f"{name} must be {low} to {_INT_MAX}, not {value}")
    return value


ERROR_MODES = ("raise", "nan", "code")


def _check_errors(errors):
    if errors not in ERROR_MODES:
        raise ValueError(f"errors must be 'raise', 'nan' or 'code', not {errors!r}")


def _collection(inputs):
    """The module that evaluates pandas or Dask inputs (aquaprop._pandas, aquaprop._dask), or None
    for scalars, numpy arrays and sequences. Read from the inputs' types: neither pandas nor Dask
    is imported unless the caller passes one of their objects."""
    found = None
    for x in inputs:
        top = type(x).__module__.partition(".")[0]
        if top == "dask":
            from . import _dask
            return _dask
        if top == "pandas":
            from . import _pandas
            found = _pandas
    return found


def evaluate(export, a=None, b=None, code=UnitSystem.SI, threads=0):
    """Raw batch call: StmEvaluate(export, a, b, out, n, code, threads) over arrays a and b.

    a and b are numpy arrays (broadcast against each other) or sequences; the result is a numpy
    array of their shape, or a list without numpy, holding exactly what the export returns for
    each state, error codes included. threads: worker threads, 0 for one per core.
    """
    arity = sum(x is not None for x in (a, b))
    if not isinstance(export, str) or "\0" in export:
        raise ValueError(f"no export named {export!r}")
    name = export.encode()
    code = _check_int("code", code, -2**31)
    threads = _check_int("threads", threads, 0)
    collection = _collection((a, b))
    if collection is not None:  # pandas Series, Dask arrays and columns: raw codes, same container
        return collection.call(export, tuple(x for x in (a, b) if x is not None), code, "code", threads)
    if np is not None:
        arrays = [_real_array(x) for x in (a, b) if x is not None]
        arrays = [np.ascontiguousarray(x) for x in np.broadcast_arrays(*arrays)] if arrays else []
        # The shape from the inputs: ascontiguousarray makes a 0-d array one-dimensional.
        shape = np.broadcast_shapes(*[np.shape(x) for x in (a, b) if x is not None])
        out = np.empty(shape, dtype=np.float64)
        ptrs = [x.ctypes.data_as(ctypes.POINTER(ctypes.c_double)) for x in arrays] + [None] * (2 - arity)
        rc = _evaluate(name, ptrs[0], ptrs[1], out.ctypes.data_as(ctypes.POINTER(ctypes.c_double)), out.size,
                       code, threads)
    else:
        seqs = [list(x) if not isinstance(x, numbers.Real) else x for x in (a, b) if x is not None]
        n = max((len(x) for x in seqs if isinstance(x, list)), default=1)
        columns = []
        for x in seqs:
            if isinstance(x, list) and len(x) != n:
                raise ValueError(f"sequences of different lengths ({len(x)} and {n})")
            columns.append((ctypes.c_double * n)(*(x if isinstance(x, list) else [x] * n)))
        buffer = (ctypes.c_double * n)()
        ptrs = columns + [None] * (2 - arity)
        rc = _evaluate(name, ptrs[0], ptrs[1], buffer, n, code, threads)
        out = list(buffer)
    if rc != 0:
        raise ValueError(f"StmEvaluate({export!r}): {rc} ({error_text(rc) or 'unknown code'})")
    return out


def _finish(export, values, inputs, errors):
    """Raises PropertyError for the first error code, or (errors='nan') puts NaN in its place;
    errors='code' leaves the codes."""
    if errors == "code":
        return values
    if np is not None and isinstance(values, np.ndarray):
        bad = values <= ERROR_THRESHOLD
        if bad.any():
            if errors == "raise":
                index = tuple(int(i) for i in np.argwhere(bad)[0])
                at = [np.broadcast_to(np.asarray(x, dtype=np.float64), values.shape)[index] for x in inputs]
                raise PropertyError(values[index], export, at, index)
            values[bad] = math.nan
        return values
    for i, v in enumerate(values):
        if v <= ERROR_THRESHOLD:
            if errors == "raise":
                raise PropertyError(v, export, [x[i] if isinstance(x, (list, tuple)) else x for x in inputs], (i,))
            values[i] = math.nan
    return values


def call(export, inputs, code, errors="raise", threads=0):
    """One property export over scalars (the scalar export) or arrays (StmEvaluate, one call)."""
    _check_errors(errors)
    if all(_is_scalar(x) for x in inputs):
        args = [_real(x) for x in inputs]
        value = exports[export](*args, int(code))
        if value <= ERROR_THRESHOLD and errors != "code":
            if errors == "raise":
                raise PropertyError(value, export, args)
            return math.nan
        return value
    collection = _collection(inputs)
    if collection is not None:
        return collection.call(export, inputs, code, errors, _check_int("threads", threads, 0))
    return _finish(export, evaluate(export, *inputs, code=code, threads=threads), inputs, errors)


def _with_unit(symbol, kind, units):
    unit = unit_name(kind, units)
    return symbol if unit == "-" else f"{symbol} {unit}"


def _units_table(sig):
    lines = []
    for u in UnitSystem:
        ins = ", ".join(_with_unit(sym, kind, u) for sym, _, kind in sig.inputs)
        lines.append(f"    {u.name} ({u.value}): {ins} -> {_with_unit(sig.result[0], sig.result[2], u)}")
    return "\n".join(lines)


def make_function(prototype, sig):
    """The friendly function of one property export, with the inputs' symbols as parameters."""
    names = ", ".join(sym for sym, _, _ in sig.inputs)
    source = (f"def {sig.name}({names}, units='SI', *, ifc67=False, backward_only=False, errors='raise', threads=0):\n"
              f"    return call({sig.export!r}, ({names},), option_code(units, ifc67, backward_only), errors,"
              " threads)\n")
    scope = {"call": call, "option_code": option_code}
    exec(source, scope)  # a real signature for help() and inspect, and no argument juggling per call
    function = scope[sig.name]
    function.__module__ = __name__.rpartition(".")[0]
    symbols = ", ".join(s for s, _, _ in sig.inputs)
    ins = ", ".join(f"{q} {s}" for s, q, _ in sig.inputs)
    about = textwrap.fill(f"{sig.result[0]} = {sig.name}({symbols}). {ins[0].upper() + ins[1:]} in, {sig.result[1]} "
                          f"{sig.result[0]} out. {prototype.comment}", 96, break_on_hyphens=False)
    function.__doc__ = f"""{sig.description[0].upper() + sig.description[1:]}: export {sig.export}.

{about}

Units by unit system (units=: a UnitSystem, its number or its name; default SI):
{_units_table(sig)}

ifc67=True, backward_only=True: option-code bits 3 and 4. numpy arrays, pandas Series and Dask
collections go through StmEvaluate, one call per array or chunk on `threads` threads (see
help(aquaprop)). An error code raises PropertyError; errors="nan" gives NaN, errors="code" the code.
"""
    return function


# Property exports with a Signature, in header order.
signatures = {}
for _p in prototypes:
    if _p.is_property and _p.inputs:
        _sig = signature_of(_p)
        if _sig is not None:
            signatures[_p.name] = _sig
functions = {sig.name: make_function(next(p for p in prototypes if p.name == e), sig)
             for e, sig in signatures.items()}

# The state pairs: the set of input symbols -> the exports of that pair, in header order.
_pairs = {}
for _sig in signatures.values():
    if len(_sig.inputs) == 2:
        _pairs.setdefault(frozenset(s for s, _, _ in _sig.inputs), []).append(_sig)


class State:
    """Every property the library gives for one pair of inputs (or arrays of states).

    The inputs and each property are attributes (``st.p``, ``st.T``, ``st.h``, ``st.cp`` ...).
    A property the library refuses for this state (e.g. cp of a two-phase mixture under
    IAPWS-IF97, -2000; IFC-67 gives it the quality-weighted mean of the phases' cp)
    raises PropertyError when read, is NaN with errors="nan" and the code with errors="code".
    ``raw`` holds what each export returned, codes included; ``as_dict()`` all values with NaN
    for refused ones; ``to_frame()`` the same as a table (pandas, or Dask for Dask inputs).
    Over Dask collections everything is lazy: a refused property raises when it is computed.
    """

    def __init__(self, inputs, sigs, units, code, errors, threads):
        self.units = units
        self.code = code
        self.errors = errors
        self._inputs = inputs
        self._sigs = {sig.result[0]: sig for sig in sigs}
        self._threads = threads
        # pandas Series and Dask collections: raw values in the same kind of container (lazy for
        # Dask, whose errors are then raised when a property is computed).
        self._collection = _collection(inputs.values())
        self.raw = {}
        from . import _state  # the state interface (it imports this module)

        pair = _state.PAIRS.get(tuple(inputs))
        if pair is not None and all(_is_scalar(x) for x in inputs.values()):
            # One StmState call: the exports' properties bit for bit, and every other property.
            _, values = _state.state_values(pair, *[_real(x) for x in inputs.values()], code)
            for sig in sigs:
                self.raw[sig.result[0]] = values[sig.result[0]]
        else:
            for sig in sigs:
                args = [inputs[s] for s, _, _ in sig.inputs]
                if all(_is_scalar(x) for x in args):
                    self.raw[sig.result[0]] = exports[sig.export](*[_real(x) for x in args], code)
                elif self._collection is not None:
                    self.raw[sig.result[0]] = self._collection.call(sig.export, args, code, "code", threads)
                else:
                    self.raw[sig.result[0]] = evaluate(sig.export, *args, code=code, threads=threads)
        # The properties without an export of this pair (StmState's other fields; over numpy arrays
        # and sequences through StmEvaluateProp; not over pandas or Dask collections).
        if pair is not None and self._collection is None:
            for field, (quantity, kind) in _state.FIELDS.items():
                if field in inputs or field in self._sigs:
                    continue
                sig = Signature(f"StmProp({field!r}, {pair!r})", sigs[0].inputs, (field, quantity, kind), field, quantity)
                self._sigs[field] = sig
                self.raw[field] = (values[field] if all(_is_scalar(x) for x in inputs.values())
                                   else _state.prop(field, pair, *inputs.values(), code, "code", threads))
        if errors == "raise" and not getattr(self._collection, "LAZY", False):
            self._raise_if_refused(sigs[0])

    def _raise_if_refused(self, first):
        """PropertyError of the first property at the first state for which every export failed."""
        raws = list(self.raw.values())
        symbol = first.result[0]
        args = [self._inputs[s] for s, _, _ in first.inputs]
        if _is_scalar(raws[0]):
            if all(r <= ERROR_THRESHOLD for r in raws):
                raise PropertyError(raws[0], first.export, [float(x) for x in args])
            return
        if self._collection is not None:  # pandas: the label of the first refused row
            refused = np.all(np.stack([np.asarray(r) for r in raws]) <= ERROR_THRESHOLD, axis=0)
            if refused.any():
                at = int(np.argmax(refused))
                raise PropertyError(raws[0].iloc[at], first.export, self._collection.row(args, at),
                                    raws[0].index[at])
            return
        if np is not None and isinstance(raws[0], np.ndarray):
            refused = np.all(np.stack(raws) <= ERROR_THRESHOLD, axis=0)
            if refused.any():
                index = tuple(int(i) for i in np.argwhere(refused)[0])
                at = [np.broadcast_to(np.asarray(x, dtype=np.float64), refused.shape)[index] for x in args]
                raise PropertyError(self.raw[symbol][index], first.export, at, index)
            return
        for i in range(len(raws[0])):
            if all(r[i] <= ERROR_THRESHOLD for r in raws):
                at = [x[i] if isinstance(x, (list, tuple)) else x for x in args]
                raise PropertyError(raws[0][i], first.export, at, (i,))

    @property
    def properties(self):
        """The symbols of the inputs and of every property of this state's pair."""
        return tuple(self._inputs) + tuple(self._sigs)

    def unit(self, symbol):
        """The unit of an input or property in this state's unit system."""
        kinds = {s: k for sig in self._sigs.values() for s, _, k in sig.inputs + (sig.result,)}
        return unit_name(kinds[symbol], self.units)

    def _value(self, symbol, errors=None):
        errors = errors or self.errors
        sig = self._sigs[symbol]
        raw = self.raw[symbol]
        args = [self._inputs[s] for s, _, _ in sig.inputs]
        if _is_scalar(raw):
            if raw <= ERROR_THRESHOLD and errors != "code":
                if errors == "raise":
                    raise PropertyError(raw, sig.export, [float(x) for x in args])
                return math.nan
            return raw
        if self._collection is not None:
            return self._collection.finish_state(sig.export, raw, args, self.code, errors, self._threads)
        return _finish(sig.export, raw.copy() if np is not None and isinstance(raw, np.ndarray) else list(raw),
                       args, errors)

    def __getattr__(self, symbol):
        if symbol.startswith("_"):
            raise AttributeError(symbol)
        if symbol in self._inputs:
            return self._inputs[symbol]
        if symbol in self._sigs:
            return self._value(symbol)
        raise AttributeError(f"a ({', '.join(self._inputs)}) state has no property {symbol!r}; "
                             f"it has {', '.join(self.properties)}")

    def as_dict(self, errors="nan"):
        """{symbol: value} for the inputs and every property, NaN where the library refused it
        (errors="code": the codes; errors="raise": PropertyError)."""
        _check_errors(errors)
        values = dict(self._inputs)
        values.update({s: self._value(s, errors) for s in self._sigs})
        return values

    def to_frame(self, errors="nan"):
        """The states as a table, one row per state and a column per input and property, NaN
        where the library refused a property (errors as for as_dict): a pandas DataFrame for
        scalars, one-dimensional arrays and pandas Series (their index kept), a Dask DataFrame
        (lazy) for Dask dataframe columns and one-dimensional Dask arrays."""
        _check_errors(errors)
        if getattr(self._collection, "LAZY", False):
            return self._collection.frame(self, errors)
        from . import _pandas
        return _pandas.frame(self, errors)

    def __repr__(self):
        if not all(_is_scalar(v) for v in self.raw.values()):
            return (f"<aquaprop.State of arrays: {', '.join(self._inputs)} in {self.units.name}; "
                    f"properties {', '.join(self._sigs)}>")
        head = ", ".join(f"{s}={float(v):.10g} {self.unit(s)}" for s, v in self._inputs.items())
        lines = [f"State({head}; units {self.units.name})"]
        for s, sig in self._sigs.items():
            raw = self.raw[s]
            text = (f"{int(raw)} ({error_text(raw) or 'unknown error code'})" if raw <= ERROR_THRESHOLD
                    else f"{raw:.10g} {self.unit(s)}")
            lines.append(f"  {s:<7} {text:<40} {sig.result[1]} ({sig.export})")
        return "\n".join(lines)


def state(units=UnitSystem.SI, *, ifc67=False, backward_only=False, errors="raise", threads=0, **inputs):
    """The State given by two inputs by name, e.g. state(p=1, T=500), state(p=1, h=2800),
    state(T=450, x=0.5), in the unit system units (a UnitSystem, its number or its name).

    Each property of the pair's exports is evaluated (arrays through StmEvaluate; pandas
    Series and Dask collections as in the property functions). Raises PropertyError when the
    library refuses every property of the state (an input out of range, say; over Dask when
    a property is computed); with errors="nan" such properties are NaN, with errors="code"
    their codes.
    """
    _check_errors(errors)
    pair = _pairs.get(frozenset(inputs))
    if len(inputs) != 2 or pair is None:
        known = "; ".join(f"({', '.join(s for s, _, _ in sigs[0].inputs)})" for sigs in _pairs.values())
        raise TypeError(f"state() takes two inputs of one of the pairs {known}; got {', '.join(inputs) or 'none'}")
    ordered = {s: inputs[s] for s, _, _ in pair[0].inputs}
    return State(ordered, pair, unit_system(units), option_code(units, ifc67, backward_only), errors, threads)
