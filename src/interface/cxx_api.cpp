// aquaprop::Steam: a caller-owned set of engines running the call frame of every export. The
// members are generated from the export list, so each runs the one implementation of its row,
// exactly as the exported function does on the global set.
#include "aquaprop.hpp"

#include <new>

#include "interface/engines.h"
#include "interface/export_list.h"
#include "interface/state.h"
#include "interface/version.h"

namespace aquaprop {
namespace {

static_assert(sizeof(Engines) <= Steam::kStorageSize, "the engines outgrew Steam::kStorageSize");
static_assert(alignof(Engines) <= Steam::kStorageAlign, "the engines need more than Steam::kStorageAlign");

Engines& At(unsigned char* storage) { return *std::launder(reinterpret_cast<Engines*>(storage)); }
const Engines& At(const unsigned char* storage) { return *std::launder(reinterpret_cast<const Engines*>(storage)); }

}  // namespace

Steam::Steam() noexcept { new (storage_) Engines(); }
Steam::Steam(const Steam& other) noexcept { new (storage_) Engines(At(other.storage_)); }
Steam& Steam::operator=(const Steam& other) noexcept {
  if (this != &other) At(storage_) = At(other.storage_);
  return *this;
}
Steam::~Steam() { At(storage_).~Engines(); }

double Steam::StmVer() noexcept { return kVersion; }

using namespace interface;

#define AQ_DEFINE_MEMBER_2(name, row, doc) \
  double Steam::name(double a, double b, int32_t code) noexcept { return Call2<row>(At(storage_), a, b, code); }
#define AQ_DEFINE_MEMBER_1(name, row, doc) \
  double Steam::name(double a, int32_t code) noexcept { return Call1<row>(At(storage_), a, code); }
AQ_EXPORTS_2(AQ_DEFINE_MEMBER_2)
AQ_EXPORTS_1(AQ_DEFINE_MEMBER_1)
#undef AQ_DEFINE_MEMBER_2
#undef AQ_DEFINE_MEMBER_1

int Steam::StmState(const char* inputs, double a, double b, int32_t code, StmProperties* out) noexcept {
  return StateInto(At(storage_), inputs, a, b, code, out);
}

double Steam::StmProp(const char* output, const char* inputs, double a, double b, int32_t code) noexcept {
  return PropOf(At(storage_), output, inputs, a, b, code);
}

StmProperties Steam::State(const char* inputs, double a, double b, int32_t code) noexcept {
  StmProperties s{};
  s.size = sizeof s;
  const int r = StateInto(At(storage_), inputs, a, b, code, &s);
  if (r == STM_ERR_INPUT_PAIR) {
    double f[kFieldCount];
    for (double& x : f) x = r;
    SetFields(&s, f);
    s.count = 0;
  }
  return s;
}

}  // namespace aquaprop
