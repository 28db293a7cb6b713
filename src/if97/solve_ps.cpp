// CSteam97 state from pressure and entropy: region selection by boundary estimates, the
// IAPWS-IF97 backward equations T(p,s) of regions 1 and 2 (Eqs. 13, 25-27) refined on the basic
// equations, a temperature search on the region-3 equation (Eq. 28), a secant on the region-5
// equation (Eq. 32), and the saturation temperature and quality of two-phase states.
// p in MPa, T in K, h in kJ/kg, s in kJ/(kg K), v in m3/kg.
#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/backward.h"
#include "if97/boundary_fits.h"
#include "if97/mask.h"
#include "if97/mixture.h"
#include "if97/regions.h"
#include "if97/saturated_phases.h"
#include "if97/steam97.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"

namespace aquaprop {
namespace {

using namespace if97;

constexpr double kRegion5Span = kTMax - kT25;  // K
constexpr double kSc = 4.41202148223635;  // kJ/(kg K), entropy at the critical point

// Refinement of the backward temperatures (their own error is some 10 mK): forward entropy
// within 1e-10 (region 1) or 1e-9 kJ/(kg K) (region 2) of s.
constexpr double kRefineTol1 = 1e-10;     // kJ/(kg K)
constexpr double kRefineTol2 = 1e-9;      // kJ/(kg K)
constexpr int kMaxRefineSteps = 30;       // secant steps; one or two suffice from a backward value
constexpr double kRefineStep = 0.001;     // K, second start point above the backward value
// Region-5 secant from the interpolated start temperature.
constexpr double kRegion5Tol = 1e-9;      // kJ/(kg K)
constexpr double kRegion5Step = 1.0;      // K, second start point
// Bisection on the region-2 equation when the refinement does not converge (below about 4e-6 MPa
// the backward value is far off): 64 halvings of a bracket under 900 K wide reach 1e-16 K.
constexpr int kMaxBisections = 64;
constexpr double kBracketMargin = 1.0;    // K, beyond the region's border temperatures
// Below the saturation pressure at 273.15 K the backward equation of subregion 2a (Eq. 25) drifts
// from the basic equation by more than its 10 mK accuracy (by about 2e4 K at 1e-7 MPa): there the
// backward-only flag still gets the solved temperature.
constexpr double kBackwardOnlyPMin = kPsat27315;  // MPa
// The backward equations of regions 1 and 2 hold up to 100 MPa (IAPWS-IF97 Eqs. 13 and 25-27);
// between 100 and 110.32 MPa they drift from the basic equations by up to 0.32 K: there too.
constexpr double kBackwardOnlyPMax = 100.0;  // MPa
constexpr double kB23Slack = 1e-14;       // kJ/(kg K), below the B23 entropy still taken as region 2
// Region-3 search (the entropy rises with temperature along an isobar).
constexpr search::Region3SearchLimits kRegion3Limits = {
    1e-9,    // kJ/(kg K), convergence
    0.0,     // any secant trial on one side of s narrows the bracket
    0.0001,  // kJ/(kg K), miss accepted after the last bisection
    30,      // secant steps
    50,      // bisection steps (1e-15 of a 25 K bracket)
    1e-9,    // K, a bracket that holds s and is this narrow has resolved the temperature
};
constexpr double kFallbackTol = 1e-8;  // kJ/(kg K), a neighbouring region must reproduce s this well

// Forward entropy of a region routine along the isobar p.
template <Properties (*Region)(double, double, unsigned)>
auto EntropyAt(double p) {
  return [p](double t, double* s) {
    *s = Region(p, t, kMaskS).s;
    return true;
  };
}

}  // namespace

void CSteam97::SetPS(double p, double s, unsigned mask, bool backwardOnly) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetS(s)) != 0) return;
  Status = ComputePS(mask, backwardOnly);
}

int CSteam97::RegionPS(double p, double s, double* tStart, int* side) {
  *tStart = 0.0;
  if (p > kPRegion5) {
    if (s > S1073(p, s)) return STM_ERR_S_HIGH;
  } else {
    const double s2273 = S2273(p, s);
    if (s > s2273) return STM_ERR_S_HIGH;
    const double s1073 = S1073(p, s);
    if (s > s1073) {
      *tStart = kT25 + kRegion5Span * (s - s1073) / (s2273 - s1073);
      return 5;
    }
  }
  if (s < S273(p, s)) return STM_ERR_S_LOW;
  if (p < kPsat62315) {
    const double ts = SatT(p);
    *tStart = ts;
    // Below the triple-point pressure only steam from 273.15 K on lies in the range (as for
    // (p, h)): an entropy below that of steam at 273.15 K belongs to a colder state.
    if (ts < kTMin) {
      return s < Region2(p, kTMin, kMaskS).s ? STM_ERR_S_LOW : 2;
    }
    if (s > SVapSat(p, ts, s)) return 2;
    if (s < SLiqSat(p, ts, s)) return 1;
    return 4;
  }
  if (s <= SB13(p, s)) return 1;
  if (s >= SB23(p, s) - kB23Slack) return 2;
  if (p <= kPc) {
    // Up to and including the critical pressure, so that a liquid-like state at exactly
    // 22.064 MPa is searched on the liquid-side bracket [623.15 K, Ts].
    const double ts = SatT(p);
    if (s < SLiqSat(p, ts, s)) {
      *tStart = 0.5 * (ts + kT13);
      *side = 1;
      return 3;
    }
    if (!(s > SVapSat(p, ts, s))) return 4;
    *tStart = 0.5 * (B23Temperature(p) + ts);
    *side = 2;
    return 3;
  }
  *tStart = 0.5 * (B23Temperature(p) + kT13);
  *side = 2;
  return 3;
}

