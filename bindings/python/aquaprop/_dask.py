"""Dask arrays and Dask dataframe columns: lazy results, one StmEvaluate call per chunk.

A property function over Dask arrays gives a lazy Dask array of the inputs' broadcast shape and
chunks (inputs of different chunks are first brought to common chunks, as Dask's own elementwise
operations do); over Dask dataframe columns, a lazy Dask Series of the same partitions and
index. Each chunk or partition is one task that calls StmEvaluate on the worker holding it, so
the results are those of the numpy path, bit for bit.

Errors follow the error mode inside each task: "nan" and "code" never fail a task; "raise"
fails the computation with PropertyError of the first failing element of its chunk (index: the
element's index in the whole array, or the row's label for a dataframe), raised by compute().
Which chunk is reported when several fail depends on the order in which they ran.

Threads: a task calls StmEvaluate with one thread by default (threads=0), since the scheduler
already runs as many tasks at once as a worker has threads; threads=N asks for N threads per
task, at most the worker's own thread count.

Workers load the library themselves: a worker needs this package installed in its own Python
environment with the library beside it, or AQUAPROP_LIBRARY set in the worker's environment.
The tasks reach the workers through a small function sent by value, so that a worker that
cannot import the package or load the library fails the task with an ImportError that names
the worker, instead of an error in the middle of unpickling.
"""
import builtins
import itertools
import numbers

import dask
import dask.array as da
from dask.highlevelgraph import HighLevelGraph
import numpy as np

from ._properties import ERROR_THRESHOLD, PropertyError, _finish, _real, _real_array, evaluate, signatures

LAZY = True

# The function every task runs: imports this module on the worker and calls a kernel of it. Built
# outside any importable module, so that pickle cannot refer to it by name and Dask sends it by
# value (cloudpickle); a worker without the package still runs it and reports what is missing.
_TASK_SOURCE = '''
def aquaprop_task(kernel, *args):
    try:
        from aquaprop import _dask
    except Exception as e:
        import os
        import socket
        try:
            from distributed import get_worker
            w = get_worker()
            where = f"Dask worker {w.name!r} ({w.address}, host {socket.gethostname()}, pid {os.getpid()})"
        except Exception:
            where = f"process {os.getpid()} on host {socket.gethostname()}"
        raise ImportError(
            f"aquaprop cannot be loaded on {where}: {type(e).__name__}: {e}\\n"
            "A Dask worker loads aquaprop itself: install the package (with its library) in the "
            "worker's Python environment, or set AQUAPROP_LIBRARY to the path of libaquaprop.so "
            "in the environment the worker starts in.") from None
    return getattr(_dask, kernel)(*args)
'''


def _make_task():
    scope = {"__name__": "aquaprop-task", "__builtins__": builtins}
    exec(_TASK_SOURCE, scope)
    return scope["aquaprop_task"]


task = _make_task()


def task_threads(threads):
    """The thread count of StmEvaluate inside a task: 1 for threads=0, else threads capped at
    the thread count of the Dask worker running the task (when there is one)."""
    if threads == 0:
        return 1
    try:
        from distributed import get_worker
        nthreads = get_worker().state.nthreads
    except (ImportError, ValueError, AttributeError):
        return threads
    return min(threads, nthreads)


def _function_name(export):
    sig = signatures.get(export)
    return sig.name if sig is not None else export


def _is_frame_part(x):
    return type(x).__module__.startswith("dask.dataframe")


def call(export, inputs, code, errors, threads):
    """export over inputs of which at least one is a Dask collection: lazy, same chunks."""
    if any(_is_frame_part(x) for x in inputs):
        return _series_call(export, inputs, code, errors, threads)
    return _array_call(export, inputs, code, errors, threads)


# ---- Dask arrays ---------------------------------------------------------------------------

def _as_dask(x):
    if isinstance(x, da.Array):
        if np.issubdtype(x.dtype, np.complexfloating):
            raise TypeError(f"a complex array (dtype {x.dtype}) has no real state")
        return x
    top = type(x).__module__.partition(".")[0]
    if top == "dask":
        raise TypeError(f"a Dask {type(x).__name__} is not a state value; pass Dask arrays or the columns "
                        "of Dask dataframes")
    if top == "pandas":
        raise TypeError("a pandas Series does not combine with Dask arrays; use dask.dataframe columns "
                        "(dask.dataframe.from_pandas) or the Series' values")
    if isinstance(x, (int, float)) or np.ndim(x) == 0:
        return _real(x)
    return da.from_array(_real_array(x), chunks=-1)  # split to the Dask inputs' chunks below


def _same_sizes(a, b):
    """Equal tuples of sizes, an unknown size (NaN) equal to an unknown one."""
    return len(a) == len(b) and all(x == y or (x != x and y != y) for x, y in zip(a, b))


def _common_chunks(arrays):
    """The arrays broadcast against each other, on common chunks. Arrays of unknown chunk sizes
    (after boolean indexing, say) pair block by block, as in Dask's elementwise operations; each
    task then checks that its blocks have one shape."""
    first = arrays[0]
    if all(a.ndim == first.ndim and all(_same_sizes(c, d) for c, d in zip(a.chunks, first.chunks))
           for a in arrays[1:]):
        return arrays
    ndim = max(a.ndim for a in arrays)
    pairs = []
    for a in arrays:
        pairs += [a, tuple(range(ndim - a.ndim, ndim))]
    _, unified = da.core.unify_chunks(*pairs)
    if all(a.ndim == ndim and _same_sizes(a.shape, unified[0].shape) for a in unified):
        return unified
    return list(da.broadcast_arrays(*unified))


