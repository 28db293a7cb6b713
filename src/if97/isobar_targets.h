// The two targets of the isobar solver (isobar_solver.h): enthalpy for (p,h) and entropy for
// (p,s). Every difference between the two solves is a member here, beside its value and unit.
// p in MPa, T in K, h in kJ/kg, s in kJ/(kg K).
#pragma once

#include "codes.h"
#include "if97/backward.h"
#include "if97/boundaries.h"
#include "if97/boundary_fits.h"
#include "if97/constants.h"
#include "if97/mask.h"
#include "if97/properties.h"
#include "if97/regions.h"
#include "if97/saturated_phases.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"

namespace aquaprop::if97::isobar {

// Enthalpy as the target of the isobar solver.
struct Enthalpy {
  static constexpr unsigned kBit = kMaskH;
  static constexpr unsigned kOtherBit = kMaskS;
  static double Of(const Properties& o) { return o.h; }
  // y and its derivatives in density and temperature from the region-3 gradients.
  static double Of(const Region3Gradients& g, double* yRho, double* yT) {
    *yRho = g.h_rho;
    *yT = g.h_T;
    return g.h;
  }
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
  static int Region3Or4(double p, double h, double hB13, double hB23, double* tStart, int* side, double* tNewton) {
    const int r = Region3Or4(p, h, hB13, hB23, tStart, side);
    *tNewton = *tStart;
    return r;
  }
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
      *tStart = ts + (B23Temperature(p) - ts) * (h - hV) / (hB23 - hV);
      return 3;
    }
    *tStart = kT13 + (B23Temperature(p) - kT13) * (h - hB13) / (hB23 - hB13);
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

// Entropy as the target of the isobar solver.
struct Entropy {
  static constexpr unsigned kBit = kMaskS;
  static constexpr unsigned kOtherBit = kMaskH;
  static double Of(const Properties& o) { return o.s; }
  // y and its derivatives in density and temperature from the region-3 gradients.
  static double Of(const Region3Gradients& g, double* yRho, double* yT) {
    *yRho = g.s_rho;
    *yT = g.s_T;
    return g.s;
  }
  static constexpr int kLow = STM_ERR_S_LOW;

  // Beyond 50 MPa above the 1073.15 K entropy is above range (the 2273.15 K entropy is not
  // evaluated there); up to 50 MPa above the 2273.15 K entropy, and between the two region 5,
  // started by interpolation in s between 1073.15 K and 2273.15 K.
  static int Above(double p, double s, double* tStart) {
    if (p > kPRegion5) {
      if (s > S1073(p, s)) return STM_ERR_S_HIGH;
      return 0;
    }
    const double s2273 = S2273(p, s);
    if (s > s2273) return STM_ERR_S_HIGH;
    const double s1073 = S1073(p, s);
    if (s > s1073) {
      *tStart = kT25 + (kTMax - kT25) * (s - s1073) / (s2273 - s1073);
      return 5;
    }
    return 0;
  }
  static double Y273(double p, double s) { return S273(p, s); }
  static double YB13(double p, double s) { return SB13(p, s); }
  static double YB23(double p, double s) { return SB23(p, s); }
  static double YVapSat(double p, double ts, double s) { return SVapSat(p, ts, s); }
  static double YLiqSat(double p, double ts, double s) { return SLiqSat(p, ts, s); }
  // The saturation-line tests strictly below the saturation pressure at 623.15 K: exactly at it
  // the 623.15 K and B23 tests decide (the enthalpy target takes the saturation tests there).
  static bool SaturationBranch(double p) { return p < kPsat62315; }
  static constexpr double kB23Slack = 1e-14;  // kJ/(kg K)

  // Region 3 or two-phase above the saturation pressure at 623.15 K: the saturated entropies
  // from the estimates SLiqSat and SVapSat. The nested search starts in the middle of the
  // bracket; below the critical pressure the Newton iteration (tNewton) starts at the
  // temperature interpolated in s across it, as the enthalpy target's start: next to the
  // saturation line near the critical point the state lies within some 1e-8 K of the bracket's
  // saturation end, which Newton steps from the middle approach only by halves until the cap
  // (22.0428 MPa and s = 4.4815, an expansion state of the two-phase speed of sound at 16.07 MPa).
  static int Region3Or4(double p, double s, double sB13, double sB23, double* tStart, int* side, double* tNewton) {
    if (p <= kPc) {
      // Up to and including the critical pressure, so that a liquid-like state at exactly
      // 22.064 MPa is searched on the liquid-side bracket [623.15 K, Ts].
      const double ts = SatT(p);
      const double sL = SLiqSat(p, ts, s);
      if (s < sL) {
        *tStart = 0.5 * (ts + kT13);
        *tNewton = kT13 + (ts - kT13) * (s - sB13) / (sL - sB13);
        *side = 1;
        return 3;
      }
      const double sV = SVapSat(p, ts, s);
      if (!(s > sV)) return 4;
      const double tB23 = B23Temperature(p);
      *tStart = 0.5 * (tB23 + ts);
      *tNewton = ts + (tB23 - ts) * (s - sV) / (sB23 - sV);
      *side = 2;
      return 3;
    }
    // Above the critical pressure both start in the middle: an interpolated start there saves
    // about a tenth of the evaluations over a grid but costs steps elsewhere (25 MPa, s = 4).
    *tStart = 0.5 * (B23Temperature(p) + kT13);
    *tNewton = *tStart;
    *side = 2;
    return 3;
  }

  static double Backward1(double p, double s) { return BackwardT1PS(p, s); }
  static double Backward2(double p, double s) { return BackwardT2PS(p, s); }
  // The backward temperatures are good to some 10 mK; the refinement brings the forward entropy
  // within these tolerances of s.
  static constexpr double kRefineTol1 = 1e-10;  // kJ/(kg K)
  static constexpr double kRefineTol2 = 1e-9;   // kJ/(kg K)
  // Below the saturation pressure at 273.15 K the backward equation of subregion 2a (Eq. 25)
  // drifts from the basic equation by more than its 10 mK accuracy (by about 2e4 K at 1e-7 MPa):
  // there the backward-only flag still gets the solved temperature.
  static constexpr double kBackwardOnlyPMin = kPsat27315;  // MPa

  static constexpr double kCritical = 4.41202148223635;  // kJ/(kg K), entropy at the critical point
  static constexpr search::Region3SearchLimits kRegion3Limits = {
      1e-9,    // kJ/(kg K), convergence
      0.0,     // any secant trial on one side of s narrows the bracket
      0.0001,  // kJ/(kg K), miss accepted after the last bisection
      30,      // secant steps
      50,      // bisection steps (1e-15 of a 25 K bracket)
      1e-9,    // K, a bracket that holds s and is this narrow has resolved the temperature
  };

  static double Region5Start(double, double tStart) { return tStart; }
  static constexpr double kRegion5Tol = 1e-9;  // kJ/(kg K)

  // After a failed region-3 search: region 1 first (above 273.15 K), then region 2.
  static constexpr double kFallbackTol = 1e-8;  // kJ/(kg K)
  static constexpr bool kRegion2FallbackFirst = false;
  static constexpr bool kRegion1FallbackAtTMin = false;
};

}  // namespace aquaprop::if97::isobar
