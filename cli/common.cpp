// Shared pieces of the command-line tool.
#include "common.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "interface/errors.h"
#include "interface/state.h"
#include "interface/unit_names.h"
#include "interface/units.h"

namespace aquaprop::cli {
namespace {

// Values of one list: a bound on what a table or a range may produce, far above any table a
// reader wants, so that a mistyped step (1e-9) fails at once instead of exhausting memory.
constexpr std::size_t kMaxListValues = 100000;
// A range end within this fraction of a step of the stop value counts as the stop value itself,
// so that 0.1:1:0.1 ends at 1 despite rounding.
constexpr double kRangeEndTolerance = 1e-9;

// Names of the unit systems 0-6, as the STM_UNITS_* constants of aquaprop.h.
constexpr const char* kUnitSystemNames[interface::kUnitSystems] = {"ENGLISH",    "METRIC_BAR",  "ENGLISH_GAUGE", "SI",
                                                                   "METRIC_KPA", "METRIC_KCAL", "METRIC_KGF"};

// Everyday names of the unit systems, each naming what sets the system apart: its pressure unit,
// or its energy unit where two systems share the pressure unit (bar: 1 with kJ, 5 with kcal).
struct UnitAlias {
  // Written as the help prints it; UnitSystemByName folds it before comparing, so the case used
  // here affects only the display.
  const char* name;
  unsigned system;
};
// UnitSystemNames and UnitsOptionHelp list a system's aliases in the order of this table.
constexpr UnitAlias kUnitAliases[] = {{"psia", 0}, {"english", 0}, {"bar", 1},    {"metric", 1},
                                      {"psig", 2}, {"gauge", 2},   {"MPa", 3},    {"kPa", 4},
                                      {"kcal", 5}, {"kgf", 6},     {"kgf/cm2", 6}};

// The system OptionCode starts from when neither --code nor --units is given.
constexpr int32_t kDefaultUnits = STM_UNITS_SI;  // MPa, K, kJ/kg
constexpr int32_t kBitIfc67 = STM_IFC67;
constexpr int32_t kBitBackwardOnly = STM_BACKWARD_ONLY;

// Upper case, with '-' and ' ' read as '_': "metric-bar" names METRIC_BAR.
std::string Folded(const std::string& text) {
  // Only letters, '-' and ' ' change, so "kgf/cm2" becomes "KGF/CM2" with its slash kept. The cast
  // to unsigned char is needed because toupper is undefined for negative char values.
  std::string folded;
  for (char c : text) {
    folded += c == '-' || c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return folded;
}

// Edits (insertion, deletion, substitution, transposition of neighbours) from a to b, both
// case-folded: the optimal string alignment distance.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  const std::string x = Folded(a), y = Folded(b);
  // d[i][j] is the distance between the first i characters of x and the first j of y. The extra
  // row and column stand for the empty prefix, which is i deletions or j insertions away.
  std::vector<std::vector<std::size_t>> d(x.size() + 1, std::vector<std::size_t>(y.size() + 1));
  for (std::size_t i = 0; i <= x.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= y.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= x.size(); ++i) {
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t cost = x[i - 1] == y[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two swapped neighbours cost one edit instead of two substitutions, so "StmHPT" is at
      // distance 1 from "StmPHT". The tests i > 1 and j > 1 keep the indices i - 2 and j - 2 in
      // range.
      if (i > 1 && j > 1 && x[i - 1] == y[j - 2] && x[i - 2] == y[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[x.size()][y.size()];
}

}  // namespace

int Usage(const char* command, const std::string& message) {
  // The message goes to stderr, which leaves stdout to the results, and the exit code is returned
  // so that a command can end with "return Usage(...)".
  std::fprintf(stderr, "aquaprop %s: %s (see: aquaprop %s --help)\n", command, message.c_str(), command);
  return kExitUsage;
}

// The pointer refers into options, so it holds only while that vector is unchanged. ParseArgs
// refuses a repeated option, hence the first match is the sole one.
const std::string* Args::Value(const char* name) const {
  for (const Option& o : options) {
    if (o.name == name) return &o.value;
  }
  return nullptr;
}

bool Args::Flag(const char* name) const {
  for (const std::string& f : flags) {
    if (f == name) return true;
  }
  return false;
}

// Sorts the words into positionals, flags and valued options, appending to *out. On failure *error
// is set and *out keeps what was read before the bad word.
bool ParseArgs(int argc, char** argv, int first, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags, Args* out, std::string* error) {
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    // A single dash does not start an option here, so negative numbers such as -5, and also -h,
    // are positional, as is a bare "--".
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      out->positional.push_back(word);
      continue;
    }
    // For "--units=SI" the '=' is at index 7, and the name is the 7 - 2 = 5 characters from index
    // 2, "units".
    const std::size_t eq = word.find('=');
    const std::string name = word.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    bool is_valued = false, is_flag = false;
    for (const std::string& v : valued) is_valued = is_valued || v == name;
    for (const std::string& f : flags) is_flag = is_flag || f == name;
    // A flag written with "=value" does not match here and, unless it is also a valued option,
    // ends as an unknown option.
    if (is_flag && eq == std::string::npos) {
      out->flags.push_back(name);
    } else if (is_valued) {
      if (out->Value(name.c_str()) != nullptr) {
        *error = "--" + name + " given twice";
        return false;
      }
      if (eq != std::string::npos) {
        out->options.push_back({name, word.substr(eq + 1)});
      } else if (i + 1 < argc) {
        // The next word is taken as it stands, even with a leading dash, which lets "--code -5"
        // through. Advancing i keeps the loop from reading the value again as a word of its own.
        out->options.push_back({name, argv[++i]});
      } else {
        *error = "--" + name + " needs a value";
        return false;
      }
    } else {
      *error = "unknown option " + word;
      return false;
    }
  }
  return true;
}

// Accepts the text only if strtod consumes all of it, so "1.5x" and the empty string fail while
// "inf" and "nan" pass. *out is written even when the result is false.
bool ParseDouble(const std::string& text, double* out) {
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise be taken for this call's.
  errno = 0;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  // strtod sets ERANGE on overflow (the result is +-HUGE_VAL) and on underflow (a subnormal or
  // zero, the nearest double, e.g. 4.9e-324): only an overflow loses the number.
  const bool overflow = errno == ERANGE && std::isinf(*out);
  return !text.empty() && end == text.c_str() + text.size() && !overflow;
}

bool ParseInt(const std::string& text, long min, long max, long* out) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // *out stays untouched on refusal. ERANGE is tested as well as the bounds because strtol clamps
  // an overflowing number to the limits of long, which may equal min or max.
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < min || v > max) return false;
  *out = v;
  return true;
}

// Reads comma-separated items, each a number or a range start:stop:step, and appends their values
// to *out in the order written. On failure, values of earlier items remain in *out.
bool ParseValueList(const std::string& text, std::vector<double>* out, std::string* error) {
  std::size_t start = 0;
  // The test is <= so that an empty text, or the empty item after a trailing comma as in "1,",
  // still reaches ParseDouble and is refused.
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(start, comma - start);
    start = comma + 1;
    const std::size_t c1 = item.find(':');
    if (c1 == std::string::npos) {
      double v = 0.0;
      if (!ParseDouble(item, &v)) {
        *error = NotANumber(item);
        return false;
      }
      out->push_back(v);
    } else {
      const std::size_t c2 = item.find(':', c1 + 1);
      double lo = 0.0, hi = 0.0, step = 0.0;
      // The third part runs to the end of the item, so a further colon, as in 1:2:3:4, makes it
      // "3:4" and the range is refused.
      if (c2 == std::string::npos || !ParseDouble(item.substr(0, c1), &lo) ||
          !ParseDouble(item.substr(c1 + 1, c2 - c1 - 1), &hi) || !ParseDouble(item.substr(c2 + 1), &step)) {
        *error = "'" + item + "' is not a range start:stop:step";
        return false;
      }
      // The number of steps, not of values. It is positive for descending ranges too: 10:0:-2
      // gives -10 / -2 = 5 steps, hence the six values 10, 8, 6, 4, 2, 0.
      const double steps = (hi - lo) / step;
      // A step pointing away from stop makes steps negative and is refused, while start equal to
      // stop gives 0 steps and one value. The isfinite test also catches infinite and NaN parts.
      if (!(step != 0.0) || !std::isfinite(steps) || steps < -kRangeEndTolerance) {
        *error = "'" + item + "': the step must be non-zero and lead from start to stop";
        return false;
      }
      // Must come before the conversion to size_t, which is undefined for a double too large for
      // it. 0:99999:1 yields 100000 values and passes; 0:100000:1 would yield one more and is
      // refused.
      if (steps >= static_cast<double>(kMaxListValues)) {
        *error = "'" + item + "' has more than " + std::to_string(kMaxListValues) + " values";
        return false;
      }
      // The tolerance keeps a quotient rounded to just under a whole number from losing the last
      // value. For 0:1:0.3 the quotient is 3.33, so n is 4 and the range ends at 0.9, short of
      // stop.
      const std::size_t n = static_cast<std::size_t>(std::floor(steps + kRangeEndTolerance)) + 1;
      for (std::size_t i = 0; i < n; ++i) {
        // Computed from lo each time rather than by repeated addition, so rounding errors do not
        // build up along the range.
        const double v = lo + static_cast<double>(i) * step;
        out->push_back(std::fabs(v - hi) <= kRangeEndTolerance * std::fabs(step) ? hi : v);
      }
    }
    // Limits the sum over all items, which the check on a single range cannot do; values already
    // in *out when the function was called count too.
    if (out->size() > kMaxListValues) {
      *error = "more than " + std::to_string(kMaxListValues) + " values";
      return false;
    }
    if (comma == text.size()) break;
  }
  return true;
}

