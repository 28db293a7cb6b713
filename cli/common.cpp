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
constexpr const char* kUnitSystemNames[interface::kUnitSystems] = {
    "ENGLISH", "METRIC_BAR", "ENGLISH_GAUGE", "SI", "METRIC_KPA", "METRIC_KCAL", "METRIC_KGF"};

constexpr int32_t kDefaultUnits = STM_UNITS_SI;  // MPa, K, kJ/kg
constexpr int32_t kBitIfc67 = STM_IFC67;
constexpr int32_t kBitBackwardOnly = STM_BACKWARD_ONLY;

bool SameText(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int Usage(const char* command, const std::string& message) {
  std::fprintf(stderr, "aquaprop %s: %s (see: aquaprop %s --help)\n", command, message.c_str(), command);
  return kExitUsage;
}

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

bool ParseArgs(int argc, char** argv, int first, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags, Args* out, std::string* error) {
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
      out->positional.push_back(word);
      continue;
    }
    const std::size_t eq = word.find('=');
    const std::string name = word.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
    bool is_valued = false, is_flag = false;
    for (const std::string& v : valued) is_valued = is_valued || v == name;
    for (const std::string& f : flags) is_flag = is_flag || f == name;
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

bool ParseDouble(const std::string& text, double* out) {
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
  if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || v < min || v > max) return false;
  *out = v;
  return true;
}

bool ParseValueList(const std::string& text, std::vector<double>* out, std::string* error) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    const std::string item = text.substr(start, comma - start);
    start = comma + 1;
    const std::size_t c1 = item.find(':');
    if (c1 == std::string::npos) {
      double v = 0.0;
      if (!ParseDouble(item, &v)) {
        *error = "'" + item + "' is not a number";
        return false;
      }
      out->push_back(v);
    } else {
      const std::size_t c2 = item.find(':', c1 + 1);
      double lo = 0.0, hi = 0.0, step = 0.0;
      if (c2 == std::string::npos || !ParseDouble(item.substr(0, c1), &lo) ||
          !ParseDouble(item.substr(c1 + 1, c2 - c1 - 1), &hi) || !ParseDouble(item.substr(c2 + 1), &step)) {
        *error = "'" + item + "' is not a range start:stop:step";
        return false;
      }
      const double steps = (hi - lo) / step;
      if (!(step != 0.0) || !std::isfinite(steps) || steps < -kRangeEndTolerance) {
        *error = "'" + item + "': the step must be non-zero and lead from start to stop";
        return false;
      }
      if (steps >= static_cast<double>(kMaxListValues)) {
        *error = "'" + item + "' has more than " + std::to_string(kMaxListValues) + " values";
        return false;
      }
      const std::size_t n = static_cast<std::size_t>(std::floor(steps + kRangeEndTolerance)) + 1;
      for (std::size_t i = 0; i < n; ++i) {
        const double v = lo + static_cast<double>(i) * step;
        out->push_back(std::fabs(v - hi) <= kRangeEndTolerance * std::fabs(step) ? hi : v);
      }
    }
    if (out->size() > kMaxListValues) {
      *error = "more than " + std::to_string(kMaxListValues) + " values";
      return false;
    }
    if (comma == text.size()) break;
  }
  return true;
}

bool OptionCode(const Args& args, int32_t* code, std::string* error) {
  const std::string* raw = args.Value("code");
  const std::string* units = args.Value("units");
  if (raw != nullptr) {
    long v = 0;
    if (units != nullptr || args.Flag("ifc67") || args.Flag("backward-only")) {
      *error = "--code gives the whole option code: use it without --units, --ifc67, --backward-only";
      return false;
    }
    if (!ParseInt(*raw, INT32_MIN, INT32_MAX, &v)) {
      *error = "--code must be an integer";
      return false;
    }
    *code = static_cast<int32_t>(v);
    return true;
  }
  int32_t u = kDefaultUnits;
  if (units != nullptr) {
    long v = 0;
    bool found = ParseInt(*units, 0, interface::kUnitSystems - 1, &v);
    for (unsigned i = 0; !found && i < interface::kUnitSystems; ++i) {
      if (SameText(*units, kUnitSystemNames[i])) {
        v = i;
        found = true;
      }
    }
    if (!found) {
      *error = "--units must be 0 to 6 or ENGLISH, METRIC_BAR, ENGLISH_GAUGE, SI, METRIC_KPA, METRIC_KCAL, METRIC_KGF";
      return false;
    }
    u = static_cast<int32_t>(v);
  }
  *code = u | (args.Flag("ifc67") ? kBitIfc67 : 0) | (args.Flag("backward-only") ? kBitBackwardOnly : 0);
  return true;
}

