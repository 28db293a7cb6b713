// CSteam97: field setters and their strict bounds, the (p, T) setter, status and getters.
#include <cmath>

#include <gtest/gtest.h>

#include "if97/steam97.h"

namespace aquaprop {
namespace {

// Both limits are themselves accepted, and the nearest double outside each is refused. A refused
// value still lands in the field, so after a failure the field alone does not show a valid state.
TEST(If97State, FieldSettersStoreThenTestWithStrictBounds) {
  struct Case {
    int (CSteam97::*set)(double);
    double CSteam97::*field;
    double lo, hi;
    int lo_code, hi_code;
  };
  const Case cases[] = {
      {&CSteam97::SetP, &CSteam97::P, 1e-7, 110.32, -1300, -1200},
      {&CSteam97::SetT, &CSteam97::T, 273.15, 2273.15, -1100, -1000},
      {&CSteam97::SetX, &CSteam97::X, 0.0, 1.0, -1700, -1700},
      {&CSteam97::SetH, &CSteam97::H, -0.05, 7377.0, -2100, -2200},
      {&CSteam97::SetS, &CSteam97::S, -0.011, 111.45, -2300, -2400},
      {&CSteam97::SetV, &CSteam97::V, 0.000952907904, 1715.206576, -1400, -1450},
  };
  for (const Case& c : cases) {
    CSteam97 st;
    EXPECT_EQ((st.*c.set)(c.lo), 0);
    EXPECT_EQ((st.*c.set)(c.hi), 0);
    const double below = std::nextafter(c.lo, -1e300), above = std::nextafter(c.hi, 1e300);
    EXPECT_EQ((st.*c.set)(below), c.lo_code);
    EXPECT_EQ(st.*c.field, below);
    EXPECT_EQ((st.*c.set)(above), c.hi_code);
    EXPECT_EQ(st.*c.field, above);
  }
}

TEST(If97State, FailedSetterStopsAtTheFirstStepAndGettersReturnTheStatus) {
  CSteam97 st;
  st.SetPT(3.0, 300.0, 8);
  ASSERT_EQ(st.Status, 0);
  // Both inputs are out of range, so -1300 rather than -1100 shows that pressure is tested first.
  st.SetPT(1e-8, 200.0, 8);
  EXPECT_EQ(st.Status, -1300);
  EXPECT_EQ(st.P, 1e-8);
  EXPECT_EQ(st.T, 300.0);  // the temperature step never ran
  EXPECT_EQ(st.GetH(), -1300.0);
  EXPECT_EQ(st.GetV(), -1300.0);
  EXPECT_EQ(st.GetKappa(), -1300.0);

  // 1073.16 K passes SetT's own limit of 2273.15 K; the refusal comes from the pair, since above
  // 50 MPa the temperature range ends at 1073.15 K.
  st.SetPT(50.0001, 1073.16, 32);
  EXPECT_EQ(st.Status, -1000);
  EXPECT_EQ(st.GetV(), -1000.0);
  st.SetPT(50.0, 1073.16, 32);
  EXPECT_EQ(st.Status, 0);
  EXPECT_EQ(st.X, 1.0);
}

TEST(If97State, MaskLeavesOtherPropertiesAsTheyWere) {
  CSteam97 st;
  // 248 = 8 + 16 + 32 + 64 + 128 fills H, S, V, Cp and W, so the later call with 8 may change only
  // H among them.
  st.SetPT(3.0, 300.0, 248);
  const CSteam97 before = st;
  st.SetPT(0.05, 300.0, 8);
  EXPECT_EQ(st.Status, 0);
  EXPECT_NE(st.H, before.H);
  EXPECT_EQ(st.X, 0.0);
  EXPECT_EQ(st.V, before.V);
  EXPECT_EQ(st.S, before.S);
  EXPECT_EQ(st.Cp, before.Cp);
  EXPECT_EQ(st.W, before.W);
}

TEST(If97State, QualityMarkerOfSinglePhaseRegions) {
  struct Case {
    double p, t, x;
  };
  // At 300 K the saturation pressure is about 0.003537 MPa, so 0.0035 is vapour and 0.0036 liquid.
  const Case cases[] = {{3.0, 300.0, 0.0}, {0.0035, 300.0, 1.0}, {0.0036, 300.0, 0.0}, {30.0, 2000.0, 1.0}};
  for (const Case& c : cases) {
    CSteam97 st;
    // No case expects 0.5, so a call that left X alone would fail.
    st.X = 0.5;
    st.SetPT(c.p, c.t, 0);  // X is set whatever the mask
    EXPECT_EQ(st.X, c.x) << c.p << " MPa, " << c.t << " K";
  }
}

TEST(If97State, IsentropicExponent) {
  CSteam97 st;
  // 160 = 32 + 128 requests V and W, which the exponent needs.
  st.SetPT(3.0, 300.0, 160);
  // The factor 1e6 turns MPa into Pa, so p v is in J/kg, the same as m2/s2.
  EXPECT_DOUBLE_EQ(st.GetKappa(), st.W * st.W / (st.P * st.V * 1e6));
  st.W = -2000.0;  // a speed of sound that holds a code
  // Squaring the code would give a plausible positive exponent.
  EXPECT_EQ(st.GetKappa(), -2000.0);
}

TEST(If97State, StatusAtOrBelowMinus5000IsNotReportedByTheGetters) {
  CSteam97 st;
  st.H = 42.0;
  st.Status = -5000;
  EXPECT_EQ(st.GetH(), 42.0);
  st.Status = -4999;
  EXPECT_EQ(st.GetH(), -4999.0);
}

}  // namespace
}  // namespace aquaprop