// Builds the option code either from --code alone or from --units and the two flags; mixing the
// two ways is an error. *code is written only on success.
bool OptionCode(const Args& args, int32_t* code, std::string* error) {
  const std::string* raw = args.Value("code");
  const std::string* units = args.Value("units");
  if (raw != nullptr) {
    long v = 0;
    if (units != nullptr || args.Flag("ifc67") || args.Flag("backward-only")) {
      *error = "--code gives the whole option code: use it without --units, --ifc67, --backward-only";
      return false;
    }
    // The bounds make the cast to int32_t below lossless. The unit bits are not checked here, so a
    // code with unit system 7 passes.
    if (!ParseInt(*raw, INT32_MIN, INT32_MAX, &v)) {
      *error = "--code must be an integer";
      return false;
    }
    *code = static_cast<int32_t>(v);
    return true;
  }
  // The unit system fills the low three bits and the flags are or-ed in above it: SI with --ifc67
  // is 3 | 8 = 11, and SI with --backward-only is 3 | 16 = 19.
  int32_t u = kDefaultUnits;
  if (units != nullptr) {
    long v = 0;
    unsigned named = 0;
    // A number outside the range, such as 9, goes on to the name lookup, matches nothing there and
    // gets the message that lists the choices.
    if (ParseInt(*units, 0, interface::kUnitSystems - 1, &v)) {
      u = static_cast<int32_t>(v);
    } else if (UnitSystemByName(*units, &named)) {
      u = static_cast<int32_t>(named);
    } else {
      *error = "--units " + *units + ": not a unit system; give 0 to 6, a name or an alias: " + UnitSystemNames();
      return false;
    }
  }
  *code = u | (args.Flag("ifc67") ? kBitIfc67 : 0) | (args.Flag("backward-only") ? kBitBackwardOnly : 0);
  return true;
}

