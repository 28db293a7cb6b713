// CSteam97 state from pressure and specific volume. IAPWS-IF97 has no backward equations in
// volume, so the region is found by comparing v with the basic equations' volumes at the border
// temperatures, and the temperature by iteration on the basic equations of regions 1, 2 (Eq. 15),
// 3 (Eq. 28, through the region-3 volume search) and 5 (Eq. 32): bisection, and a fixed point
// T -> T v / v(p, T) from the ideal gas for the gas-like regions.
// p in MPa, T in K, v in m3/kg, h in kJ/kg, s in kJ/(kg K).
#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/mask.h"
#include "if97/mixture.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/temperature_search.h"
#include "if97/volume_search.h"

namespace aquaprop {
namespace {

using namespace if97;
using namespace if97::volume;

// Region 1: a liquid volume at or below the 273.15 K volume lies beside the density maximum
// (about 277 K), where one volume belongs to two temperatures; 0.5 K probes upwards find the
// lower one. The bisection halves a bracket of at most 350 K.
constexpr int kRegionScanTemperatures = 10;  // temperatures between 273.15 K and T_sat in RegionPV
constexpr double kProbeStep = 0.5;           // K
constexpr int kMaxProbes = 20;               // 273.65 to 283.15 K
constexpr double kProbeEnd = 283.65;         // K, upper bracket end when no probe decides
constexpr int kMaxBisections1 = 50;          // 350 K / 2^50 = 3e-13 K
// Region 2: the fixed point converges in a few steps where the steam is nearly ideal; the
// bisection between the saturation (or B23) temperature and 1073.15 K takes the rest.
constexpr int kMaxFixedPoint2 = 20;
constexpr int kMaxBisections2 = 50;
// Region 3: the volume changes steeply with temperature near the critical point, where a
// tolerance of 1e-9 m3/kg asks for a bracket of about 1e-6 K: 26 to 27 halvings of the up to
// 240 K wide bracket. 40 leaves 13 halvings to spare and costs nothing where fewer suffice.
constexpr int kMaxBisections3 = 40;
// Region 5: near 1073.15 K at 48.5-50 MPa the fixed point needs 21-22 steps; 40 leaves a margin.
constexpr int kMaxFixedPoint5 = 40;

double SatT(double p) {
  double ts = 0.0;
  CSteam97::SatTemperature(p, &ts);
  return ts;
}

// Region-3 volume on the given side, or STM_ERR_R3_VOLUME when the supercritical volume search fails.
double V3(double p, double t, int side) { return Region3Volume(p, t, &side); }

}  // namespace

void CSteam97::SetPV(double p, double v, unsigned mask) {
  if ((Status = SetP(p)) != 0) return;
  if ((Status = SetV(v)) != 0) return;
  Status = ComputePV(mask);
}

int CSteam97::RegionPV(double p, double v) {
  // A volume above the region-5 volume at 2273.15 K lies above the range at p.
  if (p <= kPRegion5 && v >= V5(p, kT25)) return v <= V5(p, kTMax) ? 5 : STM_ERR_V_HIGH;
  if (p > kPsat62315) {
    if (v <= V1(p, kT13)) return 1;
    return v < V2(p, B23Temperature(p)) ? 3 : 2;
  }
  const double ts = SatT(p);
  if (v < V1(p, ts)) return 1;
  if (v > V1(p, kTMin)) return v > V2(p, ts) ? 2 : 4;
  for (int k = 1; k <= kRegionScanTemperatures; ++k) {
    if (V1(p, kTMin + k * (ts - kTMin) / kRegionScanTemperatures) < v) return 1;
  }
  return STM_ERR_V_LOW;
}

double CSteam97::T1PV(double p, double v, int* steps) {
  const double tTop = p < kPsat62315 ? SatT(p) : kT13;
  double a = 0.0, b = 0.0;  // v1(p, a) >= v > v1(p, b)
  Count(steps);
  double prev = V1(p, kTMin);
  if (v > prev) {
    a = tTop;
    b = kTMin;
  } else {
    a = kTMin;
    b = kProbeEnd;
    for (int k = 1; k <= kMaxProbes; ++k) {
      const double t = kTMin + k * kProbeStep;
      Count(steps);
      const double vt = V1(p, t);
      if (vt < v) {
        b = t;
        break;
      }
      if (vt > prev) {  // past the density maximum without reaching v
        a = t;
        b = t - kProbeStep;
        break;
      }
      prev = vt;
    }
  }
  // At the cap the last midpoint: no failure code in region 1.
  const auto v1 = [p](double t) { return V1(p, t); };
  return search::Bisect(
             v1, v, a, b, kVTol, kMaxBisections1, false, [v](double vt) { return !(vt >= v); }, steps)
      .x;
}

double CSteam97::T2PV(double p, double v, int* steps) {
  const bool saturationSide = p < kPsat62315;  // bounded below by the saturation line
  const double ts = saturationSide ? SatT(p) : 0.0;
  if (saturationSide) {
    Count(steps);
    if (std::fabs(v - V2(p, ts)) < kVTol) return ts;
  }
  const double t1 = 1000.0 * p * v / kR;  // ideal gas
  Count(steps);
  double r = V2(p, t1) / v;
  // Started far below the saturation temperature, the basic equation gives negative volumes
  // and the fixed point diverges: a non-finite iterate hands over to the bisection at once.
  // Started far above 1073.15 K (hundreds of m3/kg at several MPa), the equation is far outside
  // its range and the iterates can settle on a negative temperature: only a temperature of
  // region 2 is taken.
  const double tLow = saturationSide ? ts : B23Temperature(p);
  for (int i = 0; i < kMaxFixedPoint2; ++i) {
    const double t = t1 / r;
    if (!std::isfinite(t) || t > kT25) break;
    Count(steps);
    const double vt = V2(p, t);
    r *= vt / v;
    if (std::fabs(v - vt) < kVTol) {
      if (t >= tLow) return t;
      break;
    }
  }
  const auto v2 = [p](double t) { return V2(p, t); };
  const search::Bisection b = search::Bisect(
      v2, v, tLow, kT25, kVTol, kMaxBisections2, false, [v](double vt) { return vt >= v; }, steps);
  return b.converged ? b.x : kFailed;
}

double CSteam97::T3PV(double p, double v, double* x, int* steps) {
  if (p == kPc && std::fabs(v - kVc) < kVTol) {
    *x = 1.0;
    return kTc;
  }
  double lo = kT13, hi = 0.0;
  int side = 2;
  if (p < kPc) {
    const double ts = SatT(p);
    Count(steps);
    const double vL = V3(p, ts, 1);
    if (v < vL) {
      hi = ts;
      side = 1;
      *x = 0.0;
    } else {
      Count(steps);
      const double vV = V3(p, ts, 2);
      if (v <= vV) {
        *x = (v - vL) / (vV - vL);
        return ts;
      }
      lo = ts;
      hi = B23Temperature(p);
      *x = 1.0;
    }
  } else {
    hi = B23Temperature(p);
    *x = 1.0;
  }
  // A code from the volume search (the supercritical search failed) fails the search.
  const auto v3 = [p, side](double t) { return V3(p, t, side); };
  const search::Bisection b = search::Bisect(
      v3, v, lo, hi, kVTol, kMaxBisections3, true, [v](double vt) { return !(v > vt); }, steps);
  if (b.failed) return kFailed;
  if (b.converged) return b.x;
  // Within about 1e-8 K of the critical point dv/dT reaches some 400 m3/(kg K): no double
  // temperature there need give a volume within the tolerance. A bracket both of whose ends
  // came from the search holds v and is by now narrower than 2.4e-10 K: the temperature is
  // resolved. A volume beyond the starting bracket moves one end only.
  return b.movedLo && b.movedHi ? b.x : kFailed;
}

double CSteam97::T5PV(double p, double v, int* steps) {
  const double t1 = 1000.0 * p * v / kR;  // ideal gas
  Count(steps);
  double r = V5(p, t1) / v;
  for (int i = 0; i < kMaxFixedPoint5; ++i) {
    const double t = t1 / r;
    if (!std::isfinite(t)) return kFailed;
    Count(steps);
    const double vt = V5(p, t);
    if (!std::isfinite(vt)) return kFailed;
    r *= vt / v;
    if (std::fabs(v - vt) < kVTol) return t;
  }
  return kFailed;
}

int CSteam97::ComputePV(unsigned mask) {
  const int region = RegionPV(P, V);
  if (IsCode(region)) return region;
  const unsigned m = mask & ~kMaskV;  // the state's V keeps the input
  switch (region) {
    case 1:
      T = T1PV(P, V);
      Store(Region1(P, T, m), m);
      X = 0.0;
      return 0;
    case 2:
      T = T2PV(P, V);
      // The search spans the region's lower border to 1073.15 K, so it fails for a volume above
      // the region-2 volume at 1073.15 K. Above 50 MPa such a state lies beyond the range.
      // Up to 50 MPa RegionPV sent it here below the region-5 volume at 1073.15 K: the two
      // equations' volumes there differ by up to 6e-5 (relative, near 7 MPa), and a volume
      // between them belongs to neither; it is the border state, within 0.07 K of either reading.
      if (IsCode(T)) {
        if (!(V > V2(P, kT25))) return static_cast<int>(T);
        if (P > kPRegion5) return STM_ERR_V_HIGH;
        T = kT25;
      }
      Store(Region2(P, T, m), m);
      X = 1.0;
      return 0;
    case 3: {
      T = T3PV(P, V, &X);
      if (IsCode(T)) {
        // RegionPV sends volumes above the region-1 volume at 623.15 K here. Where the region-3
        // liquid volume at 623.15 K is the larger (the equations disagree by up to 7e-5,
        // relative), a volume between the two belongs to neither: it is the border state.
        if (V < V3(P, kT13, 1)) {
          T = kT13;
          Store(Region1(P, T, m), m);
          X = 0.0;
          return 0;
        }
        // RegionPV sends volumes below the region-2 volume on B23 here. Above the critical
        // pressure the region-3 volume on B23 differs from it (by up to 6e-5, relative); where it
        // is the smaller (24.1-37.1, 47.7-65.3, 83.0-89.7 MPa and above 99.9 MPa) a volume
        // between the two belongs to neither equation: it is the border state, as at 1073.15 K.
        // The (p,T) exports give such volumes a few ulps below the B23 temperature, where
        // B23Pressure(T) and B23Temperature(p) part by their rounding.
        const double tB = B23Temperature(P);
        if (!(P >= kPc && V > V3(P, tB, 2))) return static_cast<int>(T);
        T = tB;
        Store(Region2(P, T, m), m);
        X = 1.0;
        return 0;
      }
      if ((mask & kSolvedProperties) == 0) return 0;
      if (X == 0.0 || X == 1.0) {
        Store3(Region3(V, T, m), m & ~kMaskP);
      } else {
        MixRegion3(V3(P, T, 1), V3(P, T, 2), mask);
      }
      return 0;
    }
    case 4:
      T = SatT(P);
      MixRegions12ByVolume(mask);
      return 0;
    default: {  // 5
      T = T5PV(P, V);
      if (IsCode(T)) return static_cast<int>(T);
      // RegionPV sends volumes up to the one at 2273.15 K; the fixed point stops within the
      // volume tolerance, up to about 1.2e-5 K above 2273.15 K, a temperature the (p, T)
      // exports refuse: that is the border state.
      T = std::min(T, kTMax);
      Store(Region5(P, T, m), m);
      X = 1.0;
      return 0;
    }
  }
}

void CSteam97::MixRegions12ByVolume(unsigned mask) {
  unsigned m = (mask & kSolvedProperties) | kMaskV;
  if (m & kMaskW) m |= kMaskH | kMaskS;  // the two-phase speed of sound needs the entropy
  const Properties liq = Region1(P, T, m);
  const Properties vap = Region2(P, T, m);
  X = MixtureQuality(V, liq.v, vap.v);
  const Mixture mix = Mix(liq, vap, P, X, mask & kSolvedProperties, MixRule::kSaturatedEnds, kMaskV, S);
  Store(mix.props, mix.stored);
}

void CSteam97::MixRegion3(double vL, double vV, unsigned mask) {
  const unsigned m = mask & (kMaskH | kMaskS | kMaskDerivs);
  const Properties liq = Region3(vL, T, m);
  const Properties vap = Region3(vV, T, m);
  const Mixture mix = Mix(liq, vap, P, X, mask, MixRule::kRegion3, kMaskV, S);
  Store(mix.props, mix.stored);
}

}  // namespace aquaprop
