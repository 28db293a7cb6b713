// aquaprop: call any export of the library by name from the command line.
//   aquaprop StmPTH 1 500 3     prints the value with 17 significant digits
//   aquaprop --list             lists the exports with their units
// Exit status: 0 value printed, 1 the export returned an error code, 2 bad usage.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interface/catalog.h"
#include "interface/errors.h"
#include "interface/unit_names.h"

namespace {

using aquaprop::interface::CatalogEntry;
using aquaprop::interface::Quantity;

constexpr int kExitValue = 0;
constexpr int kExitCode = 1;
constexpr int kExitUsage = 2;

int Usage(const char* message) {
  std::fprintf(stderr, "aquaprop: %s (try: aquaprop --list, or aquaprop StmPTH 1 500 3)\n", message);
  return kExitUsage;
}

bool ParseDouble(const char* text, double* out) {
  errno = 0;
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text && *end == '\0' && errno != ERANGE;
}

bool ParseCode(const char* text, int32_t* out) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// "enthalpy [Btu/lb | kJ/kg | ...]": a quantity with its unit in each system.
void PrintUnits(Quantity q) {
  std::printf("%s", aquaprop::interface::QuantityName(q));
  if (q == Quantity::Dimensionless || q == Quantity::Region || q == Quantity::Quality) return;
  std::printf(" [");
  for (unsigned u = 0; u < aquaprop::interface::kUnitSystems; ++u) {
    std::printf("%s%u: %s", u ? ", " : "", u, aquaprop::interface::UnitName(q, u));
  }
  std::printf("]");
}

int List() {
  std::size_t n = 0;
  const CatalogEntry* catalog = aquaprop::interface::Catalog(&n);
  for (std::size_t i = 0; i < n; ++i) {
    const CatalogEntry& e = catalog[i];
    std::printf("%s: %s\n", e.name, e.description);
    if (e.inputs == 0) continue;
    std::printf("    in:  ");
    PrintUnits(e.a);
    if (e.inputs == 2) {
      std::printf("\n         ");
      PrintUnits(e.b);
    }
    std::printf("\n    out: ");
    PrintUnits(e.out);
    std::printf("\n");
  }
  return kExitValue;
}

int Report(double value) {
  if (value <= -1000.0) {
    const char* text = aquaprop::interface::ErrorText(value);
    std::fprintf(stderr, "%.17g (%s)\n", value, text ? text : "unknown error code");
    return kExitCode;
  }
  std::printf("%.17g\n", value);
  return kExitValue;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--list") == 0)) return List();
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: aquaprop EXPORT [a [b]] CODE   call an export, e.g. aquaprop StmPTH 1 500 3\n"
                "       aquaprop --list                  list the exports with their units\n");
    return kExitValue;
  }
  if (argc < 2) return Usage("no export named");
  const CatalogEntry* e = aquaprop::interface::FindExport(argv[1]);
  if (e == nullptr) return Usage("unknown export");
  const int expected = e->inputs == 0 ? 0 : e->inputs + 1;
  if (argc - 2 != expected) return Usage(e->inputs == 2 ? "this export takes two values and an option code"
                                         : e->inputs == 1 ? "this export takes one value and an option code"
                                                          : "this export takes no arguments");
  if (e->inputs == 0) return Report(e->fn1(0.0, 0));
  double a = 0.0, b = 0.0;
  int32_t code = 0;
  if (!ParseDouble(argv[2], &a)) return Usage("not a number");
  if (e->inputs == 2 && !ParseDouble(argv[3], &b)) return Usage("not a number");
  if (!ParseCode(argv[argc - 1], &code)) return Usage("the option code must be an integer");
  return Report(e->inputs == 2 ? e->fn2(a, b, code) : e->fn1(a, code));
}