// Tries the full names, then the aliases. *u is left alone when nothing matches.
bool UnitSystemByName(const std::string& text, unsigned* u) {
  const std::string folded = Folded(text);
  for (unsigned i = 0; i < interface::kUnitSystems; ++i) {
    // The names in the table are already in folded form, so only the user's text needs folding;
    // the aliases below are not, and both sides are folded there.
    if (folded == kUnitSystemNames[i]) {
      *u = i;
      return true;
    }
  }
  for (const UnitAlias& alias : kUnitAliases) {
    if (folded == Folded(alias.name)) {
      *u = alias.system;
      return true;
    }
  }
  return false;
}

// u must be below interface::kUnitSystems, as it indexes the table directly. UnitSystemOf can
// return 7, so UnitSystemLabel tests the range before its own lookup.
const char* UnitSystemName(unsigned u) { return kUnitSystemNames[u]; }

// One line of the form "0 ENGLISH (psia, english); 1 METRIC_BAR (bar, metric); ...", used in the
// error message of OptionCode.
std::string UnitSystemNames() {
  std::string text;
  for (unsigned i = 0; i < interface::kUnitSystems; ++i) {
    std::string aliases;
    for (const UnitAlias& alias : kUnitAliases) {
      if (alias.system == i) aliases += (aliases.empty() ? "" : ", ") + std::string(alias.name);
    }
    text += std::string(i ? "; " : "") + std::to_string(i) + " " + kUnitSystemNames[i] +
            (aliases.empty() ? "" : " (" + aliases + ")");
  }
  return text;
}

