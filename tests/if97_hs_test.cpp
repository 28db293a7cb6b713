// (h, s) inputs of the IF97 engine: the published p(h,s) and Tsat(h,s) values through the setter
// with the backward-only flag, round trips (p, T) -> (h, s) -> (p, T) over every region and the
// saturation line, and the code of the pairs no state has.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"
#include "data/if97_hs_checks.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using testing::MatchesDigits;

constexpr unsigned kAll = 255;

// SR2-01 Tables 3 and 9, SR4-04 Tables 5 and 29: with bit 4 the setter's pressure (regions 1, 2,
// 3) or temperature (wet states) is the published backward value.
TEST(If97SetHS, BackwardOnlyGivesThePublishedValues) {
  CSteam97 st;
  int rows = 0;
  auto check = [&](const testdata::If97HsCheck& c) {
    const bool temperature = std::strcmp(c.equation, "r4_Tsat_hs") == 0;
    if (!temperature && std::strstr(c.equation, "_p_hs") == nullptr) return;
    ++rows;
    st.SetHS(c.input1, c.input2, temperature ? 2 : 1, true);
    ASSERT_EQ(st.Status, 0) << c.equation << " at h = " << c.input1 << ", s = " << c.input2;
    EXPECT_TRUE(MatchesDigits(temperature ? st.T : st.P, c.value, c.digits)) << c.equation << " Table " << c.table;
  };
  for (const auto& c : testdata::kSr201Checks) check(c);
  for (const auto& c : testdata::kSr404Checks) check(c);
  EXPECT_EQ(rows, 3 + 9 + 6 + 3);
}

// The same values through the exports with option-code bit 4 (unit system 3: MPa, K, kJ/kg);
// bit 3 is refused with -2000 before the inputs are converted, as for any input.
TEST(If97HsExports, BackwardOnlyBitAndIfc67Bit) {
  constexpr int kSI = 3, kBit3 = 8, kBit4 = 16;
  int rows = 0;
  auto check = [&](const testdata::If97HsCheck& c) {
    const bool temperature = std::strcmp(c.equation, "r4_Tsat_hs") == 0;
    if (!temperature && std::strstr(c.equation, "_p_hs") == nullptr) return;
    ++rows;
    const double got = temperature ? StmHST(c.input1, c.input2, kSI | kBit4) : StmHSP(c.input1, c.input2, kSI | kBit4);
    EXPECT_TRUE(MatchesDigits(got, c.value, c.digits)) << c.equation << " Table " << c.table;
    // Without bit 4 the refined value stays within the backward equations' accuracy: 1 mK for
    // Tsat(h,s), 1e-4 relative for p(h,s), 6e-3 for p1(h,s), whose error is largest for liquid
    // next to saturation (5.2e-3 near 0.04 MPa; here 2.9e-3 at 0.001 MPa).
    const double refined = temperature ? StmHST(c.input1, c.input2, kSI) : StmHSP(c.input1, c.input2, kSI);
    const double tol = temperature ? 1e-3 : (std::strcmp(c.equation, "r1_p_hs") == 0 ? 6e-3 : 1e-4) * c.value;
    EXPECT_NEAR(refined, c.value, tol) << c.equation;
  };
  for (const auto& c : testdata::kSr201Checks) check(c);
  for (const auto& c : testdata::kSr404Checks) check(c);
  EXPECT_EQ(rows, 21);
  for (auto fn : {StmHSP, StmHST, StmHSQ, StmHSV, StmHSC, StmHSW, StmHSG}) {
    EXPECT_EQ(fn(2800.0, 6.5, kSI | kBit3), STM_ERR_NOT_AVAILABLE);
    EXPECT_EQ(fn(-1e9, 1e9, kSI | kBit3), STM_ERR_NOT_AVAILABLE);  // before any range test
    EXPECT_EQ(fn(-1e9, 6.5, kSI), STM_ERR_H_LOW);
    EXPECT_EQ(fn(2800.0, 1e9, kSI), STM_ERR_S_HIGH);
    EXPECT_EQ(fn(3000.0, 0.5, kSI), STM_ERR_HS_OUTSIDE);
    EXPECT_EQ(fn(2800.0, 6.5, 99), STM_ERR_OPTION);
  }
  // The temperature alone takes a shorter path inside the two phases: at and next to the
  // saturated ends it too resolves T (and the pressure) in full.
  for (double t = 273.16; t < 647.0; t += 4.3) {
    for (double x : {0.0, 1e-6, 0.3, 1.0 - 1e-6, 1.0}) {
      const double h = StmTQH(t, x, kSI), s = StmTQS(t, x, kSI);
      EXPECT_NEAR(StmHST(h, s, kSI), t, 1e-6) << t << " K, x " << x;
      EXPECT_NEAR(StmHSP(h, s, kSI), StmTP(t, kSI), 1e-8 * StmTP(t, kSI)) << t << " K, x " << x;
    }
  }
  // Two-phase: no heat capacity; the expansion velocity as (p, s) gives it (within the
  // tolerance of that velocity's own search, some 1e-8 of it).
  const double p = StmHSP(2400.0, 6.0, kSI);
  EXPECT_EQ(StmHSC(2400.0, 6.0, kSI), STM_ERR_NOT_AVAILABLE);
  EXPECT_NEAR(StmHSW(2400.0, 6.0, kSI), StmPSW(p, 6.0, kSI), 1e-7 * StmPSW(p, 6.0, kSI));
  EXPECT_NEAR(StmHSQ(2400.0, 6.0, kSI), StmPSQ(p, 6.0, kSI), 1e-9);
}

