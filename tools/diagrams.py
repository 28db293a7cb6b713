#!/usr/bin/env python3
"""Draws the property diagrams of water and steam from the library itself, as PNG files:

  ts_diagram.png  temperature-entropy: saturation dome, isobars, lines of constant quality
  hs_diagram.png  enthalpy-entropy (Mollier): the same, and isentropic turbine expansions
  pt_diagram.png  pressure-temperature: the IF97 regions as the library selects them (StmPTR),
                  the saturation line and the critical point

The isobars are traced along the entropy through StmPST and StmPSH (one batch call per
isobar), so they show what the (p,s) solvers return across every region, two-phase states
included; the dome and the quality lines come from StmTQS and StmTQH. A failed state would show
as a gap: the script lists every error code it met, and every place where an isobar runs
backwards (T or h falling as s rises, which the thermodynamics forbid: dT/ds = T/cp, dh/ds = T),
and exits with status 1 if it found any. The expansions of the h-s chart run down their isentrope
through the (h,s) exports: StmHSP gives the pressure along it (which must fall with h, as
dh = v dp there), StmHST and StmHSQ the temperature and quality at its end.

usage: diagrams.py OUTPUT_DIR      (make docs: OUTPUT_DIR = docs)
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "bindings" / "python"))

import matplotlib  # noqa: E402

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.colors import BoundaryNorm, ListedColormap  # noqa: E402

import aquaprop  # noqa: E402

T_TRIPLE = 273.16      # K, IAPWS triple point
T_CRIT = 647.096       # K, IAPWS-IF97 critical temperature
P_CRIT = 22.064        # MPa, IAPWS-IF97 critical pressure
ISOBARS = (0.001, 0.01, 0.1, 1.0, 4.0, 10.0, 22.064, 50.0, 100.0)  # MPa
QUALITIES = (0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9)
S_GRID = np.linspace(-0.01, 12.0, 4000)  # kJ/(kg K): the isobars are traced along it
PNG = {"dpi": 110, "metadata": {"Software": None}}

problems = []


def raw(export, a, b):
    """What the export returns over arrays (codes included), then the values with NaN for codes."""
    out = aquaprop.evaluate(export, a, b, code=int(aquaprop.UnitSystem.SI))
    return out, np.where(out <= -1000, np.nan, out)


def saturation_temperatures(n=600):
    """From the triple point to the critical point, denser towards the critical point."""
    u = np.linspace(0.0, 1.0, n)
    return T_TRIPLE + (T_CRIT - T_TRIPLE) * (1.0 - (1.0 - u) ** 3)


def dome():
    T = saturation_temperatures()
    curves = {}
    for x in (0.0, 1.0) + QUALITIES:
        codes_s, s = raw("StmTQS", T, np.full_like(T, x))
        codes_h, h = raw("StmTQH", T, np.full_like(T, x))
        for export, codes in (("StmTQS", codes_s), ("StmTQH", codes_h)):
            for i in np.flatnonzero(codes <= -1000):
                problems.append(f"{export}(T={T[i]:.9g} K, x={x}) = {codes[i]:.0f} ({aquaprop.error_text(codes[i])})")
        curves[x] = (T, s, h)
    return curves


def isobar(p):
    """T and h along the entropy grid at pressure p, NaN where the state lies outside the range."""
    P = np.full_like(S_GRID, p)
    codes_T, T = raw("StmPST", P, S_GRID)
    codes_h, h = raw("StmPSH", P, S_GRID)
    # Codes that only say the entropy lies beyond the range at this pressure bound the isobar;
    # any other code, or one inside the run of valid states, is a gap.
    for export, codes in (("StmPST", codes_T), ("StmPSH", codes_h)):
        valid = np.flatnonzero(codes > -1000)
        if valid.size == 0:
            problems.append(f"{export}: no valid state at p = {p} MPa")
            continue
        for i in np.flatnonzero(codes <= -1000):
            inside = valid[0] < i < valid[-1]
            if inside or codes[i] not in (-2300.0, -2400.0):
                problems.append(f"{export}(p={p} MPa, s={S_GRID[i]:.9g} kJ/(kg K)) = {codes[i]:.0f} "
                                f"({aquaprop.error_text(codes[i])}){' inside the isobar' if inside else ''}")
    for name, y, unit in (("T", T, "K"), ("h", h, "kJ/kg")):
        ok = np.isfinite(y)
        dy = np.diff(y)
        for i in np.flatnonzero(ok[:-1] & ok[1:] & (dy < 0)):
            problems.append(f"isobar p = {p} MPa runs backwards: {name} falls from {y[i]:.9g} to {y[i + 1]:.9g} {unit} "
                            f"between s = {S_GRID[i]:.9g} and {S_GRID[i + 1]:.9g} kJ/(kg K)")
    return T, h


def label_isobars(ax, isobars, which):
    """Each isobar's pressure at its last point inside the axes, turned along the line."""
    (x0, x1), (y0, y1) = ax.get_xlim(), ax.get_ylim()
    for p, curves in isobars.items():
        y = curves[which]
        ok = np.flatnonzero(np.isfinite(y) & (S_GRID > x0) & (S_GRID < x1 - 0.05 * (x1 - x0)) & (y > y0) & (y < y1))
        if ok.size < 2:
            continue
        i = ok[-1]
        (a, b), (c, d) = ax.transData.transform([(S_GRID[i - 1], y[i - 1]), (S_GRID[i], y[i])])
        ax.annotate(f"{p:g} MPa", (S_GRID[i], y[i]), fontsize=7, color="tab:blue", ha="right", va="bottom",
                    rotation=np.degrees(np.arctan2(d - b, c - a)), rotation_mode="anchor", xytext=(-2, 1),
                    textcoords="offset points")


