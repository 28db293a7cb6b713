// The one solver of IAPWS-IF97 states along an isobar from a target property y that rises with
// temperature there: the region selection by boundary estimates, the backward temperatures of
// regions 1 and 2 refined on the basic equations (and a bisection for region 2), the region-3
// search (Eq. 28 through the volume search), the region-5 secant (Eq. 32), the neighbouring-region
// fallbacks of a failed region-3 search and the two-phase mixture. (p,h) and (p,s) are its two
// instances (the targets of isobar_targets.h); a new input pair along an isobar is a third.
//
// A target Tg provides, with a unit on every constant:
//   kBit, kOtherBit            the mask bit of y and of the other of h and s
//   Of(Properties)             y of a region routine's result
//   Of(Region3Gradients, &yRho, &yT)   y and its derivatives in density and temperature, region 3
//   kLow                       the code of y below the 273.15 K value of its pressure
//   Above(p, y, &tStart)       0, or the code above range, or 5 (region 5, with its start)
//   Y273(p, y), YB13, YB23, YVapSat(p, ts, y), YLiqSat(p, ts, y)   boundary estimates
//   SaturationBranch(p)        whether p takes the saturation-line tests
//   kB23Slack                  below the B23 value of y still taken as region 2
//   Region3Or4(p, y, yB13, yB23, &tStart, &side, &tNewton)  region 3 (starts of the nested search
//                              and of the Newton iteration, side) or two-phase above 16.53 MPa
//   Backward1(p, y), Backward2(p, y)   IF97 backward equations T(p, y) of regions 1 and 2
//   kRefineTol1, kRefineTol2   refinement tolerances of regions 1 and 2 (and the region-2 bisection)
//   kBackwardOnlyPMin          lowest pressure at which the backward-only flag is honoured in region 2
//   kCritical, kRegion3Limits  y at the critical point; the region-3 search's constants
//   Region5Start(y, tStart), kRegion5Tol   the region-5 secant's start and tolerance
//   kFallbackTol, kRegion2FallbackFirst, kRegion1FallbackAtTMin   the fallbacks
// Every difference between the instances is one of these members, stated beside its value.
// p in MPa, T in K, v in m3/kg.
#pragma once

#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/boundaries.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/mixture.h"
#include "if97/properties.h"
#include "if97/region3_isotherm.h"
#include "if97/regions.h"
#include "if97/saturated_phases.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"

