// The list of exports: name, row, and a short description. One list serves the exported
// functions, the command-line tool and the tests.
#pragma once

#include "interface/rows_pt.h"

// Two-input exports: X(name, row, description).
#define AQ_EXPORTS_2(X)                                                              \
  X(StmPTH, RowPTH, "specific enthalpy from pressure and temperature")               \
  X(StmPTS, RowPTS, "specific entropy from pressure and temperature")                \
  X(StmPTV, RowPTV, "specific volume from pressure and temperature")                 \
  X(StmPTC, RowPTC, "isobaric heat capacity from pressure and temperature")          \
  X(StmPTW, RowPTW, "speed of sound from pressure and temperature")                  \
  X(StmPTG, RowPTG, "isentropic exponent from pressure and temperature")             \
  X(StmPTR, RowPTR, "IF97 region number of a pressure-temperature state")

// One-input exports: X(name, row, description).
#define AQ_EXPORTS_1(X)