def _array_call(export, inputs, code, errors, threads):
    args = [_as_dask(x) for x in inputs]
    arrays = _common_chunks([a for a in args if isinstance(a, da.Array)])
    it = iter(arrays)
    args = [next(it) if isinstance(a, da.Array) else a for a in args]
    chunks = arrays[0].chunks
    name = f"{_function_name(export)}-{dask.base.tokenize(export, code, errors, threads, *args)}"
    # One task per block, with the block's offset in the whole array (for the index of an error);
    # the parameters are positional constants, so that each task pickles as a few small values.
    starts = [np.cumsum((0,) + c[:-1]) for c in chunks]
    layer = {}
    for block in itertools.product(*(range(len(c)) for c in chunks)):
        offset = tuple(int(starts[d][i]) if np.isfinite(starts[d][i]) else -1 for d, i in enumerate(block))
        layer[(name,) + block] = (task, "block", export, code, errors, threads, offset,
                                  *[(a.name,) + block if isinstance(a, da.Array) else a for a in args])
    graph = HighLevelGraph.from_collections(name, layer, dependencies=arrays)
    return da.Array(graph, name, chunks, meta=np.empty((0,) * len(chunks), dtype=np.float64))


def block(export, code, errors, threads, offset, *blocks):
    """One chunk: StmEvaluate over the blocks, then the error mode (kernel of the tasks). offset:
    the chunk's first index in the whole array (-1 where chunk sizes are unknown)."""
    shapes = {np.shape(x) for x in blocks if not isinstance(x, float)}
    if len(shapes) > 1:  # only where chunk sizes were unknown when the graph was built
        raise ValueError(f"{export}: blocks of different shapes {sorted(shapes)} in one chunk; the inputs' "
                         "chunks differ (compute_chunk_sizes() on each input first)")
    raw = evaluate(export, *blocks, code=code, threads=task_threads(threads))
    if errors == "raise":
        bad = raw <= ERROR_THRESHOLD
        if bad.any():
            local = tuple(int(i) for i in np.argwhere(bad)[0])
            at = [np.broadcast_to(np.asarray(x, dtype=np.float64), raw.shape)[local] for x in blocks]
            index = local if any(o < 0 for o in offset) else tuple(o + i for o, i in zip(offset, local))
            raise PropertyError(raw[local], export, at, index)
        return raw
    return _finish(export, raw, blocks, errors)


# ---- Dask dataframe columns ----------------------------------------------------------------

def _series_inputs(inputs):
    import dask.dataframe as dd
    out = []
    for x in inputs:
        if isinstance(x, dd.DataFrame):
            raise TypeError("pass the columns of a Dask DataFrame (df['p'], df['h']), not the DataFrame")
        if isinstance(x, dd.Series):
            out.append(x)
        elif isinstance(x, (numbers.Real, np.generic)) and not isinstance(x, (bool, np.bool_)):
            out.append(float(x))
        else:
            raise TypeError(f"Dask dataframe columns combine with columns of Dask dataframes of the same "
                            f"partitions and with scalars, not with {type(x).__name__}")
    return out


def _meta_index(parts):
    return next(x for x in parts if not isinstance(x, float))._meta.index


def _series_call(export, inputs, code, errors, threads):
    import dask.dataframe as dd
    import pandas as pd

    from ._pandas import result_name
    parts = _series_inputs(inputs)
    meta = pd.Series([], index=_meta_index(parts), dtype=np.float64, name=result_name(export))
    return dd.map_partitions(task, "series", export, code, errors, threads, *parts, meta=meta,
                             enforce_metadata=False, token=_function_name(export))


def series(export, code, errors, threads, *parts):
    """One partition: the pandas path over its Series (kernel of the tasks)."""
    from . import _pandas
    return _pandas.call(export, parts, code, errors, task_threads(threads))


# ---- States --------------------------------------------------------------------------------

def finish_state(export, raw, inputs, code, errors, threads):
    """A property of a lazy State in an error mode: its own lazy evaluation (the raw one is code)."""
    return raw if errors == "code" else call(export, inputs, code, errors, threads)


def frame(st, errors):
    """State.to_frame over Dask inputs: a lazy Dask DataFrame, one task per partition or chunk."""
    import dask.dataframe as dd
    import pandas as pd
    inputs = list(st._inputs.values())
    if any(_is_frame_part(x) for x in inputs):
        parts = _series_inputs(inputs)
        meta = pd.DataFrame({s: pd.Series([], dtype=x._meta.dtype if not isinstance(x, float) else np.float64)
                             for s, x in zip(st._inputs, parts)}, index=_meta_index(parts))
        for s in st._sigs:
            meta[s] = pd.Series([], dtype=np.float64)
        return dd.map_partitions(task, "state_frame", tuple(st._inputs), int(st.units), st.code, st.errors, errors,
                                 st._threads, *parts, meta=meta, enforce_metadata=False, token="state")
    columns = st.as_dict(errors)
    arrays = _common_chunks([_as_dask(v) if not isinstance(v, (int, float)) else da.from_array(np.float64(v))
                             for v in columns.values()])
    if arrays[0].ndim != 1:
        raise ValueError(f"a table holds one-dimensional states, not states of shape {arrays[0].shape}")
    return dd.concat([dd.from_dask_array(a, columns=s) for s, a in zip(columns, arrays)], axis=1)


def state_frame(symbols, units, code, state_errors, errors, threads, *parts):
    """One partition of State.to_frame (kernel of the tasks)."""
    from . import _pandas
    from ._units import UnitSystem
    return _pandas.state_frame(parts, symbols, UnitSystem(units), code, state_errors, errors, task_threads(threads))
