// Every published IFC-67 check value through the engine, to its tolerance, and the further states
// computed from the coefficient tables (relative 1e-11: the order of the sums in sub-region 1,
// whose coefficients reach 1e5, moves the last digits). SI rows (Stm*, option code 11) are
// converted to and from the engine's English units by the unit-system-0 factors.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "check_digits.h"
#include "data/ifc67_checks.h"
#include "data/unit_factors.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

// Unit system 0 factors: caller value = internal value x factor - offset.
constexpr double kPsiPerMPa = testdata::kLibraryPsiaPerMPa;
constexpr double kDegFPerK = 1.8;
constexpr double kRankine = 459.67;
constexpr double kBtuPerLbPerKJPerKg = testdata::kBtuPerLbPerKJPerKg;
constexpr double kBtuPerLbFPerKJPerKgK = testdata::kKcalPerKJ;
constexpr double kFt3PerLbPerM3PerKg = 16.0184634;

// Value of `name` in "a=1; b=2" style inputs.
double Input(const char* inputs, const char* name) {
  const std::string text = inputs;
  const std::string key = std::string(name) + "=";
  std::size_t pos = 0;
  while ((pos = text.find(key, pos)) != std::string::npos) {
    if (pos == 0 || text[pos - 1] == ' ' || text[pos - 1] == ';')
      return std::strtod(text.c_str() + pos + key.size(), nullptr);
    ++pos;
  }
  ADD_FAILURE() << "no input " << name << " in " << inputs;
  return NAN;
}

bool IsCode(double v) { return v <= -1000.0; }

// The engine's answer to one check row; `ok` false for an operation this test does not know.
double Evaluate(CSteam67& st, const std::string& op, const char* in, bool* ok) {
  *ok = true;
  auto p = [&] { return Input(in, "p"); };
  auto t = [&] { return Input(in, "T"); };
  auto x = [&] { return Input(in, "x"); };
  auto h = [&] { return Input(in, "h"); };
  auto s = [&] { return Input(in, "s"); };
  if (op == "SatPressure") return st.SatPressure(t());
  if (op == "SatTemperature") return st.SatTemperature(p());
  if (op == "TP") return st.TP(t());
  if (op == "PT") return st.PT(p());
  if (op == "SubRegionPT") return st.SubRegionPT(p(), t());
  if (op == "PTH") return st.PTH(p(), t());
  if (op == "PTV") return st.PTV(p(), t());
  if (op == "PTS") return st.PTS(p(), t());
  if (op == "PTC") return st.PTC(p(), t());
  if (op == "PQH") return st.PQH(p(), x());
  if (op == "PQV") return st.PQV(p(), x());
  if (op == "PQS") return st.PQS(p(), x());
  if (op == "PQC") return st.PQC(p(), x());
  if (op == "TQH") return st.TQH(t(), x());
  if (op == "PHT_engine" || op == "PHT_wet" || op == "PHT_exact_inverse") return st.PHT(p(), h());
  if (op == "PHQ_wet" || op == "PHQ_exact_test") return st.PHQ(p(), h());
  if (op == "PHV_wet") return st.PHV(p(), h());
  if (op == "PST_exact_inverse") return st.PST(p(), s());
  // SI exports under option code 11: MPa, K, kJ/kg in; the result back in SI.
  const auto toF = [](double k) { return k * kDegFPerK - kRankine; };
  const auto back = [](double v, double factor) { return IsCode(v) ? v : v / factor; };
  if (op == "StmPTH") return back(st.PTH(p() * kPsiPerMPa, toF(t())), kBtuPerLbPerKJPerKg);
  if (op == "StmPTV") return back(st.PTV(p() * kPsiPerMPa, toF(t())), kFt3PerLbPerM3PerKg);
  if (op == "StmPTS") return back(st.PTS(p() * kPsiPerMPa, toF(t())), kBtuPerLbFPerKJPerKgK);
  if (op == "StmPTC") return back(st.PTC(p() * kPsiPerMPa, toF(t())), kBtuPerLbFPerKJPerKgK);
  if (op == "StmTP") return back(st.TP(toF(t())), kPsiPerMPa);
  if (op == "StmPT") {
    const double tf = st.PT(p() * kPsiPerMPa);
    return IsCode(tf) ? tf : (tf + kRankine) / kDegFPerK;
  }
  if (op == "StmPHQ_wet") return st.PHQ(p() * kPsiPerMPa, h() * kBtuPerLbPerKJPerKg);
  *ok = false;
  return NAN;
}

// Rows whose reference value an amendment of the engine replaces, with the value it now gives.
struct Amended {
  const char* operation;
  const char* inputs;
  double value;
};
constexpr Amended kAmended[] = {
    // Superheated steam (the saturated vapour enthalpy at 3206 psia is 919.08 Btu/lb): quality 1,
    // that of its side, where a fixed threshold of 960 Btu/lb gave 0.
    {"PHQ_exact_test", "p=3206; h=950", 1.0},
};

const Amended* AmendmentOf(const testdata::Ifc67Check& c) {
  for (const Amended& a : kAmended) {
    if (std::strcmp(a.operation, c.operation) == 0 && std::strcmp(a.inputs, c.inputs) == 0) return &a;
  }
  return nullptr;
}

TEST(Ifc67Checks, EveryPublishedCheckValue) {
  CSteam67 st;
  int rows = 0, amended = 0;
  for (const testdata::Ifc67Check& c : testdata::kIfc67Checks) {
    SCOPED_TRACE(std::string(c.source) + " " + c.operation + " " + c.inputs);
    bool ok = false;
    const double v = Evaluate(st, c.operation, c.inputs, &ok);
    ASSERT_TRUE(ok) << "unknown operation";
    const std::string tol = c.tolerance;
    if (const Amended* a = AmendmentOf(c)) {
      EXPECT_EQ(v, a->value);
      ++amended;
    } else if (tol == "exact") {
      EXPECT_EQ(v, c.expected);
    } else if (tol.empty()) {
      EXPECT_TRUE(testing::MatchesDigits(v, c.expected, c.digits));
    } else if (tol.rfind("rel ", 0) == 0) {
      EXPECT_NEAR(v, c.expected, std::atof(tol.c_str() + 4) * std::fabs(c.expected));
    } else {
      EXPECT_NEAR(v, c.expected, std::atof(tol.c_str()));
    }
    ++rows;
  }
  EXPECT_EQ(rows, 66);
  EXPECT_EQ(amended, static_cast<int>(std::size(kAmended)));  // every amendment names a row
}

TEST(Ifc67Checks, StatesFromTheCoefficientTables) {
  CSteam67 st;
  for (const testdata::Ifc67Derived& d : testdata::kIfc67Derived) {
    SCOPED_TRACE(std::string(d.operation) + " " + d.inputs);
    bool ok = false;
    const double v = Evaluate(st, d.operation, d.inputs, &ok);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(v, d.value, 1e-11 * std::fabs(d.value));
    if (std::strcmp(d.code, "K") != 0) {
      EXPECT_EQ(st.SubRegionPT(Input(d.inputs, "p"), Input(d.inputs, "T")), std::atoi(d.code));
    }
  }
}

}  // namespace
}  // namespace aquaprop
