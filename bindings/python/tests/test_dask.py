"""pandas Series, Dask arrays and Dask dataframe columns, on a LocalCluster of worker processes:
results bit-identical to the numpy path, chunks, broadcasting, error modes, threads per task,
workers that cannot load the library, and an import of the package that never needs Dask."""
import logging
import math
import os
import subprocess
import sys

import dask
import dask.array as da
import dask.dataframe as dd
import numpy as np
import pandas as pd
import pytest
from distributed import Client, LocalCluster

import aquaprop
from aquaprop import _dask
from test_friendly import grid_of

pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")

TIMEOUT = 120  # seconds for any one computation on a cluster: a failure must not hang the suite


def cluster(**kwargs):
    return LocalCluster(n_workers=2, threads_per_worker=2, processes=True, dashboard_address=":0",
                        silence_logs=logging.CRITICAL, **kwargs)


@pytest.fixture(scope="module")
def client():
    with cluster() as c, Client(c, timeout=TIMEOUT) as cl:
        cl.wait_for_workers(2, timeout=TIMEOUT)
        yield cl


def compute(client, *collections):
    return client.gather(client.compute(list(collections)), errors="raise") if collections else []


def bits(a):
    """The bit patterns of a float64 array (NaN payloads and signed zeros included)."""
    return np.ascontiguousarray(np.asarray(a, dtype=np.float64)).view(np.int64)


def uneven(x, parts=(0.3, 0.0, 0.45)):
    """x as a Dask array of uneven chunks, one of them empty."""
    n = len(x)
    cuts = [int(n * f) for f in parts]
    return da.from_array(x, chunks=(tuple(cuts) + (n - sum(cuts),),))


def test_every_export_bit_identical_to_the_numpy_path(client):
    cases, lazy = [], []
    for export, sig in aquaprop.signatures.items():
        inputs = grid_of(sig)
        function = getattr(aquaprop, sig.name)
        for code, errors in ((3, "code"), (8, "code"), (1, "nan"), (19, "nan")):
            units, flags = code & 7, {"ifc67": bool(code & 8), "backward_only": bool(code & 16)}
            cases.append((export, code, function(*inputs, units=units, errors=errors, **flags)))
            lazy.append(function(*[uneven(x) for x in inputs], units=units, errors=errors, **flags))
    assert all(isinstance(x, da.Array) for x in lazy)
    for (export, code, expected), got, graph in zip(cases, compute(client, *lazy), lazy):
        assert got.shape == expected.shape and np.array_equal(bits(got), bits(expected)), (export, code)
        assert graph.chunks[0][1] == 0  # the empty chunk kept


def test_chunks_and_broadcasting(client):
    T = np.linspace(280.0, 1200.0, 35).reshape(7, 5)
    p = np.array([0.01, 1.0, 10.0, 50.0, 100.0])
    T_d = da.from_array(T, chunks=((2, 0, 5), (3, 2)))
    p_d = da.from_array(p, chunks=((1, 4),))
    cases = [
        ((p, T_d), T_d.chunks),                        # numpy row against a Dask array: its chunks
        ((p_d, T_d), ((2, 0, 5), (1, 2, 2))),          # two Dask arrays: their common chunks
        ((3.0, T_d), T_d.chunks),                      # scalar
        ((p_d, T[:, :1]), ((7,), (1, 4))),             # a numpy column broadcast along the row's chunks
        ((da.from_array(p[:, None], chunks=2), 600.0), ((2, 2, 1), (1,))),
    ]
    lazy = [aquaprop.h_pT(*args, errors="code") for args, _ in cases]
    for (args, chunks), got, graph in zip(cases, compute(client, *lazy), lazy):
        expected = aquaprop.h_pT(*[np.asarray(a) if isinstance(a, da.Array) else a for a in args], errors="code")
        assert graph.chunks == chunks
        assert np.array_equal(bits(got), bits(expected))
    # Raw batch calls over Dask arrays are lazy too, and thread counts change nothing.
    raw = aquaprop.evaluate("StmPTH", p_d, T_d, code=3, threads=8)
    assert np.array_equal(bits(compute(client, raw)[0]), bits(aquaprop.evaluate("StmPTH", p, T, code=3)))
    assert aquaprop.h_pT(da.from_array(np.array([])), 300.0).compute().shape == (0,)
    zero_d = aquaprop.h_pT(da.from_array(np.float64(1.0)), 300.0)  # lazy too, shape ()
    assert isinstance(zero_d, da.Array) and compute(client, zero_d)[0].shape == ()
    assert compute(client, zero_d)[0] == aquaprop.StmPTH(1.0, 300.0, 3)
    # Unknown chunk sizes (boolean indexing): paired block by block; blocks that turn out of
    # different sizes fail the task rather than broadcast.
    x = da.from_array(np.linspace(-1.0, 10.0, 23), chunks=5)
    p_u, T_u = x[x > 0], (x * 100.0 + 300.0)[x > 0]
    got = compute(client, aquaprop.h_pT(p_u, T_u, errors="code"))[0]
    assert np.array_equal(bits(got), bits(aquaprop.h_pT(*compute(client, p_u, T_u), errors="code")))
    with pytest.raises(ValueError, match="different shapes"):
        compute(client, aquaprop.h_pT(p_u, (x * 100.0 + 300.0)[x > 1]))


