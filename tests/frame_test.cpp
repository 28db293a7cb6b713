// The call frame through the exports: option codes, input bounds, NaN and infinities, unit
// systems, error codes passing the output converters.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "aquaprop.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// IAPWS-IF97 Table 5 at 3 MPa, 300 K.
constexpr double kH = 115.331273, kV = 0.00100215168, kW = 1507.73921, kS = 0.392294792;

TEST(Frame, OptionCodeCheck) {
  // Baseline for the code 3 + 65536 * 7 below, which sets only bits above the low 16 and so must
  // give the identical double.
  const double h0 = StmPTH(3.0, 300.0, 3);
  // The check looks at the low 16 bits: 32 is the largest positive value accepted, and 33, 40 and
  // 0x7FFF are refused.
  EXPECT_EQ(StmPTH(3.0, 300.0, 33), -1099.0);
  EXPECT_EQ(StmPTH(3.0, 300.0, 40), -1099.0);
  EXPECT_EQ(StmPTH(3.0, 300.0, 7), -1099.0);
  // A negative code gets past the limit of 32, but the low three bits of -1 are 7, a unit system
  // that is refused.
  EXPECT_EQ(StmPTH(3.0, 300.0, -1), -1099.0);
  EXPECT_EQ(StmPTH(3.0, 300.0, 0x7FFF), -1099.0);
  // 300 K is 300 * 1.8 - 459.67 = 80.33 in unit system 0; code 32 has its low three bits clear, so
  // it selects that system too.
  EXPECT_EQ(StmPTH(3.0 * 145.0377378, 80.33, 32), StmPTH(3.0 * 145.0377378, 80.33, 0));
  EXPECT_EQ(StmPTH(3.0 * 145.0377378, 80.33, 65536), StmPTH(3.0 * 145.0377378, 80.33, 0));
  EXPECT_EQ(StmPTH(3.0, 300.0, 3 + 65536 * 7), h0);
  // Negative codes pass the check; -8 is unit system 0 with bits 3 and 4.
  EXPECT_EQ(StmPTH(3.0 * 145.0377378, 80.33, -8), StmPTH(3.0 * 145.0377378, 80.33, 24));
  EXPECT_EQ(StmPTW(3.0 * 145.0377378, 80.33, -8), StmPTW(3.0 * 145.0377378, 80.33, 0));
  // The region number: bit 3 gives 0 once both inputs passed.
  EXPECT_EQ(StmPTR(1.0, 300.0, 11), 0.0);
  // The range code takes precedence over the 0 that bit 3 would give.
  EXPECT_EQ(StmPTR(1e-8, 300.0, 11), -1300.0);
  // Each input is within its own bounds here; the pair lies outside every region and gives the
  // same code as too high a temperature.
  EXPECT_EQ(StmPTR(60.0, 1100.0, 3), -1000.0);
  EXPECT_EQ(StmPTR(10.0, 300.0, 3), 1.0);
}

TEST(Frame, InputBoundsAreStrictInEveryUnitSystem) {
  for (int u = 0; u <= 6; ++u) {
    // The bounds in caller units, computed from the internal bounds by the unit table's rule.
    const double pf[] = {145.0377378, 10.0, 145.0377378, 1.0, 1000.0, 10.0, 10.197162};
    const double po[] = {0, 0, 14.6959488, 0, 0, 0, 0};
    const double tf[] = {1.8, 1, 1.8, 1, 1, 1, 1}, to[] = {459.67, 273.15, 459.67, 0, 273.15, 273.15, 273.15};
    // Mid-range partners, 500 K and 1 MPa, so that only the input under test can fail.
    const double t_mid = 500.0 * tf[u] - to[u], p_mid = 1.0 * pf[u] - po[u];
    EXPECT_EQ(StmPTR(110.32 * pf[u] - po[u], t_mid, u), 1.0) << u;
    EXPECT_EQ(StmPTR(110.33 * pf[u] - po[u], t_mid, u), -1200.0) << u;
    EXPECT_EQ(StmPTR(0.99e-7 * pf[u] - po[u], t_mid, u), -1300.0) << u;
    EXPECT_EQ(StmPTR(p_mid, 2273.16 * tf[u] - to[u], u), -1000.0) << u;
    EXPECT_EQ(StmPTR(p_mid, 273.14 * tf[u] - to[u], u), -1100.0) << u;
  }
  // Unit system 3 has factor 1 and offset 0, so a step of one ulp reaches the comparison
  // unrounded; the bounds themselves are accepted.
  EXPECT_EQ(StmPTR(1e-7, 2273.15, 3), 5.0);
  EXPECT_EQ(StmPTR(std::nextafter(1e-7, 0.0), 500.0, 3), -1300.0);
  EXPECT_EQ(StmPTR(110.32, 273.15, 3), 1.0);
  EXPECT_EQ(StmPTR(1.0, std::nextafter(273.15, 0.0), 3), -1100.0);
  EXPECT_EQ(StmPTR(1.0, std::nextafter(2273.15, 3000.0), 3), -1000.0);
  // The first input is tested first.
  EXPECT_EQ(StmPTH(200.0, 100.0, 3), -1200.0);
}

