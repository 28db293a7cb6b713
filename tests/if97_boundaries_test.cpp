// IF97 saturation line (Eqs. 30, 31), B23 line (Eqs. 5, 6) and the (p, T) region selection.
#include <cstring>

#include <gtest/gtest.h>

#include "check_digits.h"
#include "data/if97_checks.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using testing::MatchesDigits;

// Pins the two border curves that divide the (p, T) plane, then the region choice that depends on
// them. Tabulated points come first, then the upper end of the saturation line and the ends of the
// B23 line. The last test feeds pressures computed by those same curves back into RegionPT, so it
// also shows that selector and curves agree to the last few bits. The calls are all static, so the
// tests share no state and can run in any order.
TEST(If97Boundaries, PublishedValuesOfTables35And36AndB23) {
  int checked = 0;
  for (const auto& c : testdata::kIf97Checks) {
    double got = 0.0;
    if (std::strcmp(c.equation, "r4_psat") == 0) {
      ASSERT_EQ(CSteam97::SatPressure(c.input1, &got), 0);
    } else if (std::strcmp(c.equation, "r4_Tsat") == 0) {
      ASSERT_EQ(CSteam97::SatTemperature(c.input1, &got), 0);
    } else if (std::strcmp(c.equation, "b23_p") == 0) {
      got = CSteam97::B23Pressure(c.input1);
    } else if (std::strcmp(c.equation, "b23_T") == 0) {
      got = CSteam97::B23Temperature(c.input1);
    } else {
      // The table also holds rows for other equations, which are passed over here.
      continue;
    }
    EXPECT_TRUE(MatchesDigits(got, c.value, c.digits))
        << "table " << c.table << ", " << c.equation << " at " << c.input1;
    ++checked;
  }
  // Without this count, a renamed equation key would skip its rows and the test would still pass.
  EXPECT_EQ(checked, 8);
}

TEST(If97Boundaries, SaturationLineAtAndBeyondTheCriticalPoint) {
  double p = -1.0, t = -1.0;
  ASSERT_EQ(CSteam97::SatPressure(647.096, &p), 0);
  EXPECT_EQ(p, 22.064);
  ASSERT_EQ(CSteam97::SatTemperature(22.064, &t), 0);
  EXPECT_EQ(t, 647.096);
  // Reset to a value neither function can return, so the checks below show that a refused input
  // leaves the output untouched.
  p = t = -1.0;
  EXPECT_EQ(CSteam97::SatPressure(647.0961, &p), -1900);
  EXPECT_EQ(p, -1.0);
  EXPECT_EQ(CSteam97::SatTemperature(22.0641, &t), -1800);
  EXPECT_EQ(t, -1.0);
  // Just below the critical point both equations stay finite and close to it.
  ASSERT_EQ(CSteam97::SatPressure(647.0959, &p), 0);
  EXPECT_NEAR(p, 22.064, 1e-4);
}

TEST(If97Boundaries, SaturationTemperatureAtThe62315KPressureLiesJustAbove) {
  double t = 0.0;
  ASSERT_EQ(CSteam97::SatTemperature(16.529164252605, &t), 0);
  // The computed temperature lands a hair above 623.15 K, so an exact comparison with that border
  // puts it on the upper side.
  EXPECT_GT(t, 623.15);
  EXPECT_LT(t, 623.15 + 1e-9);
}

TEST(If97Boundaries, B23EndPoints) {
  EXPECT_NEAR(CSteam97::B23Temperature(16.5291643), 623.15, 1e-6);
  EXPECT_NEAR(CSteam97::B23Temperature(100.0), 863.15, 1e-6);
  EXPECT_NEAR(CSteam97::B23Pressure(863.15), 100.0, 1e-6);
  EXPECT_NEAR(CSteam97::B23Pressure(623.15), 16.52916425, 1e-8);
}

TEST(If97Boundaries, RegionSelection) {
  struct Case {
    double p, t;
    int region;
  };
  // Neighbouring cases straddle one border each: at 623.15 K, 16.6 and 16.5 MPa lie either side of
  // saturation (about 16.529 MPa) and give 1 and 2, while at 623.16 K the same pressures give 3
  // and 2. Above 1073.15 K the pressure limit drops from 110.32 to 50 MPa, hence -1000 at 50.0001
  // MPa.
  const Case cases[] = {
      {3.0, 300.0, 1},    {0.0035, 300.0, 2},  {0.0036, 300.0, 1},        {16.6, 623.15, 1},    {16.5, 623.15, 2},
      {16.6, 623.16, 3},  {16.5, 623.16, 2},   {20.0, 630.0, 3},          {17.5, 630.0, 3},     {25.0, 650.0, 3},
      {50.0, 1073.15, 2}, {50.0, 1073.16, 5},  {50.0001, 1073.16, -1000}, {110.32, 1073.15, 2}, {1e-7, 2273.15, 5},
      {100.0, 863.16, 2}, {110.32, 273.15, 1}, {1e-7, 273.15, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(CSteam97::RegionPT(c.p, c.t), c.region) << c.p << " MPa, " << c.t << " K";
  // A pressure equal to the saturation pressure is region 2.
  double ps = 0.0;
  CSteam97::SatPressure(500.0, &ps);
  EXPECT_EQ(CSteam97::RegionPT(ps, 500.0), 2);
  // The factor exceeds 1 by only a few steps of double precision, so a tolerance in the selector's
  // comparison would fail here.
  EXPECT_EQ(CSteam97::RegionPT(ps * (1 + 1e-15), 500.0), 1);
  // A pressure equal to the B23 pressure is region 2 too.
  const double pb = CSteam97::B23Pressure(700.0);
  EXPECT_EQ(CSteam97::RegionPT(pb, 700.0), 2);
  EXPECT_EQ(CSteam97::RegionPT(pb * (1 + 1e-15), 700.0), 3);
}

}  // namespace
}  // namespace aquaprop