# Bad elements only in the middle chunk, NaN first: the first failing element is at index 5.
P_BAD = np.array([1.0, 2.0, 3.0, 4.0, 5.0, math.nan, 1e-9, 6.0, 200.0, 7.0, 8.0, 9.0])


@pytest.mark.parametrize("errors", ["raise", "nan", "code"])
def test_error_modes_over_dask_arrays(client, errors):
    h = np.full(P_BAD.shape, 2800.0)
    lazy = aquaprop.T_ph(da.from_array(P_BAD, chunks=((5, 4, 3),)), h, errors=errors)  # never raises here
    if errors == "raise":
        with pytest.raises(aquaprop.PropertyError) as e:
            compute(client, lazy)
        assert (e.value.code, e.value.index, e.value.export) == (-1300, (5,), "StmPHT")
        assert math.isnan(e.value.inputs[0]) and e.value.inputs[1] == 2800.0
        # Two dimensions: the index in the whole array, not in the chunk.
        p2 = np.ones((4, 6))
        p2[2, 4] = 1e-9
        with pytest.raises(aquaprop.PropertyError) as e:
            compute(client, aquaprop.T_ph(da.from_array(p2, chunks=((3, 1), (4, 2))), 2800.0))
        assert (e.value.code, e.value.index, e.value.inputs) == (-1300, (2, 4), (1e-9, 2800.0))
    else:
        expected = aquaprop.T_ph(P_BAD, h, errors=errors)
        assert np.array_equal(bits(compute(client, lazy)[0]), bits(expected))
        bad = np.isin(np.arange(P_BAD.size), [5, 6, 8])
        assert ((expected <= -1000) == bad).all() if errors == "code" else (np.isnan(expected) == bad).all()


def test_threads_per_task_follow_the_worker(client):
    assert set(client.run(_dask.task_threads, 0).values()) == {1}  # default: one per task
    assert client.submit(_dask.task_threads, 8, pure=False).result(timeout=TIMEOUT) == 2  # the worker's 2
    assert client.submit(_dask.task_threads, 1, pure=False).result(timeout=TIMEOUT) == 1
    assert _dask.task_threads(0) == 1 and _dask.task_threads(8) == 8  # outside a worker
    # The chunks' StmEvaluate calls get those counts: record them on the workers.
    def record():
        import aquaprop._dask as d
        d.seen, d.plain = [], d.evaluate
        d.evaluate = lambda *args, threads, **kw: d.seen.append(threads) or d.plain(*args, threads=threads, **kw)

    def restore():
        import aquaprop._dask as d
        d.evaluate = d.plain
        return d.seen

    client.run(record)
    try:
        p = da.from_array(np.linspace(1.0, 10.0, 12), chunks=3)
        compute(client, aquaprop.T_ph(p, 2800.0), aquaprop.T_ph(p, 2900.0, threads=8))
    finally:
        seen = sorted(t for ts in client.run(restore).values() for t in ts)
    assert seen == [1] * 4 + [2] * 4


