// (p, h) inputs of the IF97 engine: backward equations T(p,h) (IAPWS-IF97 Tables 7, 24 and the
// B2bc values of Sec. 6.3.1), its states and codes, and its region selection. What the (p,h) and
// (p,s) solves share (round trips, critical and lowest pressure, solver budgets, the sweep) is
// tested once over both targets in if97_isobar_test.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"
#include "data/if97_checks.h"
#include "if97/backward.h"
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/regions.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using testdata::kIf97Checks;
using testing::MatchesDigits;

constexpr unsigned kAll = 255;        // every property bit
constexpr double kTolRefine = 1e-7;   // kJ/kg, regions 1, 2 and 5
constexpr double kTolRegion3 = 1e-6;  // kJ/kg, region-3 search
constexpr double kPsat62315 = 16.529164252605;

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

double SatT(double p) {
  double t = 0.0;
  CSteam97::SatTemperature(p, &t);
  return t;
}

// Temperature tolerance of a round trip: the solver's enthalpy tolerance over cp, doubled for the
// rounding of the forward evaluations.
double TTol(double tolH, double cp) { return cp > 0.0 ? 2.0 * tolH / cp + 1e-10 : 1e-6; }

// Pressures from 1e-7 to 110.32 MPa (log-spaced, both ends exact) and the borders that matter.
std::vector<double> Pressures(int n) {
  std::vector<double> ps;
  for (int i = 0; i <= n; ++i) {
    ps.push_back(i == 0 ? 1e-7 : i == n ? 110.32 : 1e-7 * std::pow(110.32 / 1e-7, double(i) / n));
  }
  for (double p : {kPsat62315, 16.53, 20.0, 22.0, 22.064, 22.1, 25.0, 50.0, 100.0}) ps.push_back(p);
  return ps;
}

// IAPWS-IF97 Tables 7 and 24, and the B2bc check values of Sec. 6.3.1.
TEST(If97BackwardPH, ReproducesPublishedChecks) {
  int rows = 0;
  for (const auto& c : kIf97Checks) {
    double got = 0.0;
    if (Is(c.equation, "r1_T_ph")) {
      got = if97::BackwardT1PH(c.input1, c.input2);
    } else if (Is(c.equation, "r2a_T_ph") || Is(c.equation, "r2b_T_ph") || Is(c.equation, "r2c_T_ph")) {
      got = if97::BackwardT2PH(c.input1, c.input2);
    } else if (Is(c.equation, "b2bc_p")) {
      got = if97::B2bcPressure(c.input1);
    } else if (Is(c.equation, "b2bc_h")) {
      got = if97::B2bcEnthalpy(c.input1);
    } else {
      continue;
    }
    ++rows;
    EXPECT_TRUE(MatchesDigits(got, c.value, c.digits)) << "IF97 Table " << c.table << ", " << c.equation;
  }
  EXPECT_EQ(rows, 3 + 9 + 2);
}

// With the backward-only flag the setter returns the published backward value; without it the
// basic equation reproduces h at the refined temperature.
TEST(If97SetPH, BackwardOnlyFlagAndRefinementAtTheCheckPoints) {
  CSteam97 st;
  int rows = 0;
  for (const auto& c : kIf97Checks) {
    const bool r1 = Is(c.equation, "r1_T_ph");
    if (!r1 && !Is(c.equation, "r2a_T_ph") && !Is(c.equation, "r2b_T_ph") && !Is(c.equation, "r2c_T_ph")) continue;
    ++rows;
    st.SetPH(c.input1, c.input2, 2 | 4, true);
    ASSERT_EQ(st.Status, 0);
    EXPECT_TRUE(MatchesDigits(st.T, c.value, c.digits)) << c.input1 << " MPa, " << c.input2 << " kJ/kg";
    EXPECT_EQ(st.X, r1 ? 0.0 : 1.0);
    st.SetPH(c.input1, c.input2, 2, false);
    ASSERT_EQ(st.Status, 0);
    const double h = (r1 ? if97::Region1 : if97::Region2)(c.input1, st.T, 8).h;
    EXPECT_LT(std::fabs(h - c.input2), kTolRefine) << c.input1 << " MPa, " << c.input2 << " kJ/kg";
    EXPECT_NE(st.T, c.value);
  }
  EXPECT_EQ(rows, 12);
  st.SetPH(3.0, 500.0, 2, false);
  EXPECT_NEAR(st.T, 391.791991, 5e-7);
}

