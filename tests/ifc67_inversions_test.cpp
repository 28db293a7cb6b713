// IFC-67 (p,h) and (p,s) inversions: round trips T -> h -> T and T -> s -> T over the engine's
// range, wet states and their quality, the refusal of states beyond 30 .. 1600 degF, the setter
// codes of the entries, and how far the capped iteration ends from the state near the critical
// point.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

constexpr double kPc = 3208.234758592228;  // psia
constexpr double kRankine = 459.67;
constexpr double kTolS = 1e-6;  // residual of the (p,s) iteration, Btu/(lb degF)
// Worst distance of the returned temperature from the state near the critical point, degF
// (3100-3300 psia, 700-710 degF), on the grid of the test below: 0.0390 degF from (p,h) and
// 0.0683 degF from (p,s); 0.0414 and 0.0791 degF (on a grid of 0.25 psia by 0.01 degF) while the
// sub-region 3 volume search could move between roots of the isotherm from one temperature to
// the next (the enthalpy jumped by 0.14 Btu/lb within 2e-8 degF).
// Without the bracket of the iteration the secant ran to its cap there, up to 7.91 and 10.28
// degF away.
constexpr double kNearCriticalBoundH = 0.05;
constexpr double kNearCriticalBoundS = 0.1;

// Temperature of the critical-zone boundary pL(theta) = p (long L coefficients), degF, or 1094.
double ZoneBoundaryT(double p) {
  const double l0 = 15.74373327224142, l1 = -34.17061978602506, l2 = 19.31380707248914;
  const double c = l0 - p / kPc;
  const double theta = (-l1 + std::sqrt(l1 * l1 - 4.0 * l2 * c)) / (2.0 * l2);
  return std::min(theta * 1165.14 - kRankine, 1094.0);
}

std::vector<double> Pressures() {
  std::vector<double> ps;
  for (int i = 0; i <= 110; ++i) ps.push_back(0.088 * std::pow(15700.0 / 0.088, i / 110.0));
  for (double p : {5.0, 70.0, 450.0, 500.0, 2500.0, 2700.0, 3100.0, 3160.0, 3205.0, 3208.0, 3300.0, 15700.0})
    ps.push_back(p);
  return ps;
}

// The formulation gives two temperatures (or none) for one enthalpy or entropy within a few
// tenths of a degree of 662 degF (sub-regions 1 and 4) and of the boundary of sub-regions 2 and
// 3; near the critical point the iteration may end at its cap. Those states are tested apart.
bool Ambiguous(CSteam67& st, double p, double t) {
  if (p > 3100.0 && p < 3300.0 && t > 700.0 && t < 710.0) return true;
  if (p <= st.SatPressure(662.0)) return false;
  return std::fabs(t - 662.0) < 0.1 || std::fabs(t - ZoneBoundaryT(p)) < 0.5;
}

TEST(Ifc67Inversions, TemperatureFromEnthalpyRoundTrip) {
  CSteam67 st;
  int n = 0;
  double worst = 0.0;
  for (double p : Pressures()) {
    for (double t = 30.0; t <= 1600.0; t += 1.37) {
      if (Ambiguous(st, p, t)) continue;
      const double h = st.PTH(p, t);
      if (h < -0.006 || h > 1800.0) continue;
      const double back = st.PHT(p, h);
      ASSERT_NEAR(back, t, 1e-3) << p << " psia, " << t << " degF, h " << h;
      worst = std::max(worst, std::fabs(back - t));
      ++n;
    }
  }
  EXPECT_GT(n, 100000);
  RecordProperty("worst_degF", std::to_string(worst));
}

// The (p,s) iteration ends at |ds| < 1e-6 Btu/(lb degF), which allows T (degR) x 1e-6 / cp in
// temperature: up to about 0.005 degF in low-pressure steam.
TEST(Ifc67Inversions, TemperatureFromEntropyRoundTrip) {
  CSteam67 st;
  int n = 0;
  for (double p : Pressures()) {
    for (double t = 30.0; t <= 1600.0; t += 1.37) {
      if (Ambiguous(st, p, t)) continue;
      const double s = st.PTS(p, t);
      if (s < -0.00257 || s > 2.88) continue;
      const double back = st.PST(p, s);
      ASSERT_GT(back, 0.0) << p << " psia, " << t << " degF";
      EXPECT_NEAR(st.EntropyPT(p, back), s, kTolS) << p << " psia, " << t << " degF";
      const double allowed = std::max(1e-3, 1.05 * (t + kRankine) * kTolS / st.CpPT(p, t));
      ASSERT_NEAR(back, t, allowed) << p << " psia, " << t << " degF";
      ++n;
    }
  }
  EXPECT_GT(n, 100000);
}