def test_a_worker_that_cannot_load_the_library_says_which_and_why(tmp_path):
    missing = tmp_path / "libaquaprop.so"
    with cluster(env={"AQUAPROP_LIBRARY": str(missing)}) as c, Client(c, timeout=TIMEOUT) as cl:
        cl.wait_for_workers(2, timeout=TIMEOUT)
        first, second = sorted(cl.scheduler_info()["workers"])
        # The second worker's Python cannot import the package at all.
        cl.run(lambda: sys.modules.__setitem__("aquaprop", None), workers=[second])
        for k, (worker, cause) in enumerate(((first, f"{missing} (not found)"), (second, "import of aquaprop halted"))):
            lazy = aquaprop.T_ph(da.from_array(np.linspace(1.0, 10.0 + k, 10), chunks=5), 2800.0)
            with pytest.raises(ImportError) as e:
                cl.compute(lazy, workers=[worker], allow_other_workers=False).result(timeout=TIMEOUT)
            message = str(e.value)
            assert f"aquaprop cannot be loaded on Dask worker" in message and worker in message, message
            assert cause in message and "AQUAPROP_LIBRARY" in message, message


# ---- pandas and Dask dataframes ------------------------------------------------------------

INDEX = pd.date_range("2026-01-01", periods=12, freq="s", name="time")


@pytest.mark.parametrize("dtype", ["float64", "float32", "int64", "Float64", "Int64", "object"])
def test_series_keep_their_index_and_read_any_numeric_dtype(dtype):
    p = pd.Series([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12], index=INDEX, name="p").astype(dtype)
    h = pd.Series(np.linspace(500.0, 3500.0, 12), index=INDEX, name="h")
    if dtype in ("Float64", "Int64", "object"):
        p.iloc[[3, 7]] = None  # missing readings
    values = p.to_numpy(dtype=np.float64, na_value=np.nan)
    for errors in ("nan", "code"):
        T = aquaprop.T_ph(p, h, errors=errors)
        assert isinstance(T, pd.Series) and T.index.equals(INDEX) and T.name == "T" and T.dtype == np.float64
        assert np.array_equal(bits(T), bits(aquaprop.T_ph(values, h.to_numpy(), errors=errors)))
    if dtype in ("Float64", "Int64", "object"):
        assert T.iloc[3] == T.iloc[7] == aquaprop.StmPHT(math.nan, 500.0, 3)  # the code of a NaN input
        with pytest.raises(aquaprop.PropertyError) as e:
            aquaprop.T_ph(p, h)
        assert e.value.index == INDEX[3] and e.value.code == -1300 and str(INDEX[3]) in str(e.value)
    else:
        assert aquaprop.T_ph(p, h).equals(aquaprop.T_ph(p, h, errors="nan"))


def test_series_refuse_what_they_cannot_pair():
    p = pd.Series([1.0, 2.0], index=[10, 20])
    with pytest.raises(ValueError, match="different indexes"):
        aquaprop.T_ph(p, pd.Series([2800.0, 2800.0], index=[20, 10]))
    assert aquaprop.T_ph(p, np.array([2800.0, 2900.0])).index.tolist() == [10, 20]  # arrays by position
    with pytest.raises(ValueError, match="length"):
        aquaprop.T_ph(p, np.array([2800.0, 2900.0, 3000.0])[:, None])
    with pytest.raises(TypeError, match="complex"):
        aquaprop.T_ph(p.astype(complex), 2800.0)
    # An Index or a pandas array (missing values included) alone: numpy's result.
    for other in (pd.Index([1.0, 2.0]), pd.array([1.0, None], dtype="Float64")):
        got = aquaprop.T_ph(other, 2800.0, errors="code")
        assert isinstance(got, np.ndarray) and np.array_equal(
            bits(got), bits(aquaprop.T_ph(other.to_numpy(dtype=float, na_value=np.nan), 2800.0, errors="code")))
    with pytest.raises(TypeError, match="Timestamp"):
        aquaprop.T_ph(pd.Timestamp("2026-01-01"), 2800.0)
    with pytest.raises(TypeError, match="columns"):
        aquaprop.T_ph(pd.DataFrame({"p": p}), 2800.0)
    with pytest.raises(TypeError, match="Dask"):
        aquaprop.T_ph(da.from_array(np.array([1.0, 2.0])), p)
    with pytest.raises(TypeError, match="Dask arrays or the columns"):
        aquaprop.T_ph(dask.delayed(1.0), 2800.0)


def frame_with_gaps():
    df = pd.DataFrame({"p": np.linspace(0.5, 20.0, 12), "h": np.linspace(500.0, 3500.0, 12)}, index=INDEX)
    df.loc[INDEX[4], "p"] = np.nan
    df.loc[INDEX[9], "h"] = 1e5  # enthalpy above range
    return df


