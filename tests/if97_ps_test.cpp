// (p, s) inputs of the IF97 engine: backward equations T(p,s) (IAPWS-IF97 Tables 9 and 29), its
// states and codes, and its region selection. What the (p,h) and (p,s) solves share is tested
// once over both targets in if97_isobar_test.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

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

constexpr unsigned kAll = 255;         // every property bit
constexpr double kTolRegion1 = 1e-10;  // kJ/(kg K), region-1 refinement
constexpr double kTolSolver = 1e-9;    // kJ/(kg K), regions 2, 3 and 5
constexpr double kPsat62315 = 16.529164252605;

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

double SatT(double p) {
  double t = 0.0;
  CSteam97::SatTemperature(p, &t);
  return t;
}

// Temperature tolerance of a round trip: the solver's entropy tolerance times T / cp, doubled for
// the rounding of the forward evaluations.
double TTol(double tolS, double t, double cp) { return cp > 0.0 ? 2.0 * tolS * t / cp + 1e-10 : 1e-6; }

double Tolerance(int region) { return region == 1 ? kTolRegion1 : kTolSolver; }

// Pressures from 1e-7 to 110.32 MPa (log-spaced, both ends exact) and the borders that matter.
std::vector<double> Pressures(int n) {
  std::vector<double> ps;
  for (int i = 0; i <= n; ++i) {
    ps.push_back(i == 0 ? 1e-7 : i == n ? 110.32 : 1e-7 * std::pow(110.32 / 1e-7, double(i) / n));
  }
  for (double p : {kPsat62315, 16.53, 20.0, 22.0, 22.064, 22.1, 25.0, 50.0, 100.0}) ps.push_back(p);
  return ps;
}

// IAPWS-IF97 Tables 9 and 29; the subregion of each Table 29 row follows from the 2a/2b/2c rule.
TEST(If97BackwardPS, ReproducesPublishedChecks) {
  int rows = 0;
  for (const auto& c : kIf97Checks) {
    double got = 0.0;
    if (Is(c.equation, "r1_T_ps")) {
      got = if97::BackwardT1PS(c.input1, c.input2);
    } else if (Is(c.equation, "r2a_T_ps") || Is(c.equation, "r2b_T_ps") || Is(c.equation, "r2c_T_ps")) {
      got = if97::BackwardT2PS(c.input1, c.input2);
    } else {
      continue;
    }
    ++rows;
    EXPECT_TRUE(MatchesDigits(got, c.value, c.digits)) << "IF97 Table " << c.table << ", " << c.equation;
  }
  EXPECT_EQ(rows, 3 + 9);
}

// With the backward-only flag the setter returns the published backward value; without it the
// basic equation reproduces s at the refined temperature.
TEST(If97SetPS, BackwardOnlyFlagAndRefinementAtTheCheckPoints) {
  CSteam97 st;
  int rows = 0;
  for (const auto& c : kIf97Checks) {
    const bool r1 = Is(c.equation, "r1_T_ps");
    if (!r1 && !Is(c.equation, "r2a_T_ps") && !Is(c.equation, "r2b_T_ps") && !Is(c.equation, "r2c_T_ps")) continue;
    ++rows;
    st.SetPS(c.input1, c.input2, 2 | 4, true);
    ASSERT_EQ(st.Status, 0);
    EXPECT_TRUE(MatchesDigits(st.T, c.value, c.digits)) << c.input1 << " MPa, " << c.input2 << " kJ/(kg K)";
    EXPECT_EQ(st.X, r1 ? 0.0 : 1.0);
    st.SetPS(c.input1, c.input2, 2, false);
    ASSERT_EQ(st.Status, 0);
    const double s = (r1 ? if97::Region1 : if97::Region2)(c.input1, st.T, 16).s;
    EXPECT_LT(std::fabs(s - c.input2), Tolerance(r1 ? 1 : 2)) << c.input1 << " MPa, " << c.input2 << " kJ/(kg K)";
    EXPECT_NE(st.T, c.value);
  }
  EXPECT_EQ(rows, 12);
  st.SetPS(3.0, 0.5, 2, false);
  EXPECT_NEAR(st.T, 307.845394, 5e-7);
}

TEST(If97SetPS, StatesAndCodesAcrossTheRegions) {
  struct Case {
    double p, s;
    int status;
    double x;
  };
  const Case cases[] = {
      {3.0, 0.5, 0, 0.0},       {1.0, 4.0, 0, 0.418655},  {20.0, 3.8, 0, 0.0},          {20.0, 5.0, 0, 1.0},
      {25.0, 4.0, 0, 1.0},      {10.0, 8.5, 0, 1.0},      {60.0, 7.0, -2400, 0.0},      {0.1, -0.0001, 0, 0.0},
      {1.0, -0.02, -2300, 0.0}, {1.0, 112.0, -2400, 0.0}, {100.0, -0.0095, -2300, 0.0}, {1e-8, 1.0, -1300, 0.0},
  };
  CSteam97 st;
  for (const Case& c : cases) {
    for (bool flag : {false, true}) {
      st.X = 0.5;
      st.SetPS(c.p, c.s, kAll, flag);
      ASSERT_EQ(st.Status, c.status) << c.p << " MPa, " << c.s << " kJ/(kg K)";
      if (c.status != 0) {
        EXPECT_EQ(st.GetX(), c.status);
        continue;
      }
      EXPECT_EQ(st.S, c.s);  // the input is kept
      EXPECT_NEAR(st.GetX(), c.x, 5e-7) << c.p << " MPa, " << c.s << " kJ/(kg K)";
    }
  }
  st.SetPS(1.0, 4.0, 2, false);
  EXPECT_NEAR(st.T, 453.035632, 5e-7);
  // Regions 3 and 5 are not changed by the flag.
  for (const Case& c : {cases[2], cases[3], cases[4], cases[5]}) {
    st.SetPS(c.p, c.s, 2, false);
    const double t = st.T;
    st.SetPS(c.p, c.s, 2, true);
    EXPECT_EQ(st.T, t);
  }
}