TEST(If97SetPH, StatesAndCodesAcrossTheRegions) {
  struct Case {
    double p, h;
    int status;
    double t, x, tol;  // expected temperature (K) within tol, and quality
    bool backward;     // region 1 or 2: the flag gives the backward value instead
  };
  const Case cases[] = {
      {3.0, 500.0, 0, 391.791991, 0.0, 5e-7, true},
      {1.0, 2000.0, 0, 453.035632, 0.614225, 5e-7, false},
      {20.0, 1700.0, 0, 629.3054, 0.0, 5e-5, false},
      {25.0, 2000.0, 0, 655.3443, 1.0, 5e-5, false},
      {10.0, 5000.0, 0, 1423.049, 1.0, 5e-4, false},
      {50.0, 4000.0, 0, 1098.12721, 1.0, 5e-6, false},
      {1e-4, 2600.0, 0, 326.017625, 1.0, 5e-7, true},
      {60.0, 4000.0, -2200, 0.0, 0.0, 0.0, false},
      // Below the triple-point pressure: colder than steam at 273.15 K (2501.35 kJ/kg at 1e-4 MPa).
      {1e-4, 2500.0, -2100, 0.0, 0.0, 0.0, false},
      {10.0, 7400.0, -2200, 0.0, 0.0, 0.0, false},
      {10.0, -0.01, -2100, 0.0, 0.0, 0.0, false},
      {100.0, 50.0, -2100, 0.0, 0.0, 0.0, false},
      {1e-8, 100.0, -1300, 0.0, 0.0, 0.0, false},
      {110.33, 100.0, -1200, 0.0, 0.0, 0.0, false},
  };
  CSteam97 st;
  for (const Case& c : cases) {
    for (bool flag : {false, true}) {
      st.SetPH(c.p, c.h, kAll, flag);
      ASSERT_EQ(st.Status, c.status) << c.p << " MPa, " << c.h << " kJ/kg";
      if (c.status != 0) {
        EXPECT_EQ(st.GetT(), c.status);
        continue;
      }
      EXPECT_EQ(st.H, c.h);  // the input is kept
      EXPECT_NEAR(st.X, c.x, 5e-7);
      if (!(flag && c.backward)) {
        EXPECT_NEAR(st.T, c.t, c.tol) << c.p << " MPa, " << c.h << " kJ/kg";
      }
    }
  }
  // Regions 3 and 5 are not changed by the flag.
  for (const Case& c : {cases[2], cases[3], cases[4]}) {
    st.SetPH(c.p, c.h, 2, false);
    const double t = st.T;
    st.SetPH(c.p, c.h, 2, true);
    EXPECT_EQ(st.T, t);
  }
}

TEST(If97SetPH, TwoPhaseStateAndMask) {
  CSteam97 st;
  st.V = st.S = st.Cp = st.W = 42.0;
  st.SetPH(1.0, 2000.0, 2 | 4, false);
  ASSERT_EQ(st.Status, 0);
  EXPECT_EQ(st.V, 42.0);  // outside the mask: untouched
  EXPECT_EQ(st.S, 42.0);
  EXPECT_EQ(st.W, 42.0);
  st.SetPH(1.0, 2000.0, 64, false);
  EXPECT_EQ(st.Cp, -2000.0);
  st.SetPH(1.0, 2000.0, 128, false);
  double w = 0.0;
  const double expected = CSteam97::TwoPhaseSoundSpeed(1.0, st.S, st.X, &w) == 0 ? w : -2000.0;
  EXPECT_EQ(st.W, expected);
  EXPECT_EQ(st.H, 2000.0);
  // The saturated ends take their phase's heat capacity.
  CSteam97 liq;
  liq.SetPX(1.0, 0.0, 8 | 64);
  st.SetPH(1.0, liq.H, 4 | 64, false);
  EXPECT_EQ(st.X, 0.0);
  EXPECT_EQ(st.Cp, liq.Cp);
}

// Below the triple-point pressure the saturation line lies under 273.15 K: the (p, h) and (p, s)
// solvers once followed it there (StmPHT(1e-7, 0) gave a two-phase state at 190.89 K, and
// StmPHT(1e-5, 2500) 272.39 K from region 2). Steam colder than 273.15 K, and anything denser,
// is refused with the lower-bound code of the second input; steam from 273.15 K on is solved,
// never below 273.15 K, with and without the backward-only flag.
TEST(If97SetPH, NothingBelow273KUnderTheTriplePointPressure) {
  CSteam97 fwd, st;
  int n = 0;
  for (int i = 0; i <= 80; ++i) {
    const double p = 1e-7 * std::pow(0.000611 / 1e-7, i / 80.0);
    for (double d : {-50.0, -1.0, -1e-3, -1e-6, 0.0, 1e-6, 1e-3, 1.0, 50.0}) {
      const double t = 273.15 + d;
      const if97::Properties st2 = if97::Region2(p, t, 8 | 16);
      const double h = st2.h, s = st2.s;
      for (bool flag : {false, true}) {
        st.SetPH(p, h, 2 | 4, flag);
        const int statusH = st.Status;
        const double tH = st.T, xH = st.X;
        st.SetPS(p, s, 2 | 4, flag);
        if (d < 0.0) {
          EXPECT_EQ(statusH, -2100) << p << " MPa, " << t << " K";
          EXPECT_EQ(st.Status, -2300) << p << " MPa, " << t << " K";
          continue;
        }
        ASSERT_EQ(statusH, 0) << p << " MPa, " << t << " K";
        ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
        for (double got : {tH, st.T}) {
          EXPECT_GE(got, 273.15) << p << " MPa, " << t << " K";
          EXPECT_NEAR(got, t, flag ? 0.03 : 1e-6) << p << " MPa, " << t << " K";
        }
        EXPECT_EQ(xH, 1.0);
        EXPECT_EQ(st.X, 1.0);
        ++n;
      }
    }
  }
  EXPECT_EQ(n, 81 * 5 * 2);
  // Liquid and two-phase enthalpies and entropies at such pressures, through the exports.
  for (double p : {1e-7, 1e-5, 0.0003, 0.0006112126}) {
    for (double h : {-0.05, 0.0, 100.0, 1000.0, 2400.0}) {
      EXPECT_EQ(StmPHT(p, h, 3), -2100.0) << p << " MPa, " << h << " kJ/kg";
      EXPECT_EQ(StmPHQ(p, h, 3), -2100.0) << p << " MPa, " << h << " kJ/kg";
    }
    for (double s : {-0.01, 0.0, 1.0, 5.0}) {
      EXPECT_EQ(StmPST(p, s, 3), -2300.0) << p << " MPa, " << s << " kJ/(kg K)";
      EXPECT_EQ(StmPSH(p, s, 3), -2300.0) << p << " MPa, " << s << " kJ/(kg K)";
    }
  }
}