// Near the critical point the 20-pass iteration can end at its cap; it returns its last iterate,
// inside the bracket of the state, which stays this close to it (measured on a finer grid: see
// the bounds).
TEST(Ifc67Inversions, NearTheCriticalPointTheLastIterateStaysClose) {
  CSteam67 st;
  double worstH = 0.0, worstS = 0.0;
  int capped = 0, n = 0;
  for (double p = 3100.0; p <= 3300.0; p += 1.3) {
    for (double t = 700.0; t <= 710.0; t += 0.047) {
      const double h = st.PTH(p, t);
      const double s = st.PTS(p, t);
      const double th = st.PHT(p, h);
      const double ts = st.PST(p, s);
      ASSERT_TRUE(std::isfinite(th) && std::isfinite(ts));
      ASSERT_GT(th, 0.0);
      ASSERT_GT(ts, 0.0);
      const double eh = std::fabs(th - t), es = std::fabs(ts - t);
      if (eh > 1e-3) ++capped;
      worstH = std::max(worstH, eh);
      worstS = std::max(worstS, es);
      ++n;
    }
  }
  EXPECT_LT(worstH, kNearCriticalBoundH);
  EXPECT_LT(worstS, kNearCriticalBoundS);
  EXPECT_LT(capped, n / 100);
  RecordProperty("worst_h_degF", std::to_string(worstH));
  RecordProperty("worst_s_degF", std::to_string(worstS));
  RecordProperty("off_by_more_than_0.001_degF", capped);
}

// Value of equation `code` at (p, t) alone, whatever the (p,T) choice: h (Btu/lb) or s
// (Btu/(lb degF)).
double EquationValue(int code, double p, double t, bool entropy) {
  CSteam67 st;
  st.ReduceT(t);
  st.ReduceP(p);
  if (code == 1) {
    st.Prepare1();
    return entropy ? st.Entropy1() : st.Enthalpy1();
  }
  if (code == 2) {
    st.Prepare2();
    return entropy ? st.Entropy2() : st.Enthalpy2();
  }
  st.Volume34(p, t, code);
  return entropy ? st.Entropy34(code) : st.Enthalpy34(code);
}

// At the bounds of the critical zone (the boundary pressure of sub-regions 2 and 3, 1094 degF
// above 14504 psia, and 662 degF in the liquid) the equations on either side disagree. Every
// (p,h) and (p,s) state near them is a state of its own equation: that equation's value within
// the iteration's tolerance at a temperature on its side of the bound (or within 1e-3 degF of
// it). A value between the two equations' values at the bound where the upper one starts higher
// belongs to no state of either: it gives the bound's temperature, with the (p,T) choice of
// equation there. 15686.826696726128 psia and 1094.0000000000002 degF came from the fuzz harness
// (StmPTH/StmPHT with code 14): sub-region 2 rounds 1.4e-8 Btu/lb lower there than at 1094 degF,
// and the (p,h) search, held to sub-region 3, ended at 1095.0135 degF.
TEST(Ifc67Inversions, StatesAtTheZoneBoundsKeepToTheirEquation) {
  struct Bound {
    double p, t;       // psia, degF
    int below, above;  // equation codes on either side
  };
  std::vector<Bound> bounds;
  CSteam67 st;
  const double p662 = st.SatPressure(662.0);
  for (double p = 2400.0; p < 15700.0; p += 37.0) bounds.push_back({p, ZoneBoundaryT(p), 3, 2});
  for (double p : {15686.826696726128, 15700.0}) bounds.push_back({p, 1094.0, 3, 2});
  for (double p = p662 + 5.0; p < 15700.0; p += 311.0) bounds.push_back({p, 662.0, 1, 4});
  int gaps[2] = {0, 0}, n = 0;
  for (const Bound& b : bounds) {
    for (bool entropy : {false, true}) {
      const double tol = entropy ? kTolS : 1e-4;
      const double lo = EquationValue(b.below, b.p, b.t, entropy), hi = EquationValue(b.above, b.p, b.t, entropy);
      std::vector<double> values = {lo, hi, 0.5 * (lo + hi)};
      // States of the two equations (not across the saturation line next to 662 degF).
      auto take = [&](double t) {
        const int code = st.SubRegionPT(b.p, t);
        if (code == b.below || code == b.above)
          values.push_back(entropy ? st.EntropyPT(b.p, t) : st.EnthalpyPT(b.p, t));
      };
      for (double d = -0.6; d <= 0.6; d += 0.01) take(b.t + d);
      double t = b.t;
      for (int k = 0; k < 4; ++k, t = std::nextafter(t, 2000.0)) take(t);
      for (double y : values) {
        SCOPED_TRACE(::testing::Message()
                     << b.p << " psia, bound " << b.t << " degF, " << (entropy ? "s " : "h ") << y);
        int phase = -1;
        const double back = entropy ? st.TemperaturePS(b.p, y, &phase) : st.TemperaturePH(b.p, y, &phase);
        ++n;
        if (lo < y && y < hi) {
          ++gaps[entropy];
          EXPECT_EQ(back, b.t);
          EXPECT_EQ(phase, st.SubRegionPT(b.p, b.t));
          continue;
        }
        ASSERT_TRUE(phase == b.below || phase == b.above) << phase << " at " << back << " degF";
        EXPECT_NEAR(EquationValue(phase, b.p, back, entropy), y, tol) << back << " degF, code " << phase;
        if (std::fabs(back - b.t) > 1e-3) {
          EXPECT_EQ(phase, back < b.t ? b.below : b.above) << back << " degF";
        }
      }
    }
  }
  EXPECT_GT(gaps[0], 100);
  EXPECT_GT(gaps[1], 100);
  RecordProperty("states", n);
  RecordProperty("gap_values_h", gaps[0]);
  RecordProperty("gap_values_s", gaps[1]);
}