def test_dask_dataframe_columns_lazily(client):
    df = frame_with_gaps()
    ddf = dd.from_pandas(df, npartitions=3)
    empty_partitions = ddf[ddf.p < 3.0]  # later partitions empty after the filter
    lazy = [aquaprop.T_ph(ddf.p, ddf.h, errors="nan"), aquaprop.T_ph(ddf.p, ddf.h, errors="code"),
            aquaprop.h_pT(ddf.p, 600.0, errors="nan"), aquaprop.T_ph(empty_partitions.p, empty_partitions.h)]
    assert all(isinstance(x, dd.Series) and x.npartitions == 3 for x in lazy)
    expected = [aquaprop.T_ph(df.p, df.h, errors="nan"), aquaprop.T_ph(df.p, df.h, errors="code"),
                aquaprop.h_pT(df.p, 600.0, errors="nan"), aquaprop.T_ph(df.p[df.p < 3.0], df.h[df.p < 3.0])]
    for got, want in zip(compute(client, *lazy), expected):
        assert got.index.equals(want.index) and got.name == want.name and got.dtype == np.float64
        assert np.array_equal(bits(got), bits(want))
    with pytest.raises(aquaprop.PropertyError) as e:
        compute(client, aquaprop.T_ph(ddf.p, ddf.h))  # two failing rows in different partitions
    assert e.value.index in (INDEX[4], INDEX[9]) and e.value.code in (-1300, -2200)
    with pytest.raises(TypeError, match="scalars"):
        aquaprop.T_ph(ddf.p, df.h.to_numpy())
    with pytest.raises(TypeError, match="columns"):
        aquaprop.T_ph(ddf, 2800.0)


def test_states_over_arrays_series_and_dataframes(client):
    df = frame_with_gaps()
    eager = aquaprop.state(p=df.p, h=df.h, errors="nan")
    table = eager.to_frame()
    assert table.index.equals(INDEX) and list(table.columns) == list(eager.properties)
    for symbol, sig in eager._sigs.items():
        want = aquaprop.evaluate(sig.export, df.p.to_numpy(), df.h.to_numpy())
        assert np.array_equal(bits(eager.raw[symbol]), bits(want))
        assert np.array_equal(bits(table[symbol]), bits(np.where(want <= -1000, np.nan, want)))
    with pytest.raises(aquaprop.PropertyError) as e:
        aquaprop.state(p=df.p, h=df.h)  # rows refused by every property
    assert e.value.index == INDEX[4]

    ddf = dd.from_pandas(df, npartitions=3)
    lazy_table = aquaprop.state(p=ddf.p, h=ddf.h, errors="nan").to_frame()
    assert isinstance(lazy_table, dd.DataFrame)
    got = compute(client, lazy_table)[0]
    assert got.index.equals(INDEX) and list(got.columns) == list(table.columns)
    assert all(np.array_equal(bits(got[c]), bits(table[c])) for c in table.columns)

    p_d, h_d = da.from_array(df.p.to_numpy(), chunks=5), da.from_array(df.h.to_numpy(), chunks=4)
    arrays = aquaprop.state(p=p_d, h=h_d)  # lazy: the refused rows raise when computed
    T, cp_codes = compute(client, arrays.as_dict("nan")["T"], arrays.raw["cp"])
    assert np.array_equal(bits(T), bits(table["T"])) and np.array_equal(bits(cp_codes), bits(eager.raw["cp"]))
    with pytest.raises(aquaprop.PropertyError):
        compute(client, arrays.T)
    frame = compute(client, arrays.to_frame())[0]
    assert all(np.array_equal(bits(frame[c]), bits(table[c])) for c in table.columns)


def test_the_package_never_imports_dask_or_pandas_itself():
    code = ("import sys; sys.modules['dask'] = sys.modules['pandas'] = None\n"
            "import numpy as np, aquaprop\n"
            "assert aquaprop.h_pT(np.array([1.0, 2.0]), 500.0).tolist() == "
            "[aquaprop.StmPTH(1.0, 500.0, 3), aquaprop.StmPTH(2.0, 500.0, 3)]\n"
            "assert aquaprop.state(p=np.array([1.0]), T=500.0).h[0] == aquaprop.StmPTH(1.0, 500.0, 3)\n")
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(p for p in sys.path if p))
    r = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=env, timeout=60)
    assert r.returncode == 0, r.stderr
