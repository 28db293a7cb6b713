// The commands of the command-line tool, each taking argv with its own arguments from first on.
#pragma once

#include <string>

namespace aquaprop::cli {

int RunTable(int argc, char** argv, int first);
int RunEval(int argc, char** argv, int first);
int RunState(int argc, char** argv, int first);

// --help or -h among the command's arguments.
bool WantsHelp(int argc, char** argv, int first);
// A help text with its @UNITS@ marker replaced by the lines on --units.
std::string HelpText(const char* text);
// Prints the help text on stdout; returns 0.
int PrintHelp(const char* text);

}  // namespace aquaprop::cli
