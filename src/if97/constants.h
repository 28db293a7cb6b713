// The constants of IAPWS-IF97 that the modules share, each defined once: the gas constant and the
// critical point (Eqs. 1-2), the region borders (Section 4 and Fig. 1), the saturation pressures
// at their ends (Eq. 30), and the input ranges of the library's setters.
// p in MPa, T in K, v in m3/kg, h in kJ/kg, s in kJ/(kg K).
#pragma once

namespace aquaprop::if97 {

inline constexpr double kR = 0.461526;      // specific gas constant, kJ/(kg K), Eq. 1
inline constexpr double kPc = 22.064;       // critical pressure, MPa, Eq. 2
inline constexpr double kTc = 647.096;      // critical temperature, K, Eq. 2
inline constexpr double kRhoC = 322.0;      // critical density, kg/m3, Eq. 2
inline constexpr double kVc = 1.0 / kRhoC;  // critical specific volume, m3/kg

// Region borders.
inline constexpr double kTMin = 273.15;                // K, lowest temperature of regions 1 and 2
inline constexpr double kT13 = 623.15;                 // K, border of region 1 with region 3 (and of 2 with 3 up to it)
inline constexpr double kT25 = 1073.15;                // K, border between regions 2 and 5
inline constexpr double kTMax = 2273.15;               // K, highest temperature of region 5
inline constexpr double kPRegion5 = 50.0;              // MPa, highest pressure of region 5
inline constexpr double kPsat62315 = 16.529164252605;  // MPa, saturation pressure at 623.15 K (Eq. 30)
// Saturation pressure at 273.15 K (Eq. 30): below it the saturation line lies under 273.15 K,
// where the region equations do not hold, so water has no liquid phase within the formulation.
inline constexpr double kPsat27315 = 0.000611212677;  // MPa

// Input ranges of the setters (and of the exports' input converters). Bounds are strict: a value
// equal to a bound is accepted.
inline constexpr double kPMin = 1e-7, kPMax = 110.32;                 // MPa
inline constexpr double kHMin = -0.05, kHMax = 7377.0;                // kJ/kg
inline constexpr double kSMin = -0.011, kSMax = 111.45;               // kJ/(kg K)
inline constexpr double kVMin = 0.000952907904, kVMax = 1715.206576;  // m3/kg

}  // namespace aquaprop::if97
