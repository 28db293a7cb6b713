// aquaprop eval: one export over the states read from standard input, one per line, evaluated
// in one batch call (StmEvaluate); CSV on standard output.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "aquaprop.h"
#include "commands.h"
#include "common.h"
#include "interface/errors.h"

namespace aquaprop::cli {
namespace {

// Turns lines of text into one batch evaluation and writes the answers as CSV. RunEval settles the
// options first, then reads standard input to its end, with Fields cutting each line into numbers
// that go into the parallel vectors a and b. A single Evaluate call fills out, and only then does
// the CSV begin, so a failure before that point leaves standard output empty. Output row i belongs
// to index i of those vectors, not to an input line number, because skipped lines take no index.
const char kHelp[] =
    "usage: aquaprop eval EXPORT [--units U] [--ifc67] [--backward-only] [--code C]\n"
    "                    [--strict] [--threads N] < states.csv > out.csv\n"
    "\n"
    "Reads one state per line from standard input: the export's inputs in order (one or two\n"
    "numbers), separated by a comma, a semicolon, a tab or spaces. Blank lines and lines that\n"
    "start with # are skipped, and so is a first line without any number (a header). Writes CSV:\n"
    "a header naming the quantities and units, then per state its inputs, the result (or the\n"
    "error code) and the meaning of an error code, every number with the digits that read back\n"
    "exactly. All states go through one batch call.\n"
    "\n"
    "A malformed line is reported on standard error with its line number and left out; the run\n"
    "goes on and ends with exit status 1. With --strict the first malformed line stops the run\n"
    "before anything is written (exit status 2). When every state gets an error code (an option\n"
    "code the library refuses, say), the exit status is 1 as well; when standard input cannot\n"
    "be read, it is 2 and nothing is written. A UTF-8 byte-order mark at the start is skipped.\n"
    "\n"
    "@UNITS@"
    "  --ifc67          option-code bit 3: the IFC-67 engine, where the export has that path\n"
    "  --backward-only  option-code bit 4: (p,h) and (p,s) backward equations without refinement\n"
    "  --code C         the whole option code instead of the three above\n"
    "  --threads N      worker threads of the batch call (default 0: one per core)\n"
    "\n"
    "example: aquaprop eval StmPHT --units 3 < states.csv > out.csv\n";

// The fields of a line: split at commas, semicolons or tabs, or at runs of spaces when the line
// has none of those; each field trimmed of spaces.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  // One delimiter anywhere switches the whole line to delimited mode, where spaces only pad a
  // field: "1, 500" gives "1" and "500", while "1 500" is split at the space.
  const bool delimited = line.find_first_of(",;\t") != std::string::npos;
  std::string field;
  // Delimited mode keeps empty fields, so "1,,500" yields three fields and fails the count check
  // instead of passing as two values. In space mode the empty pieces between repeated spaces are
  // dropped.
  auto flush = [&fields, &field](bool keep_empty) {
    const std::size_t b = field.find_first_not_of(' '), e = field.find_last_not_of(' ');
    const std::string trimmed = b == std::string::npos ? std::string() : field.substr(b, e - b + 1);
    if (keep_empty || !trimmed.empty()) fields.push_back(trimmed);
    field.clear();
  };
  for (char c : line) {
    if (delimited ? (c == ',' || c == ';' || c == '\t') : c == ' ') {
      flush(delimited);
    } else {
      field += c;
    }
  }
  // The last field has no separator after it, so it is flushed here.
  flush(delimited);
  return fields;
}

}  // namespace

