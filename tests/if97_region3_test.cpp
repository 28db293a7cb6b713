// IF97 region 3: Eq. 28 (Table 33 check values), the lean pressure and the volume search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"
#include "data/if97_checks.h"
#include "evaluation_count.h"
#include "if97/region3_start_table.h"
#include "if97/regions.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using if97::Region3;
using if97::Region3Pressure;
using if97::Region3Volume;
using testing::MatchesDigits;

// Region 3 at (v, T) with one mask, the internal energy derived as u = h - 1000 p v.
double Region3Output(const std::string& out, double v, double t, unsigned mask_all) {
  const if97::Properties o = Region3(v, t, mask_all);
  if (out == "p") return o.p;
  if (out == "h") return o.h;
  if (out == "u") return o.h - 1000.0 * o.p * v;
  if (out == "s") return o.s;
  if (out == "cp") return o.cp;
  return o.w;
}

unsigned MaskOf(const std::string& out) {
  if (out == "p") return 1;
  if (out == "h") return 8;
  if (out == "u") return 1 | 8;
  if (out == "s") return 16;
  if (out == "cp") return 64;
  return 128;
}

TEST(If97Region3, PublishedValuesOfTable33WithEachMaskAndAll) {
  int checked = 0;
  for (const auto& c : testdata::kIf97Checks) {
    if (std::strcmp(c.equation, "r3_helmholtz") != 0) continue;
    const double t = c.input1, v = 1.0 / c.input2;
    EXPECT_TRUE(MatchesDigits(Region3Output(c.output, v, t, 1 | 248), c.value, c.digits)) << c.output << " all";
    EXPECT_TRUE(MatchesDigits(Region3Output(c.output, v, t, MaskOf(c.output)), c.value, c.digits)) << c.output;
    if (std::strcmp(c.output, "p") == 0) {
      EXPECT_TRUE(MatchesDigits(Region3Pressure(t, v), c.value, c.digits));
    }
    ++checked;
  }
  EXPECT_EQ(checked, 18);
}