TEST(Ifc67Inversions, WetStatesGiveTheSaturationTemperatureAndQuality) {
  CSteam67 st;
  for (double p : Pressures()) {
    if (p >= kPc) continue;
    const double ts = st.SatTemperature(p);
    for (double x : {0.001, 0.1, 0.5, 0.9, 0.999}) {
      SCOPED_TRACE(::testing::Message() << p << " psia, x " << x);
      const double h = st.PQH(p, x);
      EXPECT_EQ(st.PHT(p, h), ts);
      const double xh = st.PHQ(p, h);
      EXPECT_NEAR(xh, x, 1e-9);
      EXPECT_EQ(st.PHV(p, h), st.PQV(p, xh));
      EXPECT_EQ(st.PHS(p, h), st.PQS(p, xh));
      EXPECT_EQ(st.PHC(p, h), st.PQC(p, xh));
      const double s = st.PQS(p, x);
      EXPECT_EQ(st.PST(p, s), ts);
      const double xs = st.PSQ(p, s);
      EXPECT_NEAR(xs, x, 1e-9);
      EXPECT_EQ(st.PSH(p, s), st.PQH(p, xs));
      EXPECT_EQ(st.PSV(p, s), st.PQV(p, xs));
    }
  }
}

// At 3208.2347400047 psia the saturated enthalpies of codes 4 and 3 come out bit-equal; the wet
// state there has the quality 1 of the critical pressure, not 0/0.
TEST(Ifc67Inversions, WetStateWithEqualSaturatedValuesHasQualityOne) {
  CSteam67 st;
  for (double p : {3208.2347400047, 3208.2347500047}) {
    const double hf = st.EnthalpyPX(p, 0.0);
    if (hf == st.EnthalpyPX(p, 1.0)) {
      EXPECT_EQ(st.PHQ(p, hf), 1.0) << p;
      EXPECT_TRUE(std::isfinite(st.PHV(p, hf))) << p;
    }
  }
  st.Hf = st.Hg = 906.0;
  st.Sf = st.Sg = 1.06;
  EXPECT_EQ(st.QualityH(906.0, 0), 1.0);
  EXPECT_EQ(st.QualityS(1.06, 0), 1.0);
  st.Hg = 907.0;
  EXPECT_EQ(st.QualityH(906.5, 0), 0.5);
  // A single-phase state has the quality of its side, whatever its value: liquid codes 1 and 4
  // give 0, steam codes 2 and 3 give 1.
  for (int phase : {1, 4}) {
    EXPECT_EQ(st.QualityH(906.5, phase), 0.0);
    EXPECT_EQ(st.QualityS(1.5, phase), 0.0);
  }
  for (int phase : {2, 3}) {
    EXPECT_EQ(st.QualityH(906.5, phase), 1.0);
    EXPECT_EQ(st.QualityS(0.5, phase), 1.0);
  }
}

