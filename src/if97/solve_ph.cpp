// CSteam97 state from pressure and enthalpy: region selection by boundary estimates, the
// IAPWS-IF97 backward equations T(p,h) of regions 1 and 2 (Eqs. 11, 22-24) refined on the basic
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

constexpr double kHc = 2087.54684511715;  // kJ/kg, enthalpy at the critical point

// Refinement of the backward temperatures of regions 1 and 2, and the region-5 secant: the
// forward enthalpy matches h to far below the backward equations' own error (about 25 mK).
constexpr double kRefineTol = 1e-7;       // kJ/kg
constexpr int kMaxRefineSteps = 30;       // secant steps; one or two suffice from a backward value
constexpr double kRefineStep = 0.001;     // K, second start point above the backward value
constexpr double kRegion5Step = 1.0;      // K, second start point above the fitted estimate
// Bisection on the region-2 equation when the refinement does not converge (the backward value
// is far off at very low pressure): 64 halvings of a bracket under 900 K wide reach 1e-16 K.
constexpr int kMaxBisections = 64;
constexpr double kBracketMargin = 1.0;    // K, beyond the region's border temperatures
constexpr double kB23Slack = 0.0001;      // kJ/kg, below the B23 enthalpy still taken as region 2
// Region-3 search (the property rises with temperature along an isobar).
constexpr search::Region3SearchLimits kRegion3Limits = {
    1e-6,  // kJ/kg, convergence
    0.2,   // kJ/kg, a secant trial this far off narrows the bracket
    0.2,   // kJ/kg, miss accepted after the last bisection
    20,    // secant steps
    50,    // bisection steps (1e-15 of a 25 K bracket)
    1e-9,  // K, a bracket that holds h and is this narrow has resolved the temperature
};
constexpr double kFallbackTol = 1e-6;  // kJ/kg, a neighbouring region must reproduce h this well
// The backward equations of regions 1 and 2 hold up to 100 MPa (IAPWS-IF97 Eqs. 11 and 22-24);
// between 100 and 110.32 MPa they drift from the basic equations by up to 0.21 K: there the
// backward-only flag still gets the solved temperature.
constexpr double kBackwardOnlyPMax = 100.0;  // MPa

// Forward enthalpy of a region routine along the isobar p.
template <Properties (*Region)(double, double, unsigned)>
auto EnthalpyAt(double p) {
  return [p](double t, double* h) {
    *h = Region(p, t, kMaskH).h;
    return true;
  };
}

}  // namespace

void CSteam97::SetPH(double p, double h, unsigned mask, bool backwardOnly) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetH(h)) != 0) return;
  Status = ComputePH(mask, backwardOnly);
}

int CSteam97::RegionPH(double p, double h, double* tStart, int* side) {
  *tStart = 0.0;
  if (h > H2273(p, h)) return STM_ERR_H_HIGH;
  if (h > H1073(p, h)) return p > kPRegion5 ? STM_ERR_H_HIGH : 5;
  if (h < H273(p, h)) return STM_ERR_H_LOW;
  if (p <= kPsat62315) {
    const double ts = SatT(p);
    *tStart = ts;
    // Below the triple-point pressure the saturation line lies under 273.15 K, where the
    // equations do not hold: no liquid or two-phase state lies in the range there, only steam
    // from 273.15 K on. An enthalpy below that of steam at 273.15 K belongs to a colder state.
    if (ts < kTMin) {
      return h < Region2(p, kTMin, kMaskH).h ? STM_ERR_H_LOW : 2;
    }
    if (h > HVapSat(p, ts, h)) return 2;
    if (h < HLiqSat(p, ts, h)) return 1;
    return 4;
  }
  const double hB13 = HB13(p, h);
  if (h <= hB13) return 1;
  const double hB23 = HB23(p, h);
  if (h >= hB23 - kB23Slack) return 2;
  if (p <= kPc) {
    const double ts = SatT(p);
    const double hL = Region3SatPhase(p, ts, 1, kMaskH).h;
    if (h < hL) {
      // Liquid-like: searched on the liquid-side bracket [623.15 K, Ts], also at exactly the
      // critical pressure, where the volume search itself reports the vapour side.
      *side = 1;
      *tStart = kT13 + (ts - kT13) * (h - hB13) / (hL - hB13);
      return 3;
    }
    *side = 2;
    const double hV = Region3SatPhase(p, ts, 2, kMaskH).h;
    if (hV >= h) {
      *tStart = ts;
      return 4;
    }
    *tStart = ts + (B23Temperature(p) - ts) * (h - hV) / (hB23 - hV);
    return 3;
  }
  *tStart = kT13 + (B23Temperature(p) - kT13) * (h - hB13) / (hB23 - hB13);
  *side = 2;
  return 3;
}

double CSteam97::T1PH(double p, double h, bool backwardOnly, int* steps) {
  const double t0 = BackwardT1PH(p, h);
  if (backwardOnly && p <= kBackwardOnlyPMax) return t0;
  double t = t0;
  return search::SecantRefine(EnthalpyAt<Region1>(p), h, t0, kRefineStep, kRefineTol, kMaxRefineSteps, &t, steps)
             ? t
             : t0;
}

