// CSteam97 state from pressure and entropy: the isobar solver (isobar_solver.h) with entropy as
// its target. The IAPWS-IF97 backward equations T(p,s) of regions 1 and 2 (Eqs. 13, 25-27)
// start the refinement on the basic equations; region 3 (Eq. 28) is searched, region 5 (Eq. 32)
// solved by a secant from an interpolated start. p in MPa, T in K, s in kJ/(kg K).
#include "codes.h"
#include "if97/backward.h"
#include "if97/boundary_fits.h"
#include "if97/isobar_solver.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/temperature_brackets.h"
#include "if97/temperature_search.h"

namespace aquaprop {
namespace if97::isobar {

// Entropy as the target of the isobar solver.
struct Entropy {
  static constexpr unsigned kBit = kMaskS;
  static constexpr unsigned kOtherBit = kMaskH;
  static double Of(const Properties& o) { return o.s; }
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
  // from the estimates SLiqSat and SVapSat, and start temperatures in the middle of the bracket.
  static int Region3Or4(double p, double s, double, double, double* tStart, int* side) {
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
      *tStart = 0.5 * (CSteam97::B23Temperature(p) + ts);
      *side = 2;
      return 3;
    }
    *tStart = 0.5 * (CSteam97::B23Temperature(p) + kT13);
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

}  // namespace if97::isobar

using if97::isobar::Entropy;

void CSteam97::SetPS(double p, double s, unsigned mask, bool backwardOnly) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetS(s)) != 0) return;
  Status = ComputePS(mask, backwardOnly);
}

int CSteam97::ComputePS(unsigned mask, bool backwardOnly) {
  return if97::isobar::Solve<Entropy>(P, S, mask, backwardOnly, *this);
}

int CSteam97::RegionPS(double p, double s, double* tStart, int* side) {
  return if97::isobar::Region<Entropy>(p, s, tStart, side);
}

double CSteam97::T1PS(double p, double s, bool backwardOnly, int* steps) {
  return if97::isobar::T1<Entropy>(p, s, backwardOnly, steps);
}

double CSteam97::T2PS(double p, double s, bool backwardOnly, int* steps) {
  return if97::isobar::T2<Entropy>(p, s, backwardOnly, steps);
}

int CSteam97::T3PS(double p, double s, double tStart, int* side, double* t, double* v, int* steps) {
  return if97::isobar::T3<Entropy>(p, s, tStart, side, t, v, steps);
}

int CSteam97::T5PS(double p, double s, double tStart, double* t, int* steps) {
  return if97::isobar::T5<Entropy>(p, s, tStart, t, steps);
}

}  // namespace aquaprop
