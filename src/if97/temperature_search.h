// One-dimensional temperature searches shared by the (p,h) and (p,s) solvers: the secant
// refinement of a start temperature on a forward equation (and a Newton refinement where its
// slope is known), a bisection on a monotonic forward equation, and the secant-then-bisection
// search of region 3. The forward equation is a callable bool f(double T, double* y) that writes
// the property y (enthalpy or entropy) at temperature T and returns false when it cannot be
// evaluated there. Every loop is capped; a non-finite
// iterate or value ends the search as a failure. T in K.
#pragma once

#include <cmath>

#include "codes.h"

namespace aquaprop::if97::search {

inline void Count(int* steps) {
  if (steps != nullptr) ++*steps;
}

// Secant refinement from t0 with a second point t0 + dt: converged when |f(T) - y| < tol, within
// maxSteps secant steps after the two start points. Writes the last finite iterate into *t and
// returns whether it converged. steps (optional) counts the forward evaluations.
template <class F>
bool SecantRefine(F f, double y, double t0, double dt, double tol, int maxSteps, double* t, int* steps) {
  *t = t0;
  double y0 = 0.0;
  Count(steps);
  if (!f(t0, &y0) || !std::isfinite(y0)) return false;
  if (std::fabs(y0 - y) < tol) return true;
  double t1 = t0 + dt, y1 = 0.0;
  Count(steps);
  if (!f(t1, &y1) || !std::isfinite(y1)) return false;
  *t = t1;
  if (std::fabs(y1 - y) < tol) return true;
  for (int i = 0; i < maxSteps; ++i) {
    const double t2 = t1 + (t1 - t0) * (y - y1) / (y1 - y0);
    double y2 = 0.0;
    if (!std::isfinite(t2)) return false;
    Count(steps);
    if (!f(t2, &y2) || !std::isfinite(y2)) return false;
    *t = t2;
    if (std::fabs(y2 - y) < tol) return true;
    t0 = t1;
    y0 = y1;
    t1 = t2;
    y1 = y2;
  }
  return false;
}

// Newton refinement from t0 on a forward equation with its exact slope, a callable
// bool f(double T, double* y, double* dydT): steps dT = (y - f(T)) / f'(T), converged after a step
// smaller than stepTol, within maxSteps evaluations. Near the root the error after a step is of
// the order of the square of the step times the relative curvature of f, so the caller's stepTol
// puts the last iterate at the root to the rounding of f itself. Writes the temperature after the
// last step into *t and returns whether it converged. steps (optional) counts the evaluations.
template <class F>
bool NewtonRefine(F f, double y, double t0, double stepTol, int maxSteps, double* t, int* steps) {
  double temp = t0;
  for (int i = 0; i < maxSteps; ++i) {
    double yT = 0.0, slope = 0.0;
    Count(steps);
    if (!f(temp, &yT, &slope)) return false;
    const double dT = (y - yT) / slope;
    if (!std::isfinite(dT)) return false;
    temp += dT;
    *t = temp;
    if (std::fabs(dT) < stepTol) return true;
  }
  return false;
}

// Bisection for f(T) = y on [lo, hi], f increasing: converged when |f(T) - y| < tol within
// maxSteps halvings. Fails at once when [lo, hi] does not enclose y.
template <class F>
bool BisectIncreasing(F f, double y, double lo, double hi, double tol, int maxSteps, double* t, int* steps) {
  double ylo = 0.0, yhi = 0.0;
  Count(steps);
  Count(steps);
  if (!f(lo, &ylo) || !f(hi, &yhi) || !(ylo <= y && y <= yhi)) return false;
  for (int i = 0; i < maxSteps; ++i) {
    const double mid = 0.5 * (lo + hi);
    double ym = 0.0;
    Count(steps);
    if (!f(mid, &ym) || !std::isfinite(ym)) return false;
    if (std::fabs(ym - y) < tol) {
      *t = mid;
      return true;
    }
    if (ym > y) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return false;
}

// Constants of the region-3 search; the property rises with temperature along an isobar.
struct Region3SearchLimits {
  double tol;          // convergence |f(T) - y|
  double narrowing;    // a secant trial farther than this above (below) y becomes the upper (lower) end
  double accept;       // |miss| accepted after the last bisection step
  int maxSecantSteps;  // secant steps before the bisection
  int maxBisections;   // bisection steps
  double collapsed;    // K: a bracket this narrow that holds y ends the search as converged
};

// Region-3 temperature for f(T) = y in the bracket [lo, hi]: a secant from tStart and
// tStart + 1 K (capped at hi) that narrows the bracket as it goes, then bisection when a trial
// leaves the bracket or the secant steps run out. Writes the last trial temperature into *t
// (the callable keeps the matching volume). Returns 0, or STM_ERR_NO_CONVERGENCE when the last bisection step
// misses y by lim.accept or more, or when f cannot be evaluated.
template <class F>
int Region3Search(F f, double y, double tStart, double lo, double hi, const Region3SearchLimits& lim, double* t,
                  int* steps) {
  constexpr int kFailed = STM_ERR_NO_CONVERGENCE;
  double t0 = tStart, y0 = 0.0;
  *t = t0;
  Count(steps);
  if (!f(t0, &y0) || !std::isfinite(y0)) return kFailed;
  double t1 = t0 + 1.0 < hi ? t0 + 1.0 : hi, y1 = 0.0;
  *t = t1;
  Count(steps);
  if (!f(t1, &y1) || !std::isfinite(y1)) return kFailed;
  for (int i = 0; i < lim.maxSecantSteps; ++i) {
    const double t2 = t1 + (y - y1) / (y1 - y0) * (t1 - t0);
    if (!(t2 >= lo && t2 <= hi)) break;  // outside the bracket, or not finite
    double y2 = 0.0;
    *t = t2;
    Count(steps);
    if (!f(t2, &y2) || !std::isfinite(y2)) return kFailed;
    if (std::fabs(y2 - y) < lim.tol) return 0;
    if (y2 > y + lim.narrowing && t2 < hi) hi = t2;
    if (y2 < y - lim.narrowing && t2 > lo) lo = t2;
    t0 = t1;
    y0 = y1;
    t1 = t2;
    y1 = y2;
  }
  double miss = 0.0;
  bool above = false, below = false;  // the bisection saw values on both sides of y
  for (int i = 0; i < lim.maxBisections; ++i) {
    const double mid = 0.5 * (lo + hi);
    double ym = 0.0;
    *t = mid;
    Count(steps);
    if (!f(mid, &ym) || !std::isfinite(ym)) return kFailed;
    miss = ym - y;
    if (std::fabs(miss) < lim.tol) return 0;
    if (ym > y) {
      hi = mid;
      above = true;
    } else {
      lo = mid;
      below = true;
    }
  }
  if (std::fabs(miss) < lim.accept) return 0;
  // Next to the critical point the property jumps across temperatures that doubles can no
  // longer tell apart: the volume search meets its pressure tolerance over a range of volumes
  // there, since the isotherm is flat. A bracket that holds y between two such temperatures has
  // found the temperature as closely as the state can be resolved.
  if (above && below && hi - lo < lim.collapsed) return 0;
  return kFailed;
}

}  // namespace aquaprop::if97::search
