// aquaprop: the library's exports from the command line.
//   aquaprop StmPTH 1 500 3                       one call, the value with 17 significant digits
//   aquaprop h_pT 1 500 SI                        the same by the Python name and a unit-system name
//   aquaprop --list                               the exports with their units
//   aquaprop --units, --version                   the unit systems; the library version
//   aquaprop --codes                              the error codes with their meanings
//   aquaprop table StmPTH --a 1,5 --b 300:800:50  a grid of values (markdown or CSV)
//   aquaprop eval StmPHT < states.csv             the states of a file, CSV out
//   aquaprop state --p 1 --T 500                  every property of one state
// Exit status of a single call: 0 value printed, 1 the export returned an error code, 2 bad
// usage; each command's --help tells its own.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "aquaprop.h"

#include "commands.h"
#include "common.h"
#include "interface/errors.h"
#include "interface/unit_names.h"

namespace aquaprop::cli {
namespace {

const char kHelp[] =
    "usage: aquaprop EXPORT [a [b]] CODE   call an export, e.g. aquaprop StmPTH 1 500 SI\n"
    "       aquaprop --list                  list the exports with their units\n"
    "       aquaprop --units                 the units of every quantity in the seven unit systems\n"
    "       aquaprop --version               the library version\n"
    "       aquaprop --codes                 list the error codes with their meanings\n"
    "       aquaprop table EXPORT --a LIST [--b LIST] [--units U] [--csv]\n"
    "                                        a grid of values, e.g. --a 1,5,10 --b 300:800:50\n"
    "       aquaprop eval EXPORT [--units U] [--strict] < states.csv > out.csv\n"
    "                                        the states of a file through one batch call\n"
    "       aquaprop state --p 1 --T 500 [--units U]\n"
    "                                        every property of one state\n"
    "EXPORT is an export's name (StmPTH: enthalpy from pressure and temperature) or its name in\n"
    "the Python package (h_pT). CODE is the option code (an integer: unit system 0-6, plus 8 for\n"
    "IFC-67, 16 for backward only), or a unit system by its name or an alias:\n"
    "@UNIT_SYSTEMS@"
    "Each command has its own --help. The single call prints the value with 17 significant\n"
    "digits (exit status 0), or the error code and its meaning on standard error (exit status 1);\n"
    "bad usage prints one line on standard error (exit status 2).\n";

// The words the tool takes in the place of an export name, for suggestions.
const char* const kCommands[] = {"table", "eval", "state", "--list", "--codes", "--units", "--version", "--help"};

int LegacyUsage(const std::string& message) {
  std::fprintf(stderr, "aquaprop: %s (try: aquaprop --help, aquaprop --list, or aquaprop StmPTH 1 500 SI)\n",
               message.c_str());
  return kExitUsage;
}

// The option code of a single call: an integer, or a unit system by name or alias.
bool ParseCode(const char* text, int32_t* out) {
  long v = 0;
  unsigned u = 0;
  if (ParseInt(text, INT32_MIN, INT32_MAX, &v)) {
    *out = static_cast<int32_t>(v);
    return true;
  }
  if (UnitSystemByName(text, &u)) {
    *out = static_cast<int32_t>(u);
    return true;
  }
  return false;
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
    std::printf("%s: %s", e.name, e.description);
    if (e.inputs == 0) {
      std::printf("\n");
      continue;
    }
    std::printf("; also named %s\n    in:  ", PythonName(e).c_str());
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

// The units of each quantity in each unit system, as a markdown table.
int UnitsTable() {
  std::vector<std::vector<std::string>> rows(1, {"Quantity"});
  for (unsigned u = 0; u < interface::kUnitSystems; ++u) rows[0].push_back(std::to_string(u));
  rows.push_back({"name"});
  for (unsigned u = 0; u < interface::kUnitSystems; ++u) rows.back().push_back(UnitSystemName(u));
  const Quantity quantities[] = {Quantity::Pressure,     Quantity::Temperature,        Quantity::Enthalpy,
                                 Quantity::Entropy,      Quantity::HeatCapacity,       Quantity::Volume,
                                 Quantity::SoundSpeed,   Quantity::Viscosity,          Quantity::Conductivity,
                                 Quantity::Density,      Quantity::Expansion,          Quantity::Compressibility,
                                 Quantity::JouleThomson, Quantity::DensityPerPressure, Quantity::DensityPerEnthalpy,
                                 Quantity::Diffusivity,  Quantity::SurfaceTension};
  for (Quantity q : quantities) {
    rows.push_back({interface::QuantityName(q)});
    for (unsigned u = 0; u < interface::kUnitSystems; ++u) rows.back().push_back(interface::UnitName(q, u));
  }
  PrintMarkdown(rows, {0, 1, 2, 3, 4, 5, 6, 7});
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
  const CatalogEntry* e = FindExport(argv[1]);
  if (e == nullptr) {
    const std::vector<std::string> commands(std::begin(kCommands), std::end(kCommands));
    if (argv[1][0] == '-') {
      const std::string guess = Suggest(argv[1], commands);
      return LegacyUsage(std::string("unknown option '") + argv[1] + "'" +
                         (guess.empty() ? "" : "; did you mean " + guess + "?"));
    }
    std::fprintf(stderr, "aquaprop: %s\n", UnknownExport(argv[1], commands).c_str());
    return kExitUsage;
  }
  const std::string name = e->name;
  const int expected = e->inputs == 0 ? 0 : e->inputs + 1;
  if (argc - 2 != expected) {
    return LegacyUsage(name + (e->inputs == 2   ? " takes two values and an option code, e.g. " + name + " 1 500 SI"
                               : e->inputs == 1 ? " takes one value and an option code, e.g. " + name + " 1 SI"
                                                : " takes no arguments"));
  }
  if (e->inputs == 0) return Report(e->fn1(0.0, 0));
  double v[2] = {0.0, 0.0};
  for (int i = 0; i < e->inputs; ++i) {
    if (!ParseDouble(argv[2 + i], &v[i])) {
      return LegacyUsage(name + ": " + Symbol(*e, i) + ", the " + (i == 0 ? "first" : "second") +
                         " value: " + NotANumber(argv[2 + i]));
    }
  }
  int32_t code = 0;
  if (!ParseCode(argv[argc - 1], &code)) {
    return LegacyUsage(name + ": the option code '" + argv[argc - 1] +
                       "' is neither an integer nor a unit system (SI, bar, psia, ...: see aquaprop --help)");
  }
  if (IsOutput(*e)) {  // an output of the state interface: StmProp of its field and pair
    double out = 0.0;
    Evaluate(*e, &v[0], &v[1], &out, 1, code, 1);
    return Report(out);
  }
  return Report(e->inputs == 2 ? e->fn2(v[0], v[1], code) : e->fn1(v[0], code));
}

int Run(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(HelpText(kHelp).c_str(), stderr);
    return kExitUsage;
  }
  const std::string command = argv[1];
  if (command == "table") return RunTable(argc, argv, 2);
  if (command == "eval") return RunEval(argc, argv, 2);
  if (command == "state") return RunState(argc, argv, 2);
  if (argc == 2 && command == "--list") return List();
  if (argc == 2 && command == "--codes") return Codes();
  if (argc == 2 && command == "--units") return UnitsTable();
  if (argc == 2 && command == "--version") {
    std::printf("aquaprop %g\n", StmVer());
    return kExitValue;
  }
  if (argc == 2 && (command == "--help" || command == "-h")) return PrintHelp(kHelp);
  return Call(argc, argv);
}

}  // namespace

bool WantsHelp(int argc, char** argv, int first) {
  for (int i = first; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
  }
  return false;
}

std::string HelpText(const char* text) {
  std::string help = text;
  const std::size_t at = help.find("@UNITS@");
  if (at != std::string::npos) help.replace(at, 7, UnitsOptionHelp(true));
  const std::size_t list = help.find("@UNIT_SYSTEMS@");
  if (list != std::string::npos) help.replace(list, 14, UnitsOptionHelp(false));
  return help;
}

int PrintHelp(const char* text) {
  std::fputs(HelpText(text).c_str(), stdout);
  return kExitValue;
}

}  // namespace aquaprop::cli

int main(int argc, char** argv) {
  const int status = aquaprop::cli::Run(argc, argv);
  // What was printed must have arrived (a full disk, a closed pipe): else the run failed.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "aquaprop: cannot write standard output\n");
    return aquaprop::cli::kExitUsage;
  }
  return status;
}