// With option true the table is headed by the line describing --units itself; otherwise only the
// table of systems is returned.
std::string UnitsOptionHelp(bool option) {
  std::string text =
      option ? "  --units U        unit system: its number, its name or an alias (any case); default SI\n" : "";
  for (unsigned i = 0; i < interface::kUnitSystems; ++i) {
    std::string names = std::to_string(i) + " " + kUnitSystemNames[i];
    for (const UnitAlias& alias : kUnitAliases) {
      if (alias.system == i) names += std::string(" ") + alias.name;
    }
    // Pads the names to 28 columns so the units line up. The size is tested first because 28 -
    // size is unsigned and would wrap for a longer name, which gets a single space.
    text += "                     " + names + std::string(names.size() < 28 ? 28 - names.size() : 1, ' ') +
            interface::UnitName(Quantity::Pressure, i) + ", " + interface::UnitName(Quantity::Temperature, i) + ", " +
            interface::UnitName(Quantity::Enthalpy, i) + "\n";
  }
  return text;
}

// The low three bits, so code 19 = 16 + 3 gives 3. The result can be 7, which is no unit system.
unsigned UnitSystemOf(int32_t code) { return static_cast<unsigned>(code) & 7u; }

// Code 11 reads "3 (SI), IFC-67"; unit system 7 reads "7 (refused)".
std::string UnitSystemLabel(int32_t code) {
  const unsigned u = UnitSystemOf(code);
  std::string label = std::to_string(u) + " (" + (u < interface::kUnitSystems ? kUnitSystemNames[u] : "refused") + ")";
  if (code & kBitIfc67) label += ", IFC-67";
  if (code & kBitBackwardOnly) label += ", backward only";
  return label;
}

// which is 0 for the first input, 1 for the second and 2 for the output; Symbol and Labelled use
// the same numbering.
Quantity QuantityOf(const CatalogEntry& e, int which) { return which == 0 ? e.a : which == 1 ? e.b : e.out; }

std::string Symbol(const CatalogEntry& e, int which) {
  if (IsOutput(e)) {  // rho_pT: the field, then the symbols of the pair
    const std::string name = e.name;
    const std::size_t cut = name.rfind('_');
    // In "rho_pT" cut is 3, so which 0 takes index 4, "p", and which 1 takes index 5, "T". This
    // relies on each input symbol being one letter.
    return which == 2 ? name.substr(0, cut) : name.substr(cut + 1 + static_cast<std::size_t>(which), 1);
  }
  // For these names the symbol comes from the name itself: the character after the prefix tells
  // the input's scale and the one after that the output's.
  if (std::strncmp(e.name, "StmTemp", 7) == 0) {
    const char letter = e.name[7 + (which == 2 ? 1 : 0)];
    return letter == 'I' ? "T68" : "T90";
  }
  const Quantity q = QuantityOf(e, which);
  std::string s;
  switch (q) {
    case Quantity::Pressure: s = "p"; break;
    case Quantity::Temperature: s = "T"; break;
    case Quantity::Quality: s = "x"; break;
    case Quantity::Enthalpy: s = "h"; break;
    case Quantity::Entropy: s = "s"; break;
    case Quantity::Volume: s = "v"; break;
    case Quantity::HeatCapacity: s = "cp"; break;
    case Quantity::SoundSpeed: s = "w"; break;
    case Quantity::Viscosity: s = "mu"; break;
    case Quantity::Conductivity: s = "k"; break;
    case Quantity::Dimensionless: s = "kappa"; break;
    case Quantity::Region: s = "region"; break;
    default: s = "?"; break;  // quantities of the state interface only, no export has them
  }
  // The one-input pressure and temperature exports are the saturation line.
  if (which == 2 && e.inputs == 1 && (q == Quantity::Pressure || q == Quantity::Temperature)) s += "sat";
  return s;
}

// The unit name "-" marks a quantity without a unit, which gets the bare symbol; pressure in
// system 3 gives "p [MPa]".
std::string Labelled(const CatalogEntry& e, int which, unsigned units) {
  const Quantity q = QuantityOf(e, which);
  const std::string unit = interface::UnitName(q, units);
  return unit == "-" ? Symbol(e, which) : Symbol(e, which) + " [" + unit + "]";
}

// The output, an underscore, then the inputs: StmPTH becomes "h_pT" and StmTP becomes "psat_T".
// Entries without inputs have no such name and give an empty string.
std::string PythonName(const CatalogEntry& e) {
  if (e.inputs == 0) return std::string();
  return Symbol(e, 2) + "_" + Symbol(e, 0) + (e.inputs == 2 ? Symbol(e, 1) : std::string());
}

