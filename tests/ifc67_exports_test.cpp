// The IFC-67 path of the exports (option-code bit 3): published values through the exports,
// the engine's tighter limits in internal units, and codes passing every unit system unchanged.
#include <cmath>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "check_digits.h"

namespace {

using aquaprop::testing::MatchesDigits;

TEST(Ifc67Exports, PublishedValuesInSiUnits) {
  EXPECT_TRUE(MatchesDigits(StmPTH(1.0, 500.0, 11), 2890.514, 7));
  EXPECT_TRUE(MatchesDigits(StmPTV(1.0, 500.0, 11), 0.2206059, 7));
  EXPECT_TRUE(MatchesDigits(StmPTS(1.0, 500.0, 11), 6.823200, 7));
  EXPECT_TRUE(MatchesDigits(StmPTC(1.0, 500.0, 11), 2.310320, 7));
  EXPECT_TRUE(MatchesDigits(StmTP(373.15, 11), 0.1013253, 7));
  EXPECT_TRUE(MatchesDigits(StmPT(0.101325, 11), 373.14993, 8));
  EXPECT_TRUE(MatchesDigits(StmPHQ(1.0, 2000.0, 11), 0.61453, 5));
  // The same engine value in another unit system: converted by the output factor only.
  EXPECT_NEAR(StmPTH(10.0, 226.85, 9), StmPTH(1.0, 500.0, 11), 1e-9);
  EXPECT_NEAR(StmPTH(145.0377378, 440.33, 8), StmPTH(1.0, 500.0, 11) * 0.42992261392949266, 1e-9);
}

TEST(Ifc67Exports, EngineLimitsInInternalUnits) {
  struct Case {
    double (*fn)(double, double, int32_t);
    double a, b, code;
  };
  const Case cases[] = {
      {StmPTH, 1.0, 1144.26, 0},       {StmPTH, 1.0, 1144.27, -1000}, {StmPTH, 0.00061, 400.0, 0},
      {StmPTH, 0.00060, 400.0, -1300}, {StmPTH, 108.24, 500.0, 0},    {StmPTH, 108.26, 500.0, -1200},
      {StmPQH, 22.2, 0.0, -1800},      {StmTQH, 647.4, 0.0, -1900},   {StmPHT, 1.0, 4186.9, -2200},
      {StmPHT, 1.0, -0.014, -2100},    {StmPST, 1.0, 12.06, -2400},   {StmPST, 0.1, -0.0108, -2300},
  };
  for (const Case& c : cases) {
    const double r = c.fn(c.a, c.b, 11);
    if (c.code == 0) {
      EXPECT_GT(r, -1000.0) << c.a << ", " << c.b;
    } else {
      EXPECT_EQ(r, c.code) << c.a << ", " << c.b;
    }
  }
  // Without bit 3 the IF97 engine takes the same states.
  EXPECT_GT(StmPTH(1.0, 1200.0, 3), 0.0);
  EXPECT_GT(StmPTH(0.0005, 400.0, 3), 0.0);
}

TEST(Ifc67Exports, CodesPassEveryUnitSystemUnchanged) {
  const double tf[] = {1.8, 1, 1.8, 1, 1, 1, 1}, to[] = {459.67, 273.15, 459.67, 0, 273.15, 273.15, 273.15};
  for (int u = 0; u <= 6; ++u) {
    EXPECT_EQ(StmTP(700.0 * tf[u] - to[u], 8 + u), -1900.0) << u;
    EXPECT_EQ(StmPTH(1.0 * (u == 0 || u == 2 ? 145.0377378 : u == 4 ? 1000.0 : u == 3 ? 1.0 : 10.0) -
                         (u == 2 ? 14.6959488 : 0.0),
                     1200.0 * tf[u] - to[u], 8 + u),
              -1000.0)
        << u;
  }
}

TEST(Ifc67Exports, ExportsWithoutAnIfc67Path) {
  EXPECT_EQ(StmPVT(1e9, -1e9, 8), -2000.0);
  EXPECT_EQ(StmPTW(145.0377378, 440.33, 8), StmPTW(145.0377378, 440.33, 0));
  EXPECT_EQ(StmPTR(1.0, 500.0, 11), 0.0);
  EXPECT_EQ(StmPTM(1.0, 500.0, 11), StmPTM(1.0, 500.0, 3));
  EXPECT_EQ(StmPQW(1.0, 0.5, 11), StmPQW(1.0, 0.5, 3));
}

}  // namespace
