// CSteam97 state from pressure and specific volume. IAPWS-IF97 has no backward equations in
// volume, so the region is found by comparing v with the basic equations' volumes at the border
// temperatures, and the temperature by iteration on the basic equations of regions 1 (Eq. 7), 2
// (Eq. 15) and 5 (Eq. 32) to a relative volume tolerance (Newton's method on the exact slope
// inside a bracket in region 1; secant steps from nearly ideal-gas starts for the gas-like
// regions, the Illinois search inside a bracket after them), and in region 3 by Newton's method on
// the pressure of Eq. 28 along the isochore v, which takes (v, T) directly.
// p in MPa, T in K, v in m3/kg, h in kJ/kg, s in kJ/(kg K).
#include <cmath>

#include "codes.h"
#include "if97/mask.h"
#include "if97/mixture.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/volume_search.h"

namespace aquaprop {
namespace {

using namespace if97;
using namespace if97::volume;

// Region 1: a liquid volume at or below the 273.15 K volume lies beside the density maximum
// (about 277 K), where one volume belongs to two temperatures; 0.5 K probes upwards find the
// lower one. Newton's method on the exact slope dv/dT then runs inside the bracket.
//
// Above the 273.15 K volume the isobar v(T) is convex: its expansivity grows from zero at the
// density maximum roughly in proportion to T - 277 K, so v is nearly a function of (T - c)^2 and
// nearly linear in u = (T - c)^2. The search starts at the regula falsi point in u between
// 273.15 K and the top of the isobar and takes Newton's steps in u (the last one in T). With
// c = 270 K, measured over 300 temperatures on each of 101 isobars from 0.002 to 100 MPa, it
// needs 4.0 evaluations of Eq. 7 on average and at most 11 (Newton's steps in T from the regula
// falsi point in T: 6.1 and 13). The 273.15 K volume comes from Eq. 7 on that isotherm as a
// polynomial in pressure (Region1Volume273), and from Eq. 7 itself only for a volume within
// that form's agreement of it.
constexpr double kSquareCentre = 270.0;      // K, c above
constexpr int kRegionScanTemperatures = 10;  // temperatures between 273.15 K and T_sat in RegionPV
constexpr double kProbeStep = 0.5;           // K
constexpr int kMaxProbes = 20;               // 273.65 to 283.15 K
constexpr double kProbeEnd = 283.65;         // K, upper bracket end when no probe decides
// Regions 2 and 5: secant steps from a nearly ideal-gas start (the border state of region 2 and
// its temperature by Charles's law; the ideal-gas temperature and the first fixed-point step
// T v / v(p, T) in region 5); the steam is nearly ideal and they converge in 3 to 6 steps; the
// Illinois search between the region's border temperatures takes the rest.
constexpr int kMaxSecant = 20;
// Region 3: along an isochore the pressure of Eq. 28 rises smoothly with temperature (also near
// the critical point, where the volume of an isobar does not), and Newton's method converges in 3
// to 5 steps; a step that leaves the bracket is replaced by its middle, and 100 halvings reach
// far below the bracket's resolution.
constexpr int kMaxNewton3 = 100;
constexpr int kMaxHalvings3 = 64;  // a bracket under 240 K wide to 1e-17 of its temperature
// m3/kg, just below the region-5 volume at (50 MPa, 1073.15 K), 0.0090730096444 m3/kg: the
// volume at 1073.15 K falls with pressure, so no pressure up to 50 MPa has a smaller one.
constexpr double kV5Least = 0.009073;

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

int if97::volume::RegionPV(double p, double v, Region1Top* top) {
  // A volume above the region-5 volume at 2273.15 K lies above the range at p. Below the least
  // region-5 volume at 1073.15 K (at 50 MPa) no region-5 volume need be evaluated.
  if (p <= kPRegion5 && v >= kV5Least && v >= V5(p, kT25)) return v <= V5(p, kTMax) ? 5 : STM_ERR_V_HIGH;
  if (p > kPsat62315) {
    const double v13 = V1(p, kT13);
    if (v <= v13) {
      if (top != nullptr) *top = Region1Top{kT13, v13};
      return 1;
    }
    return v < V2(p, B23Temperature(p)) ? 3 : 2;
  }
  const double ts = SatT(p);
  const double vs = V1(p, ts);
  if (v < vs) {
    if (top != nullptr) *top = Region1Top{ts, vs};
    return 1;
  }
  // The saturated liquid's own volume is the saturated state, as it is where the liquid volume
  // at 273.15 K lies below it. Below about 1.1 kPa, where the liquid's volume falls from 273.15 K
  // to the saturation temperature, it is the least liquid volume of the isobar, which no
  // temperature of the scan below reaches (StmPVT at 626 Pa refused it with -1400).
  if (v == vs || v > V1(p, kTMin)) return v > V2(p, ts) ? 2 : 4;
  for (int k = 1; k <= kRegionScanTemperatures; ++k) {
    if (V1(p, kTMin + k * (ts - kTMin) / kRegionScanTemperatures) < v) return 1;
  }
  return STM_ERR_V_LOW;
}

double if97::volume::T1PV(double p, double v, int* steps) {
  Region1Top top;
  top.t = p < kPsat62315 ? SatT(p) : kT13;
  Count(steps);
  top.v = V1(p, top.t);
  return T1PV(p, v, top, steps);
}

double if97::volume::T1PV(double p, double v, const Region1Top& top, int* steps) {
  const auto f = [p](double t, double* dvdT) { return Region1VolumeSlopeT(p, t, dvdT); };
  // Above the 273.15 K volume by more than the polynomial form's disagreement with Eq. 7: the
  // convex branch, without an evaluation of Eq. 7 at 273.15 K.
  double prev = Region1Volume273(p);
  if (!(v > prev * (1.0 + kIsothermAgreement))) {
    Count(steps);
    prev = V1(p, kTMin);
  }
  if (v > prev) {
    // v1(p, 273.15 K) < v: the root lies between 273.15 K and the top, on the convex branch.
    if (top.v <= v) return top.t;
    const double u0 = (kTMin - kSquareCentre) * (kTMin - kSquareCentre);
    const double u1 = (top.t - kSquareCentre) * (top.t - kSquareCentre);
    const double start = kSquareCentre + std::sqrt(u0 + (v - prev) * (u1 - u0) / (top.v - prev));
    // Newton's step in u: du = -r / (dv/du), dv/du = (dv/dT) / (2 (T - c)).
    const auto step = [](double t, double r, double dvdT) {
      const double d = t - kSquareCentre;
      const double u = d * (d - 2.0 * r / dvdT);
      return u > 0.0 ? kSquareCentre + std::sqrt(u) : t - r / dvdT;
    };
    // At 273.15 K the residual may be the polynomial's: of the sign of Eq. 7's, all the search
    // reads of it when it starts inside the bracket.
    return NewtonInBracket(f, v, kTMin, prev - v, top.t, top.v - v, steps, start, step);
  }
  double a = kTMin, b = kProbeEnd;  // v1(p, a) >= v > v1(p, b)
  double va = prev, vb = 0.0;
  bool decided = false;
  for (int k = 1; k <= kMaxProbes && !decided; ++k) {
    const double t = kTMin + k * kProbeStep;
    Count(steps);
    const double vt = V1(p, t);
    if (vt < v) {
      b = t;
      vb = vt;
      decided = true;
    } else if (vt > prev) {  // past the density maximum without reaching v
      a = t;
      va = vt;
      b = t - kProbeStep;
      vb = prev;
      decided = true;
    }
    prev = vt;
  }
  if (!decided) {
    Count(steps);
    vb = V1(p, b);
  }
  // A volume below the smallest volume at p: the end nearer to it.
  if (vb >= v) return b;
  return NewtonInBracket(f, v, a, va - v, b, vb - v, steps);
}

double if97::volume::T2PV(double p, double v, int* steps) {
  // Bounded below by the saturation line up to its end at 623.15 K, as RegionPV decides: at that
  // pressure itself B23Temperature(p) lies a hair above the saturation temperature, and a
  // region-2 state between them ended with -2500 (StmPVT(16.529164252605, 0.0088009319315761007, 3)).
  const bool saturationSide = p <= kPsat62315;
  const double tLow = saturationSide ? SatT(p) : B23Temperature(p);
  Count(steps);
  const double vLow = V2(p, tLow);
  if (saturationSide && Meets(vLow, v)) return tLow;
  // From the border state, and the temperature Charles's law gives from it (above tLow, as v is
  // above vLow where the search is called); the ideal gas itself would start far below the
  // saturation temperature at high pressure, where the basic equation gives negative volumes.
  return SecantThenIllinois([p](double t) { return V2(p, t); }, v, tLow, vLow, tLow * v / vLow, tLow, kT25, kMaxSecant,
                            steps);
}

namespace {

// A region-3 search that moved one end of its bracket only: the root lies beyond the other. Below
// the critical pressure, beyond the saturation temperature, that is a volume within the region-3
// volume search's resolution of the saturated phase's (a liquid volume a rounding below the
// saturated liquid's, StmPVT(22.06, 0.002999867158967964, 3)): the saturated phase. Elsewhere the
// volume belongs to no region-3 state.
double OneEndOnly(double p, double x, bool movedLo, bool movedHi, double lo, double hi) {
  if (p < kPc && x == 0.0 && !movedHi) return hi;
  if (p < kPc && x == 1.0 && !movedLo) return lo;
  return kFailed;
}

}  // namespace

double if97::volume::T3PV(double p, double v, double* x, int* steps) {
  if (p == kPc && Meets(v, kVc)) {
    *x = 1.0;
    return kTc;
  }
  double lo = kT13, hi = 0.0;
  if (p < kPc) {
    const double ts = SatT(p);
    Count(steps);
    const double vL = V3(p, ts, 1);
    if (v < vL) {
      hi = ts;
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
  // Newton's method on p3(v, T) = p, which rises with T, inside [lo, hi].
  bool movedLo = false, movedHi = false;
  double t = 0.5 * (lo + hi);
  for (int i = 0; i < kMaxNewton3; ++i) {
    double dpdT = 0.0;
    Count(steps);
    const double r = Region3Pressure(t, v, &dpdT) - p;
    if (!std::isfinite(r)) return kFailed;
    if (r == 0.0) return t;
    if (r > 0.0) {
      hi = t;
      movedHi = true;
    } else {
      lo = t;
      movedLo = true;
    }
    const double next = t - r / dpdT;
    if (std::fabs(next - t) <= kXRelTol * t) return next;  // also a step that rounds to nothing
    if (next > lo && next < hi) {
      t = next;
    } else {
      // A volume beyond the starting bracket moves one end only: its temperature lies outside
      // the region's at p.
      if (hi - lo <= kXRelTol * lo) return movedLo && movedHi ? t : OneEndOnly(p, *x, movedLo, movedHi, lo, hi);
      t = 0.5 * (lo + hi);
    }
  }
  // Near the critical point p3 is nearly flat in T and Newton's steps can wander inside the
  // bracket to the cap (StmPVT(22.06, 0.002999867158967964, 3) ended with -2500): a bracket both
  // of whose ends came from the search holds the root; halve it to the tolerance.
  if (!(movedLo && movedHi)) return OneEndOnly(p, *x, movedLo, movedHi, lo, hi);
  for (int i = 0; i < kMaxHalvings3 && hi - lo > kXRelTol * lo; ++i) {
    t = 0.5 * (lo + hi);
    double dpdT = 0.0;
    Count(steps);
    if (Region3Pressure(t, v, &dpdT) > p) {
      hi = t;
    } else {
      lo = t;
    }
  }
  return 0.5 * (lo + hi);
}

double if97::volume::T5PV(double p, double v, int* steps) {
  const double t1 = 1000.0 * p * v / kR;  // ideal gas
  Count(steps);
  const double v1 = V5(p, t1);
  return SecantThenIllinois([p](double t) { return V5(p, t); }, v, t1, v1, t1 * v / v1, kT25, kTMax, kMaxSecant, steps);
}

int CSteam97::ComputePV(unsigned mask) {
  Region1Top top;
  const int region = RegionPV(P, V, &top);
  if (IsCode(region)) return region;
  const unsigned m = mask & ~kMaskV;                        // the state's V keeps the input
  const bool properties = (mask & kSolvedProperties) != 0;  // beyond T, P and X
  switch (region) {
    case 1:
      T = T1PV(P, V, top);
      if (IsCode(T)) return static_cast<int>(T);  // a non-finite volume: not seen in the range
      if (properties) Store(Region1(P, T, m), m);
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
      // Below the triple-point pressure the search may end within its tolerance a hair below
      // 273.15 K for the volume of 273.15 K itself: that is the border state.
      if (T < kTMin && Meets(V2(P, kTMin), V)) T = kTMin;
      if (properties) Store(Region2(P, T, m), m);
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
          if (properties) Store(Region1(P, T, m), m);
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
        if (properties) Store(Region2(P, T, m), m);
        X = 1.0;
        return 0;
      }
      if (!properties) return 0;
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
      if (properties) Store(Region5(P, T, m), m);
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
