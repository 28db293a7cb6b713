// Two-phase speed of sound (the maximum-flux expansion velocity): values, limits of pressure and
// quality, the shared state left as the calling evaluation wrote it, the same value on every
// two-phase path, the cost in (p, s) solves, and sweeps of every speed-of-sound export.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "if97/boundaries.h"
#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "if97/two_phase_expansion.h"
#include "interface/engines.h"
#include "interface/errors.h"

namespace aquaprop {
namespace {

constexpr int kSI = 3;                       // unit system 3: MPa, K, kJ/kg, m/s
constexpr double kPMin = 0.00963106;         // MPa, lowest pressure with a velocity
constexpr double kPMax = 16.36387261007895;  // MPa, highest
constexpr unsigned kMaskW = 128;

double SatT(double p) {
  double t = 0.0;
  CSteam97::SatTemperature(p, &t);
  return t;
}

TEST(If97TwoPhaseSound, ValuesAtThreeStates) {
  CSteam97 st;
  st.SetPX(1.0, 0.5, kMaskW);
  EXPECT_NEAR(st.W, 318.22, 0.005);
  st.SetPX(0.1, 0.9, kMaskW);
  EXPECT_NEAR(st.W, 414.94, 0.005);
  st.SetPX(10.0, 0.3, kMaskW);
  EXPECT_NEAR(st.W, 217.26, 0.005);
}

TEST(If97TwoPhaseSound, DefinedFromAQualityOfAQuarterBetweenThePressureLimits) {
  CSteam97 st;
  for (double p : {kPMin, kPMax, 1.0}) {
    st.SetPX(p, 0.25, kMaskW);
    EXPECT_EQ(st.Status, 0);
    EXPECT_GT(st.W, 150.0) << p;
  }
  for (const auto& [p, x] : {std::pair{16.4, 0.5},
                             {1.0, 0.2499},
                             {std::nextafter(kPMax, 100.0), 0.5},
                             {std::nextafter(kPMin, 0.0), 0.5},
                             {20.0, 0.5}}) {
    st.SetPX(p, x, kMaskW);
    EXPECT_EQ(st.Status, 0);
    EXPECT_EQ(st.W, -2000.0) << p << " MPa, x " << x;
    EXPECT_EQ(StmPQW(p, x, kSI), -2000.0);
    EXPECT_EQ(StmPQG(p, x, kSI), -2000.0);
  }
  double w = 123.0;
  EXPECT_EQ(CSteam97::TwoPhaseSoundSpeed(1.0, 4.0, 0.2, &w), -2000);
  EXPECT_EQ(w, 123.0);  // nothing written
}

// The search runs on a private state: after a two-phase export the shared state holds what the
// calling evaluation wrote (its inputs, the mixture it asked for, fields it did not ask for
// untouched), none of the expansion states of the search.
TEST(If97TwoPhaseSound, SharedStateKeepsWhatTheCallingEvaluationWrote) {
  const CSteam97& shared = GlobalEngines().steam97;
  const double p = 1.0, ts = SatT(p);
  const if97::Properties liq = if97::Region1(p, ts, 8 | 16), vap = if97::Region2(p, ts, 8 | 16);
  const double h1 = liq.h, s1 = liq.s, h2 = vap.h, s2 = vap.s;
  const double vBefore = StmPTV(3.0, 300.0, kSI);  // leaves a known volume in the shared state

  const double w = StmPQW(p, 0.5, kSI);
  ASSERT_GT(w, 0.0);
  EXPECT_EQ(shared.Status, 0);
  EXPECT_EQ(shared.P, p);
  EXPECT_EQ(shared.T, ts);
  EXPECT_EQ(shared.X, 0.5);
  EXPECT_DOUBLE_EQ(shared.H, h1 + (h2 - h1) * 0.5);
  EXPECT_DOUBLE_EQ(shared.S, s1 + (s2 - s1) * 0.5);
  EXPECT_EQ(shared.V, vBefore);  // not requested
  EXPECT_EQ(shared.Cp, -2000.0);
  EXPECT_EQ(shared.W, w);

  const double h = h1 + (h2 - h1) * 0.3;
  const double wh = StmPHW(p, h, kSI);
  ASSERT_GT(wh, 0.0);
  EXPECT_EQ(shared.P, p);
  EXPECT_EQ(shared.H, h);  // the input
  EXPECT_NEAR(shared.X, 0.3, 1e-12);
  EXPECT_EQ(shared.W, wh);

  const double s = s1 + (s2 - s1) * 0.7;
  const double ws = StmPSW(p, s, kSI);
  ASSERT_GT(ws, 0.0);
  EXPECT_EQ(shared.P, p);
  EXPECT_EQ(shared.S, s);  // the input
  EXPECT_NEAR(shared.X, 0.7, 1e-12);
  EXPECT_EQ(shared.W, ws);
}

// Every two-phase path gives the velocity of the same state: (p, x), (T, x), (p, h), (p, s),
// (p, v) and (T, v), and the isentropic exponents from it.
TEST(If97TwoPhaseSound, SameVelocityOnEveryTwoPhasePath) {
  for (const auto& [p, x] : {std::pair{0.05, 0.4}, {1.0, 0.5}, {12.0, 0.8}}) {
    const double ts = SatT(p);
    const double w = StmPQW(p, x, kSI);
    ASSERT_GT(w, 0.0);
    const double h = StmPQH(p, x, kSI), s = StmPQS(p, x, kSI), v = StmPQV(p, x, kSI);
    // The solves recover x to rounding; the search then lands on the same maximum-flux state.
    const double tol = 1e-6 * w;
    EXPECT_NEAR(StmTQW(ts, x, kSI), w, tol) << p;
    EXPECT_NEAR(StmPHW(p, h, kSI), w, tol) << p;
    EXPECT_NEAR(StmPSW(p, s, kSI), w, tol) << p;
    CSteam97 st;
    st.SetPV(p, v, kMaskW);
    EXPECT_NEAR(st.W, w, tol) << p;
    st.SetTV(ts, v, kMaskW);
    EXPECT_NEAR(st.W, w, tol) << p;
    EXPECT_NEAR(StmPQG(p, x, kSI), w * w / (p * v * 1e6), 1e-9) << p;
    EXPECT_NEAR(StmPHG(p, h, kSI), w * w / (p * v * 1e6), 1e-6) << p;
  }
}

// Over the whole band: every search converges to a velocity that rises with the quality, at a
// cost of some hundreds of (p, s) solves (on this grid 148 to 1212; a finer one reaches 1375 at
// 13.6 MPa and x = 0.99).
TEST(If97TwoPhaseSound, CostAndMonotonicityOverTheBand) {
  int fewest = 1 << 30, most = 0;
  CSteam97 st;
  for (int i = 0; i <= 24; ++i) {
    const double p = i == 24 ? kPMax : kPMin * std::pow(kPMax / kPMin, i / 24.0);
    double previous = 0.0;
    for (double x : {0.25, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99}) {
      st.SetPX(p, x, 16);
      double w = 0.0;
      int solves = 0;
      ASSERT_EQ(CSteam97::TwoPhaseSoundSpeed(p, st.S, x, &w, &solves), 0) << p << " MPa, x " << x;
      EXPECT_GT(w, previous) << p << " MPa, x " << x;
      EXPECT_LT(w, 500.0) << p << " MPa, x " << x;
      previous = w;
      fewest = std::min(fewest, solves);
      most = std::max(most, solves);
    }
  }
  EXPECT_GE(fewest, 100);
  EXPECT_LE(most, 1400);
  std::printf("(p, s) solves per two-phase speed of sound: %d to %d\n", fewest, most);
}

// The expansion states the search finds without the (p, s) setter (two-phase, and superheated
// below the saturation pressure at 623.15 K) have exactly the setter's h and v, on both sides of
// the saturated vapour down to a rounding of its entropy and next to the pressure limit; states
// beyond those are left to the setter.
TEST(If97TwoPhaseSound, ExpansionStatesAsTheSetterFindsThem) {
  constexpr double kPsat62315 = 16.529164252605;  // MPa
  std::vector<double> ps;
  for (int i = 0; i <= 30; ++i) ps.push_back(0.004 * std::pow(16.5 / 0.004, i / 30.0));
  for (double p : {16.36387261007895, 16.5291, std::nextafter(kPsat62315, 0.0), kPsat62315, 17.0, 25.0}) {
    ps.push_back(p);
  }
  int direct = 0, region2 = 0;
  CSteam97 st;
  for (double p : ps) {
    const double ts = SatT(p);
    const double sL = if97::Region1(p, ts, 16).s, sV = if97::Region2(p, ts, 16).s;
    std::vector<double> ss = {sL + 0.3 * (sV - sL), sL + 0.999 * (sV - sL), std::nextafter(sV, 0.0), sV};
    double up = sV;
    for (int k = 0; k < 3; ++k) ss.push_back(up = std::nextafter(up, 100.0));
    for (double d : {1e-12, 1e-9, 1e-6, 1e-4, 1e-3, 0.01, 0.05, 0.2, 0.6}) ss.push_back(sV + d);
    ss.push_back(sL - 0.01);
    for (double s : ss) {
      const if97::ExpansionState e = if97::Expand(p, s);
      st.SetPS(p, s, 8 | 32, false);
      // At and above the saturation pressure at 623.15 K, and a rounding below it where the
      // saturation temperature rounds above 623.15 K, the saturated phases are region 3's.
      if (p >= kPsat62315 || ts > 623.15 || s < sL) {
        EXPECT_EQ(e.found, if97::Expansion::kSetter) << p << " MPa, s " << s;
        continue;
      }
      ASSERT_EQ(e.found, if97::Expansion::kSolved) << p << " MPa, s " << s;
      ASSERT_EQ(st.Status, 0) << p << " MPa, s " << s;
      EXPECT_EQ(e.h, st.H) << p << " MPa, s " << s;
      EXPECT_EQ(e.v, st.V) << p << " MPa, s " << s;
      // Above the saturated vapour's entropy the setter found region 2 too (the quality of 1 it
      // stores there; the two-phase mixtures at these entropies lie below 1).
      if (s > sV) {
        EXPECT_EQ(st.X, 1.0) << p << " MPa, s " << s;
        ++region2;
      } else if (s < std::nextafter(sV, 0.0)) {
        EXPECT_LT(st.X, 1.0) << p << " MPa, s " << s;
      }
      ++direct;
    }
  }
  EXPECT_GT(region2, 300);
  std::printf("expansion states found directly: %d, of them in region 2: %d\n", direct, region2);
}

// Along a descending scan of expansion states on one isentrope, as the search makes them: the
// same side of the saturated vapour as the setter's test, the two-phase states to its bits, and
// each region-2 state at the root of Eq. 15 in entropy (tighter than the setter's 1e-9 kJ/(kg K),
// whatever the start), with the h and v of that temperature.
TEST(If97TwoPhaseSound, ExpansionStatesAlongAnIsentrope) {
  int region2 = 0, unsaturatedTests = 0;
  for (const auto& [p, x] : {std::pair{0.01, 0.999}, {1.0, 0.995}, {8.0, 0.98}, {15.75, 0.9995}, {16.2385, 0.9992}}) {
    const double s = StmPQS(p, x, kSI);
    // The pressure above p where s is the saturated vapour's, by bisection.
    double lo = p, hi = 16.5;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (lo + hi);
      (if97::Region2(mid, SatT(mid), 16).s > s ? lo : hi) = mid;
    }
    // Levels of 20 states each across that pressure, a tenth of the step at each; as in the
    // search, some pressures come again (here the fifth and sixth, and the sixth twice running).
    if97::Isentrope known;
    std::vector<int> order;
    for (int j = 0; j < 20; ++j) {
      order.push_back(j);
      if (j == 5) order.insert(order.end(), {4, 5, 5});
    }
    for (int level = 0; level < 6; ++level) {
      const double step = 0.01 * lo * std::pow(0.1, level);
      for (const int j : order) {
        const double pe = lo + (9.5 - j) * step;
        const bool skipsVapour = known.AboveVapour(pe);
        const if97::ExpansionState e = if97::Expand(pe, s, &known), ref = if97::Expand(pe, s);
        ASSERT_EQ(e.found, ref.found) << pe << " MPa, s " << s;
        if (e.found != if97::Expansion::kSolved) continue;
        ASSERT_EQ(e.t > 0.0, ref.t > 0.0) << pe << " MPa, s " << s;  // region 2 where the setter's test says so
        if (e.t == 0.0) {
          EXPECT_EQ(e.h, ref.h) << pe << " MPa, s " << s;
          EXPECT_EQ(e.v, ref.v) << pe << " MPa, s " << s;
          continue;
        }
        EXPECT_NEAR(if97::Region2(pe, e.t, 16).s, s, 1e-13) << pe << " MPa, s " << s;
        EXPECT_NEAR(e.t, ref.t, 1e-6) << pe << " MPa, s " << s;  // the setter's tolerance, some 6e-8 K
        const if97::Properties o = if97::Region2(pe, e.t, 8 | 32);
        EXPECT_EQ(e.h, o.h) << pe << " MPa, s " << s;
        EXPECT_EQ(e.v, o.v) << pe << " MPa, s " << s;
        // The root does not depend on the start: from the backward value on a fresh isentrope.
        if97::Isentrope fresh;
        EXPECT_NEAR(if97::Expand(pe, s, &fresh).t, e.t, 1e-12) << pe << " MPa, s " << s;
        ++region2;
        if (skipsVapour) ++unsaturatedTests;
      }
    }
  }
  EXPECT_GT(region2, 100);
  EXPECT_GT(unsaturatedTests, 50);
  std::printf("region-2 expansion states: %d, of them without the saturated vapour: %d\n", region2, unsaturatedTests);
}

// Above the saturation pressure at 623.15 K, along descending scans of one isentrope as the
// search makes them, for entropies a rounding either side of the saturated vapour's (region 3)
// and of the B23 entropy at a pressure of each scan: ExpandRegion3 finds the region of the
// setter's selection; the other regions' states and the first region-3 states to the setter's
// bits, and those started along the isentrope at the root of Eq. 28 in p and s that the setter
// reaches (its temperature to a few roundings), and they skip the saturated-vapour and B23
// tests on both sides of those boundaries.
TEST(If97TwoPhaseSound, Region3ExpansionStatesAlongAnIsentrope) {
  using Tg = if97::isobar::Entropy;
  struct Crossing {
    double p;     // MPa
    bool vapour;  // the saturated vapour's entropy at p, else the B23 entropy
  };
  std::vector<std::pair<double, double>> ss;  // entropy, kJ/(kg K), and the crossing's pressure, MPa
  constexpr Crossing kCrossings[] = {{16.6, true},   {17.5, true},  {19.0, true},  {21.5, true},
                                     {21.99, true},  {22.03, true}, {16.8, false}, {17.5, false},
                                     {18.45, false}, {18.6, false}, {20.0, false}};
  for (const Crossing c : kCrossings) {
    double s0 = 0.0;
    if (c.vapour) {
      const double ts = SatT(c.p);
      int side = 2;
      const double v = if97::Region3Volume(c.p, ts, &side);
      s0 = if97::Region3(v, ts, 16).s;
    } else {
      s0 = if97::Region2(c.p, if97::B23Temperature(c.p), 16).s;
    }
    double down = s0, up = s0;
    ss.emplace_back(s0, c.p);
    for (int k = 0; k < 3; ++k) {
      ss.emplace_back(down = std::nextafter(down, 0.0), c.p);
      ss.emplace_back(up = std::nextafter(up, 100.0), c.p);
    }
    ss.emplace_back(s0 - 1e-9, c.p);
    ss.emplace_back(s0 + 1e-9, c.p);
  }
  int region3 = 0, started = 0, b23Skipped = 0, other = 0;
  CSteam97 st;
  for (const auto& [s, crossing] : ss) {
    if97::Isentrope known;
    for (int level = 0; level < 8; ++level) {
      // Levels of 20 states, the first from 22.8 MPa down to the saturation pressure at 623.15 K,
      // the later ones across the crossing, each with a tenth of the step of the one before.
      const double step = 0.4 * std::pow(0.1, level);
      const double centre = level == 0 ? 19.0 : crossing;
      for (int j = 0; j < 20; ++j) {
        const double pe = std::max(centre + (9.5 - j) * step, 16.53);
        const bool skipsVapour = known.AboveVapour3(pe), skipsB23 = known.BelowB23(pe);
        double t0 = 0.0, v0 = 0.0;
        const bool start = known.Start3(pe, &t0, &v0);
        const if97::ExpansionState e = if97::ExpandRegion3(pe, s, &known);
        double tStart = 0.0, tNewton = 0.0;
        int side = 0;
        const int region = if97::isobar::Region<Tg>(pe, s, &tStart, &side, &tNewton);
        st.SetPS(pe, s, 8 | 32, false);
        ASSERT_EQ(st.Status, 0) << pe << " MPa, s " << s;
        if (e.found == if97::Expansion::kSetter) {
          // Left to the setter: region 2 above the B23 entropy, on the memory's path only.
          EXPECT_EQ(region, 2) << pe << " MPa, s " << s;
          EXPECT_TRUE(skipsVapour && !skipsB23) << pe << " MPa, s " << s;
          continue;
        }
        ASSERT_EQ(e.found, if97::Expansion::kSolved) << pe << " MPa, s " << s;
        ASSERT_EQ(e.t > 0.0, region == 3 && side == 2) << pe << " MPa, s " << s;
        if (e.t == 0.0 || !skipsVapour || !start) {
          EXPECT_EQ(e.h, st.H) << pe << " MPa, s " << s;
          EXPECT_EQ(e.v, st.V) << pe << " MPa, s " << s;
          if (e.t > 0.0) {
            EXPECT_EQ(e.t, st.T) << pe << " MPa, s " << s;
            ++region3;
          } else {
            ++other;
          }
          continue;
        }
        // The same root to a few roundings of T; v and h as the volume search gives them at that
        // temperature, which next to the critical point a rounding of T moves more (measured: up
        // to 3.4e-13 relative in v at 21.5 MPa, 6e-12 at 21.99 MPa).
        const double tol = pe < 21.9 ? 1e-12 : 2e-11;
        EXPECT_NEAR(e.t, st.T, 1e-14 * st.T) << pe << " MPa, s " << s;
        EXPECT_NEAR(e.v, st.V, tol * st.V) << pe << " MPa, s " << s;
        EXPECT_NEAR(e.h, st.H, tol * st.H) << pe << " MPa, s " << s;
        ++region3;
        ++started;
        if (skipsB23) ++b23Skipped;
      }
    }
  }
  EXPECT_GT(started, 1000);
  EXPECT_GT(b23Skipped, 500);
  EXPECT_GT(other, 500);
  std::printf(
      "region-3 expansion states: %d, started along the isentrope: %d (B23 test skipped: %d); "
      "other regions: %d\n",
      region3, started, b23Skipped, other);
}

::testing::AssertionResult WellFormed(double r) {
  if (!std::isfinite(r)) return ::testing::AssertionFailure() << "not finite: " << r;
  if (r > 0.0 || interface::ErrorText(r) != nullptr) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r << " is neither a velocity nor a code of the table";
}

// Never NaN: every speed-of-sound and isentropic-exponent export over grids through the
// two-phase region and beside it.
TEST(If97TwoPhaseSound, SweepOfTheSpeedOfSoundExports) {
  std::vector<double> ps;
  for (int i = 0; i <= 12; ++i) ps.push_back(0.001 * std::pow(22.064 / 0.001, i / 12.0));
  for (double p : {kPMin, kPMax, 16.529164252605, 22.064}) ps.push_back(p);
  const double xs[] = {0.0, 1e-12, 0.2, 0.25, 0.5, 0.999, 1.0 - 1e-12, 1.0};
  for (double p : ps) {
    for (double x : xs) {
      for (auto fn : {StmPQW, StmPQG}) EXPECT_TRUE(WellFormed(fn(p, x, kSI))) << p << " MPa, x " << x;
      const double t = SatT(p);
      for (auto fn : {StmTQW, StmTQG}) EXPECT_TRUE(WellFormed(fn(t, x, kSI))) << t << " K, x " << x;
      const double h = StmPQH(p, x, kSI), s = StmPQS(p, x, kSI);
      for (auto fn : {StmPHW, StmPHG}) EXPECT_TRUE(WellFormed(fn(p, h, kSI))) << p << " MPa, h " << h;
      for (auto fn : {StmPSW, StmPSG}) EXPECT_TRUE(WellFormed(fn(p, s, kSI))) << p << " MPa, s " << s;
    }
  }
}

}  // namespace
}  // namespace aquaprop
