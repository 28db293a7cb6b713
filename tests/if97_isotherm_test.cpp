// (T, h), (T, s), (h, x) and (s, x) inputs through the exports: round trips over the regions and
// the saturation line, the lowest-pressure rule on both sides of each place where two states share
// a value, and the codes at the ends of the ranges.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "if97/steam97.h"

namespace {

constexpr int kSI = 3;

// Pressure tolerance of a state found from y(p) on an isotherm: 1e-9 relative, or what a few
// roundings of y (1e-14 of it) move p by where y hardly depends on p (liquid at low pressure).
double PressureTolerance(double (*forward)(double, double, int32_t), double p, double t) {
  const double y = forward(p, t, kSI);
  const double slope = std::fabs(forward(p * 1.001, t, kSI) - y) / (0.001 * p);
  return 1e-9 * p + 1e-14 * std::max(1.0, std::fabs(y)) / slope;
}

// (T, s): s falls with p along every isotherm above the density maximum (277 K), so each state
// comes back; region 3 near the critical point within the tolerance of its volume search.
TEST(IsothermExports, TemperatureEntropyRoundTrips) {
  double worst = 0.0;
  int n = 0;
  for (double p = 1e-6; p <= 100.0; p *= 1.3) {
    for (double t = 278.0; t <= 2273.0; t += 9.1) {
      if (aquaprop::CSteam97::RegionPT(p, t) < 0) continue;
      const double s = StmPTS(p, t, kSI);
      const double back = StmTSP(t, s, kSI);
      EXPECT_NEAR(back, p, PressureTolerance(StmPTS, p, t)) << p << " MPa, " << t << " K";
      EXPECT_NEAR(StmTSH(t, s, kSI), StmPTH(p, t, kSI), 1e-7) << p << " MPa, " << t << " K";
      worst = std::max(worst, std::fabs(back / p - 1.0));
      ++n;
    }
  }
  std::printf("(T, s): %d states, worst |dp/p| %.2e\n", n, worst);
}

// (T, h): a state comes back unless a wet state at the saturation pressure, or steam or liquid at
// a lower pressure, shares its h (compressed liquid whose h rises with p has a wet twin); the
// state returned always has the h and lies at no higher pressure.
TEST(IsothermExports, TemperatureEnthalpyRoundTripsAndLowestPressure) {
  double worst = 0.0;
  int n = 0, same = 0, undetermined = 0;
  for (double p = 1e-6; p <= 100.0; p *= 1.3) {
    for (double t = 278.0; t <= 2273.0; t += 9.1) {
      if (aquaprop::CSteam97::RegionPT(p, t) < 0) continue;
      const double h = StmPTH(p, t, kSI);
      const double back = StmTHP(t, h, kSI);
      if (back == STM_ERR_P_UNDETERMINED) {
        // Only for steam close to an ideal gas: h moves by some 1e-12 of itself over a 1 % step.
        EXPECT_LT(std::fabs(StmPTH(p * 0.99, t, kSI) - h), 2e-12 * h) << p << " MPa, " << t << " K";
        ++undetermined;
        continue;
      }
      ASSERT_GT(back, -1000.0) << p << " MPa, " << t << " K";
      EXPECT_LE(back, p + PressureTolerance(StmPTH, p, t)) << p << " MPa, " << t << " K";
      const double x = StmTHQ(t, h, kSI);
      if (x > 0.0 && x < 1.0) {
        EXPECT_NEAR(StmTQH(t, x, kSI), h, 1e-8 * std::fabs(h)) << p << " MPa, " << t << " K";
      } else {
        EXPECT_NEAR(StmPTH(back, t, kSI), h, 1e-7) << p << " MPa, " << t << " K";
      }
      if (std::fabs(back / p - 1.0) < 1e-6) {
        EXPECT_NEAR(back, p, PressureTolerance(StmPTH, p, t)) << p << " MPa, " << t << " K";
        worst = std::max(worst, std::fabs(back / p - 1.0));
        ++same;
      }
      ++n;
    }
  }
  std::printf("(T, h): %d states, %d back at their pressure (worst |dp/p| %.2e), %d undetermined\n", n, same, worst,
              undetermined);
  EXPECT_GT(same, n / 2);
}

// Where two states share a value, the lower pressure. h of hot compressed liquid (550 K) falls
// with p while T alpha > 1, then rises: of the two liquid states below h' the one under the
// minimum comes back. s of cold liquid (274 K) rises with p while the expansion coefficient is
// negative, then falls: a liquid state on the rising part has a wet twin at the saturation
// pressure, which comes back, with its quality.
TEST(IsothermExports, LowerPressureOfTwoStates) {
  const double t = 550.0, ps = StmTP(t, kSI);
  double pMin = ps, hMin = StmPTH(ps * 1.0001, t, kSI);
  for (double p = ps * 1.0001; p <= 100.0; p += 0.05) {
    if (StmPTH(p, t, kSI) < hMin) {
      hMin = StmPTH(p, t, kSI);
      pMin = p;
    }
  }
  ASSERT_GT(pMin, 2.0 * ps);
  ASSERT_LT(pMin, 50.0);
  for (double pHigh : {pMin * 1.05, pMin * 1.5, 2.0 * pMin}) {
    const double h = StmPTH(pHigh, t, kSI), got = StmTHP(t, h, kSI);
    EXPECT_LT(got, pMin) << pHigh;
    EXPECT_NEAR(StmPTH(got, t, kSI), h, 1e-9 * h) << pHigh;
    EXPECT_EQ(StmTHQ(t, h, kSI), 0.0);
  }
  EXPECT_EQ(StmTHP(t, hMin - 0.01, kSI), STM_ERR_P_HIGH);  // below the liquid's lowest h at 550 K

  const double tc = 274.0, psc = StmTP(tc, kSI), sl = StmTQS(tc, 0.0, kSI), sv = StmTQS(tc, 1.0, kSI);
  const double s = StmPTS(1.0, tc, kSI);
  ASSERT_GT(s, sl);  // the rising part
  EXPECT_NEAR(StmTSP(tc, s, kSI), psc, 1e-12 * psc);
  EXPECT_NEAR(StmTSQ(tc, s, kSI), (s - sl) / (sv - sl), 1e-12);
  const double sFalling = StmPTS(100.0, tc, kSI);  // below s': one liquid state
  ASSERT_LT(sFalling, sl);
  EXPECT_NEAR(StmTSP(tc, sFalling, kSI), 100.0, PressureTolerance(StmPTS, 100.0, tc));
}

// At and above the critical temperature, below the critical pressure, a state is a gas: quality
// 1 from (T,h) and (T,s), as from (p,h), (p,s) and (h,s). The (T,h) and (T,s) states once took
// quality 0 there (the region-3 volume search takes no side at T >= Tc below pc).
TEST(IsothermExports, GasAtTheCriticalTemperatureBelowTheCriticalPressure) {
  struct Case {
    double p, t;  // MPa, K
  };
  const Case cases[] = {{21.905881066753849, 647.096}, {20.0, 647.096}, {21.0, 647.2}, {21.5, 655.0}, {22.0, 647.1}};
  for (const Case& c : cases) {
    ASSERT_EQ(StmPTR(c.p, c.t, kSI), 3.0) << c.p << " MPa " << c.t << " K";
    const double h = StmPTH(c.p, c.t, kSI), s = StmPTS(c.p, c.t, kSI);
    EXPECT_EQ(StmTHQ(c.t, h, kSI), 1.0) << c.p << " MPa " << c.t << " K";
    EXPECT_EQ(StmTSQ(c.t, s, kSI), 1.0) << c.p << " MPa " << c.t << " K";
    EXPECT_EQ(StmPHQ(c.p, h, kSI), 1.0) << c.p << " MPa " << c.t << " K";
    EXPECT_EQ(StmHSQ(h, s, kSI), 1.0) << c.p << " MPa " << c.t << " K";
  }
}

// A single-phase state has one quality whichever pair describes it: at and above 22.064 MPa a
// region-3 state is supercritical, quality 1, also liquid-like in density (the (h,s) and (T,v)
// exports once gave 0 there, by v below the critical volume, while (p,h), (p,s), (p,v), (T,h) and
// (T,s) gave 1); region 1 is 0 at every pressure.
TEST(IsothermExports, OneQualityOfEachStateFromEveryPair) {
  struct Case {
    double p, h;  // MPa, kJ/kg
    double x;
  };
  const Case cases[] = {{25.0, 1800.0, 1.0}, {25.0, 1650.0, 1.0}, {30.0, 1700.0, 1.0}, {100.0, 1800.0, 1.0},
                        {22.1, 1900.0, 1.0}, {25.0, 2500.0, 1.0}, {50.0, 1400.0, 0.0}, {25.0, 1000.0, 0.0},
                        {21.0, 1700.0, 0.0}, {21.0, 2500.0, 1.0}};
  for (const Case& c : cases) {
    const double t = StmPHT(c.p, c.h, kSI), s = StmPHS(c.p, c.h, kSI), v = StmPHV(c.p, c.h, kSI);
    ASSERT_GT(t, 0.0) << c.p << " MPa " << c.h << " kJ/kg";
    EXPECT_EQ(StmPHQ(c.p, c.h, kSI), c.x) << c.p << " MPa " << c.h << " kJ/kg";
    EXPECT_EQ(StmPSQ(c.p, s, kSI), c.x) << c.p << " MPa " << c.h << " kJ/kg";
    EXPECT_EQ(StmPVQ(c.p, v, kSI), c.x) << c.p << " MPa " << c.h << " kJ/kg";
    EXPECT_EQ(StmTVQ(t, v, kSI), c.x) << c.p << " MPa " << c.h << " kJ/kg";
    for (const int32_t code : {kSI, kSI | 16})
      EXPECT_EQ(StmHSQ(c.h, s, code), c.x) << c.p << " MPa " << c.h << " kJ/kg";
    // (T,h), (T,s) return the lowest pressure sharing the value: a liquid's may be wet.
    if (c.x == 1.0) {
      EXPECT_EQ(StmTHQ(t, c.h, kSI), c.x) << c.p << " MPa " << c.h << " kJ/kg";
      EXPECT_EQ(StmTSQ(t, s, kSI), c.x) << c.p << " MPa " << c.h << " kJ/kg";
    }
  }
}

// States a rounding from the saturation line or a range bound, found by the (T,h) search: the
// saturated vapour's h at 298.94 K entered in degF and Btu/lb fell between h'' and the h at the
// end of the steam search (1e-12 of the saturation pressure below it) and gave -1300; the pressure
// of a region-3 state at 110.32 MPa was Eq. 28's at the volume found, 110.32000000000656 MPa.
TEST(IsothermExports, StatesBesideTheSaturationLineAndTheRangeBound) {
  const double t = 298.93655580689165, tf = t * 1.8 - 459.67;
  for (const double hf : {1095.4292824842275, 1095.4292824842275 * (1 + 1e-15), 1095.4292824842275 * (1 - 1e-15)}) {
    EXPECT_NEAR(StmTHQ(tf, hf, 0), 1.0, 1e-12) << hf;
    EXPECT_NEAR(StmTHP(tf, hf, 0) / 145.0377377, StmTP(t, kSI), 1e-9 * StmTP(t, kSI)) << hf;
  }
  for (const double tt : {648.15, 700.0, 723.15}) {
    const double p = StmTHP(tt, StmPTH(110.32, tt, kSI), kSI);
    EXPECT_LE(p, 110.32) << tt;
    EXPECT_NEAR(p, 110.32, 1e-9 * 110.32) << tt;
    EXPECT_LE(StmTSP(tt, StmPTS(110.32, tt, kSI), kSI), 110.32) << tt;
  }
}

// Entropies a rounding below the critical one at quality 0.25, whose root on the saturation line
// is the critical point (22.064 MPa, 647.096 K): the secant point of the search once rounded above
// 647.096 K, where the line has no state, and the exports ended with -2500 (seed corpus of the
// fuzz harness).
TEST(SaturationLineExports, CriticalPointAtTheEndOfTheLine) {
  struct Case {
    double s, x;  // kJ/(kg K), quality
  };
  const Case cases[] = {{4.4120214822347608, 0.25}, {4.4120214822360001, 0.25}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StmSQP(c.s, c.x, kSI), 22.064) << c.s << " " << c.x;
    EXPECT_DOUBLE_EQ(StmSQT(c.s, c.x, kSI), 647.096) << c.s << " " << c.x;
  }
}

