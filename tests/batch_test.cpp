// StmEvaluate: bit-for-bit equal to the scalar exports for every export, state and option code on
// any number of threads; every state evaluated once whatever the split; the global engines left
// exactly as they were; safe beside the scalar exports and beside other batches; its own codes
// for bad arguments, writing nothing then.
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "interface/catalog.h"
#include "interface/engines.h"
#include "state_grid.h"

namespace aquaprop {
namespace {

using interface::CatalogEntry;
using testing::CallExport;
using testing::GridCodes;
using testing::GridStates;
using testing::StatesFor;

constexpr double kUnwritten = 12345.678;  // fills an output array to show what was not written

uint64_t Bits(double d) {
  uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

std::vector<CatalogEntry> Exports() {
  std::size_t n = 0;
  const CatalogEntry* c = interface::Catalog(&n);
  return std::vector<CatalogEntry>(c, c + n);
}

// The scalar exports over the states, one after the other on the global engines.
std::vector<double> Scalar(const CatalogEntry& e, const GridStates& s, int32_t code) {
  std::vector<double> r(s.a.size());
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = CallExport(e, s.a[i], e.inputs == 2 ? s.b[i] : 0.0, code);
  return r;
}

const double* BOf(const CatalogEntry& e, const GridStates& s) { return e.inputs == 2 ? s.b.data() : nullptr; }

// Bit-for-bit comparison; reports the first few states that differ.
::testing::AssertionResult SameBits(const std::vector<double>& expected, const std::vector<double>& actual,
                                    const GridStates& s) {
  if (expected.size() != actual.size()) return ::testing::AssertionFailure() << "sizes differ";
  int bad = 0;
  std::string msg;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (Bits(expected[i]) == Bits(actual[i])) continue;
    if (++bad <= 3) {
      msg += " state " + std::to_string(i) + " (" + std::to_string(s.a[i]) +
             (s.b.empty() ? "" : ", " + std::to_string(s.b[i])) + "): scalar " + std::to_string(expected[i]) +
             ", batch " + std::to_string(actual[i]) + ";";
    }
  }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " of " << expected.size() << " differ:" << msg;
}

TEST(Batch, EqualsTheScalarExportBitForBitForEveryExportStateAndCode) {
  for (const CatalogEntry& e : Exports()) {
    for (int32_t code : GridCodes()) {
      const GridStates s = StatesFor(e, code);
      const std::vector<double> expected = Scalar(e, s, code);
      for (int threads : {1, 2, 8}) {
        std::vector<double> out(s.a.size(), kUnwritten);
        ASSERT_EQ(StmEvaluate(e.name, s.a.data(), BOf(e, s), out.data(), out.size(), code, threads), 0) << e.name;
        EXPECT_TRUE(SameBits(expected, out, s)) << e.name << " code " << code << ", " << threads << " threads";
      }
    }
  }
}

// Every state is written once, by the block that holds it, for every split of n states among up to
// more threads than states; 0 threads means one per core.
TEST(Batch, EverySplitEvaluatesEveryStateOnce) {
  std::vector<double> p, t;
  for (int i = 0; i < 37; ++i) {
    p.push_back(0.01 + 2.7 * i);
    t.push_back(280.0 + 45.0 * i);
  }
  std::vector<double> expected(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) expected[i] = StmPTH(p[i], t[i], 3);
  for (std::size_t n : {1, 2, 3, 7, 8, 9, 16, 17, 35, 36, 37}) {
    for (int threads : {0, 1, 2, 3, 5, 8, 13, 36, 37, 38, std::numeric_limits<int>::max()}) {
      std::vector<double> out(p.size(), kUnwritten);
      ASSERT_EQ(StmEvaluate("StmPTH", p.data(), t.data(), out.data(), n, 3, threads), 0);
      for (std::size_t i = 0; i < p.size(); ++i) {
        const double want = i < n ? expected[i] : kUnwritten;
        ASSERT_EQ(Bits(out[i]), Bits(want)) << "n " << n << ", " << threads << " threads, state " << i;
      }
    }
  }
}

TEST(Batch, OutputMayBeAnInputArray) {
  const std::vector<double> p = {1.0, 3.0, 25.0, 30.0, 0.0035}, t = {300.0, 500.0, 650.0, 2000.0, 700.0};
  std::vector<double> a = p, b = t;
  ASSERT_EQ(StmEvaluate("StmPTS", a.data(), b.data(), a.data(), a.size(), 3, 2), 0);
  ASSERT_EQ(StmEvaluate("StmPTV", p.data(), b.data(), b.data(), b.size(), 3, 2), 0);
  for (std::size_t i = 0; i < p.size(); ++i) {
    EXPECT_EQ(Bits(a[i]), Bits(StmPTS(p[i], t[i], 3)));
    EXPECT_EQ(Bits(b[i]), Bits(StmPTV(p[i], t[i], 3)));
  }
}

TEST(Batch, BadArgumentsReturnTheirCodeAndWriteNothing) {
  const double a[] = {3.0, 1.0}, b[] = {300.0, 500.0};
  double out[] = {kUnwritten, kUnwritten};
  const auto untouched = [&] { return out[0] == kUnwritten && out[1] == kUnwritten; };

  for (const char* name : {"StmXYZ", "", "stmpth", "StmPTH ", "StmErrorText", "StmEvaluate"}) {
    EXPECT_EQ(StmEvaluate(name, a, b, out, 2, 3, 1), STM_ERR_BATCH_NAME) << '"' << name << '"';
  }
  EXPECT_EQ(StmEvaluate(nullptr, a, b, out, 2, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(StmEvaluate("StmPTH", nullptr, b, out, 2, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(StmEvaluate("StmPTH", a, nullptr, out, 2, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, nullptr, 2, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(StmEvaluate("StmTP", nullptr, b, out, 2, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, out, 2, 3, -1), STM_ERR_BATCH_THREADS);
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, out, 2, 3, std::numeric_limits<int>::min()), STM_ERR_BATCH_THREADS);
  // The name is checked first, then the thread count, then the arrays.
  EXPECT_EQ(StmEvaluate("StmXYZ", nullptr, nullptr, nullptr, 2, 3, -1), STM_ERR_BATCH_NAME);
  EXPECT_EQ(StmEvaluate("StmPTH", nullptr, nullptr, nullptr, 2, 3, -1), STM_ERR_BATCH_THREADS);
  EXPECT_TRUE(untouched());

  for (int code : {STM_ERR_BATCH_NAME, STM_ERR_BATCH_NULL, STM_ERR_BATCH_THREADS}) {
    EXPECT_NE(StmErrorText(code), nullptr) << code;
  }
}

TEST(Batch, UnusedInputsMayBeNull) {
  const double t[] = {300.0, 500.0, 640.0};
  double out[3];
  ASSERT_EQ(StmEvaluate("StmTP", t, nullptr, out, 3, 3, 2), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Bits(out[i]), Bits(StmTP(t[i], 3)));
  ASSERT_EQ(StmEvaluate("StmVer", nullptr, nullptr, out, 3, 3, 2), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], StmVer());
}

TEST(Batch, NoStatesWritesNothingAndSucceeds) {
  double out[] = {kUnwritten};
  const double a[] = {3.0}, b[] = {300.0};
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, out, 0, 3, 1), 0);
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, out, 0, 3, 0), 0);
  EXPECT_EQ(StmEvaluate("StmPTH", nullptr, nullptr, nullptr, 0, 3, 8), 0);
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, out, 0, 33, 1), 0);
  EXPECT_EQ(out[0], kUnwritten);
  // n = 0 is looked at after the name and the thread count, as the header says.
  EXPECT_EQ(StmEvaluate("StmXYZ", nullptr, nullptr, nullptr, 0, 3, 1), STM_ERR_BATCH_NAME);
  EXPECT_EQ(StmEvaluate(nullptr, a, b, out, 0, 3, 1), STM_ERR_BATCH_NULL);
  EXPECT_EQ(StmEvaluate("StmPTH", a, b, out, 0, 3, -1), STM_ERR_BATCH_THREADS);
  EXPECT_EQ(out[0], kUnwritten);
}

