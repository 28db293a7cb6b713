// Region-3 specific volume at a given pressure and temperature: a safeguarded Halley iteration on
// the region-3 pressure (IAPWS-IF97 Eq. 28) with its exact slope and curvature in v, inside a
// bracket built from fitted volume bounds, from a fitted start volume, to the root at full double
// precision. p in MPa, T in K, v in m3/kg.
#include <cmath>

#include "codes.h"
#include "if97/boundaries.h"
#include "if97/mask.h"
#include "if97/region3_isotherm.h"
#include "if97/region3_start_table.h"
#include "if97/regions.h"

namespace aquaprop::if97 {
namespace {

// MPa: a supercritical volume whose pressure misses p by this much or more is no root (the
// bracket did not hold one; a root misses by some 1e-14 MPa); a liquid-like pressure within this
// of the saturation pressure is searched from the saturated-liquid volume bounds.
constexpr double kPTol = 1e-9;
// Relative width of the bracket at which the volume is resolved: a few ulps (2.2e-16 each).
constexpr double kVRelTol = 4.0 * 2.220446049250313e-16;
// Relative size of a step after which one more evaluation reaches the root to the rounding of
// Eq. 28: the relative error after a Halley step is about K times the cube of the one before,
// K = (v p'' / 2 p')^2 - v^2 p''' / (6 p'), under 1e-16 after a step of 1e-6 unless K exceeds
// 100 (over a grid of region 3 of 0.5 K by 0.2 MPa K stays under 50, largest on the vapour side
// below the critical point). Below that the rounding of Eq. 28 (some 1e-14 relative in p at
// liquid densities, worth up to some 50 ulps of v on a steep isotherm) steers the steps, not the
// root.
constexpr double kLastStepRel = 1e-6;
// Relative residual that is the rounding of Eq. 28 itself (a few ulps of p): on a flat isotherm
// (next to the critical point) that rounding spans many volumes, and the first of them reached
// is the root.
constexpr double kPRelRound = 4.0 * 2.220446049250313e-16;
// Halley steps and halvings together: from the fitted start the search ends after 2 or 3
// evaluations over most of region 3, at most 6 beside the critical point; a step that leaves the
// bracket, or that does not halve the previous one, is replaced by a halving, and 100 halvings
// reach 1e-30 of the widest bracket. At the cap: the best volume.
constexpr int kMaxSteps = 100;
// m3/kg, above the region-2 volume on the B23 line, the vapour-side end of the bracket at every
// temperature: the region-2 and region-3 volumes there differ by up to about 1e-6 m3/kg (2e-4
// relative), so the region-3 root of a pressure just above the B23 pressure can lie beyond the
// region-2 volume; the margin is some 100 times that difference.
constexpr double kB23VolumeMargin = 0.0001;

// Just below the region-1 volume at (p, 623.15 K), for p >= 22.064 MPa.
double SupercriticalVolumeLow(double p) { return 0.001168884 + (0.013864209 - 0.08448653 / p) / p; }

// Just above the region-2 volume on the B23 boundary at p, for p >= 22.064 MPa.
double SupercriticalVolumeHigh(double p) {
  return 0.002687224 + ((5.406026262 - 49.24550906 / p) / p - 0.042557072) / p;
}

// Lower volume bound of the liquid-like (side 1) or vapour-like (other) root at T.
void Region3VolumeFloor(double T, int side, double* v) {
  static constexpr double kLiquid[] = {-75.3923180744288, 0.357752618104146, -0.000565853737791906,
                                       2.98331995122765e-07};
  static constexpr double kVapour[] = {-774.643135411268, 3.53945055773142, -0.00539080853160849, 2.73690192305592e-06};
  const double* a = side == 1 ? kLiquid : kVapour;
  *v = a[0] + (a[1] + (a[2] + a[3] * T) * T) * T;
}

// Volumes that enclose the saturated-liquid volume (side 1), or a lower bound of the
// saturated-vapour volume (other sides: only lo), as quadratics in the saturation pressure ps.
int SatVolumeBracket(double ps, int side, double* lo, double* hi) {
  struct Row {
    double ps_max;
    double b[3];  // liquid lo
    double c[3];  // liquid hi
    double g[3];  // vapour lo
  };
  static constexpr Row kRows[] = {
      {21.6,
       {0.008150344457, -0.0007765569588, 2.348209865e-05},
       {0.005248237206, -0.0004735438711, 1.584540575e-05},
       {0.02253416623, -0.0008090629362, -1.607533791e-06}},
      {22.06,
       {1.108663047, -0.1023592662, 0.002367733248},
       {1.023084729, -0.09479284661, 0.002200902949},
       {-1.391978461, 0.1303008718, -0.003039699019}},
      {22.06399,
       {2837.646943, -257.2646037, 5.830988451},
       {2031.177644, -184.1592466, 4.174262925},
       {-1889.660143, 171.3325833, -3.883608925}},
      {22.064, {0.003099271105457, 0, 0}, {0.003105590062111801, 0, 0}, {0.003109210912967, 0, 0}},
  };
  for (const Row& r : kRows) {
    if (ps > r.ps_max) continue;
    if (side == 1) {
      *lo = r.b[0] + (r.b[1] + r.b[2] * ps) * ps;
      *hi = r.c[0] + (r.c[1] + r.c[2] * ps) * ps;
    } else {
      *lo = r.g[0] + (r.g[1] + r.g[2] * ps) * ps;
    }
    return 0;
  }
  return -1;
}

// Region-2 volume on the B23 boundary at T: the vapour-side end of the region-3 bracket.
double B23Volume(double T) { return Region2(B23Pressure(T), T, kMaskV).v; }

// The signed square root, the coordinate of the start table: its cells shrink towards the
// critical point.
double Mapped(double x) { return std::copysign(std::sqrt(std::fabs(x)), x); }

// x within [0, hi], 0 for NaN: a cell index that is always in the table.
double Clamp(double x, double hi) { return x > 0.0 ? (x < hi ? x : hi) : 0.0; }

// The fitted start volume at (p, T) from a sheet of region3_start_table.h: the biquadratic of
// the density in the cell of (p, T), the nearest cell of the column beyond the sheet's cells.
// Outside the table the start may be poor or not inside the bracket (then the search starts at
// the middle): it need not be exact anywhere.
double StartVolume(double p, double T, const region3_start::Column* columns, const double (*cells)[9]) {
  const double fu = Clamp((Mapped(T - kTc) - region3_start::kU0) / region3_start::kDu, region3_start::kColumns - 0.5);
  const int i = static_cast<int>(fu);
  const region3_start::Column& c = columns[i];
  if (c.count == 0) return 0.0;
  const double fw = (Mapped(p - kPc) - region3_start::kW0) / region3_start::kDw - c.first;
  const int j = static_cast<int>(Clamp(fw, c.count - 0.5));
  const double x = fu - i, y = fw - j;
  const double* a = cells[c.offset + j];
  const double rho =
      a[0] + (a[1] + a[2] * y) * y + x * ((a[3] + (a[4] + a[5] * y) * y) + x * (a[6] + (a[7] + a[8] * y) * y));
  return 1.0 / rho;
}

// The root of isotherm.Pressure(v) = p in [lo, hi], where the pressure falls with v: Halley steps
// on the exact slope and curvature from vStart (from the middle of the bracket when vStart is not
// inside), each replaced by the middle of the bracket when it leaves the bracket or when the
// Newton estimate of the distance to the root has not halved the step two steps before (the
// safeguard of a bracketing iteration). The bracket keeps p(lo) > p >= p(hi) of every evaluated
// point. After a step below kLastStepRel, one more evaluation; a residual within the rounding of
// Eq. 28 ends the search at once. Returns the evaluated volume of least |p(v) - p| (also at the
// cap, or when the bracket has shrunk to kVRelTol) and writes that residual into *miss.
double Converge(const Region3Isotherm& isotherm, double p, double lo, double hi, double vStart, double* miss) {
  double v = vStart > lo && vStart < hi ? vStart : 0.5 * (lo + hi), stepOld = hi - lo, step = stepOld, best = v;
  bool last = false;
  *miss = HUGE_VAL;
  for (int i = 0; i < kMaxSteps; ++i) {
    double dpdv = 0.0, d2pdv2 = 0.0;
    const double r = isotherm.Pressure(v, &dpdv, &d2pdv2) - p;
    if (std::fabs(r) < std::fabs(*miss)) {
      *miss = r;
      best = v;
    }
    if (last || std::fabs(r) <= kPRelRound * p) return best;
    if (r > 0.0) {
      lo = v;
    } else {
      hi = v;
    }
    if (hi - lo <= kVRelTol * lo) return best;
    // The Halley step -r / (p' - r p'' / (2 p')).
    const double next = v - 2.0 * r * dpdv / (2.0 * dpdv * dpdv - r * d2pdv2);
    stepOld = step;
    if (!(next > lo && next < hi) || std::fabs(2.0 * r) > std::fabs(stepOld * dpdv)) {
      step = 0.5 * (hi - lo);
      v = lo + step;
    } else {
      step = next - v;
      if (step == 0.0) return best;
      last = std::fabs(step) <= kLastStepRel * v;
      v = next;
    }
  }
  return best;
}

}  // namespace

double Region3StartVolume(double p, double T, int side) {
  using namespace region3_start;
  if (p >= kPc || T >= kTc) return StartVolume(p, T, kSingleRootColumns, kSingleRootCells);
  return side == 1 ? StartVolume(p, T, kLiquidRootColumns, kLiquidRootCells)
                   : StartVolume(p, T, kVapourRootColumns, kVapourRootCells);
}

double Region3Volume(double p, double T, int* side) { return Region3Volume(p, T, side, 0.0); }

double Region3Volume(double p, double T, int* side, double vStart) {
  return Region3Volume(p, Region3Isotherm(T), side, vStart);
}

double Region3Volume(double p, const Region3Isotherm& isotherm, int* side, double vStart) {
  const double T = isotherm.Temperature();
  if (p == kPc && T == kTc) {
    *side = 2;
    return kVc;
  }
  double lo = 0.0, hi = 0.0, miss = 0.0;
  if (p >= kPc) {
    *side = 2;
    lo = SupercriticalVolumeLow(p);
    hi = SupercriticalVolumeHigh(p);
    if (!(vStart > lo && vStart < hi)) vStart = Region3StartVolume(p, T, *side);
    const double v = Converge(isotherm, p, lo, hi, vStart, &miss);
    return std::fabs(miss) < kPTol ? v : STM_ERR_R3_VOLUME;
  }
  if (T < kTc) {
    double ps = 0.0;
    SatPressure(T, &ps);
    // Within about 2e-9 K of the critical temperature, Eq. 30 rounds to a few 1e-12 MPa above
    // the critical pressure, where no volume bracket exists; the saturation pressure of a
    // temperature below Tc is at most pc.
    ps = std::fmin(ps, kPc);
    if (*side == 0) *side = p > ps ? 1 : 2;
    if (*side == 1) {
      SatVolumeBracket(ps, 1, &lo, &hi);
      if (std::fabs(p - ps) > kPTol) Region3VolumeFloor(T, 1, &lo);
    } else {
      SatVolumeBracket(ps, *side, &lo, &hi);
      hi = B23Volume(T) + kB23VolumeMargin;
    }
  } else {
    Region3VolumeFloor(T, *side, &lo);
    hi = B23Volume(T) + kB23VolumeMargin;
  }
  if (!(vStart > lo && vStart < hi)) vStart = Region3StartVolume(p, T, *side);
  // No failure code below the critical pressure: a bracket that holds no root ends at its end.
  return Converge(isotherm, p, lo, hi, vStart, &miss);
}

}  // namespace aquaprop::if97