struct Worst {
  double dT = 0.0, dp = 0.0;
  int n = 0;
};

void RoundTrip(double p, double t, Worst* w, const char* where) {
  CSteam97 st;
  st.SetPT(p, t, kAll);
  if (st.Status != 0) return;
  const double h = st.H, s = st.S;
  CSteam97 back;
  back.SetHS(h, s, kAll, false);
  ASSERT_EQ(back.Status, 0) << where << " p = " << p << " T = " << t;
  w->dT = std::max(w->dT, std::fabs(back.T - t));
  w->dp = std::max(w->dp, std::fabs(back.P / p - 1.0));
  ++w->n;
  EXPECT_LT(std::fabs(back.T - t), 1e-6) << where << " p = " << p << " T = " << t;
  EXPECT_LT(std::fabs(back.P / p - 1.0), 1e-9) << where << " p = " << p << " T = " << t;
}

TEST(If97SetHS, RoundTripsOverRegions125) {
  Worst w;
  for (double p = 1e-6; p <= 100.0; p *= 1.25) {
    for (double t = 273.16; t <= 2273.15; t += 7.3) {
      const int r = CSteam97::RegionPT(p, t);
      if (r == 1 || r == 2 || r == 5) RoundTrip(p, t, &w, "region 1, 2, 5");
    }
  }
  std::printf("regions 1, 2, 5: %d states, worst |dT| %.2e K, |dp/p| %.2e\n", w.n, w.dT, w.dp);
}

TEST(If97SetHS, RoundTripsOverRegion3) {
  Worst w;
  for (double p = 16.6; p <= 100.0; p += 0.7) {
    for (double t = 623.2; t <= 863.0; t += 1.3) {
      if (CSteam97::RegionPT(p, t) == 3) RoundTrip(p, t, &w, "region 3");
    }
  }
  std::printf("region 3: %d states, worst |dT| %.2e K, |dp/p| %.2e\n", w.n, w.dT, w.dp);
}

