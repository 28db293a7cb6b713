"""Throughput of StmPHT (temperature from pressure and enthalpy) over many states: a Dask
LocalCluster of one single-threaded worker process per core, against the single-process numpy
path (one StmEvaluate call) and against a plain Python loop of scalar calls.

    make bench-dask                       # 1e8 states, chunks of 1e4, 1e5 and 1e6 states
    python3 bench/dask_bench.py --states 1e7 --workers 4

The states are random (p uniform in 0.1-10 MPa, h uniform in 500-3500 kJ/kg: liquid, two-phase
and vapour states). The cluster's inputs are generated on the workers and held there (persist)
before the clock starts; each timing is the evaluation alone (graph building, scheduling, the
tasks, results held on the workers, then released), the best of --repeat runs. The one-thread batch throughput
is measured on a subset (--subset states), the Python loop on --loop-states states and
extrapolated to --states. Overhead per chunk: the worker time beyond the one-thread batch time
of its states, (wall time x workers - states / one-thread throughput) / chunks.
"""
import argparse
import os
import platform
import sys
import time
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "bindings" / "python"))

import aquaprop  # noqa: E402

P_RANGE, H_RANGE = (0.1, 10.0), (500.0, 3500.0)  # MPa, kJ/kg


def states(n, seed):
    rng = np.random.default_rng(seed)
    return rng.uniform(*P_RANGE, n), rng.uniform(*H_RANGE, n)


def best_of(repeat, run):
    times = []
    for _ in range(repeat):
        t = time.perf_counter()
        run()
        times.append(time.perf_counter() - t)
    return min(times)


def cpu_model():
    try:
        for line in Path("/proc/cpuinfo").read_text().splitlines():
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--states", type=float, default=1e8)
    ap.add_argument("--chunks", default="1e4,1e5,1e6", help="states per chunk, comma-separated")
    ap.add_argument("--workers", type=int, default=os.cpu_count())
    ap.add_argument("--subset", type=float, default=1e7, help="states of the one-thread batch timing")
    ap.add_argument("--loop-states", type=float, default=1e5, help="states of the Python loop timing")
    ap.add_argument("--repeat", type=int, default=3)
    args = ap.parse_args()
    n, workers = int(args.states), args.workers
    chunk_sizes = [int(float(c)) for c in args.chunks.split(",")]

    import dask.array as da
    from distributed import Client, LocalCluster, wait

    print(f"machine: {os.cpu_count()} cores, {cpu_model()}; load average before: "
          + " ".join(f"{x:.1f}" for x in os.getloadavg()))
    print(f"StmPHT over {n:.0e} states; p {P_RANGE} MPa, h {H_RANGE} kJ/kg; best of {args.repeat}")

    # Plain Python loop of scalar calls, on a subset.
    p, h = states(int(args.loop_states), 1)
    pl, hl = p.tolist(), h.tolist()
    f = aquaprop.StmPHT
    loop = best_of(args.repeat, lambda: [f(a, b, 3) for a, b in zip(pl, hl)]) / len(pl)

    # The numpy path: one thread on a subset, then every core of one process on all states.
    p, h = states(int(args.subset), 2)
    one = best_of(args.repeat, lambda: aquaprop.T_ph(p, h, threads=1)) / p.size
    p, h = states(n, 3)
    batch = best_of(args.repeat, lambda: aquaprop.T_ph(p, h, threads=0)) / n
    del p, h

    rows = [("Python loop of StmPHT (extrapolated from %.0e states)" % args.loop_states, 1, loop * n, None, None),
            ("numpy path, 1 thread (measured on %.0e states)" % args.subset, 1, one * n, None, None),
            (f"numpy path, one process, {os.cpu_count()} threads", os.cpu_count(), batch * n, None, None)]
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, dashboard_address=":0",
                      silence_logs=40) as cluster, Client(cluster) as client:
        client.wait_for_workers(workers)
        for c in chunk_sizes:
            rs = da.random.RandomState(4)
            pd_ = rs.uniform(*P_RANGE, size=n, chunks=c).persist()
            hd = rs.uniform(*H_RANGE, size=n, chunks=c).persist()
            wait([pd_, hd])

            times = []
            for _ in range(args.repeat):
                t = time.perf_counter()
                T = aquaprop.T_ph(pd_, hd).persist()
                wait(T)
                times.append(time.perf_counter() - t)
                client.cancel(T)  # the same keys next time: computed again, not found in memory
                del T
            wall = min(times)
            chunks = -(-n // c)
            overhead = (wall * workers - one * n) / chunks
            rows.append((f"LocalCluster, {workers} workers x 1 thread, chunks of {c:.0e}", workers, wall, chunks,
                         overhead))
            del pd_, hd
    print("load average after: " + " ".join(f"{x:.1f}" for x in os.getloadavg()))
    print()
    print("| path | cores | time for %.0e states (s) | states/s | states/s per core | overhead per chunk |" % n)
    print("|---|---:|---:|---:|---:|---:|")
    for name, cores, t, chunks, overhead in rows:
        over = "" if overhead is None else f"{overhead * 1e3:.2f} ms"
        print(f"| {name} | {cores} | {t:.2f} | {n / t:.3g} | {n / t / cores:.3g} | {over} |")
    goal = 0.7 * workers / one
    at_1e6 = [r for r, c in zip(rows[3:], chunk_sizes) if c == 10**6]
    if at_1e6:
        got = n / at_1e6[0][2]
        print(f"\ngoal at 1e6-state chunks: 0.7 x {workers} workers x {1 / one:.3g} states/s (one-thread batch) = "
              f"{goal:.3g} states/s; reached {got:.3g} states/s = {got / (workers / one):.2f} x workers x "
              f"one-thread throughput ({'met' if got >= goal else 'missed'})")


if __name__ == "__main__":
    main()
