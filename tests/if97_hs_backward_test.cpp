// The IAPWS supplementary backward equations in (h,s): every published check value of SR2-01
// and SR4-04, the subregion choice of p2(h,s) and p3(h,s), and each boundary equation against
// the boundary the basic equations of IAPWS-IF97 draw.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "check_digits.h"
#include "data/if97_hs_checks.h"
#include "if97/backward_hs.h"
#include "if97/mask.h"
#include "if97/regions.h"
#include "if97/steam97.h"

namespace aquaprop {
namespace {

using testing::MatchesDigits;

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The equation a check row names, by its reference file; the two-input routines that pick a
// subregion are checked as well, since each check point lies in the subregion of its equation.
double Evaluate(const testdata::If97HsCheck& c, bool dispatched) {
  const double a = c.input1, b = c.input2;
  const char* e = c.equation;
  if (Is(e, "r1_p_hs")) return if97::BackwardP1HS(a, b);
  if (Is(e, "b2ab_h_s")) return if97::H2abS(a);
  if (Is(e, "r2a_p_hs")) return dispatched ? if97::BackwardP2HS(a, b) : if97::BackwardP2aHS(a, b);
  if (Is(e, "r2b_p_hs")) return dispatched ? if97::BackwardP2HS(a, b) : if97::BackwardP2bHS(a, b);
  if (Is(e, "r2c_p_hs")) return dispatched ? if97::BackwardP2HS(a, b) : if97::BackwardP2cHS(a, b);
  if (Is(e, "r3a_p_hs")) return dispatched ? if97::BackwardP3HS(a, b) : if97::BackwardP3aHS(a, b);
  if (Is(e, "r3b_p_hs")) return dispatched ? if97::BackwardP3HS(a, b) : if97::BackwardP3bHS(a, b);
  if (Is(e, "hsat_liq_1_s")) return if97::HLiq1S(a);
  if (Is(e, "hsat_liq_3a_s")) return if97::HLiq3aS(a);
  if (Is(e, "hsat_vap_2ab_s")) return if97::HVap2abS(a);
  if (Is(e, "hsat_vap_2c3b_s")) return if97::HVap2c3bS(a);
  if (Is(e, "b13_h_s")) return if97::HB13S(a);
  if (Is(e, "b23_T_hs")) return if97::TB23HS(a, b);
  if (Is(e, "r4_Tsat_hs")) return if97::BackwardTsatHS(a, b);
  ADD_FAILURE() << "no routine for " << e;
  return 0.0;
}

template <std::size_t N>
void CheckTable(const char* release, const testdata::If97HsCheck (&rows)[N]) {
  for (bool dispatched : {false, true}) {
    double worst = 0.0;
    for (const auto& c : rows) {
      const double got = Evaluate(c, dispatched);
      EXPECT_TRUE(MatchesDigits(got, c.value, c.digits))
          << release << " Table " << c.table << ", " << c.equation << " at " << c.input1_name << " = " << c.input1
          << (dispatched ? " (subregion chosen from h and s)" : "");
      worst = std::fmax(worst, std::fabs(got / c.value - 1.0));
    }
    std::printf("%s%s: worst relative error %.2e over %zu rows\n", release, dispatched ? " (dispatched)" : "", worst,
                N);
  }
}

TEST(If97BackwardHS, ReproducesSr201Checks) {
  static_assert(std::size(testdata::kSr201Checks) == 13, "SR2-01: Table 3, the h_2ab value, Table 9");
  CheckTable("SR2-01", testdata::kSr201Checks);
}

TEST(If97BackwardHS, ReproducesSr404Checks) {
  static_assert(std::size(testdata::kSr404Checks) == 27, "SR4-04: Tables 5, 11, 18, 24, 26, 29");
  CheckTable("SR4-04", testdata::kSr404Checks);
}

// Each boundary equation follows the boundary of the basic equations within a few hundredths of
// a kJ/kg (SR4-04 gives the equations' own accuracy in these terms): a wrong coefficient past
// the tenth digit, which the ten-digit check values cannot see, would show here over the range.
TEST(If97BackwardHS, BoundaryEquationsFollowTheBasicEquations) {
  using namespace if97;
  struct Worst {
    double dh = 0.0;
    void Add(double a, double b) { dh = std::fmax(dh, std::fabs(a - b)); }
  } liq1, liq3, vap2ab, vap2c3b, b13;
  for (double t = kTMin; t <= kTc - 0.02; t += 0.25) {
    double p = 0.0;
    ASSERT_EQ(CSteam97::SatPressure(t, &p), 0);
    Properties l, v;
    if (t <= kT13) {
      l = Region1(p, t, kMaskH | kMaskS);
      v = Region2(p, t, kMaskH | kMaskS);
      liq1.Add(HLiq1S(l.s), l.h);
    } else {
      int side = 1;
      l = Region3(Region3Volume(p, t, &side), t, kMaskH | kMaskS);
      side = 2;
      v = Region3(Region3Volume(p, t, &side), t, kMaskH | kMaskS);
      if (l.s <= kSc) liq3.Add(HLiq3aS(l.s), l.h);
    }
    if (v.s >= kS2bcHS) {
      vap2ab.Add(HVap2abS(v.s), v.h);
    } else if (v.s >= kSc) {
      vap2c3b.Add(HVap2c3bS(v.s), v.h);
    }
  }
  double pSat = 0.0;
  ASSERT_EQ(CSteam97::SatPressure(kT13, &pSat), 0);
  for (double p = pSat; p <= 100.0; p += 0.25) {
    const Properties o = Region1(p, kT13, kMaskH | kMaskS);
    b13.Add(HB13S(o.s), o.h);
  }
  // Largest deviations measured: 0.0034, 0.0017, 0.0012, 0.0073 and 0.018 kJ/kg.
  EXPECT_LT(liq1.dh, 0.004);
  EXPECT_LT(liq3.dh, 0.002);
  EXPECT_LT(vap2ab.dh, 0.0015);
  EXPECT_LT(vap2c3b.dh, 0.008);
  EXPECT_LT(b13.dh, 0.02);
}

// TB23(h,s) along the B23 line, and p(h,s) of each region against the basic equations, within
// the accuracy the releases aim for (relative pressure errors of some 1e-5, Tsat within 1 mK).
TEST(If97BackwardHS, BackwardEquationsAgreeWithTheBasicEquations) {
  using namespace if97;
  double worstT23 = 0.0;
  for (double p = kPsat62315; p <= 100.0; p += 0.5) {
    const double t = CSteam97::B23Temperature(p);
    const Properties o = Region2(p, t, kMaskH | kMaskS);
    worstT23 = std::fmax(worstT23, std::fabs(TB23HS(o.h, o.s) - t));
  }
  EXPECT_LT(worstT23, 0.006);
  double worst2 = 0.0, worst3 = 0.0, worstTsat = 0.0;
  for (double p = 0.001; p <= 100.0; p *= 1.2) {
    for (double t = 300.0; t <= 1073.0; t += 7.0) {
      const int r = CSteam97::RegionPT(p, t);
      if (r == 2) {
        const Properties o = Region2(p, t, kMaskH | kMaskS);
        worst2 = std::fmax(worst2, std::fabs(BackwardP2HS(o.h, o.s) / p - 1.0));
      } else if (r == 3 && p >= 25.0) {
        int side = 0;
        const Properties o = Region3(Region3Volume(p, t, &side), t, kMaskH | kMaskS);
        worst3 = std::fmax(worst3, std::fabs(BackwardP3HS(o.h, o.s) / p - 1.0));
      }
    }
  }
  for (double t = 280.0; t <= kT13; t += 5.0) {
    double p = 0.0;
    ASSERT_EQ(CSteam97::SatPressure(t, &p), 0);
    const Properties l = Region1(p, t, kMaskH | kMaskS), v = Region2(p, t, kMaskH | kMaskS);
    for (double x : {0.2, 0.5, 0.8}) {
      const double h = l.h + x * (v.h - l.h), s = l.s + x * (v.s - l.s);
      if (s >= kSVap62315) worstTsat = std::fmax(worstTsat, std::fabs(BackwardTsatHS(h, s) - t));
    }
  }
  EXPECT_LT(worst2, 1e-4);
  EXPECT_LT(worst3, 1e-4);
  EXPECT_LT(worstTsat, 1e-3);
  std::printf("worst: TB23 %.2e K, p2 %.2e, p3 %.2e (relative), Tsat %.2e K\n", worstT23, worst2, worst3, worstTsat);
}

}  // namespace
}  // namespace aquaprop