double CSteam97::T1PS(double p, double s, bool backwardOnly, int* steps) {
  // RegionPS admits only entropies from the one at 273.15 K on (exactly, near that border), so
  // the state lies at or above 273.15 K even where the backward value, within its 10 mK, falls
  // below: the refinement starts from it all the same.
  const double t0 = BackwardT1PS(p, s);
  if (backwardOnly && p <= kBackwardOnlyPMax) return t0;
  double t = t0;
  return search::SecantRefine(EntropyAt<Region1>(p), s, t0, kRefineStep, kRefineTol1, kMaxRefineSteps, &t, steps)
             ? t
             : t0;
}

double CSteam97::T2PS(double p, double s, bool backwardOnly, int* steps) {
  const double t0 = BackwardT2PS(p, s);
  if (backwardOnly && p >= kBackwardOnlyPMin && p <= kBackwardOnlyPMax) return t0;
  double t = t0;
  const auto s2 = EntropyAt<Region2>(p);
  if (search::SecantRefine(s2, s, t0, kRefineStep, kRefineTol2, kMaxRefineSteps, &t, steps)) return t;
  // The backward value is too far off for the secant: bisect on the forward equation between
  // the region's border temperatures (saturation or B23 line, and 1073.15 K).
  const double tLow = Region2Floor(p) - kBracketMargin;
  if (search::BisectIncreasing(s2, s, tLow, kT25 + kBracketMargin, kRefineTol2, kMaxBisections, &t, steps)) return t;
  return STM_ERR_NO_CONVERGENCE;
}

int CSteam97::T3PS(double p, double s, double tStart, int* side, double* t, double* v, int* steps) {
  if (p == kPc && std::fabs(s - kSc) < kRegion3Limits.tol) {
    *t = kTc;
    *v = kVc;
    *side = 2;  // as the region-3 volume search reports the critical point
    return 0;
  }
  double lo = 0.0, hi = 0.0;
  Region3Bracket(p, *side, &lo, &hi);
  const auto f = [p, side, v](double temp, double* sT) {
    *v = Region3Volume(p, temp, side);
    if (IsCode(*v)) return false;  // the supercritical volume search failed
    *sT = Region3(*v, temp, kMaskS).s;
    return true;
  };
  return search::Region3Search(f, s, tStart, lo, hi, kRegion3Limits, t, steps);
}

int CSteam97::T5PS(double p, double s, double tStart, double* t, int* steps) {
  return search::SecantRefine(EntropyAt<Region5>(p), s, tStart, kRegion5Step, kRegion5Tol, kMaxRefineSteps, t,
                              steps)
             ? 0
             : STM_ERR_NO_CONVERGENCE;
}

int CSteam97::ComputePS(unsigned mask, bool backwardOnly) {
  double tStart = 0.0;
  int side = 0;
  const int region = RegionPS(P, S, &tStart, &side);
  if (IsCode(region)) return region;
  const unsigned m = mask & ~kMaskS;  // the state's S keeps the input
  switch (region) {
    case 1:
      // As for (p, h): a temperature within the tolerance (or, with bit 4, the backward error)
      // below 273.15 K is the border state; likewise in region 2 below the triple-point pressure.
      T = std::max(T1PS(P, S, backwardOnly), kTMin);
      Store(Region1(P, T, m), m);
      X = 0.0;
      return 0;
    case 2:
      T = T2PS(P, S, backwardOnly);
      if (IsCode(T)) return static_cast<int>(T);
      T = std::max(T, kTMin);
      // Above 50 MPa RegionPS sends entropies up to the one at 1073.15 K, the end of the range
      // there: a temperature beyond it (within the tolerance, or with bit 4 the backward error of
      // some 10 mK) is the border state, as at 273.15 K.
      if (P > kPRegion5) T = std::min(T, kT25);
      Store(Region2(P, T, m), m);
      X = 1.0;
      return 0;
    case 3: {
      const int r = T3PS(P, S, tStart, &side, &T, &V);
      if (r == 0) {
        Store3(Region3(V, T, m), m & ~kMaskP);
        X = side == 1 ? 0.0 : 1.0;
        return 0;
      }
      // Neighbouring regions, accepted only for a temperature that lies in that region at P and
      // whose forward entropy reproduces S.
      T = T1PS(P, S, backwardOnly);
      if (T > kTMin && RegionPT(P, T) == 1) {
        const Properties o = Region1(P, T, mask | kMaskS);
        Store(o, m);
        X = 0.0;
        if (std::fabs(o.s - S) < kFallbackTol) return 0;
      }
      T = T2PS(P, S, backwardOnly);
      if (T >= kTMin && T <= kTMax && RegionPT(P, T) == 2) {
        const Properties o = Region2(P, T, mask | kMaskS);
        Store(o, m);
        X = 1.0;
        if (std::fabs(o.s - S) < kFallbackTol) return 0;
      }
      return r;
    }
    case 4: {
      unsigned mp = mask | kMaskS;
      if (mask & kMaskW) mp |= kMaskH;
      const double ts = tStart != 0.0 ? tStart : SatT(P);
      SatPhase liq, vap;
      SatPhases(P, ts, mp, &liq, &vap);
      T = ts;
      X = MixtureQuality(S, liq.s, vap.s);
      const Mixture mix = Mix(liq, vap, P, X, mask, MixRule::kSaturatedEnds, kMaskS, S);
      Store(mix.props, mix.stored);
      return 0;
    }
    default: {  // 5
      const int r = T5PS(P, S, tStart, &T);
      if (r != 0) return r;
      T = std::min(T, kTMax);  // within the secant's tolerance of 2273.15 K at most
      X = 1.0;
      Store(Region5(P, T, m), m);
      return 0;
    }
  }
}

}  // namespace aquaprop