namespace {

// The outputs of the state interface by the Python package's names (rho_pT, u_ph, mu_Tv, ...):
// every field and pair that no export takes, as catalog entries without a function.
struct OutputEntries {
  // Owns the characters that the name pointers in entries refer to, so it must not change once
  // entries is being filled.
  std::vector<std::string> names;
  std::vector<CatalogEntry> entries;

  OutputEntries() {
    // Indexed by the pair number of the state interface, so the order must agree with
    // PairQuantity, which the second pass calls with the same index.
    const char* const symbols[interface::kPairCount] = {"pT", "px", "Tx", "ph", "ps", "pv",
                                                        "Tv", "hs", "Th", "Ts", "hx", "sx"};
    for (int pair = 0; pair < interface::kPairCount; ++pair) {
      for (int f = 0; f < interface::kFieldCount; ++f) {
        const std::string field = interface::FieldName(f);
        const std::string s = symbols[pair];
        // Leaves out a field that is itself an input of the pair, and the region. A name that an
        // export also has, such as h_pT, is not filtered here; FindExport settles it by searching
        // the catalog first.
        if (field == s.substr(0, 1) || field == s.substr(1) || field == "region") continue;
        names.push_back(field + "_" + s);
      }
    }
    // A second pass is needed because a growing vector moves its strings, which would invalidate
    // pointers taken from c_str() during the first. Both passes visit pairs and fields in the same
    // order, so one index can follow along names.
    std::size_t i = 0;
    for (int pair = 0; pair < interface::kPairCount; ++pair) {
      for (int f = 0; f < interface::kFieldCount; ++f) {
        if (i >= names.size() || names[i].substr(0, names[i].rfind('_')) != interface::FieldName(f)) continue;
        entries.push_back(CatalogEntry{names[i].c_str(), 2, nullptr, nullptr, interface::PairQuantity(pair, 0),
                                       interface::PairQuantity(pair, 1), interface::FieldQuantity(f),
                                       interface::FieldDescription(f)});
        ++i;
      }
    }
  }
};

const OutputEntries& Outputs() {
  // Built once, on first use, and kept until the program ends, so pointers to its entries and
  // their names stay valid for the callers of FindExport.
  static const OutputEntries outputs;
  return outputs;
}

}  // namespace

// The null fn2 is what tells an entry of OutputEntries from a two-input export; Symbol and
// Evaluate choose their path by it.
bool IsOutput(const CatalogEntry& e) { return e.inputs == 2 && e.fn2 == nullptr; }

// Exports go to StmEvaluate by name; an output is split back into the field and the pair that
// StmEvaluateProp takes. The status of whichever call is made is returned.
int Evaluate(const CatalogEntry& e, const double* a, const double* b, double* out, std::size_t n, int32_t code,
             int threads) {
  if (!IsOutput(e)) return StmEvaluate(e.name, a, b, out, n, code, threads);
  const std::string name = e.name;
  const std::size_t cut = name.rfind('_');
  std::string pair = name.substr(cut + 1);
  // Turns the pair into the state interface's spelling, upper case with Q for quality: "pT"
  // becomes "PT" and "Tx" becomes "TQ".
  for (char& c : pair) c = c == 'x' ? 'Q' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return StmEvaluateProp(name.substr(0, cut).c_str(), pair.c_str(), a, b, out, n, code, threads);
}

