// CSteam97 state from temperature and specific volume: the region by comparing v with the basic
// equations' volumes on the saturation line, the B23 line (IAPWS-IF97 Eq. 5) and at 1073.15 K,
// then the pressure to a relative volume tolerance by Newton's method on the exact slope inside
// a bracket on region 1 (Eq. 7),
// secant steps from the ideal gas on regions 2 (Eq. 15) and 5 (Eq. 32), and directly from the
// region-3 equation (Eq. 28), which takes (v, T). p in MPa, T in K, v in m3/kg.
#include <algorithm>
#include <cmath>

#include "codes.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/volume_search.h"

namespace aquaprop {
namespace {

using namespace if97;
using namespace if97::volume;

// Regions 2 and 5: secant steps from a nearly ideal-gas start (the border state of region 2 and
// its pressure by Boyle's law; the ideal-gas pressure and the first fixed-point step
// p v(p, T) / v in region 5); the steam is nearly ideal and they converge in 3 to 6 steps; the
// Illinois search below the saturation (or B23) pressure, or 50 MPa, takes the rest.
constexpr int kMaxSecant = 20;
// Region 1: along an isotherm the liquid follows Murnaghan's equation of state closely,
// v^-n linear in p with n the pressure derivative of the bulk modulus (5 to 7 for water), so
// Newton's steps are taken in v^-n from p_sat(T). With n = 5 they approach the root from below
// without overshooting it (v is convex in p, v^-5 nearly linear), 3.7 evaluations on average
// and at most 5 over 200 pressures on each of 201 isotherms from 273.15 to 623.15 K (Newton's
// steps in v from the regula falsi point of p_sat and 100 MPa: 5.3 and 8, with that end).
constexpr int kMurnaghanExponent = 5;
// The densest region-3 state inside the range: Eq. 28 at 623.15 K gives 110.32 MPa (within the
// region-3 volume search's 1e-9 MPa) at this volume.
constexpr double kV3Densest = 0.0012939903325071146;  // m3/kg

double SatP(double t) {
  double ps = 0.0;
  CSteam97::SatPressure(t, &ps);
  return ps;
}

double V3(double p, double t, int side) { return Region3Volume(p, t, &side); }

}  // namespace

void CSteam97::SetTV(double t, double v, unsigned mask) {
  if ((Status = SetT(t)) != 0) return;
  if ((Status = SetV(v)) != 0) return;
  Status = ComputeTV(mask);
}

int if97::volume::RegionTV(double t, double v, Region1Foot* foot) {
  if (t <= kT13) {
    Region1Foot f;
    f.p = SatP(t);
    f.v = Region1VolumeSlopeP(f.p, t, &f.dvdp);
    if (foot != nullptr) *foot = f;
    if (v < f.v) return 1;
    return v > V2(f.p, t) ? 2 : 4;
  }
  if (t > kT25) return 5;
  return v > V2(B23Pressure(t), t) ? 2 : 3;
}

double if97::volume::P1TV(double t, double v, int* steps) {
  Region1Foot foot;
  foot.p = SatP(t);
  Count(steps);
  foot.v = Region1VolumeSlopeP(foot.p, t, &foot.dvdp);
  return P1TV(t, v, foot, steps);
}

double if97::volume::P1TV(double t, double v, const Region1Foot& foot, int* steps) {
  // The region-1 volume falls with pressure; v(p_sat) > v by the region selection.
  const auto f = [t](double p, double* dvdp) { return Region1VolumeSlopeP(p, t, dvdp); };
  double x = foot.p, vx = foot.v, slope = foot.dvdp;
  for (int i = 0; i < kMaxIllinois; ++i) {
    const double r = vx - v;
    if (Meets(vx, v)) {
      const double last = x - r / slope;
      if (last <= kPMax) return last;
      break;  // at the end of the range: the search between x and 110.32 MPa decides
    }
    // Newton's step in v^-n: p + (v^-n - vx^-n) / (d(v^-n)/dp at x).
    const double w = vx / v;
    double wn = w;
    for (int k = 1; k < kMurnaghanExponent; ++k) wn *= w;
    const double next = x - (wn - 1.0) * vx / (kMurnaghanExponent * slope);
    // Beyond 110.32 MPa, or not finite: the search between x and 110.32 MPa decides.
    if (!(next < kPMax)) break;
    Count(steps);
    const double vn = f(next, &slope);
    if (!std::isfinite(vn)) return kFailed;
    if (vn < v && !Meets(vn, v)) return NewtonInBracket(f, v, x, r, next, vn - v, steps);  // overshot
    x = next;
    vx = vn;
  }
  Count(steps);
  const double vMax = V1(kPMax, t);
  return NewtonInBracket(f, v, x, vx - v, kPMax, vMax - v, steps);
}

double if97::volume::P2TV(double t, double v, int* steps) {
  // Above T_B23(110.32 MPa) the B23 pressure lies above the range (269 MPa at 1073.15 K), where
  // the basic equation gives even negative volumes; ComputeTV has refused the volumes below the
  // one at 110.32 MPa.
  const double p0 = t < kT13 ? SatP(t) : std::min(B23Pressure(t), kPMax);
  Count(steps);
  const double v0 = V2(p0, t);
  if (Meets(v0, v)) return p0;
  // From the border state, and the pressure Boyle's law gives from it (inside [kPMin, p0], as v
  // is above v0): the ideal gas itself would start above p0 near the saturation line at several
  // MPa, where the basic equation gives negative volumes.
  return SecantThenIllinois([t](double p) { return V2(p, t); }, v, p0, v0, p0 * v0 / v, kPMin, p0, kMaxSecant, steps);
}

double if97::volume::P5TV(double t, double v, int* steps) {
  const double p1 = kR * t / (1000.0 * v);  // ideal gas
  Count(steps);
  const double v1 = V5(p1, t);
  return SecantThenIllinois([t](double p) { return V5(p, t); }, v, p1, v1, p1 * v1 / v, kPMin, kPRegion5, kMaxSecant,
                            steps);
}

int CSteam97::ComputeTV(unsigned mask) {
  const unsigned m = mask & ~kMaskV;  // the state's V keeps the input
  const bool properties = (mask & kSolvedProperties) != 0;
  Region1Foot foot;
  switch (RegionTV(T, V, &foot)) {
    case 1:
      P = P1TV(T, V, foot);
      // The bisection spans p_sat(T) to 110.32 MPa: a volume below the region-1 volume at
      // 110.32 MPa needs a pressure above the range, which the search cannot reach.
      if (IsCode(P)) return V < V1(kPMax, T) ? STM_ERR_P_HIGH : static_cast<int>(P);
      X = 0.0;
      if (properties) Store(Region1(P, T, m), m);
      return 0;
    case 2:
      // Above T_B23(110.32 MPa) the search reaches up to the B23 pressure (269 MPa at 1073.15 K),
      // where the region-2 equation, far beyond its range, even gives negative volumes: a volume
      // below the one at 110.32 MPa lies above the range.
      if (T > B23Temperature(kPMax) && V < V2(kPMax, T)) return STM_ERR_P_HIGH;
      P = P2TV(T, V);
      if (IsCode(P)) return static_cast<int>(P);
      X = 1.0;
      if (properties) Store(Region2(P, T, m), m);
      return 0;
    case 3: {
      double vL = 0.0, vV = 0.0;
      bool twoPhase = false;
      X = 1.0;
      if (T < kTc) {
        const double ps = SatP(T);
        vL = V3(ps, T, 1);
        if (vL >= V) {
          X = 0.0;
        } else {
          vV = V3(ps, T, 2);
          if (vV > V) {
            twoPhase = true;
            P = ps;
            X = (V - vL) / (vV - vL);
          }
        }
      }
      if (!twoPhase) {
        // Denser than region 3 reaches at T, the equation gives pressures outside the
        // formulation (up to about 440 MPa, then down to large negative values): refused as a
        // pressure input would be.
        if (const int r = SetP(Region3Pressure(T, V))) return r;
        // A liquid-side volume whose pressure is at or above 22.064 MPa is supercritical: quality 1,
        // as the (p,v), (p,T), (p,h) and (p,s) states of it.
        if (P >= kPc) X = 1.0;
        // Still denser, past the maximum of the isotherm, its pressure falls back into the range
        // (17.3 MPa at 650 K and 0.001 m3/kg). No region-3 state within the pressure range is
        // denser than the one at (110.32 MPa, 623.15 K): such states lie above the range. (The
        // region-1 volume there, the bound once used, is 1.05e-7 m3/kg larger: region-3 states
        // from 110.256 to 110.32 MPa just above 623.15 K were refused.)
        if (V < kV3Densest) return STM_ERR_P_HIGH;
      }
      if (!properties) return 0;
      if (twoPhase) {
        MixRegion3(vL, vV, mask);
      } else {
        Store3(Region3(V, T, m), m & ~kMaskP);
      }
      return 0;
    }
    case 4:
      SatPressure(T, &P);
      MixRegions12ByVolume(mask);
      return 0;
    default:  // 5
      // Region 5 ends at 50 MPa: a volume below its volume there needs a pressure above the
      // range (up to 460 MPa from the equation at 2273.15 K and 0.003 m3/kg, or a diverging
      // fixed point), refused as the (p, T) exports refuse such a pressure.
      if (V < V5(kPRegion5, T)) return STM_ERR_P_HIGH;
      P = P5TV(T, V);
      if (IsCode(P)) return static_cast<int>(P);
      X = 1.0;
      if (properties) Store(Region5(P, T, m), m);
      return 0;
  }
}

}  // namespace aquaprop