namespace aquaprop::if97::isobar {

// Shared by every target: the refinement of a backward temperature converges in one or two secant
// steps; the region-2 bisection (when the backward value is far off, at very low pressure) halves
// a bracket under 900 K wide to 1e-16 K in 64 steps.
inline constexpr int kMaxRefineSteps = 30;    // secant steps
inline constexpr double kRefineStep = 0.001;  // K, second start point above the backward value
inline constexpr double kRegion5Step = 1.0;   // K, second start point of the region-5 secant
inline constexpr int kMaxBisections = 64;
inline constexpr double kBracketMargin = 1.0;  // K, beyond the region's border temperatures
// The backward equations of regions 1 and 2 hold up to 100 MPa (IAPWS-IF97 Eqs. 11, 13, 22-27);
// between 100 and 110.32 MPa they drift from the basic equations by up to 0.21 K (h) and 0.32 K
// (s): there the backward-only flag still gets the solved temperature.
inline constexpr double kBackwardOnlyPMax = 100.0;  // MPa

// The forward y of a region routine along the isobar p.
template <class Tg, Properties (*Region)(double, double, unsigned)>
auto ForwardAt(double p) {
  return [p](double t, double* y) {
    *y = Tg::Of(Region(p, t, Tg::kBit));
    return true;
  };
}

// IF97 region of (p, y): 1, 2, 3, 5, 4 for two-phase, or a range code. Writes the start
// temperature of the solve (K, 0 for none) and, for region 3, the side (1 liquid-like, 2 other)
// and the start of the Newton iteration into *tNewton (when given; else 0).
template <class Tg>
[[gnu::always_inline]] inline int Region(double p, double y, double* tStart, int* side, double* tNewton = nullptr) {
  *tStart = 0.0;
  if (tNewton != nullptr) *tNewton = 0.0;
  if (const int r = Tg::Above(p, y, tStart)) return r;
  if (y < Tg::Y273(p, y)) return Tg::kLow;
  if (Tg::SaturationBranch(p)) {
    const double ts = SatT(p);
    *tStart = ts;
    // Below the triple-point pressure the saturation line lies under 273.15 K, where the
    // equations do not hold: no liquid or two-phase state lies in the range there, only steam
    // from 273.15 K on. A value below that of steam at 273.15 K belongs to a colder state.
    if (ts < kTMin) return y < Tg::Of(Region2(p, kTMin, Tg::kBit)) ? Tg::kLow : 2;
    if (y > Tg::YVapSat(p, ts, y)) return 2;
    if (y < Tg::YLiqSat(p, ts, y)) return 1;
    return 4;
  }
  const double yB13 = Tg::YB13(p, y);
  if (y <= yB13) return 1;
  const double yB23 = Tg::YB23(p, y);
  if (y >= yB23 - Tg::kB23Slack) return 2;
  double tn = 0.0;
  const int r = Tg::Region3Or4(p, y, yB13, yB23, tStart, side, &tn);
  if (tNewton != nullptr) *tNewton = tn;
  return r;
}

// Region-1 temperature (K): the backward value, refined until the basic equation reproduces y; an
// unconverged refinement returns the backward value. steps (optional) counts forward evaluations.
template <class Tg>
double T1(double p, double y, bool backwardOnly, int* steps = nullptr) {
  const double t0 = Tg::Backward1(p, y);
  if (backwardOnly && p <= kBackwardOnlyPMax) return t0;
  double t = t0;
  return search::SecantRefine(ForwardAt<Tg, Region1>(p), y, t0, kRefineStep, Tg::kRefineTol1, kMaxRefineSteps, &t,
                              steps)
             ? t
             : t0;
}

// Region-2 temperature (K), refined as T1; an unconverged refinement bisects on the basic
// equation between the region's border temperatures (saturation or B23 line, and 1073.15 K) and
// returns STM_ERR_NO_CONVERGENCE if that fails too.
template <class Tg>
double T2(double p, double y, bool backwardOnly, int* steps = nullptr) {
  const double t0 = Tg::Backward2(p, y);
  // Above 50 MPa the region selection admits values up to the one at 1073.15 K, the end of the
  // range there: a temperature beyond it (within the refinement's tolerance, or with bit 4 the
  // backward error of some 10 mK) is the border state, as at 273.15 K. (A target whose flag holds
  // at every pressure tests no lower bound: the bit-4 path keeps its one comparison.)
  if (backwardOnly && (Tg::kBackwardOnlyPMin <= 0.0 || p >= Tg::kBackwardOnlyPMin)) {
    if (p <= kPRegion5) return t0;
    if (p <= kBackwardOnlyPMax) return std::min(t0, kT25);
  }
  double t = t0;
  const auto f = ForwardAt<Tg, Region2>(p);
  const bool solved = search::SecantRefine(f, y, t0, kRefineStep, Tg::kRefineTol2, kMaxRefineSteps, &t, steps) ||
                      search::BisectIncreasing(f, y, Region2Floor(p) - kBracketMargin, kT25 + kBracketMargin,
                                               Tg::kRefineTol2, kMaxBisections, &t, steps);
  if (!solved) return STM_ERR_NO_CONVERGENCE;
  return p > kPRegion5 ? std::min(t, kT25) : t;
}

// The region-3 Newton iteration in two dimensions: from the start temperature and its volume on
// the isobar, Newton steps on (rho, T) for p3(rho, T) = p and y3(rho, T) = y with the exact
// derivatives of Eq. 28, until a full step changes T and rho by less than kNewton2DStep
// (relative); then the volume of (p, T) by the volume search started at the density reached. The
// steps stay inside the temperature bracket [lo, hi] and at positive densities (shortened where
// they would not); a singular Jacobian or kMaxNewton2D steps end it as failed; so does a result
// whose volume is not the region-3 volume of (p, T) on the side (the iteration can reach a
// metastable root of the isotherm), or whose y misses by the search's tolerance or more. On
// success writes T and the volume and returns true; on failure writes into *endHit (when given)
// -1 or 1 if the last step shortened at an end of the bracket was shortened at the low or the
// high end, else 0. With vStart (m3/kg, > 0: a volume known closely already, with tStart) the
// iteration starts at (vStart, tStart) without the volume search on the start isotherm.
//
// The volume is that of the volume search at T, the one (p, T) gives. Next to the critical point
// the isotherm is so flat that the rounding of Eq. 28 (some 1e-14 relative in p) spans a band of
// volumes (2e-8 relative at 22.064 MPa and 647.0960 K), every one of them a root of p at T to
// within that rounding, across which y varies by more than its tolerance: there the search's
// volume and the density reached lie apart within the band, the same root, and the density
// reached, which meets y as well, is the volume (the search's lies off it by up to the band, 3e-10
// m3/kg at most, within the (p,T) search's own volume tolerance).
inline constexpr int kMaxNewton2D = 12;  // quadratic: 3 to 6 steps from the start
// Relative step in temperature and in density after which the iteration ends: the error after a
// Newton step is of the order of the square of the one before, some 1e-16 relative.
inline constexpr double kNewton2DStep = 1e-8;
inline constexpr double kNewton2DSameRoot = 1e-9;  // relative: the volume of (p, T) is the one reached
// Relative pressure of the band of roots of a flat isotherm: the rounding of Eq. 28 (some 1e-14),
// with a margin of ten; the band is this over the relative slope (rho / p) dp/drho, and at most
// kNewton2DBandMax wide (3e-10 m3/kg, within the volume tolerance of the (p,T) search; closer to
// the critical point the nested search decides).
inline constexpr double kNewton2DRoundP = 1e-13;
inline constexpr double kNewton2DBandMax = 1e-7;
// Relative distance from the end of the bracket of the second start (some 6e-10 K): inside the
// region, and closer to its border than the states whose first iteration ends there.
inline constexpr double kNewton2DEndStart = 1e-12;
template <class Tg>
bool Newton3(double p, double y, double tStart, int* side, double lo, double hi, double* t, double* v, int* steps,
             int* endHit = nullptr, double vStart = 0.0) {
  int end = 0;
  if (endHit != nullptr) *endHit = 0;
  double temp = tStart;
  search::Count(steps);
  // The isotherm of the start gives its volume (unless given) and the first step's gradients.
  const Region3Isotherm first(temp, Region3Isotherm::kGradientMask | Tg::kBit);
  const double v0 = vStart > 0.0 ? vStart : Region3Volume(p, first, side);
  if (IsCode(v0)) return false;
  double rho = 1.0 / v0, pRho = 0.0;
  bool converged = false;
  for (int i = 0; i < kMaxNewton2D && !converged; ++i) {
    search::Count(steps);
    const Region3Gradients g =
        i == 0 ? first.Gradients(1.0 / rho, Tg::kBit) : Region3WithGradients(1.0 / rho, temp, Tg::kBit);
    double yRho = 0.0, yT = 0.0;
    const double fy = Tg::Of(g, &yRho, &yT) - y, fp = g.p - p;
    const double det = g.p_rho * yT - g.p_T * yRho;
    double dRho = (g.p_T * fy - yT * fp) / det;
    double dT = (yRho * fp - g.p_rho * fy) / det;
    if (!std::isfinite(dRho) || !std::isfinite(dT)) return false;
    pRho = g.p_rho;
    // A step beyond an end of the bracket, or to a density of half the present one or less, is
    // shortened to half the way there: a state next to a region border is approached from inside.
    double scale = 1.0;
    if (temp + dT > hi) {
      scale = 0.5 * (hi - temp) / dT;
      end = 1;
    }
    if (temp + dT < lo) {
      scale = 0.5 * (lo - temp) / dT;
      end = -1;
    }
    if (rho + scale * dRho < 0.5 * rho) scale = std::min(scale, -0.25 * rho / dRho);
    dRho *= scale;
    dT *= scale;
    rho += dRho;
    temp += dT;
    converged = scale == 1.0 && std::fabs(dT) <= kNewton2DStep * temp && std::fabs(dRho) <= kNewton2DStep * rho;
  }
  if (!converged) {
    if (endHit != nullptr) *endHit = end;
    return false;
  }
  search::Count(steps);
  const Region3Isotherm isotherm(temp, Tg::kBit);
  const double vT = Region3Volume(p, isotherm, side, 1.0 / rho);
  if (IsCode(vT)) return false;
  const double apart = std::fabs(vT * rho - 1.0);
  const double band = pRho > 0.0 ? std::min(kNewton2DRoundP * p / (rho * pRho), kNewton2DBandMax) : 0.0;
  if (apart > std::max(kNewton2DSameRoot, band)) return false;
  const double vOut = apart > kNewton2DSameRoot ? 1.0 / rho : vT;
  if (!(std::fabs(Tg::Of(isotherm.At(vOut, Tg::kBit)) - y) < Tg::kRegion3Limits.tol)) return false;
  *t = temp;
  *v = vOut;
  return true;
}

// Region-3 temperature and volume from the start temperature and side: the two-dimensional
// Newton iteration (from tNewton when it is given, > 0), and where it fails the nested search
// (the temperature search of temperature_search.h over the volume search) from tStart; returns
// 0 or STM_ERR_NO_CONVERGENCE.
template <class Tg>
int T3(double p, double y, double tStart, int* side, double* t, double* v, int* steps = nullptr, double tNewton = 0.0) {
  if (p == kPc && std::fabs(y - Tg::kCritical) < Tg::kRegion3Limits.tol) {
    *t = kTc;
    *v = kVc;
    *side = 2;  // as the region-3 volume search reports the critical point
    return 0;
  }
  double lo = 0.0, hi = 0.0;
  Region3Bracket(p, *side, &lo, &hi);
  int end = 0;
  if (Newton3<Tg>(p, y, tNewton > 0.0 ? tNewton : tStart, side, lo, hi, t, v, steps, &end)) return 0;
  // A state within a hair of an end of the bracket (the saturated vapour or liquid next to the
  // critical point: 3.6e-8 K above the saturation temperature at 22.0635 MPa and s = 4.42217)
  // draws every step beyond that end, each shortened to half the way there, so that the steps
  // only halve the distance to it until the cap: once more from just inside that end.
  if (end != 0) {
    const double tEnd = end < 0 ? lo * (1.0 + kNewton2DEndStart) : hi * (1.0 - kNewton2DEndStart);
    if (Newton3<Tg>(p, y, tEnd, side, lo, hi, t, v, steps)) return 0;
  }
  const auto f = [p, side, v](double temp, double* yT) {
    *v = Region3Volume(p, temp, side);
    if (IsCode(*v)) return false;  // the supercritical volume search failed
    *yT = Tg::Of(Region3(*v, temp, Tg::kBit));
    return true;
  };
  return search::Region3Search(f, y, tStart, lo, hi, Tg::kRegion3Limits, t, steps);
}

// Region-5 temperature by a secant from the target's start; returns 0 or STM_ERR_NO_CONVERGENCE.
template <class Tg>
int T5(double p, double y, double tStart, double* t, int* steps = nullptr) {
  return search::SecantRefine(ForwardAt<Tg, Region5>(p), y, Tg::Region5Start(y, tStart), kRegion5Step, Tg::kRegion5Tol,
                              kMaxRefineSteps, t, steps)
             ? 0
             : STM_ERR_NO_CONVERGENCE;
}

// The region-2 state at (p, y) for the mask into out, as Solve stores it where the region
// selection gives region 2; returns 0 or the code of T2. For a caller that knows the region
// already (the two-phase speed of sound).
template <class Tg, class Out>
int SolveRegion2(double p, double y, unsigned mask, bool backwardOnly, Out& out) {
  double t = T2<Tg>(p, y, backwardOnly, nullptr);
  if (IsCode(t)) return static_cast<int>(t);
  t = std::max(t, kTMin);  // below the triple-point pressure: the border state, as in region 1
  const unsigned m = mask & ~Tg::kBit;
  out.Set(t, 1.0, Region2(p, t, m), m);
  return 0;
}

// Solve (below): the state at (p, y) for the mask into out, which takes the solved temperature, quality and
// requested properties (y itself is the state's input and is never among those stored) through
// out.Set(T, x, properties, mask of those it takes: kMaskV, kMaskH, kMaskS, kMaskCp, kMaskW).
// Returns 0 or the code; on a code out is not written.
// SolveIn is its second half: the state in the region (1 to 5) that Region gave, with its
// starts and side.
template <class Tg, class Out>
[[gnu::always_inline]] inline int SolveIn(int region, double p, double y, double tStart, int side, double tNewton,
                                          unsigned mask, bool backwardOnly, Out& out) {
  const unsigned m = mask & ~Tg::kBit;
  switch (region) {
    case 1: {
      // The region selection admits only values from the one at 273.15 K on; the refinement's
      // tolerance, or the backward value alone (bit 4), can still put T a hair below 273.15 K, a
      // temperature the (p, T) exports refuse: that is the border state. Likewise in region 2
      // below the triple-point pressure.
      const double t = std::max(T1<Tg>(p, y, backwardOnly, nullptr), kTMin);
      out.Set(t, 0.0, Region1(p, t, m), m);
      return 0;
    }
    case 2: return SolveRegion2<Tg>(p, y, mask, backwardOnly, out);
    case 3: {
      double t = 0.0, v = 0.0;
      const int code = T3<Tg>(p, y, tStart, &side, &t, &v, nullptr, tNewton);
      if (code == 0) {
        Properties o = Region3(v, t, m & ~kMaskP);
        o.v = v;
        out.Set(t, side == 1 ? 0.0 : 1.0, o, m | kMaskV);
        return 0;
      }
      // Neighbouring regions, accepted only for a temperature that lies in that region at p and
      // whose forward value reproduces y; the order and the lowest accepted region-1 temperature
      // are the target's.
      for (const bool region2 : {Tg::kRegion2FallbackFirst, !Tg::kRegion2FallbackFirst}) {
        if (region2) {
          t = T2<Tg>(p, y, backwardOnly, nullptr);
          if (!(t >= kTMin && t <= kTMax && RegionPT(p, t) == 2)) continue;
          const Properties o = Region2(p, t, mask | Tg::kBit);
          if (std::fabs(Tg::Of(o) - y) < Tg::kFallbackTol) {
            out.Set(t, 1.0, o, m);
            return 0;
          }
        } else {
          t = T1<Tg>(p, y, backwardOnly, nullptr);
          const bool above = Tg::kRegion1FallbackAtTMin ? t >= kTMin : t > kTMin;
          if (!(above && RegionPT(p, t) == 1)) continue;
          const Properties o = Region1(p, t, mask | Tg::kBit);
          if (std::fabs(Tg::Of(o) - y) < Tg::kFallbackTol) {
            out.Set(t, 0.0, o, m);
            return 0;
          }
        }
      }
      return code;
    }
    case 4: {
      unsigned mp = mask | Tg::kBit;
      if (mask & kMaskW) mp |= Tg::kOtherBit;
      const double ts = tStart != 0.0 ? tStart : SatT(p);
      SatPhase liq, vap;
      SatPhases(p, ts, mp, &liq, &vap);
      const double x = MixtureQuality(y, Tg::Of(liq), Tg::Of(vap));
      const Mixture mix = Mix(liq, vap, p, x, mask, MixRule::kSaturatedEnds, Tg::kBit, y);
      out.Set(ts, x, mix.props, mix.stored);
      return 0;
    }
    default: {  // 5
      double t = 0.0;
      const int code = T5<Tg>(p, y, tStart, &t, nullptr);
      if (code != 0) return code;
      t = std::min(t, kTMax);  // within the secant's tolerance of 2273.15 K at most
      out.Set(t, 1.0, Region5(p, t, m), m);
      return 0;
    }
  }
}

template <class Tg, class Out>
int Solve(double p, double y, unsigned mask, bool backwardOnly, Out& out) {
  double tStart = 0.0, tNewton = 0.0;
  int side = 0;
  const int region = Region<Tg>(p, y, &tStart, &side, &tNewton);
  if (IsCode(region)) return region;
  return SolveIn<Tg>(region, p, y, tStart, side, tNewton, mask, backwardOnly, out);
}

}  // namespace aquaprop::if97::isobar
