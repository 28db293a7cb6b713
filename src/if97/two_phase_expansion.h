// The expansion states of the two-phase speed of sound (two_phase_sound.cpp) that it finds
// without the (p, s) setter: below the saturation pressure at 623.15 K, the two-phase states and
// those of superheated steam (IAPWS-IF97 regions 4 and 2). p in MPa, T in K, s in kJ/(kg K),
// h in kJ/kg, v in m3/kg.
#pragma once

namespace aquaprop::if97 {

// How an expansion state was found.
enum class Expansion {
  kSolved,  // h and v as the (p, s) setter gives them
  kFailed,  // the region-2 solve failed, where the setter gives its code
  kSetter,  // a state for the (p, s) setter
};

struct ExpansionState {
  Expansion found = Expansion::kSetter;
  double h = 0.0;  // kJ/kg
  double v = 0.0;  // m3/kg
};

// The state at (pe, s) as the (p, s) setter finds it (SetPS(pe, s, h | v, false)), without the
// setter's region selection: the saturation temperature and the saturated vapour first; an
// entropy above the vapour's is region 2 by the setter's own test (its estimate of the saturated
// entropy decides as the exact value does), solved at once; otherwise the saturated liquid too,
// and between the two the mixture (the quality from s, the enthalpy and volume). Every other
// state is left to the setter: at or above the saturation pressure at 623.15 K (where the setter
// takes the 623.15 K and B23 tests), a saturation temperature below 273.15 K or above 623.15 K
// (a rounding below that pressure), an entropy below the liquid's, region 5 or above range.
ExpansionState Expand(double pe, double s);

}  // namespace aquaprop::if97