// The global engines, byte for byte, before and after batches of every export: they were not
// written, whatever members the engine set has.
TEST(Batch, LeavesTheGlobalEnginesExactlyAsTheyWere) {
  EXPECT_GT(StmPTH(25.0, 650.0, 3), 0.0);
  EXPECT_GT(StmPQS(1.0, 0.3, 3), 0.0);
  std::vector<unsigned char> before(sizeof(Engines)), after(sizeof(Engines));
  std::memcpy(before.data(), static_cast<const void*>(&GlobalEngines()), before.size());
  for (const CatalogEntry& e : Exports()) {
    for (int32_t code : {3, 8, 19}) {
      const GridStates s = StatesFor(e, code);
      std::vector<double> out(s.a.size());
      for (int threads : {1, 8}) {
        ASSERT_EQ(StmEvaluate(e.name, s.a.data(), BOf(e, s), out.data(), out.size(), code, threads), 0);
      }
    }
  }
  std::memcpy(after.data(), static_cast<const void*>(&GlobalEngines()), after.size());
  EXPECT_EQ(before, after);
}

// A batch runs while another thread uses the scalar exports, and two batches run at once: each
// gets the results it would get alone. Under ThreadSanitizer this also shows that no worker
// touches the global engines or another worker's engines.
TEST(Batch, RunsBesideTheScalarExportsAndBesideOtherBatches) {
  const std::vector<CatalogEntry> exports = Exports();
  struct Work {
    const CatalogEntry* e;
    GridStates s;
    std::vector<double> expected;
  };
  std::vector<Work> work;
  for (const CatalogEntry& e : exports) {
    if (e.inputs != 2) continue;
    const GridStates s = StatesFor(e, 1);
    work.push_back({&e, s, Scalar(e, s, 1)});
  }
  constexpr int kRounds = 2;
  const auto batches = [&](std::size_t first, std::size_t step, int threads) {
    int bad = 0;
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t k = first; k < work.size(); k += step) {
        const Work& w = work[k];
        std::vector<double> out(w.s.a.size());
        if (StmEvaluate(w.e->name, w.s.a.data(), w.s.b.data(), out.data(), out.size(), 1, threads) != 0 ||
            !SameBits(w.expected, out, w.s)) {
          ++bad;
        }
      }
    }
    return bad;
  };
  int scalar_bad = 0, batch_bad_a = 0, batch_bad_b = 0;
  std::thread scalar([&] {
    for (int round = 0; round < kRounds; ++round) {
      for (const Work& w : work) {
        if (!SameBits(w.expected, Scalar(*w.e, w.s, 1), w.s)) ++scalar_bad;
      }
    }
  });
  std::thread other([&] { batch_bad_b = batches(1, 2, 3); });
  batch_bad_a = batches(0, 2, 4);
  other.join();
  scalar.join();
  EXPECT_EQ(scalar_bad, 0);
  EXPECT_EQ(batch_bad_a, 0);
  EXPECT_EQ(batch_bad_b, 0);
}

}  // namespace
}  // namespace aquaprop