double CSteam97::T2PH(double p, double h, bool backwardOnly, int* steps) {
  const double t0 = BackwardT2PH(p, h);
  if (backwardOnly && p <= kBackwardOnlyPMax) return t0;
  double t = t0;
  const auto h2 = EnthalpyAt<Region2>(p);
  if (search::SecantRefine(h2, h, t0, kRefineStep, kRefineTol, kMaxRefineSteps, &t, steps)) return t;
  // The backward value is too far off for the secant: bisect on the forward equation between
  // the region's border temperatures (saturation or B23 line, and 1073.15 K).
  const double tLow = Region2Floor(p) - kBracketMargin;
  if (search::BisectIncreasing(h2, h, tLow, kT25 + kBracketMargin, kRefineTol, kMaxBisections, &t, steps)) return t;
  return STM_ERR_NO_CONVERGENCE;
}

int CSteam97::T3PH(double p, double h, double tStart, int* side, double* t, double* v, int* steps) {
  if (p == kPc && std::fabs(h - kHc) < kRegion3Limits.tol) {
    *t = kTc;
    *v = kVc;
    *side = 2;  // as the region-3 volume search reports the critical point
    return 0;
  }
  double lo = 0.0, hi = 0.0;
  Region3Bracket(p, *side, &lo, &hi);
  const auto f = [p, side, v](double temp, double* hT) {
    *v = Region3Volume(p, temp, side);
    if (IsCode(*v)) return false;  // the supercritical volume search failed
    *hT = Region3(*v, temp, kMaskH).h;
    return true;
  };
  return search::Region3Search(f, h, tStart, lo, hi, kRegion3Limits, t, steps);
}

int CSteam97::T5PH(double p, double h, double* t, int* steps) {
  return search::SecantRefine(EnthalpyAt<Region5>(p), h, EstimateT5(h), kRegion5Step, kRefineTol, kMaxRefineSteps,
                              t, steps)
             ? 0
             : STM_ERR_NO_CONVERGENCE;
}

int CSteam97::ComputePH(unsigned mask, bool backwardOnly) {
  double tStart = 0.0;
  int side = 0;
  const int region = RegionPH(P, H, &tStart, &side);
  if (IsCode(region)) return region;
  const unsigned m = mask & ~kMaskH;  // the state's H keeps the input
  switch (region) {
    case 1:
      // RegionPH admits only enthalpies from the one at 273.15 K on; the refinement's tolerance,
      // or the backward value alone (bit 4, about 25 mK), can still put T a hair below 273.15 K,
      // a temperature the (p, T) exports refuse: that is the border state. Likewise in region 2
      // below the triple-point pressure.
      T = std::max(T1PH(P, H, backwardOnly), kTMin);
      Store(Region1(P, T, m), m);
      X = 0.0;
      return 0;
    case 2:
      T = T2PH(P, H, backwardOnly);
      if (IsCode(T)) return static_cast<int>(T);
      T = std::max(T, kTMin);
      // Above 50 MPa RegionPH sends enthalpies up to the one at 1073.15 K, the end of the range
      // there: a temperature beyond it (within the tolerance, or with bit 4 the backward error of
      // some 10 mK) is the border state, as at 273.15 K.
      if (P > kPRegion5) T = std::min(T, kT25);
      Store(Region2(P, T, m), m);
      X = 1.0;
      return 0;
    case 3: {
      const int r = T3PH(P, H, tStart, &side, &T, &V);
      if (r == 0) {
        Store3(Region3(V, T, m), m & ~kMaskP);
        X = side == 1 ? 0.0 : 1.0;
        return 0;
      }
      // Neighbouring regions, accepted only for a temperature that lies in that region at P and
      // whose forward enthalpy reproduces H.
      T = T2PH(P, H, backwardOnly);
      if (T >= kTMin && T <= kTMax && RegionPT(P, T) == 2) {
        const Properties o = Region2(P, T, mask | kMaskH);
        Store(o, m);
        X = 1.0;
        if (std::fabs(o.h - H) < kFallbackTol) return 0;
      }
      T = T1PH(P, H, backwardOnly);
      if (T >= kTMin && RegionPT(P, T) == 1) {
        const Properties o = Region1(P, T, mask | kMaskH);
        Store(o, m);
        X = 0.0;
        if (std::fabs(o.h - H) < kFallbackTol) return 0;
      }
      return r;
    }
    case 4: {
      unsigned mp = mask | kMaskH;
      if (mask & kMaskW) mp |= kMaskS;
      const double ts = tStart != 0.0 ? tStart : SatT(P);
      SatPhase liq, vap;
      SatPhases(P, ts, mp, &liq, &vap);
      T = ts;
      X = MixtureQuality(H, liq.h, vap.h);
      const Mixture mix = Mix(liq, vap, P, X, mask, MixRule::kSaturatedEnds, kMaskH, S);
      Store(mix.props, mix.stored);
      return 0;
    }
    default: {  // 5
      const int r = T5PH(P, H, &T);
      if (r != 0) return r;
      T = std::min(T, kTMax);  // within the secant's tolerance of 2273.15 K at most
      X = 1.0;
      Store(Region5(P, T, m), m);
      return 0;
    }
  }
}

}  // namespace aquaprop
