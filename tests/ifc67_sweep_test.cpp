// Every IFC-67 entry over dense grids of its inputs, out-of-range values, NaN and infinities
// included: the result is a documented error code or a finite value of its quantity, never NaN,
// infinity or a value between -1000 and the quantity's range.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

// Feeds each steam-property entry a grid of ordinary inputs mixed with bounds, values just past
// them, NaN and infinities, and judges only whether the answer is acceptable, not whether it is
// accurate. A table pairs each two-argument entry with its two input grids and the kind of
// quantity it returns; the sweep calls it on the full cross product, and the kind selects the
// accepted interval. One engine object serves all calls, so the order of the table and grids
// decides what state each call inherits.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exact comparison is sound here because these whole numbers are represented exactly in a double.
bool IsDocumentedCode(double v) {
  for (double c :
       {-1000.0, -1100.0, -1200.0, -1300.0, -1500.0, -1700.0, -1800.0, -1900.0, -2100.0, -2200.0, -2300.0, -2400.0}) {
    if (v == c) return true;
  }
  return false;
}

enum class Kind { kPressure, kTemperature, kQuality, kVolume, kEnthalpy, kEntropy, kCp };

::testing::AssertionResult Valid(double v, Kind k) {
  // Must come first: a NaN fails every comparison below, and minus infinity would otherwise be
  // reported as an undocumented code.
  if (!std::isfinite(v)) return ::testing::AssertionFailure() << "not finite: " << v;
  // Splits codes from values: -1000 itself is looked up as a code, while -999.9 falls through and
  // fails the interval of its kind.
  if (v <= -1000.0) {
    // -2000: a heat capacity that comes out negative next to the critical point.
    if (IsDocumentedCode(v) || (v == -2000.0 && k == Kind::kCp)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "undocumented code " << v;
  }
  bool ok = true;
  switch (k) {
    // The upper end is inclusive because the saturation pressure at 705.47 degF is exactly this
    // value.
    case Kind::kPressure: ok = v > 0.0 && v <= 3208.234758592228; break;
    // Wider than the 30 to 1600 degF input grid, so a result slightly past those bounds still
    // passes.
    case Kind::kTemperature: ok = v > 25.0 && v < 1610.0; break;
    case Kind::kQuality: ok = v >= 0.0 && v <= 1.0; break;
    case Kind::kVolume: ok = v > 0.0 && v < 1e5; break;
    case Kind::kEnthalpy: ok = v > -10.0 && v < 2000.0; break;
    case Kind::kEntropy: ok = v > -0.05 && v < 3.0; break;
    // No upper limit, since heat capacity grows without bound towards the critical point.
    case Kind::kCp: ok = v > 0.0; break;
  }
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "value out of its range: " << v;
}

// Appends n + 1 points, both ends included, after the specials. Logarithmic spacing needs lo and
// hi positive: from 0.088 to 15700 with n = 47, each pressure is about 1.29 times the one before.
// Grids that start below zero must be linear.
std::vector<double> Grid(std::vector<double> specials, double lo, double hi, int n, bool logarithmic) {
  for (int i = 0; i <= n; ++i) {
    const double f = static_cast<double>(i) / n;
    specials.push_back(logarithmic ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
  }
  return specials;
}

const std::vector<double> kP =
    Grid({kNaN, -kInf, -1.0, 0.0, 0.0879, 15700.1, 1e9, kInf, 3205.0, 3208.234758592228, 3208.2347586, 3208.3}, 0.088,
         15700.0, 47, true);
const std::vector<double> kT =
    Grid({kNaN, -kInf, -500.0, 29.99, 705.47, 705.48, 1600.01, 1e6, kInf}, 30.0, 1600.0, 61, false);
const std::vector<double> kX = {kNaN, -kInf, -0.1, 0.0, 1e-12, 0.3, 0.999, 1.0, 1.1, kInf};
const std::vector<double> kH = Grid({kNaN, -kInf, -0.0061, 1800.1, 1e9, kInf}, -0.006, 1800.0, 157, false);
const std::vector<double> kS = Grid({kNaN, -kInf, -0.0026, 2.881, 1e9, kInf}, -0.00257, 2.88, 149, false);

struct Entry {
  const char* name;
  double (CSteam67::*op)(double, double);
  const std::vector<double>* a;
  const std::vector<double>* b;
  Kind result;
};

TEST(Ifc67Sweep, EveryEntryGivesACodeOrAFiniteValue) {
  const Entry entries[] = {
      {"PTV", &CSteam67::PTV, &kP, &kT, Kind::kVolume},      {"PTH", &CSteam67::PTH, &kP, &kT, Kind::kEnthalpy},
      {"PTS", &CSteam67::PTS, &kP, &kT, Kind::kEntropy},     {"PTC", &CSteam67::PTC, &kP, &kT, Kind::kCp},
      {"PQV", &CSteam67::PQV, &kP, &kX, Kind::kVolume},      {"PQH", &CSteam67::PQH, &kP, &kX, Kind::kEnthalpy},
      {"PQS", &CSteam67::PQS, &kP, &kX, Kind::kEntropy},     {"PQC", &CSteam67::PQC, &kP, &kX, Kind::kCp},
      {"TQV", &CSteam67::TQV, &kT, &kX, Kind::kVolume},      {"TQH", &CSteam67::TQH, &kT, &kX, Kind::kEnthalpy},
      {"TQS", &CSteam67::TQS, &kT, &kX, Kind::kEntropy},     {"TQC", &CSteam67::TQC, &kT, &kX, Kind::kCp},
      {"PHT", &CSteam67::PHT, &kP, &kH, Kind::kTemperature}, {"PHQ", &CSteam67::PHQ, &kP, &kH, Kind::kQuality},
      {"PHV", &CSteam67::PHV, &kP, &kH, Kind::kVolume},      {"PHS", &CSteam67::PHS, &kP, &kH, Kind::kEntropy},
      {"PHC", &CSteam67::PHC, &kP, &kH, Kind::kCp},          {"PST", &CSteam67::PST, &kP, &kS, Kind::kTemperature},
      {"PSQ", &CSteam67::PSQ, &kP, &kS, Kind::kQuality},     {"PSV", &CSteam67::PSV, &kP, &kS, Kind::kVolume},
      {"PSH", &CSteam67::PSH, &kP, &kS, Kind::kEnthalpy},    {"PSC", &CSteam67::PSC, &kP, &kS, Kind::kCp},
  };
  CSteam67 st;  // one object for the whole sweep: every call starts from the state the last left
  for (const Entry& e : entries) {
    for (double a : *e.a) {
      for (double b : *e.b) {
        // ASSERT ends the test at the first bad result, and the message gives the call's inputs.
        ASSERT_TRUE(Valid((st.*e.op)(a, b), e.result)) << e.name << "(" << a << ", " << b << ")";
      }
    }
  }
  // The saturation entries take one argument, so they don't fit the table's member pointer type.
  for (double t : kT) ASSERT_TRUE(Valid(st.TP(t), Kind::kPressure)) << "TP(" << t << ")";
  for (double p : kP) ASSERT_TRUE(Valid(st.PT(p), Kind::kTemperature)) << "PT(" << p << ")";
}

}  // namespace
}  // namespace aquaprop
