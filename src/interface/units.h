// The seven unit systems of the option code and the converters between caller units and the
// engines' internal units (MPa, K, kJ/kg, kJ/(kg K), m3/kg, m/s, Pa s, W/(m K)).
// A caller value equals the internal value times the factor, minus the offset.
#pragma once

#include <cmath>

#include "codes.h"
#include "if97/constants.h"

namespace aquaprop::interface {

enum class Quantity {
  Pressure,
  Temperature,
  Quality,
  Enthalpy,
  Entropy,
  Volume,
  HeatCapacity,
  SoundSpeed,
  Viscosity,
  Conductivity,
  Dimensionless,       // isentropic exponent: returned unchanged
  Region,              // IF97 region number: returned unchanged
  Density,             // kg/m3
  Expansion,           // cubic expansion coefficient, 1/K
  Compressibility,     // isothermal compressibility, 1/MPa
  JouleThomson,        // K/MPa
  DensityPerPressure,  // kg/(m3 MPa)
  DensityPerEnthalpy,  // kg2/(m3 kJ)
  Diffusivity,         // kinematic viscosity, thermal diffusivity, m2/s
  SurfaceTension,      // N/m
};

constexpr unsigned kUnitSystems = 7;  // unit systems 0 to 6; 7 is refused

// The unit table: one row of seven entries, one per unit system, for each factor and offset.
enum UnitRow {
  kPressureFactor,
  kTemperatureFactor,
  kTemperatureOffset,
  kPressureOffset,
  kQualityFactor,
  kEnthalpyFactor,
  kEntropyFactor,
  kVolumeFactor,
  kHeatCapacityFactor,
  kSoundSpeedFactor,
  kViscosityFactor,
  kConductivityFactor,
  kDensityFactor,
  kExpansionFactor,
  kCompressibilityFactor,
  kJouleThomsonFactor,
  kDensityPerPressureFactor,
  kDensityPerEnthalpyFactor,
  kDiffusivityFactor,
  kSurfaceTensionFactor,
  kUnitRows
};

// 0 English (psia, degF, Btu/lb), 1 metric (bar, degC, kJ/kg), 2 English gauge (psig),
// 3 SI (MPa, K, kJ/kg), 4 metric (kPa, degC), 5 metric (bar, degC, kcal/kg),
// 6 metric (kgf/cm2, degC, kcal/kg).
inline constexpr double kUnitTable[kUnitRows][kUnitSystems] = {
    {145.0377378, 10.0, 145.0377378, 1.0, 1000.0, 10.0, 10.197162},
    {1.8, 1.0, 1.8, 1.0, 1.0, 1.0, 1.0},
    {459.67, 273.15, 459.67, 0.0, 273.15, 273.15, 273.15},
    {0.0, 0.0, 14.6959488, 0.0, 0.0, 0.0, 0.0},
    {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {0.42992261392949266, 1.0, 0.42992261392949266, 1.0, 1.0, 0.23884589662749595, 0.23884589662749595},
    {0.23884589662749595, 1.0, 0.23884589662749595, 1.0, 1.0, 0.23884589662749595, 0.23884589662749595},
    {16.0184634, 1.0, 16.0184634, 1.0, 1.0, 1.0, 1.0},
    {0.23884589662749595, 1.0, 0.23884589662749595, 1.0, 1.0, 0.23884589662749595, 0.23884589662749595},
    {3.280839895013123, 1.0, 3.280839895013123, 1.0, 1.0, 1.0, 1.0},
    {2419.08831, 1000.0, 2419.08831, 1.0, 1000.0, 1000.0, 1.0},
    {0.577789316, 1.0, 0.577789316, 1.0, 1.0, 1.0, 0.859815228},
    // The rows below follow from the ones above: a quotient of units is the quotient of their
    // factors (a temperature difference takes the factor of the temperature, never its offset).
    // density: lb/ft3 | kg/m3
    {1.0 / 16.0184634, 1.0, 1.0 / 16.0184634, 1.0, 1.0, 1.0, 1.0},
    // 1/degF | 1/K, 1/degC
    {1.0 / 1.8, 1.0, 1.0 / 1.8, 1.0, 1.0, 1.0, 1.0},
    // 1/psi | 1/bar | 1/psi | 1/MPa | 1/kPa | 1/bar | 1/(kgf/cm2)
    {1.0 / 145.0377378, 1.0 / 10.0, 1.0 / 145.0377378, 1.0, 1.0 / 1000.0, 1.0 / 10.0, 1.0 / 10.197162},
    // degF/psi | degC/bar | degF/psi | K/MPa | degC/kPa | degC/bar | degC/(kgf/cm2)
    {1.8 / 145.0377378, 1.0 / 10.0, 1.8 / 145.0377378, 1.0, 1.0 / 1000.0, 1.0 / 10.0, 1.0 / 10.197162},
    // density per pressure
    {1.0 / (16.0184634 * 145.0377378), 1.0 / 10.0, 1.0 / (16.0184634 * 145.0377378), 1.0, 1.0 / 1000.0, 1.0 / 10.0,
     1.0 / 10.197162},
    // density per enthalpy
    {1.0 / (16.0184634 * 0.42992261392949266), 1.0, 1.0 / (16.0184634 * 0.42992261392949266), 1.0, 1.0,
     1.0 / 0.23884589662749595, 1.0 / 0.23884589662749595},
    // ft2/h (3600 s/h over 0.3048^2 m2/ft2) | mm2/s | ft2/h | m2/s | mm2/s | mm2/s | m2/h
    {3600.0 / (0.3048 * 0.3048), 1.0e6, 3600.0 / (0.3048 * 0.3048), 1.0, 1.0e6, 1.0e6, 3600.0},
    // lbf/ft (0.3048 m/ft over 4.4482216152605 N/lbf) | mN/m | lbf/ft | N/m | mN/m | mN/m | kgf/m
    {0.3048 / 4.4482216152605, 1000.0, 0.3048 / 4.4482216152605, 1.0, 1000.0, 1000.0, 1.0 / 9.80665},
};

// Input range of each quantity in internal units, with the codes of each side. Bounds are strict:
// a value equal to a bound is accepted. A NaN compares false with every bound and would pass, so
// it is refused with the lower-bound code.
struct InputRange {
  double lo;
  double hi;
  int lo_code;
  int hi_code;
};

constexpr InputRange RangeOf(Quantity q) {
  switch (q) {
    case Quantity::Pressure: return {if97::kPMin, if97::kPMax, STM_ERR_P_LOW, STM_ERR_P_HIGH};     // MPa
    case Quantity::Temperature: return {if97::kTMin, if97::kTMax, STM_ERR_T_LOW, STM_ERR_T_HIGH};  // K
    case Quantity::Volume: return {if97::kVMin, if97::kVMax, STM_ERR_V_LOW, STM_ERR_V_HIGH};       // m3/kg
    case Quantity::Quality: return {0.0, 1.0, STM_ERR_QUALITY, STM_ERR_QUALITY};
    case Quantity::Enthalpy: return {if97::kHMin, if97::kHMax, STM_ERR_H_LOW, STM_ERR_H_HIGH};  // kJ/kg
    case Quantity::Entropy: return {if97::kSMin, if97::kSMax, STM_ERR_S_LOW, STM_ERR_S_HIGH};   // kJ/(kg K)
    default: return {0.0, 0.0, 0, 0};
  }
}

constexpr UnitRow FactorOf(Quantity q) {
  switch (q) {
    case Quantity::Pressure: return kPressureFactor;
    case Quantity::Temperature: return kTemperatureFactor;
    case Quantity::Quality: return kQualityFactor;
    case Quantity::Enthalpy: return kEnthalpyFactor;
    case Quantity::Entropy: return kEntropyFactor;
    case Quantity::Volume: return kVolumeFactor;
    case Quantity::HeatCapacity: return kHeatCapacityFactor;
    case Quantity::SoundSpeed: return kSoundSpeedFactor;
    case Quantity::Viscosity: return kViscosityFactor;
    case Quantity::Conductivity: return kConductivityFactor;
    case Quantity::Density: return kDensityFactor;
    case Quantity::Expansion: return kExpansionFactor;
    case Quantity::Compressibility: return kCompressibilityFactor;
    case Quantity::JouleThomson: return kJouleThomsonFactor;
    case Quantity::DensityPerPressure: return kDensityPerPressureFactor;
    case Quantity::DensityPerEnthalpy: return kDensityPerEnthalpyFactor;
    case Quantity::Diffusivity: return kDiffusivityFactor;
    case Quantity::SurfaceTension: return kSurfaceTensionFactor;
    default: return kUnitRows;
  }
}

constexpr double OffsetOf(Quantity q, unsigned u) {
  return q == Quantity::Pressure      ? kUnitTable[kPressureOffset][u]
         : q == Quantity::Temperature ? kUnitTable[kTemperatureOffset][u]
                                      : 0.0;
}

// Input converter: writes the internal value (also when it is out of range) and returns 0 or
// the code: STM_ERR_OPTION for a unit system above 6, else the range code of the quantity.
template <Quantity Q>
inline int ConvertIn(double value, unsigned u, double* internal) {
  static_assert(RangeOf(Q).lo_code != 0, "an input quantity");
  if (u >= kUnitSystems) return STM_ERR_OPTION;
  constexpr InputRange r = RangeOf(Q);
  const double x = (value + OffsetOf(Q, u)) / kUnitTable[FactorOf(Q)][u];
  *internal = x;
  if (!(x >= r.lo)) return r.lo_code;  // below the range, or NaN
  if (x > r.hi) return r.hi_code;
  return 0;
}

// Output converter: a value above -1000 is converted; a code (-1000 or less) passes unchanged.
// The unit system has passed an input converter already.
template <Quantity Q>
inline double ConvertOut(double value, unsigned u) {
  if constexpr (Q == Quantity::Dimensionless || Q == Quantity::Region) {
    return value;
  } else {
    if (IsCode(value)) return value;
    return value * kUnitTable[FactorOf(Q)][u] - OffsetOf(Q, u);
  }
}

}  // namespace aquaprop::interface
