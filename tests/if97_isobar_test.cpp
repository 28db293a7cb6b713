// The isobar solver of the IF97 engine over each of its targets, (p,h) and (p,s): round trips of
// temperature and quality, the critical pressure, the lowest pressure, the forward evaluations of
// each solver, and a sweep beyond both ranges. The tests of one target alone (published backward
// values, its table of states and codes, its region-decision scan) are in if97_ph_test.cpp and
// if97_ps_test.cpp. A new target is one more struct below.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "if97/isobar_solver.h"
#include "if97/isobar_targets.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

constexpr unsigned kAll = 255;  // every property bit
constexpr double kPsat62315 = 16.529164252605;

double SatT(double p) {
  double t = 0.0;
  CSteam97::SatTemperature(p, &t);
  return t;
}

// The (p,h) target: tolerances 1e-7 kJ/kg (regions 1, 2, 5) and 1e-6 kJ/kg (region 3).
struct PH {
  using Tg = if97::isobar::Enthalpy;
  static constexpr unsigned kBit = 8, kOtherBit = 16;
  static void Set(CSteam97& st, double p, double y, unsigned mask, bool flag) { st.SetPH(p, y, mask, flag); }
  static double Input(const CSteam97& st) { return st.H; }
  static double Other(const CSteam97& st) { return st.S; }
  static double GetOther(const CSteam97& st) { return st.GetS(); }
  // Temperature tolerance of a round trip: the solver's enthalpy tolerance over cp, doubled for
  // the rounding of the forward evaluations.
  static double TTol(int region, double, double cp) {
    const double tol = region == 3 ? 1e-6 : 1e-7;
    return cp > 0.0 ? 2.0 * tol / cp + 1e-10 : 1e-6;
  }
  static constexpr double kQualityPressures[] = {1e-3, 0.1, 1.0, 10.0, 16.0, kPsat62315, 18.0, 21.0, 22.0, 22.06};
  static constexpr double kCriticalOffsets[] = {0.0, -5e-7, 5e-7};  // kJ/kg
  static constexpr double kCriticalOtherTol = 1e-9;                 // kJ/(kg K), the entropy
  static constexpr bool kLowestFlags[] = {false};
  // Worst forward evaluations measured for this library, by region (caps: 32 for regions 1, 2
  // and 5 before the bisection; in region 3 14 for the two-dimensional Newton iteration, as many
  // again for its second run from the end of the bracket, then 72 for the nested search: on this
  // grid no state takes the nested search), and the region-3 states of the grid beyond nine
  // evaluations (a second run of the iteration, or the nested search).
  static constexpr int kBudget[6] = {0, 4, 5, 19, 0, 6};
  static constexpr int kNested3 = 4;
  static constexpr bool kBisectsBelowTriplePressure = false;
  static double SweepValue(int j) { return -1.0 + 7402.0 * j / 300.0; }  // kJ/kg
};

// The (p,s) target: tolerances 1e-10 kJ/(kg K) (region 1) and 1e-9 (regions 2, 3, 5).
struct PS {
  using Tg = if97::isobar::Entropy;
  static constexpr unsigned kBit = 16, kOtherBit = 8;
  static void Set(CSteam97& st, double p, double y, unsigned mask, bool flag) { st.SetPS(p, y, mask, flag); }
  static double Input(const CSteam97& st) { return st.S; }
  static double Other(const CSteam97& st) { return st.H; }
  static double GetOther(const CSteam97& st) { return st.GetH(); }
  // The solver's entropy tolerance times T / cp, doubled for the rounding of the forward
  // evaluations.
  static double TTol(int region, double t, double cp) {
    const double tol = region == 1 ? 1e-10 : 1e-9;
    return cp > 0.0 ? 2.0 * tol * t / cp + 1e-10 : 1e-6;
  }
  static constexpr double kQualityPressures[] = {1e-3, 0.1, 1.0, 10.0, 16.0, 16.5291642, 18.0, 21.0, 22.0, 22.06};
  static constexpr double kCriticalOffsets[] = {0.0, -5e-10, 5e-10};  // kJ/(kg K)
  static constexpr double kCriticalOtherTol = 1e-6;                   // kJ/kg, the enthalpy
  // At 1e-7 MPa the region-2 backward value is far off (it would be -19277 K at 273.15 K): the
  // bisection on the basic equation solves it, also when the backward-only flag is set.
  static constexpr bool kLowestFlags[] = {false, true};
  // Caps: 32 for regions 1, 2 and 5 before the bisection; in region 3 14 for the two-dimensional
  // Newton iteration, as many again for its second run, then 82 for the nested search (none on
  // this grid). Below the saturation pressure at 273.15 K region 2 is solved by the bisection,
  // counted on its own.
  static constexpr int kBudget[6] = {0, 4, 4, 20, 0, 7};
  static constexpr int kNested3 = 13;
  static constexpr bool kBisectsBelowTriplePressure = true;
  static double SweepValue(int j) {  // kJ/(kg K)
    return j < 260 ? -0.02 + 13.0 * j / 260.0 : 13.0 + 100.0 * (j - 260) / 40.0;
  }
};