unsigned UnitSystemOf(int32_t code) { return static_cast<unsigned>(code) & 7u; }

std::string UnitSystemLabel(int32_t code) {
  const unsigned u = UnitSystemOf(code);
  std::string label = std::to_string(u) + " (" + (u < interface::kUnitSystems ? kUnitSystemNames[u] : "refused") + ")";
  if (code & kBitIfc67) label += ", IFC-67";
  if (code & kBitBackwardOnly) label += ", backward only";
  return label;
}

Quantity QuantityOf(const CatalogEntry& e, int which) { return which == 0 ? e.a : which == 1 ? e.b : e.out; }

std::string Symbol(const CatalogEntry& e, int which) {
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
  }
  // The one-input pressure and temperature exports are the saturation line.
  if (which == 2 && e.inputs == 1 && (q == Quantity::Pressure || q == Quantity::Temperature)) s += "sat";
  return s;
}

std::string Labelled(const CatalogEntry& e, int which, unsigned units) {
  const Quantity q = QuantityOf(e, which);
  const std::string unit = interface::UnitName(q, units);
  return unit == "-" ? Symbol(e, which) : Symbol(e, which) + " [" + unit + "]";
}

const CatalogEntry* FindExport(const std::string& name) { return interface::FindExport(name.c_str()); }

std::string FormatNumber(double v, int digits) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  return buffer;
}

std::string FormatExact(double v) {
  std::string text;
  for (int digits = 15; digits <= 17; ++digits) {
    text = FormatNumber(v, digits);
    if (std::strtod(text.c_str(), nullptr) == v || std::isnan(v)) break;
  }
  return text;
}

std::string Cell(double v, int digits) {
  if (v > -1000.0 || std::isnan(v)) return digits > 0 ? FormatNumber(v, digits) : FormatExact(v);
  const char* text = interface::ErrorText(v);
  return FormatNumber(v, 17) + " (" + (text ? text : "unknown error code") + ")";
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

void PrintMarkdown(const std::vector<std::vector<std::string>>& rows, const std::vector<std::size_t>& left_columns) {
  auto left = [&left_columns](std::size_t i) {
    return std::find(left_columns.begin(), left_columns.end(), i) != left_columns.end();
  };
  std::vector<std::size_t> width;
  for (const auto& row : rows) {
    if (width.size() < row.size()) width.resize(row.size(), 3);
    for (std::size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line = "|";
    for (std::size_t i = 0; i < width.size(); ++i) {
      const std::string& cell = i < rows[r].size() ? rows[r][i] : std::string();
      const std::string pad(width[i] - cell.size(), ' ');
      line += " " + (left(i) ? cell + pad : pad + cell) + " |";
    }
    std::printf("%s\n", line.c_str());
    if (r == 0) {
      line = "|";
      for (std::size_t i = 0; i < width.size(); ++i) {
        line += left(i) ? " :" + std::string(width[i] - 1, '-') + " |" : " " + std::string(width[i] - 1, '-') + ": |";
      }
      std::printf("%s\n", line.c_str());
    }
  }
}

void PrintCsv(const std::vector<std::vector<std::string>>& rows) {
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + CsvField(row[i]);
    std::printf("%s\n", line.c_str());
  }
}

}  // namespace aquaprop::cli