// The requested outputs are computed, every other field holds 0.
TEST(If97Region3, MaskComputesOnlyWhatItAsks) {
  struct Case {
    unsigned mask;
    bool p, h, s, cp, w;
  };
  const Case cases[] = {{0, 0, 0, 0, 0, 0},  {32, 0, 0, 0, 0, 0},  {2 | 4, 0, 0, 0, 0, 0},
                        {1, 1, 0, 0, 0, 0},  {8, 0, 1, 0, 0, 0},   {16, 0, 0, 1, 0, 0},
                        {64, 0, 0, 0, 1, 0}, {128, 0, 0, 0, 0, 1}, {248, 0, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    const if97::Properties o = Region3(0.002, 650.0, c.mask);
    EXPECT_EQ(o.p != 0.0, c.p) << c.mask;
    EXPECT_EQ(o.h != 0.0, c.h) << c.mask;
    EXPECT_EQ(o.s != 0.0, c.s) << c.mask;
    EXPECT_EQ(o.cp != 0.0, c.cp) << c.mask;
    EXPECT_EQ(o.w != 0.0, c.w) << c.mask;
    EXPECT_EQ(o.v, 0.0) << c.mask;
  }
}

TEST(If97Region3, VolumeSearchFindsTheTable33Volumes) {
  struct Case {
    double p, t, v;
  };
  const Case cases[] = {{25.5837018185, 650.0, 0.002}, {22.2930642566, 650.0, 0.005}, {78.3095639169, 750.0, 0.002}};
  for (const Case& c : cases) {
    int side = 0;
    EXPECT_NEAR(Region3Volume(c.p, c.t, &side), c.v, 1e-12) << c.p;
    EXPECT_EQ(side, 2);
  }
}

TEST(If97Region3, VolumeSearchSides) {
  for (int side_in : {0, 1, 2, 7}) {
    int side = side_in;
    EXPECT_EQ(Region3Volume(22.064, 647.096, &side), 0.003105590062111801);
    EXPECT_EQ(side, 2);
  }
  // At 640 K on the saturation line (20.2659421673 MPa): vapour, liquid, and a foreign side.
  double ps = 0.0;
  CSteam97::SatPressure(640.0, &ps);
  ASSERT_NEAR(ps, 20.2659421673, 1e-9);
  int side = 0;
  EXPECT_NEAR(Region3Volume(ps, 640.0, &side), 0.0056369391, 1e-10);
  EXPECT_EQ(side, 2);
  side = 1;
  EXPECT_NEAR(Region3Volume(ps, 640.0, &side), 0.0020763595, 1e-10);
  EXPECT_EQ(side, 1);
  side = 5;
  EXPECT_NEAR(Region3Volume(ps, 640.0, &side), 0.0056369391, 1e-10);
  EXPECT_EQ(side, 5);
  // Above the critical temperature, below the critical pressure the side comes back as it went in.
  for (int side_in : {0, 2}) {
    side = side_in;
    EXPECT_NEAR(Region3Volume(21.0, 650.0, &side), 0.0067828094, 1e-10);
    EXPECT_EQ(side, side_in);
  }
}

TEST(If97Region3, VolumeSearchMeetsThePressureAcrossTheRegion) {
  int worst_side = -1;
  for (double t = 623.16; t <= 863.15; t += 2.0) {
    const double pb = CSteam97::B23Pressure(t);
    for (double p = 16.6; p <= 110.32; p += 0.7) {
      if (p <= pb) continue;
      int side = 0;
      const double v = Region3Volume(p, t, &side);
      ASSERT_GT(v, 0.0) << p << " MPa, " << t << " K";
      // The root to the rounding of Eq. 28: some 1e-12 relative in p at the densest states.
      EXPECT_NEAR(Region3Pressure(t, v), p, 2e-12 * p) << p << " MPa, " << t << " K";
      worst_side = side > worst_side ? side : worst_side;
    }
  }
  EXPECT_EQ(worst_side, 2);
}

// Just above the B23 pressure and below the saturation pressure (623.15-647.096 K), where the
// region-2 and region-3 volumes differ by up to 2e-4: the vapour-like root of Eq. 28 can lie
// beyond the region-2 volume on B23, once the end of the search bracket, where the search then
// stopped (StmPTV(16.711, 624.88) gave 0.008796549623 for 0.008796983658 m3/kg). Each volume
// must be the root found here by bisection on the region-3 pressure alone, to the last bits.
TEST(If97Region3, VolumeJustAboveTheB23Pressure) {
  int n = 0;
  double worst = 0.0;
  for (int k = 0; k <= 1196; ++k) {
    const double t = 623.16 + 0.02 * k;  // to 647.08 K
    const double pb = CSteam97::B23Pressure(t);
    double ps = 0.0;
    CSteam97::SatPressure(t, &ps);
    const double v2 = if97::Region2(pb, t, 32).v;
    for (double d : {1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 3e-6, 1e-5, 3e-5, 1e-4}) {
      const double p = pb * (1.0 + d);
      if (p >= ps) continue;  // liquid-like
      double lo = v2 * (1.0 - 1e-3), hi = v2 * (1.0 + 1e-3);
      ASSERT_GT(Region3Pressure(t, lo), p) << p << " MPa, " << t << " K";
      ASSERT_LT(Region3Pressure(t, hi), p) << p << " MPa, " << t << " K";
      for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid == lo || mid == hi) break;
        (Region3Pressure(t, mid) > p ? lo : hi) = mid;
      }
      const double root = 0.5 * (lo + hi);
      const double got = StmPTV(p, t, 3);
      EXPECT_NEAR(got, root, 2e-14 * root) << p << " MPa, " << t << " K";
      worst = std::max(worst, std::fabs(got - root) / root);
      ++n;
    }
  }
  EXPECT_GT(n, 10000);
  std::printf("%d states just above B23: worst relative deviation from the root %.3g\n", n, worst);
}

