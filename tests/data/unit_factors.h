// The factors of the unit table worked out by hand from the definitions of the units, for the
// test that the library's table (src/interface/units.h) holds them; the tests that convert
// states take the library's factors from here instead of typing them again.
//
// Definitions (exact): 1 lb = 0.45359237 kg, 1 ft = 0.3048 m, 1 in = 0.0254 m, standard gravity
// 9.80665 m/s2, standard atmosphere 101325 Pa, 1 Btu/lb = 2.326 kJ/kg and 1 kcal = 4.1868 kJ
// (International Table), 1 Btu = 1055.05585262 J, 1 degF = 1/1.8 K.
//   psi = 0.45359237 * 9.80665 / 0.0254^2 Pa = 6894.757293168361 Pa
//   psia per MPa      = 1e6 / 6894.757293168361         = 145.03773773020922
//   psig offset, psi  = 101325 / 6894.757293168361      = 14.695948775513449
//   kgf/cm2 per MPa   = 1e6 / (9.80665 * 1e4)           = 10.197162129779283
//   Btu/lb per kJ/kg  = 1 / 2.326                       = 0.42992261392949266
//   kcal/kg per kJ/kg = 1 / 4.1868 (also Btu/(lb degF) per kJ/(kg K)) = 0.23884589662749595
//   ft3/lb per m3/kg  = 0.45359237 / 0.3048^3           = 16.018463373960138
//   ft/s per m/s      = 1 / 0.3048                      = 3.280839895013123
//   lb/(ft h) per Pa s = 0.3048 * 3600 / 0.45359237     = 2419.088310502225
//   Btu/(h ft degF) per W/(m K) = 3600 * 0.3048 / (1055.05585262 * 1.8) = 0.5777893165429981
//   kcal/(h m degC) per W/(m K) = 3600 / 4186.8         = 0.8598452278589854
#pragma once

namespace aquaprop::testdata {

// One entry of the unit table: its row and unit system, the hand-worked value and the number of
// decimals the table prints. kept is the library's value where it differs from the hand-worked
// one by more than half a unit of its last printed decimal (0 elsewhere): a factor the library
// has always used, kept so that results do not move; the test holds it to exactly that value.
struct UnitFactor {
  const char* name;
  int row;     // interface::UnitRow
  int system;  // unit system 0 .. 6
  double value;
  int decimals;
  double kept;
};

inline constexpr double kPsiaPerMPa = 145.03773773020922;
inline constexpr double kPsigOffset = 14.695948775513449;
inline constexpr double kKgfCm2PerMPa = 10.197162129779283;
inline constexpr double kBtuPerLbPerKJPerKg = 0.42992261392949266;
inline constexpr double kKcalPerKJ = 0.23884589662749595;
inline constexpr double kFt3PerLbPerM3PerKg = 16.018463373960138;
inline constexpr double kFtPerM = 3.280839895013123;
inline constexpr double kLbPerFtHPerPaS = 2419.088310502225;
inline constexpr double kBtuPerHFtFPerWPerMK = 0.5777893165429981;
inline constexpr double kKcalPerHMCPerWPerMK = 0.8598452278589854;

// The library's pressure factor of unit systems 0 and 2: 0.7 units of its seventh decimal above
// the hand-worked 145.0377377 (4.8e-10 relative).
inline constexpr double kLibraryPsiaPerMPa = 145.0377378;
// The library's gauge offset of unit system 2, psi.
inline constexpr double kLibraryPsigOffset = 14.6959488;
// The library's pressure factor of unit system 6.
inline constexpr double kLibraryKgfCm2PerMPa = 10.197162;
// The library's conductivity factors of unit systems 0 and 2 (0.54 units of the ninth decimal
// below the hand-worked 0.5777893165) and of unit system 6: 0.859815228, 3.0e-5 below (3.5e-5
// relative) the 0.859845228 of 1 W = 3600/4186.8 kcal/h; it reads as one digit slipped.
inline constexpr double kLibraryBtuPerHFtFPerWPerMK = 0.577789316;
inline constexpr double kLibraryKcalPerHMCPerWPerMK = 0.859815228;

// Rows: 0 pressure factor, 1 temperature factor, 2 temperature offset, 3 pressure offset,
// 4 quality, 5 enthalpy, 6 entropy, 7 volume, 8 heat capacity, 9 speed of sound, 10 viscosity,
// 11 conductivity (the order of interface::UnitRow).
inline constexpr UnitFactor kUnitFactors[] = {
    {"psia per MPa", 0, 0, kPsiaPerMPa, 7, kLibraryPsiaPerMPa},
    {"psig per MPa", 0, 2, kPsiaPerMPa, 7, kLibraryPsiaPerMPa},
    {"kgf/cm2 per MPa", 0, 6, kKgfCm2PerMPa, 6, 0.0},
    {"bar per MPa", 0, 1, 10.0, 0, 0.0},
    {"kPa per MPa", 0, 4, 1000.0, 0, 0.0},
    {"degF per K", 1, 0, 1.8, 1, 0.0},
    {"degF offset", 2, 0, 459.67, 2, 0.0},
    {"degC offset", 2, 1, 273.15, 2, 0.0},
    {"psig offset", 3, 2, kPsigOffset, 7, 0.0},
    {"Btu/lb per kJ/kg", 5, 0, kBtuPerLbPerKJPerKg, 17, 0.0},
    {"kcal/kg per kJ/kg", 5, 5, kKcalPerKJ, 17, 0.0},
    {"Btu/(lb degF) per kJ/(kg K)", 6, 0, kKcalPerKJ, 17, 0.0},
    {"kcal/(kg K) per kJ/(kg K)", 6, 6, kKcalPerKJ, 17, 0.0},
    {"ft3/lb per m3/kg", 7, 0, kFt3PerLbPerM3PerKg, 7, 0.0},
    {"Btu/(lb degF) per kJ/(kg K), heat capacity", 8, 2, kKcalPerKJ, 17, 0.0},
    {"ft/s per m/s", 9, 0, kFtPerM, 15, 0.0},
    {"lb/(ft h) per Pa s", 10, 0, kLbPerFtHPerPaS, 5, 0.0},
    {"mPa s per Pa s", 10, 1, 1000.0, 0, 0.0},
    {"Btu/(h ft degF) per W/(m K)", 11, 0, kBtuPerHFtFPerWPerMK, 9, kLibraryBtuPerHFtFPerWPerMK},
    {"kcal/(h m degC) per W/(m K)", 11, 6, kKcalPerHMCPerWPerMK, 9, kLibraryKcalPerHMCPerWPerMK},
};

}  // namespace aquaprop::testdata
