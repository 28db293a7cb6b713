// Shared by the (p, v) and (T, v) solvers: the volumes of the basic equations of regions 1, 2
// and 5 at (p, T) and the tolerances of the searches. p in MPa, T in K, v in m3/kg.
#pragma once

#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/temperature_search.h"

namespace aquaprop::if97::volume {

// Relative volume tolerance of every search, |v(x) - v| <= kVRelTol v: some 500 ulps, far below
// the differences the (p, T) exports show, and 3e-10 K in a region-1 temperature at 300 K (where
// dv/dT / v is 3e-4 per K) or 3e-10 relative in a region-1 pressure (v changes by 4.5e-10
// relative per MPa there).
inline constexpr double kVRelTol = 1e-13;
// A bracket this narrow (relative) has resolved its root: a few ulps, where rounding decides.
inline constexpr double kXRelTol = 4.0 * 2.220446049250313e-16;
// Illinois steps of the bracketed search: superlinear (order 1.44), 6 to 12 steps to kVRelTol
// over the brackets here; 100 is beyond any of them and reaches the bracket's resolution anyway.
inline constexpr int kMaxIllinois = 100;
inline constexpr double kFailed = STM_ERR_NO_CONVERGENCE;  // a search that did not converge

// Relative agreement of Region1Volume273 with the region-1 volume at 273.15 K from Eq. 7 itself:
// measured within 2 ulps (4.4e-16) over the pressure range; a volume above the polynomial's by
// more than this lies above the volume of Eq. 7.
inline constexpr double kIsothermAgreement = 1e-15;
// The properties the solvers compute beyond T, P, X and the input volume.
inline constexpr unsigned kSolvedProperties = kMaskH | kMaskS | kMaskCp | kMaskW | kMaskDerivs;

using search::Count;  // the step counter of every search

// Whether the volume vx of a trial meets the volume v.
inline bool Meets(double vx, double v) { return std::fabs(vx - v) <= kVRelTol * v; }

// The root x of f(x) = v between a and b (either order), where f(a) - v and f(b) - v (ra and rb,
// evaluated by the caller) have opposite signs or one is zero: regula falsi with the Illinois
// modification (the residual of an end kept twice in a row is halved), which never leaves the
// bracket and converges superlinearly on a smooth f. Converged when f(x) meets v or the bracket
// has shrunk to kXRelTol of x; a trial whose volume is not finite ends the search. Returns x, or
// kFailed when the ends do not enclose v, at the cap or on a non-finite volume.
template <class F>
double Illinois(F f, double v, double a, double ra, double b, double rb, int* steps) {
  if (ra == 0.0) return a;
  if (rb == 0.0) return b;
  if (!std::isfinite(ra) || !std::isfinite(rb) || (ra > 0.0) == (rb > 0.0)) return kFailed;
  int kept = 0;  // +1 when a was kept in the last step(s), -1 for b
  for (int i = 0; i < kMaxIllinois; ++i) {
    double x = b - rb * (b - a) / (rb - ra);
    if (!(std::fabs(b - a) > kXRelTol * std::fabs(x))) return x;
    Count(steps);
    const double vx = f(x);
    if (!std::isfinite(vx)) return kFailed;
    if (Meets(vx, v)) return x;
    const double rx = vx - v;
    if ((rx > 0.0) == (rb > 0.0)) {  // x replaces b, a is kept
      b = x;
      rb = rx;
      if (kept > 0) ra *= 0.5;
      kept = 1;
    } else {
      a = x;
      ra = rx;
      if (kept < 0) rb *= 0.5;
      kept = -1;
    }
  }
  return kFailed;
}

// The Newton step of NewtonInBracket: x - r / slope for the residual r = f(x) - v.
struct PlainNewton {
  double operator()(double x, double r, double slope) const { return x - r / slope; }
};

// The root x of f(x) = v between a and b (either order), where f(a) - v and f(b) - v (ra and rb,
// evaluated by the caller) have opposite signs or one is zero: steps on the exact slope
// (f(x, &slope) returns the volume and writes df/dx), from x0 when it lies inside the bracket or
// else from the regula falsi point of the ends; step(x, r, slope) is Newton's step in x or in a
// variable that makes f nearly linear. A step that leaves the bracket is replaced by its middle.
// Once f(x) meets v the last Newton step in x is taken without a further evaluation, held inside
// the bracket (which holds the root). Returns x, or kFailed when the ends do not enclose v, at the cap or on a
// non-finite volume.
template <class F, class Step = PlainNewton>
double NewtonInBracket(F f, double v, double a, double ra, double b, double rb, int* steps, double x0 = NAN,
                       Step step = Step()) {
  if (ra == 0.0) return a;
  if (rb == 0.0) return b;
  if (!std::isfinite(ra) || !std::isfinite(rb) || (ra > 0.0) == (rb > 0.0)) return kFailed;
  double x = (x0 - a) * (x0 - b) < 0.0 ? x0 : b - rb * (b - a) / (rb - ra);
  for (int i = 0; i < kMaxIllinois; ++i) {
    double slope = 0.0;
    Count(steps);
    const double vx = f(x, &slope);
    if (!std::isfinite(vx)) return kFailed;
    const double rx = vx - v;
    if ((rx > 0.0) == (rb > 0.0)) {
      b = x;
      rb = rx;
    } else {
      a = x;
      ra = rx;
    }
    if (Meets(vx, v)) return std::clamp(x - rx / slope, std::fmin(a, b), std::fmax(a, b));
    if (!(std::fabs(b - a) > kXRelTol * std::fabs(x))) return x;
    const double next = step(x, rx, slope);
    x = (next - a) * (next - b) < 0.0 ? next : 0.5 * (a + b);
  }
  return kFailed;
}

// Secant steps on f(x) = v from x0 and x1 (f(x0) = v0 given), while the trials stay within
// [lo, hi]; then, or when a trial leaves it, the Illinois search between the last trials on
// either side of v, with lo or hi (evaluated then) for a side no trial reached. Returns x or
// kFailed. maxSecant caps the secant steps.
template <class F>
double SecantThenIllinois(F f, double v, double x0, double v0, double x1, double lo, double hi, int maxSecant,
                          int* steps) {
  // The last trials within [lo, hi] above and below v, and whether there is one.
  double xa = 0.0, ra = 0.0, xb = 0.0, rb = 0.0;
  bool above = false, below = false;
  const auto note = [&](double x, double vx) {
    if (!(x >= lo && x <= hi) || !std::isfinite(vx)) return;
    if (vx > v) {
      xa = x;
      ra = vx - v;
      above = true;
    } else {
      xb = x;
      rb = vx - v;
      below = true;
    }
  };
  if (Meets(v0, v) && x0 >= lo && x0 <= hi) return x0;
  note(x0, v0);
  if (x1 >= lo && x1 <= hi) {
    Count(steps);
    double v1 = f(x1);
    for (int i = 0; i < maxSecant && std::isfinite(v1); ++i) {
      if (Meets(v1, v)) return x1;
      note(x1, v1);
      const double x2 = x1 - (v1 - v) * (x1 - x0) / (v1 - v0);
      if (!(x2 >= lo && x2 <= hi)) break;  // outside the bracket, or not finite
      x0 = x1;
      v0 = v1;
      x1 = x2;
      Count(steps);
      v1 = f(x1);
    }
  }
  for (const double end : {lo, hi}) {
    if (above && below) break;
    Count(steps);
    const double ve = f(end);
    if (Meets(ve, v)) return end;
    if ((ve > v && !above) || (ve <= v && !below)) note(end, ve);
  }
  if (!(above && below)) return kFailed;
  return Illinois(f, v, xa, ra, xb, rb, steps);
}

inline double V1(double p, double t) { return Region1(p, t, kMaskV).v; }
inline double V2(double p, double t) { return Region2(p, t, kMaskV).v; }
inline double V5(double p, double t) { return Region5(p, t, kMaskV).v; }

// The region selection and the searches of the (p, v) and (T, v) solves (solve_pv.cpp,
// solve_tv.cpp). The searches return the temperature (K) or pressure (MPa), or
// STM_ERR_NO_CONVERGENCE in its place; steps (optional) counts the forward evaluations.

// The top of the region-1 isobar: T_sat(p), or 623.15 K above p_sat(623.15 K), and the region-1
// volume there (the region selection compares v with it).
struct Region1Top {
  double t = 0.0, v = 0.0;
};

// IF97 region of (p, v): 1, 2, 3, 5, 4 for two-phase, STM_ERR_V_LOW for a liquid volume between
// the saturated-liquid and the 273.15 K volume that none of ten temperatures below T_sat
// reaches, or STM_ERR_V_HIGH for a volume above the 2273.15 K volume of p (up to 50 MPa). For a
// region-1 state it writes the top of the isobar into *top (when given).
int RegionPV(double p, double v, Region1Top* top = nullptr);
// Region-1 temperature by Newton's method inside a bracket: a volume below the smallest region-1
// volume at p gives the temperature of the densest state found; STM_ERR_NO_CONVERGENCE only for
// a non-finite volume. The second form takes the top of the isobar from RegionPV.
double T1PV(double p, double v, int* steps = nullptr);
double T1PV(double p, double v, const Region1Top& top, int* steps = nullptr);
// Region-2 temperature: secant steps from the border state, then the Illinois search up to
// 1073.15 K.
double T2PV(double p, double v, int* steps = nullptr);
// Region-3 temperature by Newton's method on the pressure of Eq. 28 along the isochore v;
// writes the quality (0 liquid-like,
// 1 vapour-like or supercritical, the vapour fraction inside the saturation dome, where the
// result is T_sat(p)).
double T3PV(double p, double v, double* x, int* steps = nullptr);
// Region-5 temperature: secant steps from the ideal gas, then the Illinois search.
double T5PV(double p, double v, int* steps = nullptr);

// The foot of the region-1 isotherm below 623.15 K: p_sat(T), the region-1 volume there (the
// region selection compares v with it) and its slope (dv/dp)_T, m3/(kg MPa).
struct Region1Foot {
  double p = 0.0, v = 0.0, dvdp = 0.0;
};

// IF97 region of (T, v): 1, 2, 3, 5, 4 for two-phase. Below 623.15 K it writes the foot of the
// isotherm into *foot (when given).
int RegionTV(double t, double v, Region1Foot* foot = nullptr);
// Region-1 pressure by Newton's method from p_sat(T) towards 110.32 MPa; the second form takes
// the foot of the isotherm from RegionTV.
double P1TV(double t, double v, int* steps = nullptr);
double P1TV(double t, double v, const Region1Foot& foot, int* steps = nullptr);
// Region-2 pressure: secant steps from the border state, then the Illinois search below p_sat
// or p_B23.
double P2TV(double t, double v, int* steps = nullptr);
// Region-5 pressure: secant steps from the ideal gas, then the Illinois search; no range test (the (T, v) solve refuses
// the volumes that need more than 50 MPa before the search).
double P5TV(double t, double v, int* steps = nullptr);

}  // namespace aquaprop::if97::volume