def draw_ts(curves, isobars, path):
    fig, ax = plt.subplots(figsize=(9.5, 7))
    for p, (T, _) in isobars.items():
        ax.plot(S_GRID, T, color="tab:blue", lw=0.9)
    for x in QUALITIES:
        T, s, _ = curves[x]
        ax.plot(s, T, color="tab:green", lw=0.7, ls="--")
        ax.annotate(f"x={x:g}", (s[len(s) // 3], T[len(T) // 3]), fontsize=7, color="tab:green", rotation=60)
    T0, s0, _ = curves[0.0]
    T1, s1, _ = curves[1.0]
    ax.plot(np.concatenate([s0, s1[::-1]]), np.concatenate([T0, T1[::-1]]), color="black", lw=1.6,
            label="saturation dome")
    ax.plot([], [], color="tab:blue", lw=0.9, label="isobars (StmPST)")
    ax.plot([], [], color="tab:green", lw=0.7, ls="--", label="constant quality (StmTQS)")
    ax.plot(s0[-1], T0[-1], "ko", ms=4)
    ax.set(xlim=(0, 12), ylim=(273.15, 1100), xlabel="specific entropy s [kJ/(kg K)]", ylabel="temperature T [K]",
           title="Water and steam: temperature-entropy diagram (IAPWS-IF97, aquaprop)")
    label_isobars(ax, isobars, 0)
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, **PNG)
    plt.close(fig)


# Isentropic expansions of the h-s chart: inlet pressure (MPa) and temperature (K), exhaust
# pressure (MPa), the side of the exhaust label (-1 left, 1 right): the high-pressure and the
# low-pressure turbine of a reheat plant, and a low-pressure steam turbine to its condenser.
EXPANSIONS = ((16.0, 813.15, 4.0, -1), (4.0, 813.15, 0.005, 1), (0.1, 573.15, 0.005, 1))


def expansion(p_in, T_in, p_out):
    """The isentrope from (p_in, T_in) down to p_out in (s, h), with the exhaust T and x."""
    code = int(aquaprop.UnitSystem.SI)
    h_in = aquaprop.StmPTH(p_in, T_in, code)
    s = aquaprop.StmPTS(p_in, T_in, code)
    H = np.linspace(h_in, h_in - 1500.0, 1500)
    S = np.full_like(H, s)
    codes, P = raw("StmHSP", H, S)
    keep = P >= p_out
    if codes[0] <= -1000 or not keep.any() or keep.all():
        problems.append(f"StmHSP along s = {s:.4f}: no crossing of {p_out} MPa")
        return s, H[:1], None
    if np.any(np.diff(P[keep]) >= 0.0):
        problems.append(f"StmHSP along s = {s:.4f}: the pressure does not fall with the enthalpy")
    i = int(np.argmin(keep))  # first state below p_out: interpolate the exhaust on log p
    w = (np.log(P[i - 1]) - np.log(p_out)) / (np.log(P[i - 1]) - np.log(P[i]))
    h_out = H[i - 1] + w * (H[i] - H[i - 1])
    T_out, x_out = aquaprop.StmHST(h_out, s, code), aquaprop.StmHSQ(h_out, s, code)
    for name, value in (("StmHST", T_out), ("StmHSQ", x_out)):
        if value <= -1000:
            problems.append(f"{name}({h_out:.3f}, {s:.4f}) returned {value:g}")
    return s, np.append(H[keep], h_out), (p_out, T_out, x_out)


def draw_hs(curves, isobars, path):
    fig, ax = plt.subplots(figsize=(9.5, 7))
    for p, (_, h) in isobars.items():
        ax.plot(S_GRID, h, color="tab:blue", lw=0.9)
    for x in QUALITIES:
        _, s, h = curves[x]
        ax.plot(s, h, color="tab:green", lw=0.7, ls="--")
        ax.annotate(f"x={x:g}", (s[0], h[0]), fontsize=7, color="tab:green", xytext=(0, -9), textcoords="offset points")
    _, s0, h0 = curves[0.0]
    _, s1, h1 = curves[1.0]
    ax.plot(np.concatenate([s0, s1[::-1]]), np.concatenate([h0, h1[::-1]]), color="black", lw=1.6,
            label="saturation dome")
    ax.plot([], [], color="tab:blue", lw=0.9, label="isobars (StmPSH)")
    ax.plot([], [], color="tab:green", lw=0.7, ls="--", label="constant quality (StmTQS, StmTQH)")
    for p_in, T_in, p_out, side in EXPANSIONS:
        s, h, end = expansion(p_in, T_in, p_out)
        ax.plot([s, s], [h[0], h[-1]], color="tab:red", lw=1.8)
        ax.plot(s, h[0], "o", color="tab:red", ms=4)
        if end is not None:
            p, T, x = end
            state = f"x={x:.3f}" if x < 1.0 else f"{T - 273.15:.0f} degC"
            ax.annotate(f"{p_in:g} MPa, {T_in - 273.15:.0f} degC", (s, h[0]), fontsize=7, color="tab:red",
                        xytext=(-4, 2), textcoords="offset points", ha="right")
            ax.annotate(f"{p:g} MPa, {state}", (s, h[-1]), fontsize=7, color="tab:red", xytext=(4 * side, -8),
                        textcoords="offset points", ha="left" if side > 0 else "right")
    ax.plot([], [], color="tab:red", lw=1.8, label="isentropic expansions (StmHSP, StmHST, StmHSQ)")
    ax.plot(s0[-1], h0[-1], "ko", ms=4)
    ax.set(xlim=(0, 12), ylim=(0, 4500), xlabel="specific entropy s [kJ/(kg K)]", ylabel="specific enthalpy h [kJ/kg]",
           title="Water and steam: enthalpy-entropy (Mollier) diagram (IAPWS-IF97, aquaprop)")
    label_isobars(ax, isobars, 1)
    ax.grid(alpha=0.3)
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path, **PNG)
    plt.close(fig)


def region_panel(ax, T, p, log, labels):
    TT, PP = np.meshgrid(T, p)
    codes, _ = raw("StmPTR", PP, TT)
    seen = set(np.unique(codes))
    if not seen <= {1.0, 2.0, 3.0, 5.0, -1000.0}:
        problems.append(f"StmPTR returned {sorted(seen)}, expected regions 1, 2, 3, 5 and -1000")
    colours = ListedColormap(["#9ecae1", "#fdd0a2", "#c7e9c0", "#dadaeb", "#f0f0f0"])
    shown = np.select([codes == 1, codes == 2, codes == 3, codes == 5], [0, 1, 2, 3], 4)
    ax.pcolormesh(TT, PP, shown, cmap=colours, norm=BoundaryNorm(np.arange(-0.5, 5.5), 5), shading="auto",
                  rasterized=True)
    Ts = saturation_temperatures()
    _, ps = raw("StmTP", Ts, None)
    ax.plot(Ts, ps, color="black", lw=1.6, label="saturation line (StmTP), region 4")
    ax.plot(T_CRIT, P_CRIT, "ko", ms=4)
    ax.annotate("critical point", (T_CRIT, P_CRIT), xytext=(6, -10), textcoords="offset points", fontsize=8)
    for text, (t, pp) in labels.items():
        ax.text(t, pp, text, ha="center", va="center", fontsize=9)
    ax.set(yscale="log" if log else "linear", xlim=(T[0], T[-1]), ylim=(p[0], p[-1]), xlabel="temperature T [K]",
           ylabel="pressure p [MPa]")
    ax.grid(alpha=0.3, which="both")
    ax.legend(loc="lower right", fontsize=8)


def draw_pt(path):
    fig, (full, zoom) = plt.subplots(1, 2, figsize=(13, 6.5))
    region_panel(full, np.linspace(273.15, 2273.15, 1201), np.logspace(-7, np.log10(110.32), 900), True,
                 {"region 1": (400, 1.0), "region 2": (800, 1e-4), "region 5": (1650, 1e-3),
                  "outside (-1000)": (1650, 75.0)})
    full.set_title("whole range (logarithmic pressure)", fontsize=10)
    region_panel(zoom, np.linspace(273.15, 1173.15, 1201), np.linspace(1e-7, 110.32, 1101), False,
                 {"region 1\n(liquid)": (450, 60.0), "region 2\n(vapour)": (900, 10.0),
                  "region 3": (700, 60.0), "region 5": (1125, 25.0), "outside\n(-1000)": (1125, 80.0)})
    zoom.set_title("regions 1, 2 and 3 (linear pressure)", fontsize=10)
    fig.suptitle("Water and steam: the IAPWS-IF97 regions as StmPTR selects them, and the saturation line (aquaprop)")
    fig.tight_layout()
    fig.savefig(path, **PNG)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    curves = dome()
    isobars = {p: isobar(p) for p in ISOBARS}
    draw_ts(curves, isobars, out / "ts_diagram.png")
    draw_hs(curves, isobars, out / "hs_diagram.png")
    draw_pt(out / "pt_diagram.png")
    print(f"diagrams written to {out}/: ts_diagram.png, hs_diagram.png, pt_diagram.png "
          f"(library {aquaprop.library_path})")
    for line in problems:
        print("problem:", line)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
