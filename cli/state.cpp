// aquaprop state: every property the exports give for one pair of inputs.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "common.h"
#include "interface/state.h"
#include "interface/unit_names.h"

namespace aquaprop::cli {
namespace {

// Looks up one thermodynamic state and prints it as a table or as CSV. RunState takes exactly two
// inputs, uses the catalog to find the exports for that pair and the order of its inputs, then
// makes one StmState call whose members are copied into an array indexed by field number. The
// exports' functions are not called: their catalog entries supply the names and units of the first
// rows, and the remaining fields follow. The shown vector links the two passes, so a field covered
// by the first is not repeated in the second.
constexpr int kDefaultDigits = 10;  // significant digits of a markdown value

const char kHelp[] =
    "usage: aquaprop state --IN1 VALUE --IN2 VALUE [--units U] [--ifc67] [--backward-only]\n"
    "                     [--code C] [--csv] [--digits N]\n"
    "\n"
    "Prints every property the library gives for one state, named by two of --p (pressure),\n"
    "--T (temperature), --x (quality), --h (enthalpy), --s (entropy), --v (specific volume), in\n"
    "any order, from one StmState call: first the properties of the exports that take that\n"
    "pair, then the others (density, internal energy, cv, ..., surface tension, latent heat). A\n"
    "property the library refuses for the state shows its error code and meaning. Exit status 1\n"
    "when every property is refused.\n"
    "\n"
    "@UNITS@"
    "  --ifc67          option-code bit 3: the IFC-67 engine, where the export has that path\n"
    "  --backward-only  option-code bit 4: (p,h) and (p,s) backward equations without refinement\n"
    "  --code C         the whole option code instead of the three above\n"
    "  --csv            CSV for machines (every value with the digits that read back exactly)\n"
    "  --digits N       significant digits of the markdown values (default 10)\n"
    "\n"
    "example: aquaprop state --p 1 --T 500 --units 3\n";

struct Input {
  const char* option;
  Quantity quantity;
};
// The order here, not that of the command line, decides the order of given and values: "--T 500
// --p 1" still puts p first.
constexpr Input kInputs[] = {{"p", Quantity::Pressure}, {"T", Quantity::Temperature}, {"x", Quantity::Quality},
                             {"h", Quantity::Enthalpy}, {"s", Quantity::Entropy},     {"v", Quantity::Volume}};

// "(p, T), (p, x), ..." : the pairs of inputs that some export takes.
std::string Pairs() {
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < n; ++i) {
    if (catalog[i].inputs != 2) continue;
    const std::string pair = "(" + Symbol(catalog[i], 0) + ", " + Symbol(catalog[i], 1) + ")";
    bool known = false;
    // A pair shared by several exports is listed once, at its first place in the catalog.
    for (const std::string& s : seen) known = known || s == pair;
    if (!known) seen.push_back(pair);
  }
  std::string text;
  for (const std::string& s : seen) text += (text.empty() ? "" : ", ") + s;
  return text;
}

}  // namespace

