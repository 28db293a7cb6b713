// Never NaN, never a hang: every export over dense grids of its inputs (the region boundaries
// included) and over random inputs and option codes. A result is either a finite value above
// -1000 or an integer code of the header's table, and no call makes more evaluations than the
// budget of its family (evaluation_budget.h). The results also agree with the other exports about their states
// (the consistency invariants of consistency.h): on every third value of each grid input, on the
// boundary lines and on every random call.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "call_invariant.h"
#include "consistency.h"
#include "evaluation_budget.h"
#include "if97/steam97.h"
#include "interface/catalog.h"
#include "interface/state.h"

namespace aquaprop {
namespace {

using interface::CatalogEntry;
using interface::Quantity;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<double> Spread(double lo, double hi, int n, bool log) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    const double f = static_cast<double>(i) / (n - 1);
    v.push_back(log ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
  }
  return v;
}

// Internal values of a quantity: a grid over its range, the region boundaries, out-of-range values.
std::vector<double> InternalValues(Quantity q) {
  std::vector<double> v;
  switch (q) {
    case Quantity::Pressure:
      v = Spread(1e-7, 110.32, 28, true);
      for (double p : {0.000611212677, 16.529164252605, 16.53, 20.2659421673, 22.064, 22.0641, 50.0, 50.0001, 100.0})
        v.push_back(p);
      break;
    case Quantity::Temperature:
      v = Spread(273.15, 2273.15, 28, false);
      for (double t : {273.16, 623.15, 623.1500001, 640.0, 647.096, 647.0961, 650.0, 863.15, 1073.15, 1073.1500001})
        v.push_back(t);
      break;
    case Quantity::Quality: v = {0.0, 1e-12, 0.1, 0.2499, 0.25, 0.5, 0.75, 0.99, 1.0 - 1e-12, 1.0, -0.0}; break;
    case Quantity::Enthalpy:
      v = Spread(-0.05, 7377.0, 30, false);
      for (double h : {0.0, 2087.546845117154, 2563.6, 4000.0}) v.push_back(h);
      break;
    case Quantity::Entropy:
      v = Spread(-0.011, 12.0, 30, false);
      for (double s : {0.0, 4.41202148223476, 20.0, 111.45}) v.push_back(s);
      break;
    case Quantity::Volume:
      v = Spread(0.000952907904, 1715.206576, 30, true);
      for (double x : {0.001, 0.00105754186836, 0.0031, 1.0 / 322.0, 0.005}) v.push_back(x);
      break;
    default: break;
  }
  for (double bad : {-1.0, 1e9, kNaN, kInf, -kInf}) v.push_back(bad);
  return v;
}

// A value in the caller's unit system: internal value times factor minus offset.
double ToCaller(Quantity q, double internal, unsigned u) {
  const interface::UnitRow row = interface::FactorOf(q);
  if (u >= interface::kUnitSystems || row == interface::kUnitRows) return internal;
  return internal * interface::kUnitTable[row][u] - interface::OffsetOf(q, u);
}

::testing::AssertionResult WellFormed(double r) {
  if (const char* what = testing::Violation(r)) return ::testing::AssertionFailure() << r << ": " << what;
  return ::testing::AssertionSuccess();
}

// The result of a call, its evaluations within the budget of its family (else a failure, at
// most three per test) and added to the worst counts.
double BudgetedCall(const CatalogEntry& e, double a, double b, int32_t code, testing::WorstCounts* worst, int* over) {
  const testing::CountedResult r = testing::CountedCall(e, a, b, code);
  worst->Add(e, a, b, code, r.evaluations);
  if (r.evaluations > testing::Budget(e, code) && ++*over <= 3) {
    ADD_FAILURE() << e.name << "(" << a << ", " << b << ", " << code << "): " << r.evaluations
                  << " evaluations, budget " << testing::Budget(e, code);
  }
  return r.value;
}

// The consistency invariants of one well-formed call; at most three failures are reported.
void ExpectConsistent(testing::consistency::Checker& checker, const CatalogEntry& e, double a, double b, int32_t code,
                      double r, int* bad) {
  const std::string found = checker.Check(e, a, b, code, r);
  if (!found.empty() && ++*bad <= 3) ADD_FAILURE() << found;
}

TEST(Sweep, EveryExportOverGridsInEveryUnitSystemWithBits3And4) {
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  // Every unit system alone, with bit 3, with bit 4 and with both; unit system 7, code 32 (acts
  // as 0), low 16 bits above 32, a negative code (-8: unit system 0 with bits 3 and 4) and one
  // with upper bits set.
  std::vector<int32_t> codes = {7, 32, 33, -8, 65539};
  for (int32_t u = 0; u < 7; ++u) codes.insert(codes.end(), {u, u | 8, u | 16, u | 24});
  testing::consistency::Checker checker;
  int inconsistent = 0;
  testing::WorstCounts worst;
  int over = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const CatalogEntry& e = catalog[k];
    const std::vector<double> as = e.inputs ? InternalValues(e.a) : std::vector<double>{0.0};
    const std::vector<double> bs = e.inputs == 2 ? InternalValues(e.b) : std::vector<double>{0.0};
    for (int32_t code : codes) {
      const unsigned u = static_cast<unsigned>(code) & 7u;
      int bad = 0;
      for (std::size_t i = 0; i < as.size(); ++i) {
        for (std::size_t j = 0; j < bs.size(); ++j) {
          const double a = ToCaller(e.a, as[i], u), b = ToCaller(e.b, bs[j], u);
          const double r = BudgetedCall(e, a, b, code, &worst, &over);
          const auto ok = WellFormed(r);
          if (!ok && ++bad <= 3)
            ADD_FAILURE() << e.name << "(" << as[i] << ", " << bs[j] << ", " << code << "): " << ok.message();
          if (ok && i % 3 == 0 && j % 3 == 0) ExpectConsistent(checker, e, a, b, code, r, &inconsistent);
        }
      }
    }
  }
  EXPECT_EQ(inconsistent, 0) << "calls breaking a consistency invariant";
  checker.Tally().Print("grids");
  EXPECT_EQ(over, 0) << "calls over their budget of evaluations";
  worst.Print("grids");
}

