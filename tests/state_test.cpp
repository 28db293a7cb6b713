// StmState and StmProp: the fields against the pair's exports bit for bit, the published IF97
// internal energies and R1-76 surface tensions, the other new outputs against relations computed
// here from the exports (differences, Clapeyron), the two-phase definitions, the unit systems
// against hand-worked factors, and the names and codes of the interface.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "aquaprop.hpp"
#include "check_digits.h"
#include "data/if97_checks.h"
#include "data/surface_tension_checks.h"
#include "data/unit_conversions.h"
#include "interface/catalog.h"
#include "interface/state.h"
#include "state_grid.h"

namespace {

using aquaprop::interface::FieldName;
using aquaprop::interface::kFieldCount;
using aquaprop::interface::kPairCount;
using aquaprop::interface::PairName;
using aquaprop::interface::PairQuantity;

StmProperties State(const char* pair, double a, double b, int code, int* rc = nullptr) {
  StmProperties s;
  std::memset(&s, 0xA5, sizeof s);
  s.size = sizeof s;
  const int r = StmState(pair, a, b, code, &s);
  if (rc != nullptr) *rc = r;
  return s;
}

double Field(const StmProperties& s, const char* name) {
  const double* f = &s.p;
  for (int i = 0; i < kFieldCount; ++i) {
    if (std::string(FieldName(i)) == name) return f[i];
  }
  ADD_FAILURE() << "no field " << name;
  return 0.0;
}

bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The field that an export letter gives.
std::string FieldOfLetter(const std::string& letter) {
  const char* const letters[][2] = {{"H", "h"}, {"S", "s"}, {"V", "v"},  {"C", "cp"}, {"W", "w"},     {"T", "T"},
                                    {"Q", "x"}, {"P", "p"}, {"M", "mu"}, {"K", "k"},  {"G", "kappa"}, {"R", "region"}};
  for (const auto& l : letters) {
    if (letter == l[0]) return l[1];
  }
  return "";
}

bool HasExport(const std::vector<std::string>& letters, const std::string& field) {
  for (const std::string& l : letters) {
    if (FieldOfLetter(l) == field) return true;
  }
  return false;
}

// Every field of StmState at every grid state and code: never NaN, equal bit for bit to the
// pair's export of it where there is one and to StmProp of it; a failed state holds its code in
// every field but the transport fields, which follow their exports.
TEST(StateTest, FieldsEqualExportsAndStmPropBitForBit) {
  long states = 0;
  for (int pair = 0; pair < kPairCount; ++pair) {
    const std::string name = PairName(pair);
    for (const int32_t code : aquaprop::testing::GridCodes()) {
      const unsigned u = static_cast<unsigned>(code) & 7u;
      for (const double ai : aquaprop::testing::GridValues(PairQuantity(pair, 0))) {
        for (const double bi : aquaprop::testing::GridValues(PairQuantity(pair, 1))) {
          const double a = aquaprop::testing::ToCaller(PairQuantity(pair, 0), ai, u);
          const double b = aquaprop::testing::ToCaller(PairQuantity(pair, 1), bi, u);
          int rc = 0;
          const StmProperties s = State(name.c_str(), a, b, code, &rc);
          ++states;
          ASSERT_EQ(s.count, kFieldCount);
          const double* f = &s.p;
          std::vector<std::string> exported;
          for (const char* fx : {"H", "S", "V", "C", "W", "T", "Q", "P", "M", "K", "G", "R"}) {
            if (aquaprop::interface::FindExport(("Stm" + name + fx).c_str()) != nullptr) exported.push_back(fx);
          }
          for (int i = 0; i < kFieldCount; ++i) {
            const std::string field = FieldName(i);
            ASSERT_FALSE(std::isnan(f[i])) << name << " " << field << " at " << a << ", " << b << " code " << code;
            const double prop = StmProp(field.c_str(), name.c_str(), a, b, code);
            EXPECT_TRUE(SameBits(prop, f[i])) << name << " " << field << " at " << a << ", " << b << " code " << code
                                              << ": StmProp " << prop << ", StmState " << f[i];
            if (rc != 0 && !HasExport(exported, field)) {
              EXPECT_EQ(f[i], rc) << name << " " << field;
            }
          }
          // Fields with an export: that export bit for bit ("T" of (p,x) is StmPT's saturation
          // temperature, "p" of (T,x) StmTP's pressure, when the state stands).
          const std::string prefix = "Stm" + name;
          for (const char* fx : {"H", "S", "V", "C", "W", "T", "Q", "P", "M", "K", "G", "R"}) {
            const aquaprop::interface::CatalogEntry* e = aquaprop::interface::FindExport((prefix + fx).c_str());
            if (e == nullptr) continue;
            const std::string letter = fx;
            const std::string field = FieldOfLetter(letter);
            if (letter == "G") continue;  // the isentropic exponent: StmProp is the export; see below
            const double want = e->fn2(a, b, code);
            EXPECT_TRUE(SameBits(Field(s, field.c_str()), want))
                << prefix + fx << " at " << a << ", " << b << " code " << code << ": export " << want << ", StmState "
                << Field(s, field.c_str());
          }
          if (rc == 0 && pair == aquaprop::interface::kPairPQ) {
            EXPECT_TRUE(SameBits(s.T, StmPT(a, code))) << a;
          }
          if (rc == 0 && pair == aquaprop::interface::kPairTQ) {
            EXPECT_TRUE(SameBits(s.p, StmTP(a, code))) << a;
          }
        }
      }
    }
  }
  EXPECT_GT(states, 20000);
}

// Every field of the pair's state that has an export (StmPHT, StmHSC, ...), bit for bit that
// export.
void ExpectExportsOfState(const std::string& pair, double a, double b, int code) {
  const StmProperties s = State(pair.c_str(), a, b, code);
  for (const char* fx : {"H", "S", "V", "C", "W", "T", "Q", "P", "G"}) {
    const aquaprop::interface::CatalogEntry* e = aquaprop::interface::FindExport(("Stm" + pair + fx).c_str());
    if (e == nullptr) continue;
    const double want = e->fn2(a, b, code), got = Field(s, FieldOfLetter(fx).c_str());
    EXPECT_TRUE(SameBits(got, want)) << "Stm" << pair << fx << " at " << a << ", " << b << " code " << code
                                     << ": export " << want << ", StmState " << got;
  }
}

// A denser sweep of the single-phase regions, where the combined request forms its powers
// differently from the single-output exports (region 2 above all), and the solvers of (h,s),
// (T,h), (T,s) follow their request: the pairs of every (p,T) state of the sweep.
TEST(StateTest, DenseSinglePhaseSweepEqualsExports) {
  for (double p = 0.0008; p < 100.0; p *= 1.23) {
    for (double t = 275.0; t < 2273.0; t += t < 1073.15 ? 11.3 : 97.0) {
      const StmProperties s = State("PT", p, t, 3);
      ASSERT_TRUE(SameBits(s.h, StmPTH(p, t, 3))) << p << " " << t;
      ASSERT_TRUE(SameBits(s.s, StmPTS(p, t, 3))) << p << " " << t;
      ASSERT_TRUE(SameBits(s.v, StmPTV(p, t, 3))) << p << " " << t;
      ASSERT_TRUE(SameBits(s.cp, StmPTC(p, t, 3))) << p << " " << t;
      ASSERT_TRUE(SameBits(s.w, StmPTW(p, t, 3))) << p << " " << t;
      ASSERT_TRUE(SameBits(s.mu, StmPTM(p, t, 3))) << p << " " << t;
      ASSERT_TRUE(SameBits(s.k, StmPTK(p, t, 3))) << p << " " << t;
      ExpectExportsOfState("PT", p, t, 3);
      if (s.h < -999.0) continue;
      for (const int code : {3, 19}) {
        ExpectExportsOfState("PH", p, s.h, code);
        ExpectExportsOfState("PS", p, s.s, code);
        ExpectExportsOfState("HS", s.h, s.s, code);
      }
      ExpectExportsOfState("TH", t, s.h, 3);
      ExpectExportsOfState("TS", t, s.s, 3);
    }
  }
}

// The saturation line and the two-phase region, in SI and English units: every pair of a
// (T,x) state.
TEST(StateTest, SaturationSweepEqualsExports) {
  for (double t = 273.16; t < 647.096; t += t < 640.0 ? 23.7 : 1.3) {
    for (const double x : {0.0, 0.3, 0.97, 1.0}) {
      for (const int code : {3, 0}) {
        const double tc = code == 3 ? t : t * 1.8 - 459.67;
        const double h = StmTQH(tc, x, code), s = StmTQS(tc, x, code);
        ExpectExportsOfState("HQ", h, x, code);
        ExpectExportsOfState("SQ", s, x, code);
        ExpectExportsOfState("HS", h, s, code);
        ExpectExportsOfState("TH", tc, h, code);
        ExpectExportsOfState("TS", tc, s, code);
      }
    }
  }
}

// IAPWS-IF97 Tables 5, 15, 33 and 42: the internal energy to the digits printed, through StmProp
// (region 3 from (T, v) with v = 1/rho).
TEST(StateTest, InternalEnergyMatchesIf97Tables) {
  int checked = 0;
  for (const auto& c : aquaprop::testdata::kIf97Checks) {
    if (std::string(c.output) != "u") continue;
    const std::string eq = c.equation;
    const double u = eq == "r3_helmholtz" ? StmProp("u", "TV", c.input1, 1.0 / c.input2, 3)
                                          : StmProp("u", "PT", c.input2, c.input1, 3);
    EXPECT_TRUE(aquaprop::testing::MatchesDigits(u, c.value, c.digits)) << "Table " << c.table << " " << c.input1;
    ++checked;
  }
  EXPECT_EQ(checked, 12);
}

// IAPWS R1-76: the surface tension of the saturated state at T, from (T, x) and from a wet (p, h).
TEST(StateTest, SurfaceTensionMatchesR176) {
  for (const auto& c : aquaprop::testdata::kSurfaceTensionChecks) {
    EXPECT_TRUE(aquaprop::testing::MatchesDigits(StmProp("sigma", "TQ", c.T, 0.0, 3) * 1000.0, c.sigma, c.digits));
    EXPECT_TRUE(aquaprop::testing::MatchesDigits(StmProp("sigma", "TQ", c.T - 273.15, 0.4, 4), c.sigma, c.digits - 2));
  }
  EXPECT_EQ(StmProp("sigma", "TQ", 273.155, 0.0, 3), STM_ERR_TRANSPORT_RANGE);  // below the triple point
  EXPECT_GT(StmProp("sigma", "TQ", 273.16, 1.0, 3), 0.0756);
  EXPECT_EQ(StmProp("sigma", "TQ", 647.096, 1.0, 3), 0.0);                  // vanishes at the critical point
  EXPECT_EQ(StmProp("sigma", "PT", 1.0, 300.0, 3), STM_ERR_NOT_AVAILABLE);  // single phase
}

// Central difference of f at x with step d.
template <class F>
double Slope(F f, double x, double d) {
  return (f(x + d) - f(x - d)) / (2.0 * d);
}

// The single-phase derivatives against differences of the exports, in SI units (code 3): in
// every region, u = h - p v, cp - cv = T v alphav^2 / kappaT, alphav and kappaT from v(p, T),
// muJT from T(p, h), the density derivatives from v(p, h); transport ratios from mu, k, cp, v.
TEST(StateTest, SinglePhaseRelations) {
  struct Case {
    double p, T;
  };
  const Case cases[] = {{3.0, 300.0},  {80.0, 500.0}, {0.0035, 700.0}, {30.0, 700.0}, {25.0, 650.0},
                        {40.0, 750.0}, {0.5, 1500.0}, {30.0, 2000.0},  {1.0, 450.0},  {15.0, 600.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << " MPa, " << c.T << " K");
    const StmProperties s = State("PT", c.p, c.T, 3);
    const double v = StmPTV(c.p, c.T, 3), h = StmPTH(c.p, c.T, 3);
    EXPECT_NEAR(s.u, h - 1000.0 * c.p * v, 1e-9 * std::fabs(h) + 1e-9);
    EXPECT_EQ(s.rho, 1.0 / v);
    const double dT = 2e-5 * c.T, dp = 2e-5 * c.p;
    const double alphav = Slope([&](double t) { return StmPTV(c.p, t, 3); }, c.T, dT) / v;
    const double kappaT = -Slope([&](double p) { return StmPTV(p, c.T, 3); }, c.p, dp) / v;
    EXPECT_NEAR(s.alphav, alphav, 1e-5 * std::fabs(alphav));
    EXPECT_NEAR(s.kappaT, kappaT, 1e-5 * std::fabs(kappaT));
    EXPECT_NEAR(s.cp - s.cv, 1000.0 * c.T * v * alphav * alphav / kappaT, 1e-4 * (s.cp - s.cv));
    const double muJT = Slope([&](double p) { return StmPHT(p, h, 3); }, c.p, dp);
    EXPECT_NEAR(s.muJT, muJT, 1e-4 * std::fabs(muJT) + 1e-7);
    const double drhoDp = Slope([&](double p) { return 1.0 / StmPHV(p, h, 3); }, c.p, dp);
    const double drhoDh = Slope([&](double hh) { return 1.0 / StmPHV(c.p, hh, 3); }, h, 1e-4 * h);
    EXPECT_NEAR(s.drho_dp_h, drhoDp, 1e-4 * std::fabs(drhoDp) + 1e-7);
    EXPECT_NEAR(s.drho_dh_p, drhoDh, 1e-4 * std::fabs(drhoDh));
    const double mu = StmPTM(c.p, c.T, 3), k = StmPTK(c.p, c.T, 3), cp = StmPTC(c.p, c.T, 3);
    if (mu > 0.0 && k > 0.0) {
      EXPECT_DOUBLE_EQ(s.nu, mu * v);
      EXPECT_DOUBLE_EQ(s.a, k * v / (1000.0 * cp));
      EXPECT_DOUBLE_EQ(s.Pr, 1000.0 * mu * cp / k);
    }
    EXPECT_EQ(s.sigma, STM_ERR_NOT_AVAILABLE);
    EXPECT_EQ(s.hfg, STM_ERR_NOT_AVAILABLE);
    EXPECT_EQ(s.region, StmPTR(c.p, c.T, 3));
  }
}

// The same relations from the other pairs: a (p,h), (p,s), (p,v) or (T,v) state has the
// properties of the (p,T) state it solves to.
TEST(StateTest, EveryPairGivesTheNewOutputsOfItsState) {
  const StmProperties ref = State("PT", 10.0, 550.0, 3);
  const StmProperties states[] = {State("PH", 10.0, ref.h, 3), State("PS", 10.0, ref.s, 3), State("PV", 10.0, ref.v, 3),
                                  State("TV", 550.0, ref.v, 3)};
  for (const StmProperties& s : states) {
    EXPECT_NEAR(s.T, 550.0, 0.02);
    for (const char* f :
         {"u", "cv", "alphav", "kappaT", "muJT", "drho_dp_h", "drho_dh_p", "mu", "k", "nu", "a", "Pr"}) {
      EXPECT_NEAR(Field(s, f), Field(ref, f), 1e-4 * std::fabs(Field(ref, f))) << f;
    }
  }
}

// Two-phase states: which outputs are defined. muJT is the slope of the saturation line
// (Clapeyron, against differences of StmPT), hfg is h'' - h', the density derivatives follow
// differences of StmPHV inside the dome, u = h - p v.
TEST(StateTest, TwoPhaseDefinitionsAndRelations) {
  for (const double p : {0.01, 0.1, 1.0, 5.0, 15.0, 20.0}) {
    SCOPED_TRACE(testing::Message() << p << " MPa");
    const double hl = StmPQH(p, 0.0, 3), hv = StmPQH(p, 1.0, 3);
    const double h = hl + 0.4 * (hv - hl);
    const StmProperties states[] = {State("PQ", p, 0.4, 3), State("PH", p, h, 3)};
    for (const StmProperties& s : states) {
      for (const char* f : {"cp", "cv", "alphav", "kappaT", "mu", "k", "nu", "a", "Pr"}) {
        EXPECT_EQ(Field(s, f), STM_ERR_NOT_AVAILABLE) << f;
      }
      EXPECT_EQ(s.region, 4.0);
      EXPECT_NEAR(s.hfg, hv - hl, 1e-9 * (hv - hl));
      EXPECT_NEAR(s.u, s.h - 1000.0 * p * s.v, 1e-9 * s.h);
      const double slope = Slope([](double q) { return StmPT(q, 3); }, p, 1e-4 * p);
      EXPECT_NEAR(s.muJT, slope, 2e-4 * slope);
      EXPECT_EQ(s.sigma, StmProp("sigma", "TQ", s.T, 0.0, 3));
      const double dp = 1e-4 * p;
      const double drhoDp = Slope([&](double q) { return 1.0 / StmPHV(q, h, 3); }, p, dp);
      const double drhoDh = Slope([&](double hh) { return 1.0 / StmPHV(p, hh, 3); }, h, 1e-4 * h);
      EXPECT_NEAR(s.drho_dp_h, drhoDp, 1e-3 * std::fabs(drhoDp));
      EXPECT_NEAR(s.drho_dh_p, drhoDh, 1e-4 * std::fabs(drhoDh));
    }
  }
  // The saturated phases have every property of their phase; the latent heat of both is h'' - h'.
  const StmProperties liq = State("TQ", 450.0, 0.0, 3), vap = State("TQ", 450.0, 1.0, 3);
  EXPECT_EQ(liq.cp, StmTQC(450.0, 0.0, 3));
  EXPECT_EQ(liq.mu, StmTQM(450.0, 0.0, 3));
  EXPECT_EQ(vap.k, StmTQK(450.0, 1.0, 3));
  EXPECT_GT(liq.cv, 0.0);
  EXPECT_GT(vap.Pr, 0.0);
  EXPECT_EQ(liq.hfg, vap.hfg);
  EXPECT_EQ(liq.hfg, StmTQH(450.0, 1.0, 3) - StmTQH(450.0, 0.0, 3));
}

// Every new output in every unit system against the SI value times the hand-worked factor.
TEST(StateTest, UnitSystemsMatchHandWorkedFactors) {
  // Inputs of the same states in each system: (p, T) as liquid and steam, and a wet (T, x) state.
  for (const auto& conv : aquaprop::testdata::kUnitConversions) {
    for (unsigned u = 0; u < 7; ++u) {
      SCOPED_TRACE(testing::Message() << conv.field << " in unit system " << u);
      const double per = conv.per[u];
      for (const double tK : {320.0, 520.0}) {
        const double t = u == 3 ? tK : (u == 0 || u == 2 ? tK * 1.8 - 459.67 : tK - 273.15);
        const double si = StmProp(conv.field, "TQ", tK, 0.0, 3);
        const double got = StmProp(conv.field, "TQ", t, 0.0, static_cast<int>(u));
        EXPECT_NEAR(got, si * per, 5e-8 * std::fabs(si * per)) << "saturated liquid at " << tK << " K";
      }
      // Single-phase steam at 1 MPa, 600 K (the pressure in each system by its factor).
      const double pIn[7] = {145.0377377302, 10.0, 145.0377377302 - 14.6959488, 1.0, 1000.0, 10.0, 10.19716212978};
      const double tIn = u == 3 ? 600.0 : (u == 0 || u == 2 ? 600.0 * 1.8 - 459.67 : 600.0 - 273.15);
      const double si = StmProp(conv.field, "PT", 1.0, 600.0, 3);
      const double got = StmProp(conv.field, "PT", pIn[u], tIn, static_cast<int>(u));
      if (si > -1000.0) {
        EXPECT_NEAR(got, si * per, 5e-8 * std::fabs(si * per));
      }
    }
  }
}

// Names: case-insensitive; unknown, NULL and overlong names give their codes, and an
// unterminated name is read no further than 16 characters.
TEST(StateTest, NamesAndCodes) {
  EXPECT_EQ(StmProp("RHO", "pt", 1.0, 300.0, 3), StmProp("rho", "PT", 1.0, 300.0, 3));
  EXPECT_EQ(StmProp("kappat", "Pt", 1.0, 300.0, 3), StmProp("kappaT", "PT", 1.0, 300.0, 3));
  EXPECT_NE(StmProp("kappa", "PT", 1.0, 300.0, 3), StmProp("kappaT", "PT", 1.0, 300.0, 3));
  EXPECT_EQ(StmProp("DRHO_DP_H", "PH", 1.0, 400.0, 3), StmProp("drho_dp_h", "ph", 1.0, 400.0, 3));
  EXPECT_EQ(StmProp("h", "PT", 1.0, 300.0, 3), StmPTH(1.0, 300.0, 3));
  EXPECT_EQ(StmProp("T", "PH", 1.0, 400.0, 3), StmPHT(1.0, 400.0, 3));
  for (const char* bad : {"", "rhoo", "r", "h ", " h", "enthalpy", "Q", "hhhhhhhhhhhhhhhhhhhhhhhhhhhh"}) {
    EXPECT_EQ(StmProp(bad, "PT", 1.0, 300.0, 3), STM_ERR_OUTPUT_NAME) << "'" << bad << "'";
  }
  for (const char* bad : {"", "P", "TP", "PX", "HX", "PTT", "ptptptptptptptptptpt"}) {
    EXPECT_EQ(StmProp("h", bad, 1.0, 300.0, 3), STM_ERR_INPUT_PAIR) << "'" << bad << "'";
  }
  EXPECT_EQ(StmProp(nullptr, "PT", 1.0, 300.0, 3), STM_ERR_OUTPUT_NAME);
  EXPECT_EQ(StmProp("h", nullptr, 1.0, 300.0, 3), STM_ERR_INPUT_PAIR);
  // Sixteen characters without a terminating NUL (ASan catches a read past them).
  const std::vector<char> unterminated(16, 'h');
  EXPECT_EQ(StmProp(unterminated.data(), "PT", 1.0, 300.0, 3), STM_ERR_OUTPUT_NAME);
  EXPECT_EQ(StmProp("h", unterminated.data(), 1.0, 300.0, 3), STM_ERR_INPUT_PAIR);
  // Fifteen characters and the NUL are a name read in full: "drho_dp_h" is nine.
  EXPECT_EQ(StmProp("DRho_Dh_P", "PT", 1.0, 300.0, 3), StmProp("drho_dh_p", "PT", 1.0, 300.0, 3));

  StmProperties s;
  s.size = sizeof s;
  s.count = 99;
  EXPECT_EQ(StmState("XY", 1.0, 300.0, 3, &s), STM_ERR_INPUT_PAIR);
  EXPECT_EQ(s.count, 0);
  EXPECT_EQ(StmState(nullptr, 1.0, 300.0, 3, &s), STM_ERR_INPUT_PAIR);
  EXPECT_EQ(StmState("PT", 1.0, 300.0, 3, nullptr), STM_ERR_STATE_SIZE);
  s.size = sizeof s - 8;
  s.count = 99;
  EXPECT_EQ(StmState("PT", 1.0, 300.0, 3, &s), STM_ERR_STATE_SIZE);
  EXPECT_EQ(s.count, 99);  // nothing written
  // A larger structure (a later version's) is accepted; the fields past this version's stay.
  struct Larger {
    StmProperties base;
    double extra;
  } big;
  big.base.size = sizeof big;
  big.extra = 7.0;
  EXPECT_EQ(StmState("pt", 1.0, 300.0, 3, &big.base), 0);
  EXPECT_EQ(big.base.count, kFieldCount);
  EXPECT_EQ(big.extra, 7.0);
  // The state's code is the return value and every field's.
  int rc = 0;
  const StmProperties hot = State("PT", 60.0, 1500.0, 3, &rc);
  EXPECT_EQ(rc, STM_ERR_T_HIGH);
  EXPECT_EQ(hot.rho, STM_ERR_T_HIGH);
  EXPECT_EQ(State("PT", 1.0, 300.0, 7, &rc).h, STM_ERR_OPTION);
  EXPECT_EQ(rc, STM_ERR_OPTION);
  EXPECT_EQ(State("PV", 1.0, 0.001, 8, &rc).T, STM_ERR_NOT_AVAILABLE);
  EXPECT_EQ(rc, STM_ERR_NOT_AVAILABLE);
  // A wet state at the triple point with a vanishing vapour fraction: its density falls by about
  // 82000 kg/m3 per kJ/kg, a value that would read as a code, so it is STM_ERR_VALUE_RANGE.
  for (const int code : {0, 2, 3}) {
    const StmProperties wet = State("TQ", code == 3 ? 273.15 : 32.0, 2e-289, code, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(wet.drho_dh_p, STM_ERR_VALUE_RANGE) << code;
    EXPECT_GT(wet.rho, 999.0 * (code == 3 ? 1.0 : 0.0624279606));
  }
  const double rhoWet = 1.0 / StmTQV(273.15, 0.5, 3), dv = StmTQV(273.15, 1.0, 3) - StmTQV(273.15, 0.0, 3);
  const double hfg = StmTQH(273.15, 1.0, 3) - StmTQH(273.15, 0.0, 3);
  EXPECT_NEAR(StmProp("drho_dh_p", "TQ", 273.15, 0.5, 3), -rhoWet * rhoWet * dv / hfg, 1e-12);  // x = 0.5
  for (const int code : {STM_ERR_OUTPUT_NAME, STM_ERR_INPUT_PAIR, STM_ERR_STATE_SIZE, STM_ERR_VALUE_RANGE}) {
    EXPECT_NE(StmErrorText(code), nullptr) << code;
  }
}

// Bit 3: the IFC-67 exports where there are any, IF97 exports that ignore bit 3, the inputs, and
// -2000 for the properties IFC-67 does not give.
TEST(StateTest, Ifc67FieldsFollowTheirExports) {
  int rc = -1;
  const StmProperties s = State("PT", 500.0, 400.0, 8, &rc);  // psia, degF
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(s.h, StmPTH(500.0, 400.0, 8));
  EXPECT_EQ(s.w, StmPTW(500.0, 400.0, 8));
  EXPECT_EQ(s.mu, StmPTM(500.0, 400.0, 8));
  EXPECT_EQ(s.region, 0.0);
  EXPECT_EQ(s.p, 500.0);
  EXPECT_EQ(s.u, STM_ERR_NOT_AVAILABLE);
  EXPECT_EQ(s.rho, STM_ERR_NOT_AVAILABLE);
  const StmProperties ph = State("PH", 500.0, 1200.0, 8);
  EXPECT_EQ(ph.T, StmPHT(500.0, 1200.0, 8));
  EXPECT_EQ(ph.x, StmPHQ(500.0, 1200.0, 8));
}

// StmEvaluateProp over every field and pair at grid states, on several threads: bit for bit the
// scalar StmProp; the codes and their order; out may be a.
TEST(StateTest, BatchEqualsScalarCalls) {
  for (int pair = 0; pair < kPairCount; ++pair) {
    std::vector<double> a, b;
    for (const double ai : aquaprop::testing::GridValues(PairQuantity(pair, 0))) {
      for (const double bi : aquaprop::testing::GridValues(PairQuantity(pair, 1))) {
        a.push_back(ai);
        b.push_back(bi);
      }
    }
    for (int field = 0; field < kFieldCount; ++field) {
      for (const int code : {3, 16}) {
        std::vector<double> out(a.size(), 0.0);
        ASSERT_EQ(StmEvaluateProp(FieldName(field), PairName(pair), a.data(), b.data(), out.data(), a.size(), code, 3),
                  0);
        for (std::size_t i = 0; i < a.size(); ++i) {
          const double want = StmProp(FieldName(field), PairName(pair), a[i], b[i], code);
          ASSERT_TRUE(SameBits(out[i], want))
              << FieldName(field) << " " << PairName(pair) << " at " << a[i] << ", " << b[i] << ": " << out[i];
        }
      }
    }
  }
  double a[2] = {1.0, 3.0}, b[2] = {500.0, 300.0}, out[2] = {7.0, 7.0};
  EXPECT_EQ(StmEvaluateProp(nullptr, "PT", a, b, out, 2, 3, 1), STM_ERR_OUTPUT_NAME);
  EXPECT_EQ(StmEvaluateProp("rho", "XX", a, b, out, 2, 3, 1), STM_ERR_INPUT_PAIR);
  EXPECT_EQ(StmEvaluateProp("rho", "PT", a, b, out, 2, 3, -1), STM_ERR_BATCH_THREADS);
  EXPECT_EQ(StmEvaluateProp("rho", "PT", nullptr, nullptr, nullptr, 0, 3, 1), 0);
  EXPECT_EQ(StmEvaluateProp("rho", "PT", a, nullptr, out, 2, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(StmEvaluateProp("rho", "PT", a, b, a, 2, 3, 0), 0);  // in place
  EXPECT_EQ(a[0], StmProp("rho", "PT", 1.0, 500.0, 3));
  EXPECT_EQ(a[1], StmProp("rho", "PT", 3.0, 300.0, 3));
}

// aquaprop::Steam: the same state and properties on engines of its own.
TEST(StateTest, CxxSteamGivesTheSameState) {
  aquaprop::Steam steam;
  for (const char* pair : {"PT", "PH", "TQ"}) {
    const double b = std::string(pair) == "PT" ? 500.0 : (std::string(pair) == "PH" ? 2000.0 : 0.3);
    const double a = std::string(pair) == "TQ" ? 450.0 : 1.0;
    const StmProperties c = State(pair, a, b, 3);
    const StmProperties s = steam.State(pair, a, b, 3);
    EXPECT_EQ(std::memcmp(&s, &c, sizeof s), 0) << pair;
    StmProperties t;
    t.size = sizeof t;
    EXPECT_EQ(steam.StmState(pair, a, b, 3, &t), 0);
    EXPECT_EQ(std::memcmp(&t, &c, sizeof t), 0) << pair;
    EXPECT_TRUE(SameBits(steam.StmProp("Pr", pair, a, b, 3), c.Pr)) << pair;
  }
  const StmProperties bad = steam.State("ZZ", 1.0, 2.0, 3);
  EXPECT_EQ(bad.count, 0);
  EXPECT_EQ(bad.rho, STM_ERR_INPUT_PAIR);
}

}  // namespace