TEST(Frame, NaNAndInfinitiesAreOutOfRange) {
  // NaN compares false with everything, so a plain "below the minimum" test would let it through;
  // it must get the below-range code.
  EXPECT_EQ(StmPTH(kNaN, 300.0, 3), -1300.0);
  EXPECT_EQ(StmPTH(3.0, kNaN, 3), -1100.0);
  EXPECT_EQ(StmPTH(kNaN, kNaN, 0), -1300.0);
  EXPECT_EQ(StmPTH(kInf, 300.0, 3), -1200.0);
  EXPECT_EQ(StmPTH(-kInf, 300.0, 3), -1300.0);
  EXPECT_EQ(StmPTH(3.0, kInf, 3), -1000.0);
  EXPECT_EQ(StmPTH(3.0, -kInf, 3), -1100.0);
}

TEST(Frame, OneStateInEveryUnitSystemAgainstAHandConversion) {
  struct System {
    int u;
    double p, t;            // 3 MPa and 300 K in the system's units
    double hf, vf, wf, sf;  // output factors
  };
  // Entropy takes the kcal factor in the English systems too, because the degree there is smaller:
  // 0.429922614 / 1.8 = 0.238845897.
  const double btu = 0.42992261392949266, kcal = 0.23884589662749595;
  const System systems[] = {
      {0, 3 * 145.0377378, 80.33, btu, 16.0184634, 3.280839895013123, kcal},
      {1, 30.0, 26.85, 1, 1, 1, 1},
      {2, 3 * 145.0377378 - 14.6959488, 80.33, btu, 16.0184634, 3.280839895013123, kcal},
      {3, 3.0, 300.0, 1, 1, 1, 1},
      {4, 3000.0, 26.85, 1, 1, 1, 1},
      {5, 30.0, 26.85, kcal, 1, 1, kcal},
      {6, 3 * 10.197162, 26.85, kcal, 1, 1, kcal},
  };
  for (const System& s : systems) {
    // The table gives nine significant digits, so its rounding alone can reach 5e-9 relative, as
    // for a value just above 1.00000000.
    EXPECT_NEAR(StmPTH(s.p, s.t, s.u), kH * s.hf, 5e-9 * kH * s.hf) << s.u;
    EXPECT_NEAR(StmPTV(s.p, s.t, s.u), kV * s.vf, 5e-9 * kV * s.vf) << s.u;
    EXPECT_NEAR(StmPTW(s.p, s.t, s.u), kW * s.wf, 5e-9 * kW * s.wf) << s.u;
    EXPECT_NEAR(StmPTS(s.p, s.t, s.u), kS * s.sf, 5e-9 * kS * s.sf) << s.u;
    EXPECT_EQ(StmPTR(s.p, s.t, s.u), 1.0) << s.u;
  }
}

TEST(Frame, ErrorCodesPassTheOutputConvertersUnchanged) {
  const double tf[] = {1.8, 1, 1.8, 1, 1, 1, 1}, to[] = {459.67, 273.15, 459.67, 0, 273.15, 273.15, 273.15};
  const double pf[] = {145.0377378, 10.0, 145.0377378, 1.0, 1000.0, 10.0, 10.197162};
  const double po[] = {0, 0, 14.6959488, 0, 0, 0, 0};
  for (int u = 0; u <= 6; ++u) {
    // 60 MPa and 1100 K pass the input bounds, so the code arises after them; scaled like an
    // enthalpy in system 0 it would become about -429.9.
    const double p = 60.0 * pf[u] - po[u], t = 1100.0 * tf[u] - to[u];
    for (auto fn : {StmPTH, StmPTS, StmPTV, StmPTC, StmPTW, StmPTG}) EXPECT_EQ(fn(p, t, u), -1000.0) << u;
  }
}

}  // namespace
