// aquaprop table: one export over a grid of inputs, as a markdown table or CSV, evaluated in one
// batch call (StmEvaluate).
#include <cstdio>
#include <string>
#include <vector>

#include "aquaprop.h"
#include "commands.h"
#include "common.h"

namespace aquaprop::cli {
namespace {

// Cells of one table: a bound that keeps a mistyped range from filling the memory.
constexpr std::size_t kMaxCells = 1000000;
constexpr int kDefaultDigits = 10;  // significant digits of a markdown cell

const char kHelp[] =
    "usage: aquaprop table EXPORT --a LIST [--b LIST] [--units U] [--ifc67] [--backward-only]\n"
    "                     [--code C] [--csv] [--digits N]\n"
    "\n"
    "Evaluates EXPORT for every pair of values: the values of --a (its first input) down the rows,\n"
    "those of --b (its second input) across the columns; a one-input export takes --a alone.\n"
    "A LIST is comma-separated numbers and inclusive ranges start:stop:step, e.g. 1,5,10 or\n"
    "300:800:50. The header names the quantities and their units; a cell holding an error code\n"
    "shows the code and its meaning, e.g. -1300 (pressure below range). The exit status is 1\n"
    "when every cell holds an error code (nothing was computed), 2 for bad usage.\n"
    "\n"
    "@UNITS@"
    "  --ifc67          option-code bit 3: the IFC-67 engine, where the export has that path\n"
    "  --backward-only  option-code bit 4: (p,h) and (p,s) backward equations without refinement\n"
    "  --code C         the whole option code instead of the three above\n"
    "  --csv            CSV for machines (every value with the digits that read back exactly)\n"
    "  --digits N       significant digits of the markdown cells (default 10)\n"
    "\n"
    "example: aquaprop table StmPTH --a 1,5,10 --b 300:800:50 --units 3\n";

}  // namespace

// Checks run from the arguments to the export, the option code, the digits and the value lists,
// and each failure returns through Usage before anything is evaluated or any table is printed.
// Help is tested first, so it works even when the rest of the command line is incomplete.
int RunTable(int argc, char** argv, int first) {
  if (WantsHelp(argc, argv, first)) return PrintHelp(kHelp);
  Args args;
  std::string error;
  // The first list holds the options that carry a value, read with Value(); the second holds the
  // bare switches, read with Flag().
  if (!ParseArgs(argc, argv, first, {"a", "b", "units", "code", "digits"}, {"ifc67", "backward-only", "csv"}, &args,
                 &error)) {
    return Usage("table", error);
  }
  if (args.positional.size() != 1) return Usage("table", "name one export, e.g. StmPTH");
  const CatalogEntry* e = FindExport(args.positional[0]);
  if (e == nullptr) return Usage("table", UnknownExport(args.positional[0]));
  // An export without inputs, such as StmVer, has no axis to tabulate; past this point the code
  // tells only two inputs from one.
  if (e->inputs == 0) return Usage("table", std::string(e->name) + " takes no inputs");
  int32_t code = 0;
  if (!OptionCode(args, &code, &error)) return Usage("table", error);
  long digits = kDefaultDigits;
  // 17 significant digits are enough to tell any two doubles apart, so more would add nothing. The
  // range is checked even with --csv, which then ignores the number.
  if (args.Value("digits") && !ParseInt(*args.Value("digits"), 1, 17, &digits)) {
    return Usage("table", "--digits must be 1 to 17");
  }
  const bool csv = args.Flag("csv");

  std::vector<double> a, b;
  if (!args.Value("a")) return Usage("table", "--a is missing");
  if (!ParseValueList(*args.Value("a"), &a, &error)) return Usage("table", "--a: " + error);
  if (e->inputs == 2) {
    if (!args.Value("b")) return Usage("table", std::string(e->name) + " takes two inputs: --b is missing");
    if (!ParseValueList(*args.Value("b"), &b, &error)) return Usage("table", "--b: " + error);
  } else if (args.Value("b")) {
    return Usage("table", std::string(e->name) + " takes one input: no --b");
  }
  // A one-input export counts as one column, so the same index formula serves both shapes.
  const std::size_t columns = e->inputs == 2 ? b.size() : 1;
  // Checked before the grid vectors are allocated. The bound is inclusive: 1000 rows by 1000
  // columns pass, 1000 by 1001 are refused.
  if (a.size() * columns > kMaxCells) return Usage("table", "more than " + std::to_string(kMaxCells) + " cells");

  // The grid, row after row, in one batch call.
  std::vector<double> in_a(a.size() * columns), in_b(e->inputs == 2 ? in_a.size() : 0), out(in_a.size());
  // Row-major order: with 3 values of --a and 11 of --b, row 1, column 2 lands at 1 * 11 + 2 = 13.
  // The printing loop below must use the same formula.
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      in_a[i * columns + j] = a[i];
      if (e->inputs == 2) in_b[i * columns + j] = b[j];
    }
  }
  // A nonzero rc means the batch as a whole failed. A state out of range doesn't end up here: its
  // code arrives in out and is shown in its own cell.
  const int rc = Evaluate(*e, in_a.data(), in_b.empty() ? nullptr : in_b.data(), out.data(), out.size(), code, 0);
  if (rc != 0) return Usage("table", "batch evaluation failed: " + Cell(rc, 0));

  const unsigned u = UnitSystemOf(code);
  const int cell_digits = csv ? 0 : static_cast<int>(digits);
  std::vector<std::vector<std::string>> rows;
  if (e->inputs == 2) {
    // The corner cell names the result (index 2), then the row input (0) and the column input (1),
    // parted by one backslash.
    rows.push_back({Labelled(*e, 2, u) + ": " + Labelled(*e, 0, u) + " \\ " + Labelled(*e, 1, u)});
    for (double v : b) rows[0].push_back(FormatExact(v));
  } else {
    rows.push_back({Labelled(*e, 0, u), Labelled(*e, 2, u)});
  }
  bool any_value = false;
  // Codes are -1000 or less, so the comparison is strict: -999.9 counts as a value, -1000 does
  // not. One value anywhere in the grid is enough for the success status.
  for (double v : out) any_value = any_value || v > -1000.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    rows.push_back({FormatExact(a[i])});
    for (std::size_t j = 0; j < columns; ++j) rows.back().push_back(Cell(out[i * columns + j], cell_digits));
  }
  // CSV leaves out the title line, so that its first line is the header row.
  if (csv) {
    PrintCsv(rows);
  } else {
    std::printf("%s: %s; unit system %s\n\n", e->name, e->description, UnitSystemLabel(code).c_str());
    PrintMarkdown(rows);
  }
  return any_value ? kExitValue : kExitCode;
}

}  // namespace aquaprop::cli
