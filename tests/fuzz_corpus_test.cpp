// The fuzz harness's seed corpus (tests/fuzz/corpus), replayed in the ordinary builds: every
// call meets the invariant of call_invariant.h within the budget of evaluations of its family
// (evaluation_budget.h) and the consistency invariants of consistency.h, and the seeds reach
// every export.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "call_invariant.h"
#include "consistency.h"
#include "evaluation_budget.h"
#include "fuzz/call_decoder.h"
#include "interface/catalog.h"

namespace aquaprop {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = fs::path(__FILE__).parent_path() / "fuzz";

std::vector<fs::path> InputsIn(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const fs::directory_entry& f : fs::directory_iterator(dir)) {
    if (f.is_regular_file()) files.push_back(f.path());
  }
  return files;
}

// Replays one input as the harness does and returns the names of the exports it called.
std::set<std::string> Replay(const fs::path& file, testing::consistency::Checker* checker,
                             testing::WorstCounts* worst) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fuzz::ByteReader reader(bytes.data(), bytes.size());
  std::set<std::string> called;
  fuzz::Call c{};
  for (int i = 0; i < fuzz::kMaxCallsPerInput && fuzz::DecodeCall(reader, &c); ++i) {
    called.insert(c.e->name);
    const testing::CountedResult r = testing::CountedCall(*c.e, c.a, c.b, c.code);
    worst->Add(*c.e, c.a, c.b, c.code, r.evaluations);
    const char* what = testing::Violation(r.value);
    EXPECT_TRUE(what == nullptr) << file.filename() << ": " << c.e->name << "(" << c.a << ", " << c.b << ", " << c.code
                                 << ") = " << r.value << ": " << what;
    EXPECT_LE(r.evaluations, testing::Budget(*c.e, c.code))
        << file.filename() << ": " << c.e->name << "(" << c.a << ", " << c.b << ", " << c.code << ")";
    if (what == nullptr) {
      const std::string found = checker->Check(*c.e, c.a, c.b, c.code, r.value);
      EXPECT_TRUE(found.empty()) << file.filename() << ": " << found;
    }
  }
  return called;
}

TEST(FuzzCorpus, SeedsMeetTheInvariantAndReachEveryExport) {
  const std::vector<fs::path> seeds = InputsIn(kFuzzDir / "corpus");
  ASSERT_FALSE(seeds.empty()) << kFuzzDir;
  std::set<std::string> called;
  testing::consistency::Checker checker;
  testing::WorstCounts worst;
  for (const fs::path& f : seeds) called.merge(Replay(f, &checker, &worst));
  checker.Tally().Print("seed corpus");
  worst.Print("seed corpus");
  std::size_t n = 0;
  const interface::CatalogEntry* catalog = interface::Catalog(&n);
  for (std::size_t k = 0; k < n; ++k) EXPECT_EQ(called.count(catalog[k].name), 1u) << catalog[k].name;
}

}  // namespace
}  // namespace aquaprop
