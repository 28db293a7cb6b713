// Conversion between the International Temperature Scale of 1990 (ITS-90) and the International
// Practical Temperature Scale of 1968 (IPTS-68). The difference t90 - t68 is a fitted piecewise
// polynomial in t90 (degC) with pieces of its own, not the deviation functions published with
// ITS-90: the lowest piece gives 1.35e-5 K at 0 degC, and the pieces step by about +0.0076 K at
// 630 degC and -0.0015 K at 1100 degC.
#include "interface/temperature_scale.h"

#include <cmath>

#include "codes.h"
#include "numeric/powers.h"

namespace aquaprop {
namespace {

constexpr double kIcePoint = 273.15;  // K, 0 degC on both scales
constexpr double kTMax = 2273.15;     // K, upper end of the fit
constexpr int kAboveRange = STM_ERR_T_HIGH;
constexpr double kBreakLow = 630.0;    // degC, belongs to the lowest piece
constexpr double kBreakHigh = 1100.0;  // degC, belongs to the highest piece

// Coefficients of t90 - t68 in K, by ascending power of t90 in degC.
constexpr double kLow[] = {  // t <= 630 degC
    1.34626823080211e-5,  -0.000209196109137352, -1.37582987829988e-6, 9.02771622471263e-9,
    3.18477714549936e-12, -9.44822651489297e-14, 1.7748512752893e-16,  -9.96881205436205e-20};
constexpr double kMiddle[] = {  // 630 < t < 1100 degC
    -1682.75588675702,    16.2301645689349,     -0.0654256348495266,   0.00014314966355006,
    -1.83943308027632e-7, 1.39078211809742e-10, -5.73990939310309e-14, 9.99256182903968e-18};
constexpr double kHigh[] = {  // t >= 1100 degC
    1.11615385317107, -0.00291378206926537, 2.49490094933556e-6, -1.06934732629808e-9, 1.60256411306765e-13};

// Fixed-point inversion: the map y -> T68 + (y - T90ToT68(y)) contracts by |d(t90 - t68)/dt|,
// at most about 1e-3, so a few steps reach the tolerance; 9 evaluations at most, the last iterate
// returned whatever its step.
constexpr int kMaxEvaluations = 9;
constexpr double kTolerance = 1e-8;  // K, step between successive iterates

}  // namespace

double T90ToT68(double t90) {
  if (t90 == kIcePoint) return kIcePoint;
  if (t90 > kTMax) return kAboveRange;
  const double t = t90 - kIcePoint;
  double d;  // t90 - t68, K
  if (t >= kBreakHigh) {
    d = numeric::Horner(kHigh, t);
  } else if (t > kBreakLow) {
    d = numeric::Horner(kMiddle, t);
  } else {
    d = numeric::Horner(kLow, t);
  }
  return t90 - d;
}

double T68ToT90(double t68) {
  if (t68 == kIcePoint) return kIcePoint;
  if (t68 > kTMax) return kAboveRange;
  double y = t68;
  double next = y;
  for (int k = 0; k < kMaxEvaluations; ++k) {
    next = t68 + (y - T90ToT68(y));
    if (std::fabs(next - y) < kTolerance) return next;
    y = next;
  }
  return next;
}

}  // namespace aquaprop
