// A grid of input states for every export, shared by the batch and C++ API tests: per input
// quantity, values in every IF97 region, on the region and saturation boundaries, at the range
// bounds and outside them; per option code, the values in the code's unit system.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "interface/catalog.h"
#include "interface/units.h"

namespace aquaprop::testing {

// Every unit system, bits 3 and 4 alone and together, code 32 (acts as 0), and refused codes:
// unit system 7, low 16 bits above 32, a negative code with unit system 7; -8 is unit system 0
// with bits 3 and 4; 65539 has only upper bits beyond unit system 3.
inline const std::vector<int32_t>& GridCodes() {
  static const std::vector<int32_t> codes = {0, 1, 2, 3, 4, 5, 6, 8, 16, 24, 11, 19, 27, 14, 7, 32, 33, -1, -8, 65539};
  return codes;
}

// Internal values (MPa, K, kJ/kg, kJ/(kg K), m3/kg, quality) of one input quantity.
inline std::vector<double> GridValues(interface::Quantity q) {
  using interface::Quantity;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  switch (q) {
    case Quantity::Pressure:  // range bounds, region 2 at low pressure, B23 start, critical, 50 MPa
      return {1e-7,   0.0035, 0.1,  1.0,  3.0,    10.0, 16.529164252605, 20.0,
              22.064, 25.0,   50.0, 70.0, 110.32, 5e-8, 120.0,           nan};
    case Quantity::Temperature:  // regions 1, 2, 3, 5; 623.15, critical, 1073.15 boundaries
      return {273.15, 300.0,   373.15, 500.0,   623.15, 640.0,  647.096, 650.0,
              700.0,  1073.15, 1500.0, 2273.15, 250.0,  2300.0, nan};
    case Quantity::Quality:  // saturated liquid, a mixture, saturated vapour, outside
      return {0.0, 0.3, 1.0, -0.1, 1.5, nan};
    case Quantity::Enthalpy:  // liquid, two-phase, region 3 near critical, steam, region 5
      return {-0.05,  100.0, 500.0,  1500.0, 2087.546845117154, 2500.0, 2800.0, 3500.0, 4500.0,
              7377.0, -1.0,  8000.0, nan};
    case Quantity::Entropy: return {-0.011, 0.4, 2.0, 3.5, 4.41202148223476, 5.5, 6.5, 8.0, 11.0, -1.0, 200.0, nan};
    case Quantity::Volume:  // liquid, region 3, two-phase, steam
      return {0.000952907904, 0.001, 0.0012, 0.0018, 1.0 / 322.0, 0.006, 0.02, 0.2, 5.0, 100.0, 0.0005, 3000.0, nan};
    default: return {0.0};
  }
}

// A value in the caller's unit system u: internal value times factor minus offset. Unit system
// 7 and quantities without a factor keep the internal value.
inline double ToCaller(interface::Quantity q, double internal, unsigned u) {
  const interface::UnitRow row = interface::FactorOf(q);
  if (u >= interface::kUnitSystems || row == interface::kUnitRows) return internal;
  return internal * interface::kUnitTable[row][u] - interface::OffsetOf(q, u);
}

// All pairs of the grid values of an export's inputs, in the unit system of code. b is filled
// for two-input exports only; StmVer gets a few dummy states.
struct GridStates {
  std::vector<double> a, b;
};

inline GridStates StatesFor(const interface::CatalogEntry& e, int32_t code) {
  const unsigned u = static_cast<unsigned>(code) & 7u;
  GridStates s;
  if (e.inputs == 0) {
    s.a = {0.0, 1.0, 2.0};
    return s;
  }
  for (double a : GridValues(e.a)) {
    if (e.inputs == 1) {
      s.a.push_back(ToCaller(e.a, a, u));
      continue;
    }
    for (double b : GridValues(e.b)) {
      s.a.push_back(ToCaller(e.a, a, u));
      s.b.push_back(ToCaller(e.b, b, u));
    }
  }
  return s;
}

// The scalar export of an entry at one state.
inline double CallExport(const interface::CatalogEntry& e, double a, double b, int32_t code) {
  return e.inputs == 2 ? e.fn2(a, b, code) : e.fn1(a, code);
}

}  // namespace aquaprop::testing
