// Saturated and two-phase states by pressure or temperature and quality (IF97 region 4), through
// the state object and through the exports.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"
#include "data/if97_checks.h"
#include "data/unit_factors.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using testing::MatchesDigits;

TEST(If97Saturation, Tables35And36ThroughTheExports) {
  int checked = 0;
  for (const auto& c : testdata::kIf97Checks) {
    if (std::strcmp(c.equation, "r4_psat") == 0) {
      EXPECT_TRUE(MatchesDigits(StmTP(c.input1, 3), c.value, c.digits)) << c.input1;
      ++checked;
    } else if (std::strcmp(c.equation, "r4_Tsat") == 0) {
      EXPECT_TRUE(MatchesDigits(StmPT(c.input1, 3), c.value, c.digits)) << c.input1;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 6);
  EXPECT_EQ(StmTP(700.0, 3), -1900.0);
  EXPECT_EQ(StmPT(23.0, 3), -1800.0);
  // Gauge pressure below one atmosphere is negative.
  double ps = 0.0;
  CSteam97::SatPressure(300.0, &ps);
  EXPECT_NEAR(StmTP(80.33, 2), ps * aquaprop::testdata::kLibraryPsiaPerMPa - aquaprop::testdata::kLibraryPsigOffset,
              1e-9);
}

TEST(If97Saturation, MixtureAtOneMegapascal) {
  CSteam97 st;
  st.SetPX(1.0, 0.5, 56);
  ASSERT_EQ(st.Status, 0);
  EXPECT_TRUE(MatchesDigits(st.T, 453.035632, 9));
  EXPECT_TRUE(MatchesDigits(st.H, 1769.90119, 9));
  EXPECT_TRUE(MatchesDigits(st.S, 4.36170517, 9));
  EXPECT_TRUE(MatchesDigits(st.V, 0.0977380590, 9));
  EXPECT_EQ(st.Cp, -2000.0);
  EXPECT_EQ(StmPQC(1.0, 0.5, 3), -2000.0);
  EXPECT_EQ(StmTQC(453.0, 0.5, 3), -2000.0);
  // The speed of sound also writes the enthalpy and the entropy, and leaves the volume.
  st.V = 42.0;
  st.H = st.S = 0.0;
  st.SetPX(1.0, 0.5, 128);
  EXPECT_EQ(st.V, 42.0);
  EXPECT_TRUE(MatchesDigits(st.H, 1769.90119, 9));
  EXPECT_TRUE(MatchesDigits(st.S, 4.36170517, 9));
}

TEST(If97Saturation, SaturatedPhasesMatchTheRegionStatesBesideTheLine) {
  for (double t = 280.0; t < 647.0; t += 11.0) {
    double ps = 0.0;
    CSteam97::SatPressure(t, &ps);
    const double hl = StmTQH(t, 0.0, 3), hv = StmTQH(t, 1.0, 3);
    EXPECT_LT(hl, hv) << t;
    EXPECT_NEAR(StmPQH(ps, 0.0, 3), hl, 1e-6 * hv) << t;
    if (t <= 623.15) {
      // Below 623.15 K the saturated phases are the region-1 and region-2 states at (ps, T).
      EXPECT_NEAR(StmPTH(ps * (1 + 1e-13), t, 3), hl, 1e-7) << t;
      EXPECT_NEAR(StmPTH(ps, t, 3), hv, 1e-7) << t;
    }
    EXPECT_NEAR(StmTQH(t, 0.3, 3), hl + 0.3 * (hv - hl), 1e-9 * hv) << t;
  }
}

TEST(If97Saturation, RegionSplitAt62315K) {
  CSteam97 st;
  st.SetTX(623.15, 0.0, 8);
  EXPECT_TRUE(MatchesDigits(st.H, 1670.85822, 9));
  st.SetTX(623.1500001, 0.0, 8);
  EXPECT_TRUE(MatchesDigits(st.H, 1670.88889, 9));
  double t = 0.0;
  CSteam97::SatTemperature(16.529164252605, &t);
  EXPECT_GT(t, 623.15);
  st.SetPX(16.529164252605, 0.0, 8);
  EXPECT_EQ(st.Status, 0);
  EXPECT_NEAR(st.H, 1670.88889, 1e-3);  // the region-3 value
  EXPECT_EQ(st.P, 16.529164252605);     // P keeps the saturation pressure on the region-3 branch
}

TEST(If97Saturation, CriticalStateForEveryQuality) {
  for (double x : {0.0, 0.25, 0.5, 1.0}) {
    CSteam97 st;
    st.SetPX(22.064, x, 248);
    ASSERT_EQ(st.Status, 0) << x;
    EXPECT_EQ(st.T, 647.096);
    EXPECT_EQ(st.V, 1.0 / 322.0);
    EXPECT_TRUE(MatchesDigits(st.H, 2087.54685, 9)) << x;
    EXPECT_TRUE(MatchesDigits(st.S, 4.41202148, 9)) << x;
    EXPECT_EQ(st.Cp, -2000.0);
    if (x == 0.0 || x == 1.0) {
      EXPECT_NEAR(st.W, 314.558, 5e-4) << x;
    } else {
      EXPECT_EQ(st.W, -2000.0) << x;
    }
  }
}

TEST(If97Saturation, EdgesOfTheInputs) {
  CSteam97 st;
  st.SetPX(1.0, -0.0, 8);  // -0 is saturated liquid
  EXPECT_EQ(st.Status, 0);
  EXPECT_TRUE(MatchesDigits(st.H, 762.682844, 9));
  st.SetPX(1e-7, 0.0, 8);
  EXPECT_EQ(st.Status, 0);
  EXPECT_TRUE(MatchesDigits(st.T, 190.886821, 9));
  // The exports refuse states below the triple-point pressure, where the saturation temperature
  // lies under 273.15 K, the saturation temperature itself too.
  EXPECT_EQ(StmPQH(1e-7, 0.0, 3), -1300.0);
  EXPECT_EQ(StmPQV(0.0006, 1.0, 3), -1300.0);
  EXPECT_GT(StmPQH(0.000612, 0.0, 3), -0.05);
  EXPECT_EQ(StmPT(1e-7, 3), -1300.0);
  EXPECT_EQ(StmPT(0.0006112126, 3), -1300.0);
  EXPECT_GE(StmPT(StmTP(273.15, 3), 3), 273.15);
  EXPECT_EQ(StmPQH(1.0, 1.0000001, 3), -1700.0);
  EXPECT_EQ(StmPQH(1.0, -1e-9, 3), -1700.0);
  st.SetTX(700.0, 0.5, 8);
  EXPECT_EQ(st.Status, -1900);
  EXPECT_EQ(st.GetH(), -1900.0);
}

}  // namespace
}  // namespace aquaprop