// Looks for an export's own name, then an export's Python name, then an output's name, and returns
// null if none fits. The entry belongs to the catalog or to Outputs, not to the caller.
const CatalogEntry* FindExport(const std::string& name) {
  if (const CatalogEntry* e = interface::FindExport(name.c_str())) return e;
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  for (std::size_t i = 0; i < n; ++i) {
    // Entries without inputs are skipped because their Python name is empty and would match an
    // empty search name.
    if (catalog[i].inputs > 0 && PythonName(catalog[i]) == name) return &catalog[i];
  }
  for (const CatalogEntry& e : Outputs().entries) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

std::string Suggest(const std::string& word, const std::vector<std::string>& known) {
  // A name within two edits (one for short names) of one known, or equal but for case.
  const std::size_t limit = word.size() <= 4 ? 1 : 2;
  std::size_t best = limit + 1;
  std::vector<std::string> closest;
  for (const std::string& k : known) {
    const std::size_t d = EditDistance(word, k);
    if (d < best) {
      best = d;
      // A closer name drops all the farther ones, so the names kept are tied at the same distance.
      closest.clear();
    }
    if (d == best && std::find(closest.begin(), closest.end(), k) == closest.end()) closest.push_back(k);
  }
  std::string text;
  for (std::size_t i = 0; i < closest.size(); ++i) {
    // Joins three names as "a, b or c" and two as "a or b"; with none the text stays empty, which
    // UnknownExport tests for.
    text += (i == 0 ? "" : i + 1 == closest.size() ? " or " : ", ") + closest[i];
  }
  return text;
}

std::string UnknownExport(const std::string& name, const std::vector<std::string>& commands) {
  // The command names are candidates too, so a mistyped command is also met with a suggestion.
  std::vector<std::string> known = commands;
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  for (std::size_t i = 0; i < n; ++i) {
    known.push_back(catalog[i].name);
    if (catalog[i].inputs > 0) known.push_back(PythonName(catalog[i]));
  }
  const std::string guess = Suggest(name, known);
  return "no export named '" + name + "'" +
         (guess.empty() ? " (aquaprop --list lists them)" : "; did you mean " + guess + "?");
}

// Words the refusal of a text that ParseDouble rejected: "1e999" is read whole but overflows to
// infinity, so it is beyond the range, while "abc" is not a number.
std::string NotANumber(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  const bool whole = !text.empty() && end == text.c_str() + text.size();
  return "'" + text + "' is " + (whole && std::isinf(v) ? "beyond the range of a double" : "not a number");
}

std::string FormatNumber(double v, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  return buffer;
}

// Gives the fewest digits, from 15 to 17, that read back as the same double; 17 are enough for any
// finite one. 0.1 stops at 15 digits, 0.1 + 0.2 needs all 17. NaN equals nothing, itself included,
// hence its own test.
std::string FormatExact(double v) {
  std::string text;
  for (int digits = 15; digits <= 17; ++digits) {
    text = FormatNumber(v, digits);
    if (std::strtod(text.c_str(), nullptr) == v || std::isnan(v)) break;
  }
  return text;
}

std::string Cell(double v, int digits) {
  // Results of -1000 and below are treated as error codes and shown with their text. For ordinary
  // values digits of 0 or less asks for the exact form.
  if (v > -1000.0 || std::isnan(v)) return digits > 0 ? FormatNumber(v, digits) : FormatExact(v);
  const char* text = interface::ErrorText(v);
  return FormatNumber(v, 17) + " (" + (text ? text : "unknown error code") + ")";
}

std::string CsvField(const std::string& text) {
  // Quotes are added only where a comma, quote or line break would upset the columns. Inside them
  // a quote is doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The first row is the header, and the columns not named in left_columns are right-aligned. All
// rows are needed first, since the widths come from the longest cell of each column.
void PrintMarkdown(const std::vector<std::vector<std::string>>& rows, const std::vector<std::size_t>& left_columns) {
  auto left = [&left_columns](std::size_t i) {
    return std::find(left_columns.begin(), left_columns.end(), i) != left_columns.end();
  };
  std::vector<std::size_t> width;
  for (const auto& row : rows) {
    // The minimum of 3 leaves room for the colon and two dashes in the separator line.
    if (width.size() < row.size()) width.resize(row.size(), 3);
    for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line = "|";
    for (std::size_t i = 0; i < width.size(); ++i) {
      // Rows may have fewer cells than the widest one; the missing cells are printed blank so that
      // every line has the same columns.
      const std::string& cell = i < rows[r].size() ? rows[r][i] : std::string();
      const std::string pad(width[i] - cell.size(), ' ');
      line += " " + (left(i) ? cell + pad : pad + cell) + " |";
    }
    std::printf("%s\n", line.c_str());
    if (r == 0) {
      line = "|";
      for (std::size_t i = 0; i < width.size(); ++i) {
        // The colon takes one character of the width and marks the aligned side: a column of width
        // 5 gets ":----" on the left or "----:" on the right.
        line += left(i) ? " :" + std::string(width[i] - 1, '-') + " |" : " " + std::string(width[i] - 1, '-') + ": |";
      }
      std::printf("%s\n", line.c_str());
    }
  }
}

void PrintCsv(const std::vector<std::vector<std::string>>& rows) {
  for (const auto& row : rows) {
    std::string line;
    // Short rows are not filled up, unlike in PrintMarkdown: each line has just the fields its row
    // holds.
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + CsvField(row[i]);
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace aquaprop::cli
