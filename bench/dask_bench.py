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

--json FILE also saves the results and the machine they were measured on (make bench-dask:
build/dask_bench.json); --markdown FILE prints them as the README's table and paragraph, without
measuring (make docs writes them into the README's block "<!-- measured: ... -->").
"""
import argparse
import json
import math
import os
import platform
import sys
import time
from pathlib import Path

P_RANGE, H_RANGE = (0.1, 10.0), (500.0, 3500.0)  # MPa, kJ/kg


def states(n, seed):
    import numpy as np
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
    ap.add_argument("--json", help="save the results to this file")
    ap.add_argument("--markdown", metavar="JSON", help="print the README block of saved results; measures nothing")
    args = ap.parse_args()
    if args.markdown:
        sys.stdout.write(markdown(json.loads(Path(args.markdown).read_text())))
        return
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "bindings" / "python"))
    import aquaprop
    import dask
    import distributed
    import numpy as np

    n, workers = int(args.states), args.workers
    chunk_sizes = [int(float(c)) for c in args.chunks.split(",")]

    import dask.array as da
    from distributed import Client, LocalCluster, wait

    load_before = os.getloadavg()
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
    load_after = os.getloadavg()
    print("load average after: " + " ".join(f"{x:.1f}" for x in load_after))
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
    if args.json:
        results = {
            "states": n, "workers": workers, "cores": os.cpu_count(), "repeat": args.repeat,
            "loop_states": int(args.loop_states), "subset": int(args.subset), "one_thread_s_per_state": one,
            "load_before": load_before[0], "load_after": load_after[0], "cpu": cpu_model(),
            "system": f"{os.uname().sysname} {os.uname().release}", "python": platform.python_version(),
            "numpy": np.__version__, "dask": dask.__version__, "distributed": distributed.__version__,
            "rows": [{"cores": cores, "seconds": t} for _, cores, t, _, _ in rows[:3]]
            + [{"cores": cores, "seconds": t, "chunk": c, "chunks": chunks, "overhead_s": overhead}
               for (_, cores, t, chunks, overhead), c in zip(rows[3:], chunk_sizes)],
        }
        Path(args.json).write_text(json.dumps(results, indent=1) + "\n")
        print(f"results saved to {args.json}")


def power(x):
    """1e8 for 100000000, 2.5e7 for 25000000."""
    e = int(math.floor(math.log10(x)))
    m = x / 10**e
    return f"{m:.0f}e{e}" if m == round(m) else f"{m:.2g}e{e}"


def rate(x, e=None):
    """A throughput as 1.38e6 (e: the power of ten to show it in)."""
    e = int(math.floor(math.log10(x))) if e is None else e
    return f"{x / 10**e:.2f}e{e}"


def ms(seconds):
    """Milliseconds to two digits, without an exponent: 7.8, 72, 521."""
    v = seconds * 1e3
    return f"{v:.2g}" if v < 100 else f"{v:.0f}"


def markdown(r):
    """The README's table and paragraph of saved results."""
    n, workers, one = r["states"], r["workers"], r["one_thread_s_per_state"]
    loop, single, batch, *cluster = r["rows"]
    names = [f"Python loop of scalar calls (timed on {power(r['loop_states'])} states, extrapolated)",
             f"numpy path, 1 thread (timed on {power(r['subset'])} states, extrapolated)",
             f"numpy path, one process, {batch['cores']} threads"]
    names += [f"LocalCluster, {workers} workers x 1 thread, chunks of {power(c['chunk'])} states" for c in cluster]
    lines = [f"| Path, {power(n)} states of `StmPHT` | Cores | Time (s) | States/s | States/s per core "
             "| Overhead per chunk |", "|---|---:|---:|---:|---:|---:|"]
    for name, row in zip(names, r["rows"]):
        overhead = f"{ms(row['overhead_s'])} ms" if "overhead_s" in row else ""
        per_core = n / row["seconds"] / row["cores"]
        lines.append(f"| {name} | {row['cores']} | {row['seconds']:.3g} | {rate(n / row['seconds'])} | "
                     f"{rate(per_core, 6)} | {overhead} |".replace("|  |", "| |"))
    text = "\n".join(lines) + "\n\n"
    largest = max(cluster, key=lambda c: c["chunk"])
    smallest = min(cluster, key=lambda c: c["chunk"])
    reached = n / largest["seconds"] / (workers / one)
    said = [f"At chunks of {power(largest['chunk'])} states the cluster reaches {reached:.2f} x {workers} cores x the "
            "one-thread batch throughput (goal 0.7)."]
    if smallest is not largest:
        said.append(f"At {power(smallest['chunk'])} states per chunk the overhead is mostly Dask's own cost of a "
                    f"task (about {ms(smallest['overhead_s'] / workers)} ms of wall time per task, the "
                    "scheduler's pace).")
    rounds = -(-largest["chunks"] // workers)
    idle = rounds * workers - largest["chunks"]
    if idle:
        tail = idle * largest["chunk"] * one / largest["chunks"]
        said.append(f"At {power(largest['chunk'])} states per chunk about {ms(tail)} ms of the "
                    f"{ms(largest['overhead_s'])} is the last round of tasks ({largest['chunks']} chunks on "
                    f"{workers} workers leave {idle} idle in the last of {rounds} rounds), the rest the other work "
                    "on the machine, which the workers' time includes.")
    said.append(f"Measured by one `make bench-dask` run of `make docs` (best of {r['repeat']}) with Dask "
                f"{r['dask']}, distributed {r['distributed']}, numpy {r['numpy']} and Python {r['python']}, on "
                f"{r['cpu']} with {r['cores']} CPUs under {r['system']}, load average {r['load_before']:.1f} before "
                f"the run and {r['load_after']:.1f} after; on a machine shared with other work the figures are "
                "lower than on an idle one.")
    return text + wrap(" ".join(said)) + "\n"


def wrap(text, width=100):
    lines, line = [], ""
    for word in text.split():
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = word
        else:
            line = f"{line} {word}" if line else word
    return "\n".join(lines + [line])


if __name__ == "__main__":
    main()