int RunEval(int argc, char** argv, int first) {
  // Help is looked for before parsing, so it prints even when the other arguments are invalid.
  if (WantsHelp(argc, argv, first)) return PrintHelp(kHelp);
  Args args;
  std::string error;
  if (!ParseArgs(argc, argv, first, {"units", "code", "threads"}, {"ifc67", "backward-only", "strict"}, &args,
                 &error)) {
    return Usage("eval", error);
  }
  if (args.positional.size() != 1) return Usage("eval", "name one export, e.g. StmPHT");
  const CatalogEntry* e = FindExport(args.positional[0]);
  if (e == nullptr) return Usage("eval", UnknownExport(args.positional[0]));
  // The rest of the function assumes one or two inputs per state.
  if (e->inputs == 0) return Usage("eval", std::string(e->name) + " takes no inputs");
  int32_t code = 0;
  if (!OptionCode(args, &code, &error)) return Usage("eval", error);
  long threads = 0;
  if (args.Value("threads") && !ParseInt(*args.Value("threads"), 0, 1024, &threads)) {
    return Usage("eval", "--threads must be 0 to 1024");
  }
  const bool strict = args.Flag("strict");
  const std::size_t inputs = static_cast<std::size_t>(e->inputs);

  std::ios::sync_with_stdio(false);
  std::vector<double> a, b;
  std::string line;
  long number = 0, skipped = 0;
  bool seen_data = false;
  while (std::getline(std::cin, line)) {
    ++number;
    // A UTF-8 byte-order mark, as spreadsheet programs write at the start of a file.
    if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    // Lines with CRLF endings keep their '\r' after getline; left in place it would become part of
    // the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::vector<std::string> fields = Fields(line);
    double v[2] = {0.0, 0.0};
    bool numbers = fields.size() == inputs, any_number = false;
    // Every field is parsed, even surplus ones, because any_number decides between header and
    // malformed line; the i < 2 guard keeps extra fields from writing past v.
    for (std::size_t i = 0; i < fields.size(); ++i) {
      double x = 0.0;
      const bool ok = ParseDouble(fields[i], &x);
      any_number = any_number || ok;
      if (i < 2) v[i] = x;
      numbers = numbers && ok;
    }
    // Only the first line that is neither blank nor a comment can be a header. "p,T" there is
    // dropped silently, also under --strict; a second such line, or a first line like "1,abc",
    // counts as malformed.
    if (!seen_data && !any_number) {  // a header line
      seen_data = true;
      continue;
    }
    seen_data = true;
    if (!numbers) {
      std::fprintf(stderr, "aquaprop eval: line %ld: expected %zu number%s, found '%s'%s\n", number, inputs,
                   inputs == 1 ? "" : "s separated by a comma", line.c_str(),
                   strict ? " (--strict: stopped, nothing written)" : "");
      // Stopping here discards the states already collected.
      if (strict) return kExitUsage;
      ++skipped;
      continue;
    }
    a.push_back(v[0]);
    // For a one-input export b stays empty, and the batch call gets a null pointer in its place.
    if (inputs == 2) b.push_back(v[1]);
  }
  // End of input also ends the loop but does not set badbit, so this catches real read errors
  // only. The failure hit the line after the last one counted, hence number + 1.
  if (std::cin.bad()) {
    std::fprintf(stderr, "aquaprop eval: cannot read standard input (line %ld), nothing written\n", number + 1);
    return kExitUsage;
  }

  std::vector<double> out(a.size());
  const int rc =
      Evaluate(*e, a.data(), inputs == 2 ? b.data() : nullptr, out.data(), out.size(), code, static_cast<int>(threads));
  if (rc != 0) return Usage("eval", "batch evaluation failed: " + Cell(rc, 0));

  const unsigned u = UnitSystemOf(code);
  std::string text = CsvField(Labelled(*e, 0, u));
  if (inputs == 2) text += "," + CsvField(Labelled(*e, 1, u));
  text += "," + CsvField(Labelled(*e, 2, u)) + ",error\n";
  std::fputs(text.c_str(), stdout);
  bool any_value = false;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Results at or below -1000 are error codes: -1300 gets its meaning in the last column, while
    // a value such as -5 leaves that column empty.
    any_value = any_value || out[i] > -1000.0;
    text = FormatExact(a[i]);
    if (inputs == 2) text += "," + FormatExact(b[i]);
    text += "," + FormatExact(out[i]) + ",";
    if (out[i] <= -1000.0) {
      const char* meaning = interface::ErrorText(out[i]);
      text += CsvField(meaning ? meaning : "unknown error code");
    }
    text += "\n";
    std::fputs(text.c_str(), stdout);
  }
  if (skipped > 0) {
    std::fprintf(stderr, "aquaprop eval: %ld malformed line%s left out\n", skipped, skipped == 1 ? "" : "s");
    return kExitCode;
  }
  // Input without any states is a success that writes just the header; skipped lines have already
  // returned kExitCode above.
  return any_value || out.empty() ? kExitValue : kExitCode;
}

}  // namespace aquaprop::cli
