// aquaprop: the library's exports from the command line.
//   aquaprop StmPTH 1 500 3                       one call, the value with 17 significant digits
//   aquaprop --list                               the exports with their units
//   aquaprop --codes                              the error codes with their meanings
//   aquaprop table StmPTH --a 1,5 --b 300:800:50  a grid of values (markdown or CSV)
//   aquaprop eval StmPHT < states.csv             the states of a file, CSV out
//   aquaprop state --p 1 --T 500                  every property of one state
// Exit status of a single call: 0 value printed, 1 the export returned an error code, 2 bad
// usage; each command's --help tells its own.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "common.h"
#include "interface/errors.h"
#include "interface/unit_names.h"

namespace aquaprop::cli {
namespace {

const char kHelp[] =
    "usage: aquaprop EXPORT [a [b]] CODE   call an export, e.g. aquaprop StmPTH 1 500 3\n"
    "       aquaprop --list                  list the exports with their units\n"
    "       aquaprop --codes                 list the error codes with their meanings\n"
    "       aquaprop table EXPORT --a LIST [--b LIST] [--units U] [--csv]\n"
    "                                        a grid of values, e.g. --a 1,5,10 --b 300:800:50\n"
    "       aquaprop eval EXPORT [--units U] [--strict] < states.csv > out.csv\n"
    "                                        the states of a file through one batch call\n"
    "       aquaprop state --p 1 --T 500 [--units U]\n"
    "                                        every property of one state\n"
    "Each command has its own --help. The single call prints the value with 17 significant\n"
    "digits (exit status 0), or the error code and its meaning on standard error (exit status 1);\n"
    "bad usage prints one line on standard error (exit status 2).\n";

int LegacyUsage(const char* message) {
  std::fprintf(stderr, "aquaprop: %s (try: aquaprop --help, aquaprop --list, or aquaprop StmPTH 1 500 3)\n", message);
  return kExitUsage;
}

bool ParseCode(const char* text, int32_t* out) {
  long v = 0;
  if (!ParseInt(text, INT32_MIN, INT32_MAX, &v)) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

// "enthalpy [0: Btu/lb, 1: kJ/kg, ...]": a quantity with its unit in each system.
void PrintUnits(Quantity q) {
  std::printf("%s", interface::QuantityName(q));
  if (q == Quantity::Dimensionless || q == Quantity::Region || q == Quantity::Quality) return;
  std::printf(" [");
  for (unsigned u = 0; u < interface::kUnitSystems; ++u) {
    std::printf("%s%u: %s", u ? ", " : "", u, interface::UnitName(q, u));
  }
  std::printf("]");
}

// One line per error code: the code, a tab, its meaning.
int Codes() {
  for (const interface::ErrorEntry& e : interface::kErrorTable) std::printf("%d\t%s\n", e.code, e.text);
  return kExitValue;
}

int List() {
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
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
    const char* text = interface::ErrorText(value);
    std::fprintf(stderr, "%.17g (%s)\n", value, text ? text : "unknown error code");
    return kExitCode;
  }
  std::printf("%.17g\n", value);
  return kExitValue;
}

int Call(int argc, char** argv) {
  const CatalogEntry* e = interface::FindExport(argv[1]);
  if (e == nullptr) return LegacyUsage("unknown export");
  const int expected = e->inputs == 0 ? 0 : e->inputs + 1;
  if (argc - 2 != expected) {
    return LegacyUsage(e->inputs == 2   ? "this export takes two values and an option code"
                       : e->inputs == 1 ? "this export takes one value and an option code"
                                        : "this export takes no arguments");
  }
  if (e->inputs == 0) return Report(e->fn1(0.0, 0));
  double a = 0.0, b = 0.0;
  int32_t code = 0;
  if (!ParseDouble(argv[2], &a)) return LegacyUsage("not a number");
  if (e->inputs == 2 && !ParseDouble(argv[3], &b)) return LegacyUsage("not a number");
  if (!ParseCode(argv[argc - 1], &code)) return LegacyUsage("the option code must be an integer");
  return Report(e->inputs == 2 ? e->fn2(a, b, code) : e->fn1(a, code));
}

}  // namespace

bool WantsHelp(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

int PrintHelp(const char* text) {
  std::fputs(text, stdout);
  return kExitValue;
}

}  // namespace aquaprop::cli

int main(int argc, char** argv) {
  using namespace aquaprop::cli;
  if (argc < 2) return LegacyUsage("no export named");
  const std::string command = argv[1];
  if (command == "table") return RunTable(argc, argv, 2);
  if (command == "eval") return RunEval(argc, argv, 2);
  if (command == "state") return RunState(argc, argv, 2);
  if (argc == 2 && command == "--list") return List();
  if (argc == 2 && command == "--codes") return Codes();
  if (argc == 2 && (command == "--help" || command == "-h")) return PrintHelp(kHelp);
  return Call(argc, argv);
}