template <class T>
class If97Isobar : public ::testing::Test {};

struct TargetName {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, PH> ? "PH" : "PS";
  }
};

using Targets = ::testing::Types<PH, PS>;
TYPED_TEST_SUITE(If97Isobar, Targets, TargetName);

// Pressures from 1e-7 to 110.32 MPa (log-spaced, both ends exact) and the borders that matter.
std::vector<double> Pressures(int n) {
  std::vector<double> ps;
  for (int i = 0; i <= n; ++i) {
    ps.push_back(i == 0 ? 1e-7 : i == n ? 110.32 : 1e-7 * std::pow(110.32 / 1e-7, double(i) / n));
  }
  for (double p : {kPsat62315, 16.53, 20.0, 22.0, 22.064, 22.1, 25.0, 50.0, 100.0}) ps.push_back(p);
  return ps;
}

// Every valid (p, T) state of a grid that runs through all regions and beside each border.
template <class F>
void ForEachState(F f) {
  CSteam97 st;
  for (double p : Pressures(60)) {
    std::vector<double> ts;
    for (double t = 278.15; t < 2273.15; t += 10.0) ts.push_back(t);  // 5 K from the borders
    const double borders[] = {273.15,
                              623.15,
                              1073.15,
                              2273.15,
                              p <= 22.064 ? SatT(p) : 0.0,
                              p > kPsat62315 ? CSteam97::B23Temperature(p) : 0.0};
    for (double b : borders)
      for (double d : {-1.0, -0.1, 0.1, 1.0}) ts.push_back(b + d);
    for (double t : ts) {
      st.SetPT(p, t, 8 | 16 | 64);
      if (st.Status == 0) f(p, t, st);
    }
  }
}

// x -> y -> x along the saturation line, below and above 623.15 K.
TYPED_TEST(If97Isobar, QualityRoundTrip) {
  using T = TypeParam;
  CSteam97 sat, st;
  for (double p : T::kQualityPressures) {
    for (double x : {0.001, 0.25, 0.5, 0.75, 0.999}) {
      sat.SetPX(p, x, 8 | 16 | 32);
      ASSERT_EQ(sat.Status, 0);
      T::Set(st, p, T::Input(sat), 2 | 4 | T::kOtherBit | 32, false);
      ASSERT_EQ(st.Status, 0) << p << " MPa, x " << x;
      EXPECT_EQ(st.T, sat.T);
      EXPECT_NEAR(st.X, x, 1e-12) << p << " MPa";
      EXPECT_NEAR(T::Other(st), T::Other(sat), 1e-12 * T::Other(sat));
      EXPECT_NEAR(st.V, sat.V, 1e-12 * sat.V);
    }
  }
}

// At 22.064 MPa: the critical point itself, and liquid-like region-3 states below the critical
// value, which the volume search reports on the vapour side.
TYPED_TEST(If97Isobar, CriticalPressure) {
  using T = TypeParam;
  CSteam97 crit, st;
  crit.SetPT(22.064, 647.096, 8 | 16);
  for (double dy : T::kCriticalOffsets) {
    T::Set(st, 22.064, T::Input(crit) + dy, kAll, false);
    ASSERT_EQ(st.Status, 0) << dy;
    EXPECT_EQ(st.T, 647.096);
    EXPECT_EQ(st.V, 0.003105590062111801);
    EXPECT_EQ(st.X, 1.0);
    EXPECT_NEAR(T::Other(st), T::Other(crit), T::kCriticalOtherTol);
    EXPECT_TRUE(std::isfinite(st.Cp) && std::isfinite(st.W));
  }
  for (double t = 623.2; t < 647.096; t += 0.5) {
    crit.SetPT(22.064, t, T::kBit | 64);
    T::Set(st, 22.064, T::Input(crit), 2 | 4, false);
    ASSERT_EQ(st.Status, 0) << t;
    EXPECT_NEAR(st.T, t, T::TTol(3, t, crit.Cp)) << t;
    EXPECT_EQ(st.X, crit.X);
  }
}

