// libFuzzer harness of the exports: decodes its bytes into a sequence of calls (call_decoder.h:
// every export, any option code, doubles from the special values, the range and region
// boundaries with the ulps around them, the saturation and B23 lines, and random values) and
// makes them one after the other on the library's shared engines, so that one call also meets
// whatever state the previous ones left. It stops the run, with the call on stderr, when a
// result breaks the invariant (call_invariant.h), when a call makes more evaluations than the
// budget of its family (evaluation_budget.h: the harness links the library's counted build), or
// when it disagrees with the other exports about its state (the round-trip, range, phase and
// unit-systems invariants of consistency.h). Sanitizer reports stop it by themselves, and
// libFuzzer's -timeout (make fuzz) any input that runs for seconds in the library's uncounted
// code. After each call it makes the state interface's calls at the same state. At exit it prints
// how many states and calls each consistency invariant checked and the worst count of
// evaluations per family.
//
// Build and run: make fuzz FUZZ_SECONDS=600.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "aquaprop.h"
#include "call_invariant.h"
#include "consistency.h"
#include "evaluation_budget.h"
#include "fuzz/call_decoder.h"

namespace {

using aquaprop::fuzz::Call;

aquaprop::testing::consistency::Checker& Consistency() {
  static aquaprop::testing::consistency::Checker* checker = [] {
    static aquaprop::testing::consistency::Checker c;
    std::atexit([] { c.Tally().Print("fuzz_exports"); });
    return &c;
  }();
  return *checker;
}

aquaprop::testing::WorstCounts& Worst() {
  static aquaprop::testing::WorstCounts* worst = [] {
    static aquaprop::testing::WorstCounts w;
    std::atexit([] { w.Print("fuzzed calls"); });
    return &w;
  }();
  return *worst;
}

[[noreturn]] void Fail(const Call& c, const aquaprop::testing::CountedResult& r, const char* what) {
  std::fprintf(stderr, "%s(%.17g, %.17g, %d) = %.17g: %s (%llu evaluations, budget %llu)\n", c.e->name, c.a, c.b,
               static_cast<int>(c.code), r.value, what, static_cast<unsigned long long>(r.evaluations),
               static_cast<unsigned long long>(aquaprop::testing::Budget(*c.e, c.code)));
  std::abort();
}

// The state interface at the same state: StmProp of an output and a pair named by the next bytes
// (NameFor), and StmState of the pair; every field is a value or a code (call_invariant.h).
void StateCalls(aquaprop::fuzz::ByteReader& in, const Call& c) {
  char raw[16];
  for (char& ch : raw) ch = static_cast<char>(in.Byte());
  const char* output = aquaprop::fuzz::NameFor(in.Byte(), raw);
  const char* inputs = aquaprop::fuzz::NameFor(in.Byte(), raw);
  const double r = StmProp(output, inputs, c.a, c.b, c.code);
  if (const char* what = aquaprop::testing::Violation(r)) {
    std::fprintf(stderr, "StmProp(%s, %s, %.17g, %.17g, %d) = %.17g: %s\n", output ? output : "NULL",
                 inputs ? inputs : "NULL", c.a, c.b, static_cast<int>(c.code), r, what);
    std::abort();
  }
  StmProperties s;
  s.size = sizeof s;
  const int rc = StmState(inputs, c.a, c.b, c.code, &s);
  const double* const fields[] = {&s.p,    &s.T,         &s.x,         &s.v,     &s.rho,   &s.h,      &s.s,
                                  &s.u,    &s.cp,        &s.cv,        &s.w,     &s.kappa, &s.alphav, &s.kappaT,
                                  &s.muJT, &s.drho_dp_h, &s.drho_dh_p, &s.mu,    &s.k,     &s.nu,     &s.a,
                                  &s.Pr,   &s.sigma,     &s.hfg,       &s.region};
  for (const double* f : fields) {
    const char* what = rc == 0 || s.count > 0 ? aquaprop::testing::Violation(*f) : nullptr;
    if (what != nullptr) {
      std::fprintf(stderr, "StmState(%s, %.17g, %.17g, %d): a field %.17g: %s\n", inputs ? inputs : "NULL", c.a, c.b,
                   static_cast<int>(c.code), *f, what);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  aquaprop::fuzz::ByteReader in(data, size);
  Call c{};
  for (int i = 0; i < aquaprop::fuzz::kMaxCallsPerInput && aquaprop::fuzz::DecodeCall(in, &c); ++i) {
    const aquaprop::testing::CountedResult r = aquaprop::testing::CountedCall(*c.e, c.a, c.b, c.code);
    Worst().Add(*c.e, c.a, c.b, c.code, r.evaluations);
    if (const char* what = aquaprop::testing::Violation(r.value)) Fail(c, r, what);
    if (r.evaluations > aquaprop::testing::Budget(*c.e, c.code)) Fail(c, r, "over the budget of evaluations");
    const std::string found = Consistency().Check(*c.e, c.a, c.b, c.code, r.value);
    if (!found.empty()) Fail(c, r, found.c_str());
    StateCalls(in, c);
  }
  return 0;
}
