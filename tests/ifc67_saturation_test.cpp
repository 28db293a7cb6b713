// IFC-67 engine: construction, setters and their codes at each bound, reduced variables, zone
// and range tests, the choice of equation, and the saturation line (K-function and its inverse,
// including the approach to the critical point).
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

constexpr double kPc = 3208.234758592228;  // psia
constexpr double kTc = 705.47;             // degF
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Ifc67State, DefaultConstructionIsAllZero) {
  const CSteam67 st;
  EXPECT_EQ(st.P, 0.0);
  EXPECT_EQ(st.T, 0.0);
  EXPECT_EQ(st.X, 0.0);
  EXPECT_EQ(st.H, 0.0);
  EXPECT_EQ(st.S, 0.0);
  EXPECT_EQ(st.Theta, 0.0);
  EXPECT_EQ(st.Beta, 0.0);
  EXPECT_EQ(st.Hf, 0.0);
  EXPECT_EQ(st.Hg, 0.0);
  EXPECT_EQ(st.Sf, 0.0);
  EXPECT_EQ(st.Sg, 0.0);
  EXPECT_EQ(st.InRange, 0);
  EXPECT_EQ(st.CriticalZone, 0);
  for (double v : st.Sub1.ThetaPow) EXPECT_EQ(v, 0.0);
  for (double v : st.Sub2.BetaPow) EXPECT_EQ(v, 0.0);
  for (double v : st.Sub34.ChiInv) EXPECT_EQ(v, 0.0);
  for (double v : st.XPow) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(st.Sub1.Zm, 0.0);
  EXPECT_EQ(st.Sub2.Rb, 0.0);
  EXPECT_EQ(st.Sub34.PsiChi, 0.0);
}

struct SetterCase {
  const char* name;
  int (CSteam67::*set)(double);
  double CSteam67::*field;
  double lo, hi;
  int lowCode, highCode;
};

TEST(Ifc67State, SettersStoreThenTestInclusiveBounds) {
  const SetterCase cases[] = {
      {"SetP", &CSteam67::SetP, &CSteam67::P, 0.088, 15700.0, -1300, -1200},
      {"SetT", &CSteam67::SetT, &CSteam67::T, 30.0, 1600.0, -1100, -1000},
      {"SetX", &CSteam67::SetX, &CSteam67::X, 0.0, 1.0, -1700, -1700},
      {"SetH", &CSteam67::SetH, &CSteam67::H, -0.006, 1800.0, -2100, -2200},
      {"SetS", &CSteam67::SetS, &CSteam67::S, -0.00257, 2.88, -2300, -2400},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSteam67 st;
    EXPECT_EQ((st.*c.set)(c.lo), 0);
    EXPECT_EQ((st.*c.set)(c.hi), 0);
    EXPECT_EQ((st.*c.set)((c.lo + c.hi) / 2), 0);
    EXPECT_EQ((st.*c.set)(std::nextafter(c.lo, -kInf)), c.lowCode);
    EXPECT_EQ(st.*c.field, std::nextafter(c.lo, -kInf));  // stored although refused
    EXPECT_EQ((st.*c.set)(std::nextafter(c.hi, kInf)), c.highCode);
    EXPECT_EQ(st.*c.field, std::nextafter(c.hi, kInf));
    EXPECT_EQ((st.*c.set)(-kInf), c.lowCode);
    EXPECT_EQ((st.*c.set)(kInf), c.highCode);
    EXPECT_EQ((st.*c.set)(kNaN), c.lowCode);  // a NaN is never accepted
  }
}

TEST(Ifc67State, ReducedVariables) {
  CSteam67 st;
  EXPECT_EQ(st.ReduceT(kTc), 1.0);
  EXPECT_EQ(st.Theta, 1.0);
  EXPECT_DOUBLE_EQ(st.ReduceT(212.0), (212.0 + 459.67) / 1165.14);
  EXPECT_EQ(st.ReduceP(kPc), 1.0);
  EXPECT_EQ(st.Beta, 1.0);
}

TEST(Ifc67State, RangeTestIsInclusive) {
  CSteam67 st;
  const struct {
    double p, t;
    int in;
  } cases[] = {{0.088, 30.0, 1},  {15700.0, 1600.0, 1}, {0.0879, 300.0, 0}, {15700.1, 300.0, 0},
               {100.0, 29.99, 0}, {100.0, 1600.01, 0},  {kNaN, 300.0, 0},   {100.0, kNaN, 0}};
  for (const auto& c : cases) {
    st.TestRange(c.p, c.t);
    EXPECT_EQ(st.InRange, c.in) << c.p << " psia, " << c.t << " degF";
  }
}