// Within 2e-5 MPa of the critical pressure and 1e-3 K of the critical temperature the isotherm
// is so flat that the rounding of Eq. 28 spans a band of volumes some 1e-8 wide: the Newton
// iteration's density and the volume search's root lie apart within it (the expansion states of
// the two-phase speed of sound at 15.94 MPa). The iteration (its first run, or its second from
// the end of the bracket that the first ran into) solves every state, without the nested
// search, to the state's temperature and to a volume whose pressure at T is p and whose y is y.
TYPED_TEST(If97Isobar, FlatIsothermNextToTheCriticalPoint) {
  using T = TypeParam;
  using Tg = typename T::Tg;
  CSteam97 fwd;
  for (double p : {22.06398, 22.063993, 22.064006, 22.064019, 22.064032, 22.06407, 22.06416}) {
    for (double t = 647.0955; t < 647.0975; t += 0.0001) {
      fwd.SetPT(p, t, T::kBit | 2);
      ASSERT_EQ(fwd.Status, 0);
      const double y = T::Input(fwd);
      double tStart = 0.0, tNewton = 0.0, tOut = 0.0, v = 0.0, lo = 0.0, hi = 0.0;
      int side = 0, end = 0;
      ASSERT_EQ(if97::isobar::Region<Tg>(p, y, &tStart, &side, &tNewton), 3) << p << " MPa, " << t << " K";
      if97::Region3Bracket(p, side, &lo, &hi);
      bool solved = if97::isobar::Newton3<Tg>(p, y, tNewton, &side, lo, hi, &tOut, &v, nullptr, &end);
      if (!solved && end != 0) {
        const double start = if97::isobar::kNewton2DEndStart;
        const double tEnd = end < 0 ? lo * (1.0 + start) : hi * (1.0 - start);
        solved = if97::isobar::Newton3<Tg>(p, y, tEnd, &side, lo, hi, &tOut, &v, nullptr);
      }
      ASSERT_TRUE(solved) << p << " MPa, " << t << " K";
      EXPECT_NEAR(tOut, t, 1e-10) << p << " MPa, " << t << " K";
      EXPECT_NEAR(v, fwd.V, 1e-7 * fwd.V) << p << " MPa, " << t << " K";
      EXPECT_NEAR(if97::Region3Pressure(tOut, v), p, 1e-12) << p << " MPa, " << t << " K";
      EXPECT_NEAR(T::Tg::Of(if97::Region3(v, tOut, T::kBit)), y, Tg::kRegion3Limits.tol) << p << " MPa, " << t << " K";
    }
  }
}

// T -> y -> T over the whole range and beside every border, within the solver's tolerance.
TYPED_TEST(If97Isobar, TemperatureRoundTrip) {
  using T = TypeParam;
  CSteam97 st;
  int n = 0;
  ForEachState([&](double p, double t, const CSteam97& fwd) {
    ++n;
    const int region = CSteam97::RegionPT(p, t);
    T::Set(st, p, T::Input(fwd), 2 | 4, false);
    ASSERT_EQ(st.Status, 0) << p << " MPa, " << t << " K";
    EXPECT_NEAR(st.T, t, T::TTol(region, t, fwd.Cp)) << p << " MPa, " << t << " K";
    // Region-3 states above 647.096 K below 22.064 MPa are vapour-like here, liquid-like in (p,T).
    if (!(region == 3 && t > 647.096 && p < 22.064)) {
      EXPECT_EQ(st.X, fwd.X) << p << " MPa, " << t << " K";
    }
  });
  EXPECT_GT(n, 10000);
}

// At 1e-7 MPa, where the region-2 backward values are poorest, across the region-2 range.
TYPED_TEST(If97Isobar, LowestPressure) {
  using T = TypeParam;
  CSteam97 fwd, st;
  for (double t = 273.15; t <= 1073.15; t += 20.0) {
    fwd.SetPT(1e-7, t, T::kBit | 64);
    for (bool flag : T::kLowestFlags) {
      T::Set(st, 1e-7, T::Input(fwd), 2, flag);
      ASSERT_EQ(st.Status, 0) << t;
      EXPECT_NEAR(st.T, t, T::TTol(2, t, fwd.Cp)) << t;
    }
  }
}

