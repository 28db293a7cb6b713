// One SI unit of each quantity of the state interface in the unit of each unit system, worked
// out by hand from the defined factors: lb = 0.45359237 kg, ft = 0.3048 m, in = 0.0254 m,
// lbf = 4.4482216152605 N (so psi = 6.894757293168 kPa), Btu(IT) = 1.05505585262 kJ,
// kcal(IT) = 4.1868 kJ, kgf = 9.80665 N, a degF difference = 1/1.8 K, h = 3600 s.
#pragma once

namespace aquaprop::testdata {

struct UnitConversion {
  const char* field;  // StmProperties field
  const char* si;     // the unit of unit system 3
  double per[7];      // one SI unit in unit systems 0 .. 6
};

inline constexpr UnitConversion kUnitConversions[] = {
    // 1 kg/m3 = 0.3048^3 / 0.45359237 lb/ft3
    {"rho", "kg/m3", {0.0624279605761, 1, 0.0624279605761, 1, 1, 1, 1}},
    // 1 kJ/kg = 0.45359237 / 1.05505585262 Btu/lb = 1 / 4.1868 kcal/kg
    {"u", "kJ/kg", {0.429922613929, 1, 0.429922613929, 1, 1, 0.238845896627, 0.238845896627}},
    {"hfg", "kJ/kg", {0.429922613929, 1, 0.429922613929, 1, 1, 0.238845896627, 0.238845896627}},
    // 1 kJ/(kg K) = 0.45359237 / 1.05505585262 / 1.8 Btu/(lb degF) = 1 / 4.1868 kcal/(kg K)
    {"cv", "kJ/(kg K)", {0.238845896627, 1, 0.238845896627, 1, 1, 0.238845896627, 0.238845896627}},
    // 1/K = 1/1.8 1/degF
    {"alphav", "1/K", {0.555555555556, 1, 0.555555555556, 1, 1, 1, 1}},
    // 1/MPa = 0.006894757293168 1/psi = 0.1 1/bar = 0.001 1/kPa = 0.0980665 1/(kgf/cm2)
    {"kappaT", "1/MPa", {0.006894757293168, 0.1, 0.006894757293168, 1, 0.001, 0.1, 0.0980665}},
    // 1 K/MPa = 1.8 x 0.006894757293168 degF/psi
    {"muJT", "K/MPa", {0.0124105631277, 0.1, 0.0124105631277, 1, 0.001, 0.1, 0.0980665}},
    // 1 kg/(m3 MPa) = 0.0624279605761 x 0.006894757293168 lb/(ft3 psi)
    {"drho_dp_h", "kg/(m3 MPa)", {0.000430425636480, 0.1, 0.000430425636480, 1, 0.001, 0.1, 0.0980665}},
    // 1 kg2/(m3 kJ) = 0.0624279605761 / 0.429922613929 lb2/(ft3 Btu) = 4.1868 kg2/(m3 kcal)
    {"drho_dh_p", "kg2/(m3 kJ)", {0.145207436300, 1, 0.145207436300, 1, 1, 4.1868, 4.1868}},
    // 1 m2/s = 3600 / 0.3048^2 ft2/h = 1e6 mm2/s = 3600 m2/h
    {"nu", "m2/s", {38750.0775002, 1e6, 38750.0775002, 1, 1e6, 1e6, 3600}},
    {"a", "m2/s", {38750.0775002, 1e6, 38750.0775002, 1, 1e6, 1e6, 3600}},
    // 1 N/m = 0.3048 / 4.4482216152605 lbf/ft = 1000 mN/m = 1 / 9.80665 kgf/m
    {"sigma", "N/m", {0.0685217658568, 1000, 0.0685217658568, 1, 1000, 1000, 0.101971621298}},
    {"Pr", "-", {1, 1, 1, 1, 1, 1, 1}},
};

}  // namespace aquaprop::testdata
