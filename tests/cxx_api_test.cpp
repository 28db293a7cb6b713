// aquaprop::Steam: one member per export with the export's results bit for bit; objects on
// different threads independent of each other and of the global engines; a plain value.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "aquaprop.hpp"
#include "interface/catalog.h"
#include "interface/export_list.h"
#include "state_grid.h"

namespace aquaprop {
namespace {

using interface::CatalogEntry;
using testing::CallExport;
using testing::GridCodes;
using testing::GridStates;
using testing::StatesFor;

uint64_t Bits(double d) {
  uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

using Member2 = double (Steam::*)(double, double, int32_t) noexcept;
using Member1 = double (Steam::*)(double, int32_t) noexcept;

struct Member {
  const char* name;
  Member2 m2;
  Member1 m1;
};

#define AQ_MEMBER_2(name, row, doc) {#name, &Steam::name, nullptr},
#define AQ_MEMBER_1(name, row, doc) {#name, nullptr, &Steam::name},
const Member kMembers[] = {AQ_EXPORTS_2(AQ_MEMBER_2) AQ_EXPORTS_1(AQ_MEMBER_1)};
#undef AQ_MEMBER_2
#undef AQ_MEMBER_1

double CallMember(Steam& steam, const Member& m, double a, double b, int32_t code) {
  return m.m2 ? (steam.*m.m2)(a, b, code) : (steam.*m.m1)(a, code);
}

// Results of every member over the grid at the given codes, in a fixed order, on one object.
std::vector<double> RunAll(Steam& steam, const std::vector<int32_t>& codes) {
  std::vector<double> r;
  for (const Member& m : kMembers) {
    const CatalogEntry& e = *interface::FindExport(m.name);
    for (int32_t code : codes) {
      const GridStates s = StatesFor(e, code);
      for (std::size_t i = 0; i < s.a.size(); ++i) {
        r.push_back(CallMember(steam, m, s.a[i], e.inputs == 2 ? s.b[i] : 0.0, code));
      }
    }
  }
  return r;
}

TEST(CxxApi, EveryMemberEqualsItsExportBitForBit) {
  Steam steam;
  for (const Member& m : kMembers) {
    const CatalogEntry* e = interface::FindExport(m.name);
    ASSERT_NE(e, nullptr) << m.name;
    for (int32_t code : GridCodes()) {
      const GridStates s = StatesFor(*e, code);
      int bad = 0;
      for (std::size_t i = 0; i < s.a.size(); ++i) {
        const double b = e->inputs == 2 ? s.b[i] : 0.0;
        const double want = CallExport(*e, s.a[i], b, code), got = CallMember(steam, m, s.a[i], b, code);
        if (Bits(want) != Bits(got) && ++bad <= 3) {
          ADD_FAILURE() << m.name << "(" << s.a[i] << ", " << b << ", " << code << "): export " << want << ", member "
                        << got;
        }
      }
    }
  }
  EXPECT_EQ(Steam::StmVer(), StmVer());
}

// The header declares a member for each export of the library and for nothing else (a member
// without an export would fail to link).
TEST(CxxApi, TheHeaderDeclaresExactlyTheExports) {
  const std::string path =
      std::string(__FILE__).substr(0, std::string(__FILE__).rfind("/tests/")) + "/include/aquaprop.hpp";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  const std::string header = text.str();
  // Every "double Stm<name>(" of the header.
  std::set<std::string> declared;
  const std::string lead = "double Stm";
  for (std::size_t at = header.find(lead); at != std::string::npos; at = header.find(lead, at + 1)) {
    std::size_t end = at + lead.size();
    while (end < header.size() && std::isalnum(static_cast<unsigned char>(header[end]))) ++end;
    if (end < header.size() && header[end] == '(') declared.insert(header.substr(at + 7, end - at - 7));
  }
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  std::set<std::string> exported;
  for (std::size_t i = 0; i < n; ++i) exported.insert(catalog[i].name);
  for (const std::string& name : exported) EXPECT_TRUE(declared.count(name)) << name << " has no member";
  for (const std::string& name : declared) {
    if (name == "StmProp") continue;  // the state interface's members: state_test
    EXPECT_TRUE(exported.count(name)) << name << " is no export";
  }
}

// Two threads, each with its own object, run the same sequence of calls at once while a third
// uses the global engines through the exports: both sequences equal the one-thread results.
TEST(CxxApi, ObjectsOnTwoThreadsAtOnceEqualOneThread) {
  const std::vector<int32_t> codes = {1, 3, 8, 19};
  Steam alone;
  const std::vector<double> expected = RunAll(alone, codes);
  std::vector<double> first, second;
  bool exports_ok = true;
  std::thread t1([&] {
    Steam own;
    first = RunAll(own, codes);
  });
  std::thread t2([&] {
    Steam own;
    second = RunAll(own, codes);
  });
  std::thread t3([&] {
    for (int i = 0; i < 2000; ++i) exports_ok = exports_ok && StmPTH(25.0, 650.0, 3) == alone.StmPTH(25.0, 650.0, 3);
  });
  t1.join();
  t2.join();
  t3.join();
  ASSERT_EQ(first.size(), expected.size());
  ASSERT_EQ(second.size(), expected.size());
  EXPECT_EQ(0, std::memcmp(first.data(), expected.data(), expected.size() * sizeof(double)));
  EXPECT_EQ(0, std::memcmp(second.data(), expected.data(), expected.size() * sizeof(double)));
  EXPECT_TRUE(exports_ok);
}

TEST(CxxApi, IsAPlainValueOnACacheLine) {
  std::vector<Steam> steams(3);
  steams.push_back(steams[0]);
  Steam copy = steams[1];
  copy = steams[2];
  copy = copy;
  steams.emplace_back();
  for (const Steam& s : steams) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&s) % Steam::kStorageAlign, 0u);
  for (Steam& s : steams) EXPECT_EQ(Bits(s.StmPTH(3.0, 300.0, 3)), Bits(StmPTH(3.0, 300.0, 3)));
  EXPECT_EQ(Bits(copy.StmPQV(10.0, 0.3, 1)), Bits(StmPQV(10.0, 0.3, 1)));
}

}  // namespace
}  // namespace aquaprop