// Boundary estimates beside every border: states inside the range solved in their own region,
// states beyond 273.15 K, 2273.15 K (and 1073.15 K above 50 MPa) refused. At 1073.15, 623.15 K and
// the B23 line the neighbouring equations differ by up to about 0.06 K, so within 0.01 K of those
// either side may take the state.
TEST(If97SetPH, RegionDecisionScan) {
  CSteam97 st;
  for (double p : Pressures(1500)) {
    // Beyond 50 MPa only the 1073.15 K border is drawn: far above it the region-2 equation that
    // stands in for the refused states is no longer monotonic in T.
    std::vector<double> borders = {273.15, 1073.15};
    if (p <= 50.0) borders.push_back(2273.15);
    if (p <= kPsat62315) borders.push_back(SatT(p));
    if (p > kPsat62315) borders.insert(borders.end(), {623.15, CSteam97::B23Temperature(p)});
    if (p > kPsat62315 && p < 22.064) borders.push_back(SatT(p));
    for (double b : borders) {
      for (double d : {-30.0, -10.0, -3.0, -1.0, -0.1, -0.01, -1e-3, 1e-3, 0.01, 0.1, 1.0, 3.0, 10.0, 30.0}) {
        const double t = b + d;
        const bool valid = t >= 273.15 && t <= 2273.15 && !(t > 1073.15 && p > 50.0);
        double h = 0.0, cp = 0.0;
        int region = 0;
        if (valid) {
          region = CSteam97::RegionPT(p, t);
          st.SetPT(p, t, 8 | 64);
          h = st.H;
          cp = st.Cp;
        } else if (t < 273.15) {
          // Below the triple-point pressure the state below 273.15 K is vapour.
          h = (p < 0.000611212677 ? if97::Region2(p, t, 8) : if97::Region1(p, t, 8)).h;
        } else if (t > 2273.15) {
          h = if97::Region5(p, t, 8).h;
        } else {
          h = if97::Region2(p, t, 8).h;  // above 1073.15 K beyond 50 MPa
        }
        st.SetPH(p, h, 2, false);
        double tStart = 0.0;
        int side = 0;
        const int got = if97::isobar::Region<if97::isobar::Enthalpy>(p, h, &tStart, &side);
        if (!valid) {
          EXPECT_LE(st.Status, -2100) << p << " MPa, " << t << " K";
        } else if (std::fabs(d) < 0.1) {
          ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
          EXPECT_NEAR(st.T, t, 0.1) << p << " MPa, " << t << " K";
        } else {
          ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
          EXPECT_EQ(got, region) << p << " MPa, " << t << " K";
          EXPECT_NEAR(st.T, t, TTol(region == 3 ? kTolRegion3 : kTolRefine, cp)) << p << " MPa, " << t << " K";
        }
      }
    }
  }
}

// At 16.529164252605 MPa the saturation tests decide (with Ts as start temperature), above it the
// 623.15 K and B23 tests.
TEST(If97SetPH, SaturationTestsUpToTheRegion3Corner) {
  double tStart = 0.0;
  int side = 0;
  EXPECT_EQ(if97::isobar::Region<if97::isobar::Enthalpy>(kPsat62315, 1500.0, &tStart, &side), 1);
  EXPECT_EQ(tStart, SatT(kPsat62315));
  EXPECT_EQ(if97::isobar::Region<if97::isobar::Enthalpy>(16.53, 1500.0, &tStart, &side), 1);
  EXPECT_EQ(tStart, 0.0);
}

}  // namespace
}  // namespace aquaprop