TEST(Ifc67Inversions, SinglePhaseEntriesEvaluateTheFoundTemperature) {
  CSteam67 st;
  for (double p : {1.0, 100.0, 2000.0, 5000.0}) {
    for (double t : {100.0, 500.0, 1000.0}) {
      const double h = st.PTH(p, t);
      const double tb = st.PHT(p, h);
      EXPECT_EQ(st.PHV(p, h), st.VolumePT(p, tb));
      EXPECT_EQ(st.PHS(p, h), st.EntropyPT(p, tb));
      EXPECT_EQ(st.PHC(p, h), st.CpPT(p, tb));
      const double side = p >= kPc || t > st.SatTemperature(p) ? 1.0 : 0.0;
      EXPECT_EQ(st.PHQ(p, h), side);
      const double s = st.PTS(p, t);
      const double tsb = st.PST(p, s);
      EXPECT_EQ(st.PSH(p, s), st.EnthalpyPT(p, tsb));
      EXPECT_EQ(st.PSQ(p, s), side);
    }
  }
}

// A state above 1600 degF or below 30 degF is refused with the code of its enthalpy's (entropy's)
// bound on that side; one at the bound is solved.
TEST(Ifc67Inversions, StatesBeyondTheRangeAreRefused) {
  CSteam67 st;
  for (double p : Pressures()) {
    SCOPED_TRACE(p);
    const double h1600 = st.EnthalpyPT(p, 1600.0);
    if (h1600 < 1799.0) {
      EXPECT_EQ(st.PHT(p, st.EnthalpyPT(p, 1600.05)), -2200.0);
      EXPECT_EQ(st.PHT(p, 1800.0), -2200.0);
      EXPECT_NEAR(st.PHT(p, h1600), 1600.0, 1e-3);
    }
    const double s1600 = st.EntropyPT(p, 1600.0);
    if (s1600 < 2.879) {
      EXPECT_EQ(st.PST(p, st.EntropyPT(p, 1600.05)), -2400.0);
      EXPECT_EQ(st.PST(p, 2.88), -2400.0);
      EXPECT_NEAR(st.PST(p, s1600), 1600.0, 5e-3);
    }
    const double h30 = st.EnthalpyPT(p, 30.0);
    if (h30 > 0.1) {
      EXPECT_EQ(st.PHT(p, st.EnthalpyPT(p, 29.95)), -2100.0);
      EXPECT_EQ(st.PHT(p, -0.006), -2100.0);
      EXPECT_NEAR(st.PHT(p, h30), 30.0, 1e-3);
    }
    const double s30 = st.EntropyPT(p, 30.0);
    if (st.EntropyPT(p, 29.95) > -0.00257) {
      EXPECT_EQ(st.PST(p, st.EntropyPT(p, 29.95)), -2300.0);
      EXPECT_NEAR(st.PST(p, s30), 30.0, 5e-3);
    }
  }
  EXPECT_EQ(st.PST(14.696, 2.8), -2400.0);
}

TEST(Ifc67Inversions, EntriesReturnTheFirstFailingSetterCode) {
  CSteam67 st;
  const struct {
    double (CSteam67::*op)(double, double);
    double a, b, code;
  } cases[] = {
      {&CSteam67::PHT, 0.0879, 500.0, -1300},    {&CSteam67::PHT, 15700.1, 500.0, -1200},
      {&CSteam67::PHT, 100.0, -0.0061, -2100},   {&CSteam67::PHT, 100.0, 1800.1, -2200},
      {&CSteam67::PHT, 0.0879, 1800.1, -1300},   {&CSteam67::PHQ, 100.0, NAN, -2100},
      {&CSteam67::PHV, NAN, 500.0, -1300},       {&CSteam67::PHS, 100.0, INFINITY, -2200},
      {&CSteam67::PHC, -INFINITY, 500.0, -1300}, {&CSteam67::PST, 100.0, -0.0026, -2300},
      {&CSteam67::PST, 100.0, 2.881, -2400},     {&CSteam67::PSQ, 15700.1, 2.881, -1200},
      {&CSteam67::PSH, 100.0, NAN, -2300},       {&CSteam67::PSV, 100.0, 3.0, -2400},
      {&CSteam67::PSC, 0.0, 1.0, -1300},
  };
  for (const auto& c : cases) EXPECT_EQ((st.*c.op)(c.a, c.b), c.code) << c.a << ", " << c.b;
  // The bounds themselves are accepted.
  EXPECT_NEAR(st.PHT(0.088, 1800.0), 1493.6, 0.1);
  EXPECT_GT(st.PST(0.088, 2.88), 1500.0);
  EXPECT_GT(st.PHT(15700.0, 100.0), 30.0);
}

}  // namespace
}  // namespace aquaprop
