// Calls that once broke the invariant of the exports (a finite value above -1000, or a code of
// the header's table), found by the fuzz harness under tests/fuzz, with the internal routine
// where each fault arose.
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "call_invariant.h"
#include "if97/regions.h"
#include "if97/steam97.h"
#include "interface/catalog.h"

namespace aquaprop {
namespace {

struct Case {
  const char* name;
  double a;
  double b;
  int32_t code;
};

// Pressures within 1e-12 MPa of the critical pressure, given as psia in unit system 0 or as
// MPa, whose saturation temperature lies so close below 647.096 K that IAPWS-IF97 Eq. 30 gives
// a saturation pressure a few 1e-12 MPa above 22.064 MPa for it; the region-3 saturated-volume
// search then had no bracket and returned a volume of 0 (NaN properties).
constexpr Case kNearCritical[] = {
    {"StmPQH", 3200.1126468191983, 0.0, 16},
    {"StmPQC", 3200.1126468191983, 0.0, 0},
    {"StmPQS", 3200.1126468191992, 1.0, 0},
    {"StmPQW", 22.063999999999997, 0.0, 3},
    {"StmPQG", 22.063999999999993, 1.0, 3},
    {"StmPQV", 22.063999999999002, 0.0, 3},
    {"StmPQW", 224.99018236799989, 0.0, 6},
    {"StmPQC", 220.63999999999996, 1.0, 1},
    {"StmPHS", 3200.1126468191983, 897.47250486992994, 0},
    {"StmPSH", 3185.416698019199, 1.053696702222314, 2},
};

TEST(FuzzRegression, SaturatedStatesWithinUlpsOfTheCriticalPressure) {
  for (const Case& c : kNearCritical) {
    const interface::CatalogEntry* e = interface::FindExport(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    const double r = e->fn2(c.a, c.b, c.code);
    const char* what = testing::Violation(r);
    EXPECT_TRUE(what == nullptr) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ") = " << r << ": "
                                 << what;
  }
}

// The saturated volumes there lie on either side of the critical volume, as they do further
// from the critical point.
TEST(FuzzRegression, Region3SaturatedVolumesBracketTheCriticalVolume) {
  for (double p : {22.063999999999002, 22.063999999999989, 22.06399999999, 22.0639}) {
    double t = 0.0;
    ASSERT_EQ(CSteam97::SatTemperature(p, &t), 0);
    int liquid = 1, vapour = 2;
    const double vl = if97::Region3Volume(p, t, &liquid);
    const double vv = if97::Region3Volume(p, t, &vapour);
    EXPECT_GT(vl, 0.003) << p;
    EXPECT_LE(vl, if97::kVc) << p;
    EXPECT_GE(vv, if97::kVc) << p;
    EXPECT_LT(vv, 0.0032) << p;
  }
}

// Volumes of hundreds of m3/kg at several MPa lie far above the 2273.15 K volume of their
// pressure. The region-2 fixed point T -> T v / v(p, T) started there at the ideal-gas
// temperature of millions of kelvin, where the region-2 equation is meaningless, and settled on
// a negative temperature (-345362 K for the first case), returned as if it were a value.
TEST(FuzzRegression, RegionTwoTemperatureFromFarAboveTheRange) {
  constexpr Case kCases[] = {
      {"StmPVT", 9.4809300341330616, 743.70758224923725, 3},
      {"StmPVT", 8.4446812988584821, 1715.206576, 3},
      {"StmPVT", 8.3836271517671772, 100.0, 19},
      {"StmPVT", 1424.5632686722045, 27474.972584045048, 18},
      {"StmPVQ", 1218.7647411681678, 1601.8463399999991, 2},
  };
  for (const Case& c : kCases) {
    const interface::CatalogEntry* e = interface::FindExport(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->fn2(c.a, c.b, c.code), -2500.0) << c.name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
  }
  int steps = 0;
  EXPECT_EQ(CSteam97::T2PV(9.4809300341330616, 743.70758224923725, &steps), -2500.0);
}

}  // namespace
}  // namespace aquaprop