int RunState(int argc, char** argv, int first) {
  if (WantsHelp(argc, argv, first)) return PrintHelp(kHelp);
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, first, {"p", "T", "x", "h", "s", "v", "units", "code", "digits"},
                 {"ifc67", "backward-only", "csv"}, &args, &error)) {
    return Usage("state", error);
  }
  if (!args.positional.empty()) return Usage("state", "unexpected argument " + args.positional[0]);
  int32_t code = 0;
  if (!OptionCode(args, &code, &error)) return Usage("state", error);
  long digits = kDefaultDigits;
  // 17 significant digits are enough for any double to read back unchanged, so a higher limit
  // would add nothing.
  if (args.Value("digits") && !ParseInt(*args.Value("digits"), 1, 17, &digits)) {
    return Usage("state", "--digits must be 1 to 17");
  }
  // given and values grow together, so index i in both refers to the same input.
  std::vector<Input> given;
  std::vector<double> values;
  for (const Input& in : kInputs) {
    const std::string* text = args.Value(in.option);
    if (text == nullptr) continue;
    double v = 0.0;
    if (!ParseDouble(*text, &v)) {
      return Usage("state", "--" + std::string(in.option) + ": " + NotANumber(*text));
    }
    given.push_back(in);
    values.push_back(v);
  }
  // One input alone and three or more are both refused here, which lets the code below index
  // given[0] and given[1] freely.
  if (given.size() != 2) return Usage("state", "name the state by two inputs, one of the pairs " + Pairs());

  // The exports of the pair, in catalog order; the first fixes which input comes first.
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  std::vector<const CatalogEntry*> entries;
  for (std::size_t i = 0; i < n; ++i) {
    const CatalogEntry& e = catalog[i];
    if (e.inputs != 2) continue;
    // The catalog may name the pair in the opposite order to kInputs, so both orders match.
    const bool in_order = e.a == given[0].quantity && e.b == given[1].quantity;
    const bool swapped_order = e.a == given[1].quantity && e.b == given[0].quantity;
    if (in_order || swapped_order) {
      entries.push_back(&e);
    }
  }
  if (entries.empty()) {
    return Usage("state", std::string("no export takes (") + given[0].option + ", " + given[1].option +
                              "); the pairs are " + Pairs());
  }
  // From here on a and b follow the first export's order. If given holds h then s and that export
  // takes s first, a receives the s value and b the h value.
  const bool swapped = entries[0]->a != given[0].quantity;
  const double a = swapped ? values[1] : values[0], b = swapped ? values[0] : values[1];

  const unsigned u = UnitSystemOf(code);
  const bool csv = args.Flag("csv");
  const CatalogEntry& head = *entries[0];
  // Row 0 is the header and rows 1 and 2 are the inputs; the headline printed before the markdown
  // table reads rows 1 and 2 by index.
  std::vector<std::vector<std::string>> rows = {{"symbol", "value", "unit", "quantity", "export"}};
  for (int which = 0; which < 2; ++which) {
    const Quantity q = QuantityOf(head, which);
    rows.push_back({Symbol(head, which), FormatExact(which == 0 ? a : b), interface::UnitName(q, u),
                    interface::QuantityName(q), "input"});
  }
  // One solve: StmState of the pair (its letters those of the exports' names: Q for x).
  std::string pair;
  for (int which = 0; which < 2; ++which) {
    const std::string s = Symbol(head, which);
    // Subtracting 32 turns an ASCII lowercase letter into its capital: 'h' is 104 and becomes 72,
    // 'H'. T is already a capital and needs its own case, since 84 - 32 would give the digit '4'.
    // The letters follow head, the same order as a and b.
    pair += s == "x" ? "Q" : (s == "p" ? "P" : (s == "T" ? "T" : std::string(1, static_cast<char>(s[0] - 32))));
  }
  StmProperties st{};
  // The structure is zeroed and its size member filled in before StmState gets it.
  st.size = sizeof st;
  StmState(pair.c_str(), a, b, code, &st);
  double fields[interface::kFieldCount];
  // The position in this list is the field number used with FieldName, FieldQuantity and
  // FindField, so its order must match theirs. A new field needs its pointer at the same index: a
  // missing entry would be a null pointer, dereferenced in the copy loop below.
  const double* const members[interface::kFieldCount] = {
      &st.p,  &st.T,  &st.x,     &st.v,      &st.rho,    &st.h,    &st.s,         &st.u,         &st.cp,
      &st.cv, &st.w,  &st.kappa, &st.alphav, &st.kappaT, &st.muJT, &st.drho_dp_h, &st.drho_dh_p, &st.mu,
      &st.k,  &st.nu, &st.a,     &st.Pr,     &st.sigma,  &st.hfg,  &st.region};
  for (int f = 0; f < interface::kFieldCount; ++f) fields[f] = *members[f];
  std::vector<bool> shown(interface::kFieldCount, false);
  // The inputs already have their own rows, so their fields are marked to keep the second pass
  // from printing them again.
  shown[static_cast<std::size_t>(interface::FindField(Symbol(head, 0).c_str()))] = true;
  shown[static_cast<std::size_t>(interface::FindField(Symbol(head, 1).c_str()))] = true;
  bool any_value = false;
  for (const CatalogEntry* e : entries) {
    const int f = interface::FindField(Symbol(*e, 2).c_str());
    const double v = fields[f];
    if (f >= 0) shown[static_cast<std::size_t>(f)] = true;
    any_value = any_value || v > -1000.0;
    // Zero digits makes Cell use the exact form, so --digits has no effect on CSV. The unit is
    // left blank when the cell holds an error code, which is not a quantity.
    rows.push_back({Symbol(*e, 2), Cell(v, csv ? 0 : static_cast<int>(digits)),
                    v > -1000.0 ? interface::UnitName(e->out, u) : "", interface::QuantityName(e->out), e->name});
  }
  // Fields that no export of this pair returns are listed here in field order, with StmState named
  // as their source.
  for (int f = 0; f < interface::kFieldCount; ++f) {
    if (shown[static_cast<std::size_t>(f)]) continue;
    const double v = fields[f];
    const Quantity q = interface::FieldQuantity(f);
    const std::string unit = interface::UnitName(q, u);
    rows.push_back({interface::FieldName(f), Cell(v, csv ? 0 : static_cast<int>(digits)), v > -1000.0 ? unit : "",
                    interface::FieldDescription(f), "StmState"});
  }
  if (csv) {
    PrintCsv(rows);
  } else {
    // The headline belongs to the markdown form only; CSV output starts directly with its header
    // row.
    std::printf("state %s = %s %s, %s = %s %s; unit system %s\n\n", rows[1][0].c_str(), rows[1][1].c_str(),
                rows[1][2].c_str(), rows[2][0].c_str(), rows[2][1].c_str(), rows[2][2].c_str(),
                UnitSystemLabel(code).c_str());
    // Column 1, the value, is left out of the list and so is aligned right.
    PrintMarkdown(rows, {0, 2, 3, 4});
  }
  return any_value ? kExitValue : kExitCode;
}

}  // namespace aquaprop::cli