TEST(Sweep, BoundaryLinesFromBothSides) {
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  testing::consistency::Checker checker;
  int inconsistent = 0;
  testing::WorstCounts worst;
  int over = 0;
  for (double t = 273.15; t < 647.096; t += 1.7) {
    double ps = 0.0;
    CSteam97::SatPressure(t, &ps);
    const double pb = t > 623.15 && t < 863.15 ? CSteam97::B23Pressure(t) : ps;
    for (double p : {ps, ps * (1 + 1e-12), ps * (1 - 1e-12), pb * (1 + 1e-12), pb * (1 - 1e-12)}) {
      for (std::size_t k = 0; k < n; ++k) {
        const CatalogEntry& e = catalog[k];
        if (e.inputs != 2 || e.a != Quantity::Pressure || e.b != Quantity::Temperature) continue;
        for (int32_t code : {3, 11}) {
          const double r = BudgetedCall(e, p, t, code, &worst, &over);
          const auto ok = WellFormed(r);
          EXPECT_TRUE(ok) << e.name << "(" << p << ", " << t << ", " << code << ")";
          if (ok) ExpectConsistent(checker, e, p, t, code, r, &inconsistent);
        }
      }
    }
  }
  EXPECT_EQ(inconsistent, 0) << "calls breaking a consistency invariant";
  checker.Tally().Print("boundary lines");
  EXPECT_EQ(over, 0) << "calls over their budget of evaluations";
  worst.Print("boundary lines");
}

TEST(Sweep, RandomInputsAndOptionCodes) {
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  std::mt19937_64 rng(20261222);
  std::uniform_int_distribution<int> pick(0, static_cast<int>(n) - 1), small_code(-40, 40);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  testing::consistency::Checker checker;
  int inconsistent = 0;
  testing::WorstCounts worst;
  int over = 0;
  auto value = [&](Quantity q, unsigned u) {
    const std::vector<double> grid = InternalValues(q);
    if (unit(rng) < 0.3) return ToCaller(q, grid[static_cast<std::size_t>(unit(rng) * grid.size()) % grid.size()], u);
    return (unit(rng) - 0.2) * 3000.0;  // anything, mostly positive
  };
  for (int i = 0; i < 20000; ++i) {
    const CatalogEntry& e = catalog[pick(rng)];
    int32_t code = small_code(rng);
    if (i % 10 == 0) code += static_cast<int32_t>(rng() & 0x7FFF0000u);
    const unsigned u = static_cast<unsigned>(code) & 7u;
    const double a = value(e.a, u), b = value(e.b, u);
    const double r = BudgetedCall(e, a, b, code, &worst, &over);
    ASSERT_TRUE(WellFormed(r)) << e.name << "(" << a << ", " << b << ", " << code << ")";
    ExpectConsistent(checker, e, a, b, code, r, &inconsistent);
  }
  EXPECT_EQ(inconsistent, 0) << "calls breaking a consistency invariant";
  checker.Tally().Print("random calls");
  EXPECT_EQ(over, 0) << "calls over their budget of evaluations";
  worst.Print("random calls");
}

