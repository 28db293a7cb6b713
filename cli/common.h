// Shared pieces of the command-line tool: argument parsing, the option code, value lists,
// symbols and units of the exports' quantities, number and cell formatting, table printing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "interface/catalog.h"

namespace aquaprop::cli {

using interface::CatalogEntry;
using interface::Quantity;

constexpr int kExitValue = 0;  // done
constexpr int kExitCode = 1;   // the export returned an error code / a line was skipped
constexpr int kExitUsage = 2;  // bad usage or bad input

// Prints "aquaprop <command>: <message> (see: aquaprop <command> --help)" on stderr; returns 2.
int Usage(const char* command, const std::string& message);

// The command line after the command: options "--name value" or "--name=value", flags "--name",
// and positional words.
struct Args {
  struct Option {
    std::string name;
    std::string value;
  };
  std::vector<Option> options;
  std::vector<std::string> flags;
  std::vector<std::string> positional;

  const std::string* Value(const char* name) const;
  bool Flag(const char* name) const;
};

// Splits argv[first..argc) by the names of the options that take a value and the flags; an
// unknown "--word" or an option without its value is an error (message in *error).
bool ParseArgs(int argc, char** argv, int first, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags, Args* out, std::string* error);

// The whole text as a double (any form strtod reads, "inf" and "nan" included); false for other
// text and for a magnitude beyond the largest double. A subnormal or underflowing value is the
// nearest double.
bool ParseDouble(const std::string& text, double* out);
bool ParseInt(const std::string& text, long min, long max, long* out);

// A list of values: comma-separated numbers or inclusive ranges start:stop:step, e.g.
// "1,5,10" or "300:800:50" or "0.1,1:10:1".
bool ParseValueList(const std::string& text, std::vector<double>* out, std::string* error);

// "'x' is not a number" (or "... is beyond the range of a double"): why ParseDouble refused text.
std::string NotANumber(const std::string& text);

// The option code from --units (0-6, a unit-system name or an alias), --ifc67 (bit 3),
// --backward-only (bit 4), or --code (the whole code, alone). Default: unit system 3 (SI).
bool OptionCode(const Args& args, int32_t* code, std::string* error);
// The unit system named by text: a name of aquaprop.h (STM_UNITS_SI -> "SI", "metric-bar") or
// an everyday alias ("bar", "psia", "kPa", ...), in any case.
bool UnitSystemByName(const std::string& text, unsigned* u);
// The name of unit system u < 7 in aquaprop.h without its prefix: "SI" for STM_UNITS_SI.
const char* UnitSystemName(unsigned u);
// "0 ENGLISH (psia, english); 1 METRIC_BAR (bar, metric); ...": names and aliases, for messages.
std::string UnitSystemNames();
// The lines of a command's help on --units (option false: without the option's own line): every
// unit system with its names and main units.
std::string UnitsOptionHelp(bool option);
// "3 (SI)" for the unit system of a code; "7 (refused)" for 7.
std::string UnitSystemLabel(int32_t code);
unsigned UnitSystemOf(int32_t code);

// Symbols: p T x h s v cp w kappa mu k region; psat and Tsat for the saturation line, T90 and
// T68 for the temperature scales. which: 0 input a, 1 input b, 2 the result.
std::string Symbol(const CatalogEntry& e, int which);
Quantity QuantityOf(const CatalogEntry& e, int which);
// "h [kJ/kg]" (no brackets for dimensionless quantities).
std::string Labelled(const CatalogEntry& e, int which, unsigned units);
// The export of a name: its own (StmPTH) or the Python package's (h_pT); or an output of the
// state interface by the Python package's name (rho_pT, u_ph, mu_ph: an entry without a function,
// IsOutput); nullptr for none.
const CatalogEntry* FindExport(const std::string& name);
bool IsOutput(const CatalogEntry& e);
// StmEvaluate of an export, StmEvaluateProp of an output.
int Evaluate(const CatalogEntry& e, const double* a, const double* b, double* out, std::size_t n, int32_t code,
             int threads);
// The Python package's name of an export: result symbol, '_', input symbols (h_pT, Tsat_p);
// empty for StmVer.
std::string PythonName(const CatalogEntry& e);
// "no export named 'StmPHX'; did you mean StmPHT, ...?", the suggestions drawn from the exports'
// names, their Python names and the given commands.
std::string UnknownExport(const std::string& name, const std::vector<std::string>& commands = {});
// The known words closest to word ("a, b or c"), or empty when none is near.
std::string Suggest(const std::string& word, const std::vector<std::string>& known);

// A number with the given significant digits (%.*g).
std::string FormatNumber(double v, int digits);
// The shortest of 15, 16 or 17 significant digits that reads back as the same double.
std::string FormatExact(double v);
// A result with the given significant digits (0: FormatExact), or "-1300 (pressure below
// range)" for an error code.
std::string Cell(double v, int digits);
// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);

// Prints rows of cells as a markdown table (the first row is the header), columns padded and
// aligned right (numbers) unless named in left_columns, or as CSV lines.
void PrintMarkdown(const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::size_t>& left_columns = {});
void PrintCsv(const std::vector<std::vector<std::string>>& rows);

}  // namespace aquaprop::cli