TEST(If97SetPS, TwoPhaseStateAndMask) {
  CSteam97 st;
  st.V = st.H = st.Cp = st.W = 42.0;
  st.SetPS(1.0, 4.0, 2 | 4, false);
  ASSERT_EQ(st.Status, 0);
  EXPECT_EQ(st.V, 42.0);  // outside the mask: untouched
  EXPECT_EQ(st.H, 42.0);
  EXPECT_EQ(st.W, 42.0);
  st.SetPS(1.0, 4.0, 64, false);
  EXPECT_EQ(st.Cp, -2000.0);
  st.H = 0.0;
  st.SetPS(1.0, 4.0, 128, false);
  double w = 0.0;
  const double expected = CSteam97::TwoPhaseSoundSpeed(1.0, 4.0, st.X, &w) == 0 ? w : -2000.0;
  EXPECT_EQ(st.W, expected);
  CSteam97 sat;
  sat.SetPX(1.0, st.X, 8);
  EXPECT_NEAR(st.H, sat.H, 1e-9);  // the speed of sound brings the enthalpy along
  EXPECT_EQ(st.S, 4.0);
}

// Liquid from 273.15 to 273.154 K at every pressure of region 1: the region-1 backward value
// T(p,s) may fall below 273.15 K there (by up to its 10 mK error), which once refused about
// half of these states with -2400. Every one is solved, and none below 273.15 K, also with the
// backward-only flag.
TEST(If97SetPS, ColdLiquidJustAbove273K) {
  CSteam97 fwd, st;
  int n = 0;
  double worst = 0.0, worstBackward = 0.0;
  for (int i = 0; i <= 60; ++i) {
    const double p = 0.00062 * std::pow(110.32 / 0.00062, i / 60.0);
    for (int k = 0; k <= 20; ++k) {
      const double t = 273.15 + 0.0002 * k;
      ASSERT_EQ(CSteam97::RegionPT(p, t), 1);
      fwd.SetPT(p, t, 16 | 64);
      st.SetPS(p, fwd.S, 2, false);
      ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
      EXPECT_GE(st.T, 273.15) << p << " MPa, " << t << " K";
      EXPECT_NEAR(st.T, t, TTol(kTolRegion1, t, fwd.Cp)) << p << " MPa, " << t << " K";
      worst = std::max(worst, std::fabs(st.T - t));
      st.SetPS(p, fwd.S, 2, true);
      ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
      EXPECT_GE(st.T, 273.15) << p << " MPa, " << t << " K";
      // The backward value alone: its error here grows with pressure to 28.5 mK at 110.32 MPa.
      EXPECT_NEAR(st.T, t, 0.03) << p << " MPa, " << t << " K";
      worstBackward = std::max(worstBackward, std::fabs(st.T - t));
      ++n;
    }
  }
  EXPECT_EQ(n, 1281);
  std::printf("%d cold liquid states: worst |dT| %.3g K solved, %.3g K backward only\n", n, worst, worstBackward);
}

// Boundary estimates beside every border: states inside the range solved in their own region,
// states beyond 273.15 K, 2273.15 K (and 1073.15 K above 50 MPa) refused. At 1073.15, 623.15 K and
// the B23 line the neighbouring equations differ by up to about 0.06 K, so within 0.01 K of those
// either side may take the state.
TEST(If97SetPS, RegionDecisionScan) {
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
        double s = 0.0, cp = 0.0;
        int region = 0;
        if (valid) {
          region = CSteam97::RegionPT(p, t);
          st.SetPT(p, t, 16 | 64);
          s = st.S;
          cp = st.Cp;
        } else if (t < 273.15) {
          // Below the triple-point pressure the state below 273.15 K is vapour.
          s = (p < 0.000611212677 ? if97::Region2(p, t, 16) : if97::Region1(p, t, 16)).s;
        } else if (t > 2273.15) {
          s = if97::Region5(p, t, 16).s;
        } else {
          s = if97::Region2(p, t, 16).s;  // above 1073.15 K beyond 50 MPa
        }
        st.SetPS(p, s, 2, false);
        double tStart = 0.0;
        int side = 0;
        const int got = if97::isobar::Region<if97::isobar::Entropy>(p, s, &tStart, &side);
        if (!valid) {
          EXPECT_LE(st.Status, -2300) << p << " MPa, " << t << " K";
        } else if (std::fabs(d) < 0.1) {
          ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
          EXPECT_NEAR(st.T, t, 0.1) << p << " MPa, " << t << " K";
        } else {
          ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
          EXPECT_EQ(got, region) << p << " MPa, " << t << " K";
          EXPECT_NEAR(st.T, t, TTol(Tolerance(region), t, cp)) << p << " MPa, " << t << " K";
        }
      }
    }
  }
}

// Below 16.529164252605 MPa the saturation tests decide (with Ts as start temperature); from that
// pressure on, the 623.15 K and B23 tests.
TEST(If97SetPS, SaturationTestsBelowTheRegion3Corner) {
  double tStart = 0.0;
  int side = 0;
  EXPECT_EQ(if97::isobar::Region<if97::isobar::Entropy>(16.5291642, 3.0, &tStart, &side), 1);
  EXPECT_EQ(tStart, SatT(16.5291642));
  EXPECT_EQ(if97::isobar::Region<if97::isobar::Entropy>(kPsat62315, 3.0, &tStart, &side), 1);
  EXPECT_EQ(tStart, 0.0);
}

}  // namespace
}  // namespace aquaprop
