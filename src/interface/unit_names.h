// Names of the units of each quantity in the seven unit systems, for listings and tables.
#pragma once

#include "interface/units.h"

namespace aquaprop::interface {

// Looks up the label by quantity, then by unit system, so UnitName(Quantity::Enthalpy, 5) reads
// row 3, column 5 and gives "kcal/kg". The result points to a string literal, which lives as long
// as the program and must not be freed.
inline const char* UnitName(Quantity q, unsigned u) {
  // Rows follow the order of Quantity, not of UnitRow, whose offset rows shift the indices:
  // enthalpy is row 3 here but row 5 in kUnitTable. Each label must agree with its factor there,
  // as "mPa s" goes with 1000 and "Pa s" with 1. The row count is deduced, so a new Quantity
  // without a row still compiles.
  static constexpr const char* kNames[][kUnitSystems] = {
      {"psia", "bar", "psig", "MPa", "kPa", "bar", "kgf/cm2"},
      {"degF", "degC", "degF", "K", "degC", "degC", "degC"},
      {"-", "-", "-", "-", "-", "-", "-"},
      {"Btu/lb", "kJ/kg", "Btu/lb", "kJ/kg", "kJ/kg", "kcal/kg", "kcal/kg"},
      {"Btu/(lb degF)", "kJ/(kg K)", "Btu/(lb degF)", "kJ/(kg K)", "kJ/(kg K)", "kcal/(kg K)", "kcal/(kg K)"},
      {"ft3/lb", "m3/kg", "ft3/lb", "m3/kg", "m3/kg", "m3/kg", "m3/kg"},
      {"Btu/(lb degF)", "kJ/(kg K)", "Btu/(lb degF)", "kJ/(kg K)", "kJ/(kg K)", "kcal/(kg K)", "kcal/(kg K)"},
      {"ft/s", "m/s", "ft/s", "m/s", "m/s", "m/s", "m/s"},
      {"lb/(ft h)", "mPa s", "lb/(ft h)", "Pa s", "mPa s", "mPa s", "Pa s"},
      {"Btu/(h ft degF)", "W/(m K)", "Btu/(h ft degF)", "W/(m K)", "W/(m K)", "W/(m K)", "kcal/(h m degC)"},
      {"-", "-", "-", "-", "-", "-", "-"},
      {"-", "-", "-", "-", "-", "-", "-"},
      {"lb/ft3", "kg/m3", "lb/ft3", "kg/m3", "kg/m3", "kg/m3", "kg/m3"},
      {"1/degF", "1/degC", "1/degF", "1/K", "1/degC", "1/degC", "1/degC"},
      {"1/psi", "1/bar", "1/psi", "1/MPa", "1/kPa", "1/bar", "1/(kgf/cm2)"},
      {"degF/psi", "degC/bar", "degF/psi", "K/MPa", "degC/kPa", "degC/bar", "degC/(kgf/cm2)"},
      {"lb/(ft3 psi)", "kg/(m3 bar)", "lb/(ft3 psi)", "kg/(m3 MPa)", "kg/(m3 kPa)", "kg/(m3 bar)", "kg/(m3 kgf/cm2)"},
      {"lb2/(ft3 Btu)", "kg2/(m3 kJ)", "lb2/(ft3 Btu)", "kg2/(m3 kJ)", "kg2/(m3 kJ)", "kg2/(m3 kcal)", "kg2/(m3 kcal)"},
      {"ft2/h", "mm2/s", "ft2/h", "m2/s", "mm2/s", "mm2/s", "m2/h"},
      {"lbf/ft", "mN/m", "lbf/ft", "N/m", "mN/m", "mN/m", "kgf/m"},
  };
  // Only u is checked; being unsigned, a negative argument wraps to a large value and also yields
  // "?". q must be one of the enumerators.
  return u < kUnitSystems ? kNames[static_cast<int>(q)][u] : "?";
}

// The name does not depend on the unit system, and there is no fallback string.
inline const char* QuantityName(Quantity q) {
  // Same order as Quantity, so an enumerator inserted in the middle needs its entry at the same
  // position here and in UnitName. Quantity::Dimensionless reads as "isentropic exponent".
  static constexpr const char* kNames[] = {"pressure",
                                           "temperature",
                                           "quality",
                                           "enthalpy",
                                           "entropy",
                                           "specific volume",
                                           "heat capacity",
                                           "speed of sound",
                                           "viscosity",
                                           "conductivity",
                                           "isentropic exponent",
                                           "region",
                                           "density",
                                           "expansion coefficient",
                                           "compressibility",
                                           "Joule-Thomson coefficient",
                                           "density per pressure",
                                           "density per enthalpy",
                                           "diffusivity",
                                           "surface tension"};
  // The enumerator's value is the index, unchecked: Quantity::Density is 12 and gives "density".
  return kNames[static_cast<int>(q)];
}

}  // namespace aquaprop::interface