TEST(If97SetHS, RoundTripsOverTheSaturationLine) {
  double worstT = 0.0;
  int n = 0;
  for (double t = 273.16; t < 647.09; t += 1.7) {
    for (double x : {0.0, 0.01, 0.3, 0.7, 0.99, 1.0}) {
      CSteam97 st;
      st.SetTX(t, x, kAll);
      ASSERT_EQ(st.Status, 0);
      CSteam97 back;
      back.SetHS(st.H, st.S, kAll, false);
      ASSERT_EQ(back.Status, 0) << "T = " << t << " x = " << x;
      EXPECT_LT(std::fabs(back.T - t), 1e-6) << "T = " << t << " x = " << x;
      EXPECT_LT(std::fabs(back.X - x), 1e-8) << "T = " << t << " x = " << x;
      worstT = std::max(worstT, std::fabs(back.T - t));
      ++n;
    }
  }
  std::printf("saturation line: %d states, worst |dT| %.2e K\n", n, worstT);
}

// The solve does not depend on the request: p and T of every request (with and without the
// backward-only flag) are those of the pressure alone, bit for bit, and in regions 1, 2 and 5 v
// and cp of the combined request are those of each alone.
TEST(If97SetHS, TheSolutionIsTheSameForEveryRequest) {
  using namespace if97;
  const unsigned requests[] = {kMaskT, kMaskX, kMaskV, kMaskCp, kMaskW, kAll, kAll | kMaskDerivs, kMaskV | kMaskW};
  std::vector<std::pair<double, double>> states;  // (h, s)
  for (double p = 1e-3; p <= 100.0; p *= 2.7) {
    for (double t = 280.0; t <= 2200.0; t += 61.3) {
      CSteam97 st;
      st.SetPT(p, t, kAll);
      if (st.Status == 0) states.emplace_back(st.H, st.S);
    }
  }
  for (double t = 280.0; t < 647.0; t += 23.9) {
    for (double x : {0.002, 0.4, 0.998}) {
      CSteam97 st;
      st.SetTX(t, x, kAll);
      if (st.Status == 0) states.emplace_back(st.H, st.S);
    }
  }
  ASSERT_GT(states.size(), 200u);
  for (const auto& [h, s] : states) {
    for (const bool backwardOnly : {false, true}) {
      CSteam97 ref;
      ref.SetHS(h, s, kMaskP, backwardOnly);
      CSteam97 v, cp;
      v.SetHS(h, s, kMaskV, backwardOnly);
      cp.SetHS(h, s, kMaskCp, backwardOnly);
      // Single phase (a wet state's quality lies strictly between 0 and 1) in region 1, 2 or 5.
      const int region = ref.Status == 0 ? CSteam97::RegionPT(ref.P, ref.T) : 0;
      const bool exact = (v.X == 0.0 || v.X == 1.0) && (region == 1 || region == 2 || region == 5);
      for (const unsigned mask : requests) {
        CSteam97 st;
        st.SetHS(h, s, mask, backwardOnly);
        const auto where = [&] {
          return "h = " + std::to_string(h) + " s = " + std::to_string(s) + " mask " + std::to_string(mask) +
                 " backward only " + std::to_string(backwardOnly);
        };
        ASSERT_EQ(st.Status, ref.Status) << where();
        if (ref.Status != 0) continue;
        EXPECT_EQ(st.P, ref.P) << where();
        EXPECT_EQ(st.T, ref.T) << where();
        if (exact) {
          if (mask & kMaskV) {
            EXPECT_EQ(st.V, v.V) << where();
          }
          if (mask & kMaskCp) {
            EXPECT_EQ(st.Cp, cp.Cp) << where();
          }
        }
      }
    }
  }
}