// The critical-zone boundary pressure passes through the saturation pressure at 662 degF.
TEST(Ifc67State, CriticalZoneBoundaryMeetsTheSaturationLineAt662F) {
  CSteam67 st;
  const double p662 = st.SatPressure(662.0);
  const double t = 662.0 + 1e-6;
  st.ReduceT(t);
  st.TestCriticalZone(p662 * (1.0 + 1e-7), t);
  EXPECT_EQ(st.CriticalZone, 1);
  st.TestCriticalZone(p662 * (1.0 - 1e-7), t);
  EXPECT_EQ(st.CriticalZone, 0);
  // Saturated states just above 662 degF lie in the zone, just below it outside.
  for (double t : {662.01, 680.0, 700.0, 705.4}) {
    const double ps = st.SatPressure(t);
    st.TestCriticalZone(ps, t);
    EXPECT_EQ(st.CriticalZone, 1) << t;
  }
}

TEST(Ifc67State, EquationCodeFollowsTheSaturationLine) {
  CSteam67 st;
  for (double t = 35.0; t < kTc; t += 17.3) {
    const double ps = st.SatPressure(t);
    const bool zone = t > 662.0;
    EXPECT_EQ(st.SubRegionPT(ps * 1.001, t), zone ? 4 : 1) << t;
    EXPECT_EQ(st.SubRegionPT(ps, t), zone ? 3 : 2) << t;  // the saturation pressure itself is steam
    EXPECT_EQ(st.SubRegionPT(ps * 0.999, t), zone ? 3 : 2) << t;
  }
  // Above the critical temperature every state is steam; the zone ends at 1094 degF.
  EXPECT_EQ(st.SubRegionPT(15700.0, 705.5), 3);
  EXPECT_EQ(st.SubRegionPT(15700.0, 1093.99), 3);
  EXPECT_EQ(st.SubRegionPT(15700.0, 1094.0), 2);
  EXPECT_EQ(st.SubRegionPT(15700.0, 662.0), 1);
}

TEST(Ifc67Saturation, PressureRisesToTheCriticalPressure) {
  CSteam67 st;
  double last = 0.0;
  for (double t = 30.0; t <= kTc; t += 0.37) {
    const double p = st.SatPressure(t);
    EXPECT_GT(p, last) << t;
    last = p;
  }
  EXPECT_EQ(st.SatPressure(kTc), kPc);
  EXPECT_EQ(st.SatPressure(std::nextafter(kTc, kInf)), -1900.0);
  st.SatPressure(400.0);
  EXPECT_DOUBLE_EQ(st.Theta, (400.0 + 459.67) / 1165.14);  // leaves theta set from T
}

TEST(Ifc67Saturation, TemperatureInvertsThePressure) {
  CSteam67 st;
  double worst = 0.0;
  for (int i = 0; i <= 4000; ++i) {
    const double p = 0.088 * std::pow(3200.0 / 0.088, i / 4000.0);
    const double t = st.SatTemperature(p);
    worst = std::max(worst, std::fabs(st.SatPressure(t) / p - 1.0));
  }
  EXPECT_LT(worst, 1e-11);
  for (double t = 32.0; t < 705.4; t += 3.1) EXPECT_NEAR(st.SatTemperature(st.SatPressure(t)), t, 1e-8) << t;
}

// Close to the critical pressure the refinement keeps its temperatures at or below 705.47 degF,
// so the result rises to 705.47 degF instead of falling back to about 705.446 degF.
TEST(Ifc67Saturation, TemperatureApproachesTheCriticalTemperature) {
  CSteam67 st;
  double last = st.SatTemperature(3208.0);
  for (double p = 3208.0; p <= kPc; p += 0.0001) {
    const double t = st.SatTemperature(p);
    EXPECT_LE(t, kTc) << p;
    EXPECT_GE(t, last - 1e-9) << p;
    EXPECT_NEAR(st.SatPressure(t), p, 1e-5) << p;
    last = t;
  }
  EXPECT_NEAR(st.SatTemperature(3208.2334), 705.46993, 1e-5);
  EXPECT_NEAR(st.SatTemperature(kPc), kTc, 1e-9);
  EXPECT_EQ(st.SatTemperature(std::nextafter(kPc, kInf)), -1800.0);
}

TEST(Ifc67Saturation, EntriesRefuseOutOfRangeInputs) {
  CSteam67 st;
  EXPECT_EQ(st.TP(30.0), st.SatPressure(30.0));
  EXPECT_EQ(st.TP(kTc), kPc);
  EXPECT_EQ(st.TP(705.48), -1900.0);
  EXPECT_EQ(st.TP(kNaN), -1100.0);
  EXPECT_NEAR(st.PT(kPc), kTc, 1e-9);
  EXPECT_EQ(st.PT(3208.3), -1800.0);
  EXPECT_EQ(st.PT(15700.0), -1800.0);
  EXPECT_EQ(st.PT(kNaN), -1300.0);
  EXPECT_EQ(st.PT(kInf), -1200.0);
}

}  // namespace
}  // namespace aquaprop