// The state interface over the grids of every pair (every other grid value) in every unit system
// with bits 3 and 4 and refused codes: each field of StmState a value or a code, and its count;
// StmProp of a field named in the table's case, in upper case, as an unknown name, NULL, and a
// buffer of 16 characters without its NUL; StmEvaluateProp of the pair's grid on two threads.
TEST(Sweep, StateInterfaceOverGridsAndNames) {
  using interface::kFieldCount;
  const std::vector<int32_t> codes = {0, 1, 2, 3, 4, 5, 6, 11, 19, 24, 7, -8, 65539};
  const std::vector<char> unterminated(16, 'p');
  long calls = 0;
  for (int pair = 0; pair < interface::kPairCount; ++pair) {
    const std::string name = interface::PairName(pair);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Quantity qa = interface::PairQuantity(pair, 0), qb = interface::PairQuantity(pair, 1);
    const std::vector<double> as = InternalValues(qa), bs = InternalValues(qb);
    for (const int32_t code : codes) {
      const unsigned u = static_cast<unsigned>(code) & 7u;
      std::vector<double> batchA, batchB;
      int bad = 0;
      for (std::size_t i = 0; i < as.size(); i += 2) {
        for (std::size_t j = 0; j < bs.size(); j += 2) {
          const double a = ToCaller(qa, as[i], u), b = ToCaller(qb, bs[j], u);
          batchA.push_back(a);
          batchB.push_back(b);
          StmProperties st;
          st.size = sizeof st;
          const int rc = StmState((i + j) % 2 == 0 ? name.c_str() : lower.c_str(), a, b, code, &st);
          ++calls;
          const double* f = &st.p;
          const auto where = [&] {
            return ::testing::Message() << "StmState(" << name << ", " << a << ", " << b << ", " << code << ")";
          };
          if (st.count != kFieldCount && ++bad <= 3) ADD_FAILURE() << where() << ": count " << st.count;
          if (rc != 0 && !(interface::ErrorText(rc) != nullptr) && ++bad <= 3) ADD_FAILURE() << where() << ": " << rc;
          for (int k = 0; k < kFieldCount; ++k) {
            const auto ok = WellFormed(f[k]);
            if (!ok && ++bad <= 3) ADD_FAILURE() << where() << " " << interface::FieldName(k) << ": " << ok.message();
          }
          // One output per state, in turn, in the table's case or upper case.
          const int k = static_cast<int>((i / 2 * bs.size() + j / 2) % kFieldCount);
          std::string out = interface::FieldName(k);
          if (j % 4 == 0) {
            for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          }
          const double r = StmProp(out.c_str(), name.c_str(), a, b, code);
          const bool unique = interface::FindField(out.c_str()) == k;  // "KAPPAT" is kappaT, "KAPPA" kappa
          if (!WellFormed(r) || (unique && std::memcmp(&r, &f[k], sizeof r) != 0)) {
            if (++bad <= 3) ADD_FAILURE() << where() << " StmProp(" << out << ") " << r << ", field " << f[k];
          }
          for (const char* output : {"rhoo", static_cast<const char*>(nullptr), unterminated.data()}) {
            if (StmProp(output, name.c_str(), a, b, code) != STM_ERR_OUTPUT_NAME && ++bad <= 3) {
              ADD_FAILURE() << where() << ": an unknown output name";
            }
          }
          if (StmProp("h", unterminated.data(), a, b, code) != STM_ERR_INPUT_PAIR && ++bad <= 3) {
            ADD_FAILURE() << where() << ": an unterminated pair name";
          }
        }
      }
      std::vector<double> batch(batchA.size());
      const int k = static_cast<int>(static_cast<unsigned>(code + 8) % kFieldCount);
      ASSERT_EQ(StmEvaluateProp(interface::FieldName(k), name.c_str(), batchA.data(), batchB.data(), batch.data(),
                                batch.size(), code, 2),
                0);
      for (std::size_t n = 0; n < batch.size(); ++n) {
        const auto ok = WellFormed(batch[n]);
        if (!ok && ++bad <= 3)
          ADD_FAILURE() << "StmEvaluateProp " << interface::FieldName(k) << " " << name << ": " << ok.message();
      }
    }
  }
  EXPECT_GT(calls, 20000);
}

}  // namespace
}  // namespace aquaprop
