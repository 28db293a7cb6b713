// ITS-90 / IPTS-68 conversion: values of the fit, its steps at the breakpoints, the ice point,
// the upper bound, and the fixed-point inverse over the range.
#include "interface/temperature_scale.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace aquaprop {
namespace {

constexpr double kIce = 273.15;   // K
constexpr double kTop = 2273.15;  // K
constexpr double kInf = std::numeric_limits<double>::infinity();

double Above(double x) { return std::nextafter(x, kInf); }

TEST(TemperatureScale, Values) {
  struct Case {
    double t90_c;  // degC
    double t68_c;  // degC, printed to 4 decimals
  };
  const Case cases[] = {{100.0, 100.0261}, {1000.0, 1000.1909}, {2000.0, 2000.7225}};
  for (const auto& c : cases) {
    EXPECT_NEAR(T90ToT68(c.t90_c + kIce) - kIce, c.t68_c, 5e-5) << c.t90_c << " degC";
  }
  EXPECT_NEAR(T68ToT90(100.0261 + kIce) - kIce, 100.0, 5e-5);
  EXPECT_NEAR(T68ToT90(1000.1909 + kIce) - kIce, 1000.0, 5e-5);
}

// The ice point is returned exactly, although the lowest piece gives 1.346e-5 K at 0 degC.
TEST(TemperatureScale, IcePointExact) {
  EXPECT_EQ(T90ToT68(kIce), kIce);
  EXPECT_EQ(T68ToT90(kIce), kIce);
  EXPECT_NEAR(kIce - T90ToT68(Above(kIce)), 1.34626823080211e-5, 1e-12);
}

// Both routines accept 2273.15 K and refuse anything above it. Near the top IPTS-68 lies above
// ITS-90 (2000 degC ITS-90 is 2000.7225 degC IPTS-68), so the top 0.72 K of ITS-90 maps to
// IPTS-68 values that T68ToT90 refuses.
TEST(TemperatureScale, UpperBound) {
  EXPECT_GT(T90ToT68(kTop), kTop);
  EXPECT_EQ(T90ToT68(Above(kTop)), -1000.0);
  EXPECT_LT(T68ToT90(kTop), kTop);
  EXPECT_EQ(T68ToT90(Above(kTop)), -1000.0);
  EXPECT_EQ(T68ToT90(T90ToT68(kTop)), -1000.0);
}

// t = 630 degC belongs to the lowest piece and t = 1100 degC to the highest (both are exact in
// t = T - 273.15 here); crossing them the difference t90 - t68 rises by about 0.0076 K and falls
// by about 0.0015 K.
TEST(TemperatureScale, StepsAtBreakpoints) {
  constexpr double kEps = 1e-9;  // K, far below the steps, far above the rounding of T - 273.15
  const double t630 = 630.0 + kIce;
  const double t1100 = 1100.0 + kIce;
  ASSERT_EQ(t630 - kIce, 630.0);
  ASSERT_EQ(t1100 - kIce, 1100.0);
  EXPECT_NEAR(T90ToT68(t630) - T90ToT68(t630 + kEps), 0.0076, 5e-5);
  EXPECT_NEAR(T90ToT68(t1100) - T90ToT68(t1100 - kEps), 0.0015, 5e-5);
  EXPECT_LT(std::fabs(T90ToT68(t630) - T90ToT68(t630 - kEps)), 1e-8);
  EXPECT_LT(std::fabs(T90ToT68(t1100) - T90ToT68(t1100 + kEps)), 1e-8);
}

// T68ToT90 inverts T90ToT68 to 1e-8 K wherever the fit is one-to-one: over the whole range of
// T90 whose IPTS-68 value is at most 2273.15 K, except the two breakpoints. Just below 630 degC
// the upward step makes an IPTS-68 interval of 0.0076 K with two ITS-90 preimages (the iteration
// finds the one above 630 degC), and at 1100 degC itself the iteration approaches the breakpoint
// from below and ends at its cap.
TEST(TemperatureScale, InverseOverTheRange) {
  constexpr int kSteps = 400000;  // 5 mK apart
  constexpr double kTol = 1e-8;   // K
  double worst = 0.0;
  for (int k = 0; k <= kSteps; ++k) {
    const double t90 = kIce + (kTop - kIce) * k / kSteps;
    const double t68 = T90ToT68(t90);
    if (t68 > kTop) continue;
    const double t_c = t90 - kIce;
    if ((t_c > 629.99 && t_c <= 630.0) || t_c == 1100.0) continue;
    const double err = std::fabs(T68ToT90(t68) - t90);
    ASSERT_LT(err, kTol) << t90 << " K";
    if (err > worst) worst = err;
  }
  RecordProperty("worst_inverse_error_K", std::to_string(worst));
}

// Every IPTS-68 temperature in range gets an ITS-90 temperature that maps back onto it, including
// the interval with two preimages; only the gap the downward step leaves at 1100 degC has no
// preimage, and there the ninth iterate stays within the step of the breakpoint.
TEST(TemperatureScale, ForwardOfInverse) {
  const double gap_low = T90ToT68(1100.0 + kIce - 1e-9);
  const double gap_high = T90ToT68(1100.0 + kIce);
  ASSERT_LT(gap_low, gap_high);
  constexpr int kSteps = 400000;
  for (int k = 0; k <= kSteps; ++k) {
    const double t68 = kIce + (kTop - kIce) * k / kSteps;
    const double t90 = T68ToT90(t68);
    ASSERT_TRUE(std::isfinite(t90)) << t68 << " K";
    if (t68 > gap_low && t68 < gap_high) {
      EXPECT_LT(std::fabs(t90 - (1100.0 + kIce)), 0.0015) << t68 << " K";
    } else {
      ASSERT_LT(std::fabs(T90ToT68(t90) - t68), 1e-8) << t68 << " K";
    }
  }
  for (const double t68 : {gap_low + 1e-4, 0.5 * (gap_low + gap_high), gap_high - 1e-4}) {
    const double t90 = T68ToT90(t68);
    EXPECT_LT(std::fabs(t90 - (1100.0 + kIce)), 0.0015) << t68 << " K";
  }
}

}  // namespace
}  // namespace aquaprop
