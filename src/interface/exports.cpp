// The exported functions: each runs the call frame on the library's one set of engines.
#include "aquaprop.h"
#include "interface/errors.h"
#include "interface/export_list.h"
#include "interface/version.h"

namespace aquaprop {

namespace {
// Constructed when the library is loaded (CSteam97, then CTransport, then CSteam67) and
// destroyed in reverse order when it is unloaded.
Engines g_engines;
}  // namespace

Engines& GlobalEngines() { return g_engines; }

}  // namespace aquaprop

using aquaprop::GlobalEngines;
using namespace aquaprop::interface;

#define AQ_DEFINE_EXPORT_2(name, row, doc) \
  AQ_API double AQ_CALL name(double a, double b, int32_t code) { return Call2<row>(GlobalEngines(), a, b, code); }
#define AQ_DEFINE_EXPORT_1(name, row, doc) \
  AQ_API double AQ_CALL name(double a, int32_t code) { return Call1<row>(GlobalEngines(), a, code); }

extern "C" {
AQ_EXPORTS_2(AQ_DEFINE_EXPORT_2)
AQ_EXPORTS_1(AQ_DEFINE_EXPORT_1)

AQ_API double AQ_CALL StmVer(void) { return aquaprop::kVersion; }

AQ_API const char* AQ_CALL StmErrorText(double code) { return ErrorText(code); }
}