// States on the bounds of the range, on the 1073.15 K border and a hair off the saturation line
// come back from their h and s. Once they did not: at 1e-7 MPa the region-3 equation, taken far
// outside its region (B23 has no temperature below 13.9 MPa, and the test of it let NaN pass),
// gave a state at 3e-7 MPa whose h was 100 kJ/kg off; a 1073.15 K state solved on region 2 ended
// 3e-13 K above the border and then on region 5 at 1073.1425 K, and one at 110.32 MPa went on to a
// region-5 state at 1023.8 K; states at 110.32 MPa or at 1e-7 MPa ended a rounding outside the
// range and were refused with -2600; a vapour 5e-7 K superheated at 2.9 MPa was taken as
// saturated.
TEST(If97HsExports, StatesOnBoundsAndBordersFoundAgain) {
  constexpr int kSI = STM_UNITS_SI;
  struct Case {
    double p, t;  // MPa, K
  } cases[] = {
      {1e-7, 700.0},   {1e-7, 900.0},   {1e-7, 1500.0},      {1e-7, 2273.15},   {110.32, 273.15},
      {110.32, 300.0}, {110.32, 700.0}, {110.32, 1023.15},   {110.32, 1073.15}, {50.0, 1073.15},
      {50.0, 2273.15}, {0.01, 273.15},  {0.000246, 1073.15}, {0.0094, 1073.15}, {1.0, 1073.15},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  for (double p : {0.0035, 2.885, 10.0}) {
    const double ts = StmPT(p, kSI);
    for (double d : {-1e-9, 1e-9, -1e-7, 1e-7}) all.push_back({p, ts * (1 + d)});
  }
  for (const Case& c : all) {
    const double h = StmPTH(c.p, c.t, kSI), s = StmPTS(c.p, c.t, kSI);
    ASSERT_GT(s, -1000.0) << c.p << " MPa " << c.t << " K";
    const bool liquid = c.p < 22.064 ? c.t < StmPT(c.p, kSI) : StmPTR(c.p, c.t, kSI) == 1.0;
    EXPECT_NEAR(StmHST(h, s, kSI), c.t, 1e-6) << c.p << " MPa " << c.t << " K";
    // A liquid beside its saturation line is found as the saturated liquid of the two-phase
    // search, whose residual (1e-6 kJ/kg in h) leaves p within what v dp is there.
    const double dp = 1e-9 * c.p + (liquid ? 1e-6 / (1000.0 * StmPTV(c.p, c.t, kSI)) : 0.0);
    EXPECT_NEAR(StmHSP(h, s, kSI), c.p, dp) << c.p << " MPa " << c.t << " K";
    EXPECT_NEAR(StmHSQ(h, s, kSI), liquid ? 0.0 : 1.0, 1e-12) << c.p << " MPa " << c.t << " K";
  }
}

TEST(If97SetHS, PairsWithoutAStateHaveTheirCode) {
  struct Case {
    double h, s;
    int code;
  } cases[] = {
      {3000.0, 0.5, STM_ERR_HS_OUTSIDE},   // far above the 110.32 MPa isobar
      {1000.0, 8.0, STM_ERR_HS_OUTSIDE},   // under the triple line
      {2400.0, 10.0, STM_ERR_HS_OUTSIDE},  // dilute steam colder than 273.15 K
      {-1.0, 0.0, STM_ERR_H_LOW},          // below the enthalpy range
      {100.0, 200.0, STM_ERR_S_HIGH},      // above the entropy range
  };
  CSteam97 st;
  for (const Case& c : cases) {
    for (const bool backwardOnly : {false, true}) {
      st.SetHS(c.h, c.s, kAll, backwardOnly);
      EXPECT_EQ(st.Status, c.code) << "h = " << c.h << " s = " << c.s << " backward only " << backwardOnly;
    }
  }
  // With the backward equations alone, an entropy above every state's at that enthalpy once
  // went to region 2 at 273.15 K and 6.6 MPa, deep in the liquid, and gave NaN and volumes of
  // -4e23: every export of the pair says there is no state, in SI and in English units.
  using Export = double(AQ_CALL*)(double, double, int32_t);
  const Export exports[] = {StmHSP, StmHST, StmHSQ, StmHSV, StmHSC, StmHSW, StmHSG};
  for (const Export fn : exports) {
    EXPECT_EQ(fn(-0.05, 21.6078, STM_UNITS_SI + 16), STM_ERR_HS_OUTSIDE);
    EXPECT_EQ(fn(-0.021496130696474634, 5.1609565380369027, 0 + 16), STM_ERR_HS_OUTSIDE);
  }
}

}  // namespace
}  // namespace aquaprop
