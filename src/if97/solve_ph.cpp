// CSteam97 state from pressure and enthalpy: the isobar solver (isobar_solver.h) with enthalpy as
// its target. The IAPWS-IF97 backward equations T(p,h) of regions 1 and 2 (Eqs. 11, 22-24)
// start the refinement on the basic equations; region 3 (Eq. 28) is searched, region 5 (Eq. 32)
// solved by a secant from a fitted estimate. p in MPa, T in K, h in kJ/kg.
#include "codes.h"
#include "if97/backward.h"
#include "if97/boundary_fits.h"
#include "if97/isobar_solver.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/saturated_phases.h"
#include "if97/steam97.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"

namespace aquaprop {
namespace if97::isobar {

// Enthalpy as the target of the isobar solver.
struct Enthalpy {
  static constexpr unsigned kBit = kMaskH;
  static constexpr unsigned kOtherBit = kMaskS;
  static double Of(const Properties& o) { return o.h; }
  static constexpr int kLow = STM_ERR_H_LOW;

  // Above the 2273.15 K enthalpy, or the 1073.15 K enthalpy beyond 50 MPa: above range; between
  // them region 5, started from the fitted estimate (EstimateT5), not from a start temperature.
  static int Above(double p, double h, double*) {
    if (h > H2273(p, h)) return STM_ERR_H_HIGH;
    if (h > H1073(p, h)) return p > kPRegion5 ? STM_ERR_H_HIGH : 5;
    return 0;
  }
  static double Y273(double p, double h) { return H273(p, h); }
  static double YB13(double p, double h) { return HB13(p, h); }
  static double YB23(double p, double h) { return HB23(p, h); }
  static double YVapSat(double p, double ts, double h) { return HVapSat(p, ts, h); }
  static double YLiqSat(double p, double ts, double h) { return HLiqSat(p, ts, h); }
  // The saturation-line tests up to and including the saturation pressure at 623.15 K.
  static bool SaturationBranch(double p) { return p <= kPsat62315; }
  static constexpr double kB23Slack = 0.0001;  // kJ/kg

  // Region 3 or two-phase above the saturation pressure at 623.15 K: the saturated enthalpies
  // exactly from region 3, and start temperatures interpolated in h across the bracket.
  static int Region3Or4(double p, double h, double hB13, double hB23, double* tStart, int* side) {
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
      *tStart = ts + (CSteam97::B23Temperature(p) - ts) * (h - hV) / (hB23 - hV);
      return 3;
    }
    *tStart = kT13 + (CSteam97::B23Temperature(p) - kT13) * (h - hB13) / (hB23 - hB13);
    *side = 2;
    return 3;
  }

  static double Backward1(double p, double h) { return BackwardT1PH(p, h); }
  static double Backward2(double p, double h) { return BackwardT2PH(p, h); }
  // The forward enthalpy matches h to far below the backward equations' own error (about 25 mK).
  static constexpr double kRefineTol1 = 1e-7;       // kJ/kg
  static constexpr double kRefineTol2 = 1e-7;       // kJ/kg
  static constexpr double kBackwardOnlyPMin = 0.0;  // MPa: the flag holds at every pressure

  static constexpr double kCritical = 2087.54684511715;  // kJ/kg, enthalpy at the critical point
  static constexpr search::Region3SearchLimits kRegion3Limits = {
      1e-6,  // kJ/kg, convergence
      0.2,   // kJ/kg, a secant trial this far off narrows the bracket
      0.2,   // kJ/kg, miss accepted after the last bisection
      20,    // secant steps
      50,    // bisection steps (1e-15 of a 25 K bracket)
      1e-9,  // K, a bracket that holds h and is this narrow has resolved the temperature
  };

  static double Region5Start(double h, double) { return EstimateT5(h); }
  static constexpr double kRegion5Tol = 1e-7;  // kJ/kg

  // After a failed region-3 search: region 2 first, then region 1 from 273.15 K on.
  static constexpr double kFallbackTol = 1e-6;  // kJ/kg
  static constexpr bool kRegion2FallbackFirst = true;
  static constexpr bool kRegion1FallbackAtTMin = true;
};

}  // namespace if97::isobar

using if97::isobar::Enthalpy;

void CSteam97::SetPH(double p, double h, unsigned mask, bool backwardOnly) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetH(h)) != 0) return;
  Status = ComputePH(mask, backwardOnly);
}

int CSteam97::ComputePH(unsigned mask, bool backwardOnly) {
  return if97::isobar::Solve<Enthalpy>(P, H, mask, backwardOnly, *this);
}

int CSteam97::RegionPH(double p, double h, double* tStart, int* side) {
  return if97::isobar::Region<Enthalpy>(p, h, tStart, side);
}

double CSteam97::T1PH(double p, double h, bool backwardOnly, int* steps) {
  return if97::isobar::T1<Enthalpy>(p, h, backwardOnly, steps);
}

double CSteam97::T2PH(double p, double h, bool backwardOnly, int* steps) {
  return if97::isobar::T2<Enthalpy>(p, h, backwardOnly, steps);
}

int CSteam97::T3PH(double p, double h, double tStart, int* side, double* t, double* v, int* steps) {
  return if97::isobar::T3<Enthalpy>(p, h, tStart, side, t, v, steps);
}

int CSteam97::T5PH(double p, double h, double* t, int* steps) {
  return if97::isobar::T5<Enthalpy>(p, h, 0.0, t, steps);
}

}  // namespace aquaprop
