// The states of the performance budgets, shared by the instruction-count check
// (bench/check, make bench-check) and the Google Benchmark timings of the same rows
// (bench/budgets.cpp). Unit system 3 (MPa, K, kJ/kg, kJ/(kg K)); code 19 adds the backward-only
// flag (bit 4). Budgets in instructions per call, counted by callgrind net of an empty call.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>

#include "aquaprop.h"
#include "interface/catalog.h"

namespace aquaprop::bench {

struct BudgetRow {
  const char* label;
  const char* name;  // export
  double a;
  double b;
  int code;
  long budget;  // instructions per call
};

inline constexpr BudgetRow kBudgetRows[] = {
    {"StmPTH region 1", "StmPTH", 3.0, 300.0, 3, 650},
    {"StmPTV region 1", "StmPTV", 3.0, 300.0, 3, 650},
    {"StmPTW region 1", "StmPTW", 3.0, 300.0, 3, 1300},
    {"StmPTH region 2", "StmPTH", 0.0035, 700.0, 3, 950},
    {"StmPTH region 3", "StmPTH", 25.0, 650.0, 3, 1150},
    {"StmPTH region 5", "StmPTH", 30.0, 2000.0, 3, 450},
    {"StmTP", "StmTP", 500.0, 0.0, 3, 62},
    {"StmPT", "StmPT", 1.0, 0.0, 3, 73},
    {"StmPHT region 1 exact", "StmPHT", 3.0, 500.0, 3, 1400},
    {"StmPHT region 1 bit 4", "StmPHT", 3.0, 500.0, 19, 720},
    {"StmPHT region 2 exact", "StmPHT", 5.0, 3500.0, 3, 1780},
    {"StmPHT region 2 bit 4", "StmPHT", 5.0, 3500.0, 19, 860},
    {"StmPHT two-phase", "StmPHT", 1.0, 2000.0, 3, 920},
    {"StmPHT region 3", "StmPHT", 25.0, 2000.0, 3, 4900},
    {"StmPST region 1 exact", "StmPST", 3.0, 0.5, 3, 3500},
    {"StmPST region 1 bit 4", "StmPST", 3.0, 0.5, 19, 900},
    {"StmPST region 2 exact", "StmPST", 8.0, 6.0, 3, 4500},
    {"StmPST region 2 bit 4", "StmPST", 8.0, 6.0, 19, 1100},
    {"StmPST region 3", "StmPST", 25.0, 4.0, 3, 4850},
    {"StmPVT region 1", "StmPVT", 3.0, 0.00100215168, 3, 1540},
    {"StmPVT region 3", "StmPVT", 25.0, 0.002, 3, 2030},
    {"StmTVP region 1", "StmTVP", 300.0, 0.00100215168, 3, 1050},
    {"StmPQW two-phase", "StmPQW", 1.0, 0.5, 3, 340000},
    {"StmHST region 1", "StmHST", 534.835436, 1.598608, 3, 4000},
    {"StmHST region 2", "StmHST", 3261.805396, 6.743130, 3, 4000},
    {"StmHST region 2 bit 4", "StmHST", 3261.805396, 6.743130, 19, 1500},
    {"StmHST two-phase", "StmHST", 2400.0, 6.0, 3, 3000},
    {"StmHST region 3", "StmHST", 1876.359123, 4.075979, 3, 10300},
    {"StmPTM", "StmPTM", 1.0, 500.0, 3, 1200},
    {"StmPTK", "StmPTK", 1.0, 500.0, 3, 1800},
    // The state interface: every property of a (p,T) state in region 1 (the region-1 evaluation
    // of all outputs, about 1.4 x StmPTW, the request of v and w of the isentropic exponent, then
    // viscosity, conductivity and the conversion of 25 fields), of a (p,h) state (at most StmPHT
    // plus the (p,T) state's forward evaluation), of an (h,s) state (the state's solve and five
    // solves for the exports' fields, each of an export's request), of a (T,h) state (one search,
    // the exports' fields each evaluated at its solution), and StmProp of an output that has an
    // export (StmPTH and the reading of the two names).
    {"StmState PT region 1", "StmState PT", 3.0, 300.0, 3, 3250},
    {"StmState PH region 1", "StmState PH", 3.0, 500.0, 3, 4450},
    {"StmState HS region 1", "StmState HS", 534.835436, 1.598608, 3, 7900},
    {"StmState TH region 1", "StmState TH", 600.0, 1450.0, 3, 43000},
    {"StmProp h PT region 1", "StmProp h PT", 3.0, 300.0, 3, 460},
};

// The state interface as functions of the rows' shape: StmState into a structure of the
// caller's (one of its fields returned), StmProp by name.
inline double StateField(const char* inputs, double StmProperties::*field, double a, double b, int32_t code) {
  StmProperties s;
  s.size = sizeof s;
  StmState(inputs, a, b, code, &s);
  return s.*field;
}
inline double AQ_CALL StatePT(double a, double b, int32_t code) {
  return StateField("PT", &StmProperties::h, a, b, code);
}
inline double AQ_CALL StatePH(double a, double b, int32_t code) {
  return StateField("PH", &StmProperties::T, a, b, code);
}
inline double AQ_CALL StateHS(double a, double b, int32_t code) {
  return StateField("HS", &StmProperties::T, a, b, code);
}
inline double AQ_CALL StateTH(double a, double b, int32_t code) {
  return StateField("TH", &StmProperties::p, a, b, code);
}
inline double AQ_CALL PropHPT(double a, double b, int32_t code) { return StmProp("h", "PT", a, b, code); }

// The function of a row's name: an export of the catalog, or one of the state interface above.
inline double(AQ_CALL* RowFunction2(const char* name))(double, double, int32_t) {
  if (std::strcmp(name, "StmState PT") == 0) return &StatePT;
  if (std::strcmp(name, "StmState PH") == 0) return &StatePH;
  if (std::strcmp(name, "StmState HS") == 0) return &StateHS;
  if (std::strcmp(name, "StmState TH") == 0) return &StateTH;
  if (std::strcmp(name, "StmProp h PT") == 0) return &PropHPT;
  const interface::CatalogEntry* e = interface::FindExport(name);
  return e != nullptr && e->inputs == 2 ? e->fn2 : nullptr;
}

// The grid row: StmPTH over 100 x 100 states, 0.001 to 100 MPa (log-spaced) times 280 to 1073 K,
// per point.
inline constexpr const char* kGridLabel = "StmPTH 100 x 100 grid, per point";
inline constexpr long kGridBudget = 1100;
inline constexpr int kGridSide = 100;
inline constexpr double kGridPLow = 0.001, kGridPHigh = 100.0;   // MPa
inline constexpr double kGridTLow = 280.0, kGridTHigh = 1073.0;  // K

inline double GridPressure(int i) { return kGridPLow * std::pow(kGridPHigh / kGridPLow, i / (kGridSide - 1.0)); }
inline double GridTemperature(int j) { return kGridTLow + (kGridTHigh - kGridTLow) * j / (kGridSide - 1.0); }

}  // namespace aquaprop::bench
