"""pandas Series: the property functions over Series give Series of the same index.

A Series in gives a float64 Series out, with the Series' index and the result's symbol as name
(``T`` for T_ph); an Index or a pandas array without a Series gives a numpy array. Series,
scalars and numpy arrays of the Series' length combine as numpy broadcasts them; Series with
different indexes are refused rather than paired by position (align them first:
``p, h = p.align(h)``). Any numeric dtype is read as float64, the nullable
ones included; a missing value (NaN, None, pd.NA) goes to the library as NaN, which refuses it
with a code like any input out of range, so it follows the error mode: PropertyError,
NaN or the code. PropertyError.index is the label of the failing row.
"""
import numpy as np
import pandas as pd

from ._properties import PropertyError, State, _finish, _pairs, evaluate, signatures

LAZY = False


def result_name(export):
    """The name of a result Series: the result's symbol (T for StmPHT)."""
    sig = signatures.get(export)
    return sig.result[0] if sig is not None else export


def _index(inputs):
    index = None
    for x in inputs:
        if isinstance(x, pd.DataFrame):
            raise TypeError("pass the columns of a DataFrame (df['p'], df['h']), not the DataFrame")
        if isinstance(x, pd.Series):
            if index is None:
                index = x.index
            elif not x.index.equals(index):
                raise ValueError("Series with different indexes; align them first (a, b = a.align(b)) "
                                 "or pass numpy arrays to pair the values by position")
    return index


def values(x):
    """The float64 values of a Series, an Index or a pandas array (NaN where missing); other
    inputs as they are."""
    if not isinstance(x, (pd.Series, pd.Index, pd.api.extensions.ExtensionArray)):
        if type(x).__module__.partition(".")[0] == "pandas":
            raise TypeError(f"a {type(x).__name__} is not a state value")
        return x
    what = f"the {type(x).__name__} {getattr(x, 'name', None)!r} (dtype {x.dtype})"
    if pd.api.types.is_complex_dtype(x.dtype):
        raise TypeError(f"{what} holds complex values: no real state")
    try:
        return x.to_numpy(dtype=np.float64, na_value=np.nan)
    except (TypeError, ValueError) as e:
        raise TypeError(f"{what} is not numeric: {e}") from None


def row(inputs, at):
    """The input values of the row at position at."""
    out = []
    for x in inputs:
        v = values(x)
        out.append(float(v[at]) if np.ndim(v) else float(v))
    return out


def call(export, inputs, code, errors, threads):
    """export over Series (and scalars or arrays of their length): a Series of the same index."""
    index = _index(inputs)
    raw = evaluate(export, *[values(x) for x in inputs], code=code, threads=threads)
    if index is None:  # an Index or a pandas array without a Series: an array, as numpy's
        return _finish(export, raw, [values(x) for x in inputs], errors)
    if raw.shape != (len(index),):
        raise ValueError(f"the inputs broadcast to shape {raw.shape}, not to the Series' length {len(index)}")
    return finish(export, pd.Series(raw, index=index, name=result_name(export)), inputs, errors)


def finish(export, raw, inputs, errors):
    """The error mode over a Series of raw results."""
    if errors == "code":
        return raw
    try:
        out = _finish(export, raw.to_numpy(dtype=np.float64, copy=True), [values(x) for x in inputs], errors)
    except PropertyError as e:
        raise PropertyError(e.code, export, e.inputs, raw.index[e.index[0]]) from None
    return pd.Series(out, index=raw.index, name=raw.name)


def finish_state(export, raw, inputs, code, errors, threads):
    return finish(export, raw, inputs, errors)


def frame(st, errors):
    """State.to_frame for eager inputs: a DataFrame with the inputs' index (a RangeIndex for
    arrays), the inputs as given and each property in the error mode."""
    columns = st.as_dict(errors)
    index = next((v.index for v in columns.values() if isinstance(v, pd.Series)), None)
    arrays = np.broadcast_arrays(*[np.asarray(values(v), dtype=np.float64) for v in columns.values()])
    if arrays[0].ndim > 1:
        raise ValueError(f"a table holds one-dimensional states, not states of shape {arrays[0].shape}")
    data = {s: (v if isinstance(v, pd.Series) else np.atleast_1d(a))
            for (s, v), a in zip(columns.items(), arrays)}
    return pd.DataFrame(data, index=index if index is not None else pd.RangeIndex(np.atleast_1d(arrays[0]).size))


def state_frame(parts, symbols, units, code, state_errors, errors, threads):
    """The table of the states of one partition (Dask dataframe columns)."""
    st = State(dict(zip(symbols, parts)), _pairs[frozenset(symbols)], units, code, state_errors, threads)
    return frame(st, errors)