// Whether a colder point of the saturation line at quality x has the value y (of the export
// forward, StmTQH or StmTQS): 1 yes, 0 no, -1 too close to tell (within eps of an extremum).
int ColderTwin(double (*forward)(double, double, int32_t), double t, double x, double y) {
  double lo = 1e300, hi = -1e300;
  for (double tc = 273.16; tc < t - 0.05; tc += 0.02) {
    const double v = forward(tc, x, kSI);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  const double eps = 1e-6 * std::max(1.0, std::fabs(y));
  if (y < lo - eps || y > hi + eps) return 0;
  if (y > lo + eps && y < hi - eps) return 1;
  return -1;
}

// (h, x) and (s, x) on the saturation line: T -> y -> T where no colder point of the line at x
// has the value, else the colder one. h'' has its maximum near 3 MPa, and the mixtures of high
// quality one below it: there each value belongs also to a colder, lower-pressure state.
TEST(SaturationLineExports, EnthalpyAndEntropyWithQuality) {
  double tMax = 0.0, hMax = 0.0;
  for (double t = 273.16; t < 647.0; t += 0.01) {
    const double h = StmTQH(t, 1.0, kSI);
    if (h > hMax) {
      hMax = h;
      tMax = t;
    }
  }
  EXPECT_NEAR(hMax, 2803.3, 0.1);
  EXPECT_LT(StmHQT(hMax - 1.0, 1.0, kSI), tMax);  // of the two saturated vapours, the colder
  double worst = 0.0;
  int twins = 0;
  for (double t = 273.16; t < 647.0; t += 3.7) {
    for (double x : {0.0, 0.2, 0.5, 0.9, 1.0}) {
      const double h = StmTQH(t, x, kSI), s = StmTQS(t, x, kSI);
      const double th = StmHQT(h, x, kSI), ts = StmSQT(s, x, kSI);
      ASSERT_GT(th, -1000.0) << t << " K, x " << x;
      ASSERT_GT(ts, -1000.0) << t << " K, x " << x;
      EXPECT_NEAR(StmTQH(th, x, kSI), h, 1e-9 * h) << t << " K, x " << x;
      EXPECT_NEAR(StmTQS(ts, x, kSI), s, 1e-10 * std::fabs(s) + 1e-12) << t << " K, x " << x;
      const struct {
        double (*forward)(double, double, int32_t);
        double y, got;
      } pairs[] = {{StmTQH, h, th}, {StmTQS, s, ts}};
      for (const auto& q : pairs) {
        const int twin = ColderTwin(q.forward, t, x, q.y);
        if (twin == 0) {
          EXPECT_NEAR(q.got, t, 1e-6) << t << " K, x " << x;
          worst = std::max(worst, std::fabs(q.got - t));
        } else if (twin == 1) {
          EXPECT_LT(q.got, t - 0.01) << t << " K, x " << x << ": the colder state";
          ++twins;
        }
      }
      EXPECT_NEAR(StmHQP(h, x, kSI), StmTP(th, kSI), 1e-12 * StmTP(th, kSI));
      EXPECT_NEAR(StmSQH(s, x, kSI), StmTQH(ts, x, kSI), 1e-9 * std::fabs(h) + 1e-9);
    }
  }
  EXPECT_GT(twins, 10);
  std::printf("(h, x), (s, x): worst |dT| %.2e K where unique, %d colder twins; h'' max %.4f kJ/kg at %.2f K\n", worst,
              twins, hMax, tMax);
}

TEST(IsothermExports, CodesAtTheEnds) {
  struct Case {
    double (*fn)(double, double, int32_t);
    double a, b;
    double code;
  } cases[] = {
      {StmTSP, 500.0, 30.0, STM_ERR_P_LOW},           // more entropy than steam at 1e-7 MPa
      {StmTSP, 300.0, -0.05 + 0.04, STM_ERR_P_HIGH},  // less than liquid at 110.32 MPa
      {StmTHP, 2000.0, StmPTH(1e-6, 2000.0, kSI), STM_ERR_P_UNDETERMINED},
      {StmHQT, 2810.0, 1.0, STM_ERR_H_HIGH},  // above the largest h''
      {StmHQT, 100.0, 1.0, STM_ERR_H_LOW},    // below h'' at 273.15 K
      {StmSQT, 10.0, 1.0, STM_ERR_S_HIGH},
      {StmSQT, 3.0, 1.0, STM_ERR_S_LOW},
      {StmHQT, 1000.0, 1.5, STM_ERR_QUALITY},
      {StmTHP, 200.0, 100.0, STM_ERR_T_LOW},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.a, c.b, kSI), c.code) << c.a << ", " << c.b;
  for (auto fn : {StmTHP, StmTSP, StmHQT, StmSQT, StmTHV, StmTSH, StmHQS, StmSQV}) {
    EXPECT_EQ(fn(-1e9, 1e9, kSI | 8), STM_ERR_NOT_AVAILABLE);
  }
}

}  // namespace