// Forward evaluations of each solver on the round-trip grid stay within the figures measured
// for this library.
TYPED_TEST(If97Isobar, SolverBudgets) {
  using T = TypeParam;
  using Tg = typename T::Tg;
  // The two-dimensional Newton iteration takes the start volume, its steps and the final volume;
  // more evaluations are its second run from the end of the bracket or the nested search after a
  // failed iteration (beside a region border).
  constexpr int kNewton3Evaluations = 9;
  int worst[6] = {}, nested3 = 0, states3 = 0;
  ForEachState([&](double p, double, const CSteam97& fwd) {
    double tStart = 0.0, t = 0.0, v = 0.0;
    int side = 0, steps = 0;
    const double y = T::Input(fwd);
    const int region = if97::isobar::Region<Tg>(p, y, &tStart, &side);
    switch (region) {
      case 1: if97::isobar::T1<Tg>(p, y, false, &steps); break;
      case 2: if97::isobar::T2<Tg>(p, y, false, &steps); break;
      case 3: EXPECT_EQ(if97::isobar::T3<Tg>(p, y, tStart, &side, &t, &v, &steps), 0); break;
      case 5: EXPECT_EQ(if97::isobar::T5<Tg>(p, y, tStart, &t, &steps), 0); break;
      default: return;
    }
    if (T::kBisectsBelowTriplePressure && region == 2 && p < 0.000611212677) return;  // counted below
    worst[region] = std::max(worst[region], steps);
    if (region == 3) ++states3;
    if (region == 3 && steps > kNewton3Evaluations) ++nested3;
  });
  for (int region : {1, 2, 3, 5}) EXPECT_LE(worst[region], T::kBudget[region]) << "region " << region;
  EXPECT_LE(nested3, T::kNested3);
  std::printf("region-3 states of more than %d evaluations (a second run or the nested search): %d of %d\n",
              kNewton3Evaluations, nested3, states3);
  int bisection = 0;
  if (T::kBisectsBelowTriplePressure) {
    for (double t = 273.15; t <= 1073.15; t += 20.0) {
      CSteam97 fwd;
      fwd.SetPT(1e-7, t, T::kBit);
      int steps = 0;
      if97::isobar::T2<Tg>(1e-7, T::Input(fwd), false, &steps);
      bisection = std::max(bisection, steps);
    }
    EXPECT_LE(bisection, 65);
  }
  std::printf("worst forward evaluations: region 1 %d, 2 %d (bisection at 1e-7 MPa %d), 3 %d, 5 %d\n", worst[1],
              worst[2], bisection, worst[3], worst[5]);
}

// Never NaN, never a hang: a dense (p, y) grid beyond both ranges, both flags, every property
// (the speed of sound on every fifth isobar: for two-phase states it runs hundreds of solves).
TYPED_TEST(If97Isobar, SweepGivesValuesOrCodes) {
  using T = TypeParam;
  CSteam97 st;
  for (int i = 0; i <= 150; ++i) {
    const double p = 5e-8 * std::pow(120.0 / 5e-8, i / 150.0);
    const unsigned mask = i % 5 == 0 ? kAll : kAll & ~128u;
    for (int j = 0; j <= 300; ++j) {
      const double y = T::SweepValue(j);
      for (bool flag : {false, true}) {
        T::Set(st, p, y, mask, flag);
        const double got[] = {st.GetT(), st.GetX(), T::GetOther(st), st.GetV(), st.GetCp(), st.GetW(), st.GetKappa()};
        for (double g : got) ASSERT_TRUE(std::isfinite(g)) << p << " MPa, " << y;
        if (st.Status != 0) {
          ASSERT_LE(st.Status, -1000);
          continue;
        }
        ASSERT_GE(st.X, 0.0);
        ASSERT_LE(st.X, 1.0);
        ASSERT_GT(st.V, 0.0) << p << " MPa, " << y;
        ASSERT_GT(st.T, 190.0);
        ASSERT_LT(st.T, 2274.0);
      }
    }
  }
}

}  // namespace
}  // namespace aquaprop
