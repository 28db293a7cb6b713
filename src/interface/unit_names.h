// Names of the units of each quantity in the seven unit systems, for listings and tables.
#pragma once

#include "interface/units.h"

namespace aquaprop::interface {

inline const char* UnitName(Quantity q, unsigned u) {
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
  };
  return u < kUnitSystems ? kNames[static_cast<int>(q)][u] : "?";
}

inline const char* QuantityName(Quantity q) {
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
                                           "region"};
  return kNames[static_cast<int>(q)];
}

}  // namespace aquaprop::interface