// The fitted start of the volume search (src/if97/region3_start_table.h, fitted by
// tools/fit_region3_start.py) over a dense grid of region 3, with both saturated phases below the
// critical point: within the fit's bands of the root, bisected here on Eq. 28 alone inside 1e-4 of
// the volume found; and the search from it ends after a few evaluations of the pressure: 2 or 3
// from a start within some 1e-3 (2.49 on average over this grid), at most 6 (the saturated liquid
// 0.3 K below the critical temperature); from the middle of the bracket the Newton iteration of
// the pressure alone took 8 to 9 at 25 MPa.
TEST(If97Region3, FittedStartWithinItsBandsAndFewEvaluations) {
  namespace start = if97::region3_start;
  struct State {
    double p, t;
    int side;
  };
  std::vector<State> states;
  for (double t = 623.16; t <= 863.15; t += 0.43) {
    for (double p = 16.53; p <= 110.32; p += 0.19) {
      if (CSteam97::RegionPT(p, t) == 3) states.push_back({p, t, 0});
    }
    if (t < 647.09) {
      double ps = 0.0;
      CSteam97::SatPressure(t, &ps);
      states.push_back({ps, t, 1});
      states.push_back({ps, t, 2});
    }
  }
  double worstFar = 0.0, worstNear = 0.0, evaluations = 0.0;
  std::uint64_t worstEvaluations = 0;
  for (const State& s : states) {
    int side = s.side;
    const std::uint64_t before = diagnostics::Evaluations();
    const double v = Region3Volume(s.p, s.t, &side);
    const std::uint64_t n = diagnostics::Evaluations() - before;
    evaluations += static_cast<double>(n);
    worstEvaluations = std::max(worstEvaluations, n);
    EXPECT_LE(n, 6u) << s.p << " MPa, " << s.t << " K, side " << s.side;
    double lo = v * (1.0 - 1e-4), hi = v * (1.0 + 1e-4);
    ASSERT_GT(Region3Pressure(s.t, lo), s.p) << s.p << " MPa, " << s.t << " K, side " << s.side;
    ASSERT_LT(Region3Pressure(s.t, hi), s.p) << s.p << " MPa, " << s.t << " K, side " << s.side;
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      if (mid == lo || mid == hi) break;
      (Region3Pressure(s.t, mid) > s.p ? lo : hi) = mid;
    }
    const double root = 0.5 * (lo + hi);
    const double err = std::fabs(if97::Region3StartVolume(s.p, s.t, side) / root - 1.0);
    const bool near = std::fabs(s.t - if97::kTc) <= start::kZoneT && std::fabs(s.p - if97::kPc) <= start::kZoneP;
    EXPECT_LE(err, near ? start::kBandNear : start::kBandFar) << s.p << " MPa, " << s.t << " K, side " << s.side;
    (near ? worstNear : worstFar) = std::max(near ? worstNear : worstFar, err);
  }
  const double mean = evaluations / static_cast<double>(states.size());
  EXPECT_LE(mean, 2.6);
  std::printf(
      "%zu region-3 states: start error at most %.3g outside the near-critical zone, %.3g inside; "
      "evaluations %.3f on average, at most %llu\n",
      states.size(), worstFar, worstNear, mean, static_cast<unsigned long long>(worstEvaluations));
}

// (p,h) and (p,s) in region 3 invert the (p,T) exports to the rounding of Eq. 28: the
// two-dimensional Newton iteration converges to the state itself, where the nested search stops
// within 1e-6 kJ/kg or 1e-9 kJ/(kg K). Over a dense grid of region 3 beside the critical point
// too; the temperature within dT = 1e-11 T plus the rounding of y over dy/dT (some 1e-13 y).
TEST(If97Region3, InversionsReachTheStateItself) {
  int n = 0;
  double worstH = 0.0, worstS = 0.0;
  for (double t = 623.2; t <= 863.0; t += 0.97) {
    for (double p = 16.6; p <= 100.0; p += 0.41) {
      if (CSteam97::RegionPT(p, t) != 3) continue;
      const double h = StmPTH(p, t, 3), s = StmPTS(p, t, 3);
      const double dhdT = StmPTC(p, t, 3);  // cp = (dh/dT)_p
      const double dsdT = dhdT / t;
      const double th = StmPHT(p, h, 3), ts = StmPST(p, s, 3);
      EXPECT_NEAR(th, t, 1e-11 * t + 1e-13 * std::fabs(h) / dhdT) << p << " MPa, " << t << " K";
      EXPECT_NEAR(ts, t, 1e-11 * t + 1e-13 * std::fabs(s) / dsdT) << p << " MPa, " << t << " K";
      worstH = std::max(worstH, std::fabs(th - t) / t);
      worstS = std::max(worstS, std::fabs(ts - t) / t);
      ++n;
    }
  }
  EXPECT_GT(n, 30000);
  std::printf("%d region-3 states: worst relative temperature error (p,h) %.3g, (p,s) %.3g\n", n, worstH, worstS);
}

TEST(If97Region3, StatesByPressureAndTemperature) {
  struct Case {
    double p, t, x;
  };
  // 21 MPa, 650 K: above the critical temperature below the critical pressure, a gas (vapour-like
  // from (p,h) and (p,s) too).
  const Case cases[] = {{25.0, 650.0, 1.0}, {21.0, 650.0, 1.0}, {20.0, 630.0, 0.0}, {17.5, 630.0, 1.0}};
  for (const Case& c : cases) {
    CSteam97 st;
    st.SetPT(c.p, c.t, 248);
    ASSERT_EQ(st.Status, 0);
    EXPECT_EQ(st.X, c.x) << c.p << " MPa, " << c.t << " K";
    EXPECT_NEAR(if97::Region3Pressure(c.t, st.V), c.p, 2e-12 * c.p);
    EXPECT_EQ(st.P, c.p);  // the mask holds no pressure bit: P stays as given
  }
}

}  // namespace
}  // namespace aquaprop
