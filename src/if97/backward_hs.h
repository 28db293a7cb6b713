// IAPWS supplementary backward equations in enthalpy and entropy: p(h,s) of regions 1 and 2
// (SR2-01, revised 2014), p(h,s) of region 3, the region boundaries as functions of h and s, and
// Tsat(h,s) of the two-phase region (SR4-04, revised 2014). Pure functions: none tests its range.
// Units: p in MPa, T in K, h in kJ/kg, s in kJ/(kg K).
#pragma once

namespace aquaprop::if97 {

inline constexpr double kS2bcHS = 5.85;            // kJ/(kg K), 2b/2c and h''2ab/h''2c3b border (SR2-01)
inline constexpr double kSc = 4.41202148223476;    // kJ/(kg K), critical entropy as SR4-04 prints it: 3a/3b border
inline constexpr double kSLiq62315 = 3.778281340;  // kJ/(kg K), s'(623.15 K): h'1(s) / h'3a(s) border
inline constexpr double kSB13Low = 3.397782955;    // kJ/(kg K), s(100 MPa, 623.15 K): low end of hB13(s)
inline constexpr double kSVap27315 = 9.155759395;  // kJ/(kg K), s''(273.15 K): high end of h''2ab(s)
inline constexpr double kSVap62315 = 5.210887825;  // kJ/(kg K), s''(623.15 K): low end of Tsat(h,s)
// Range of TB23(h,s), SR4-04 Eq. 8: the entropies and enthalpies along the B23 line.
inline constexpr double kSB23Low = 5.048096828, kSB23High = 5.260578707;  // kJ/(kg K)
inline constexpr double kHB23Low = 2563.592004, kHB23High = 2812.942061;  // kJ/kg

// Region 1, SR2-01 Eq. 1.
double BackwardP1HS(double h, double s);

// Border of subregions 2a and 2b, SR2-01 Eq. 2: h_2ab(s) in kJ/kg.
double H2abS(double s);

// Region 2, SR2-01 Eqs. 3, 4, 5: subregion 2a for h <= h_2ab(s); above it 2b for s >= 5.85
// kJ/(kg K), 2c below. The subregion equations alone, for the checks: P2aHS, P2bHS, P2cHS.
double BackwardP2HS(double h, double s);
double BackwardP2aHS(double h, double s);
double BackwardP2bHS(double h, double s);
double BackwardP2cHS(double h, double s);

// Region 3, SR4-04 Eqs. 1, 2: subregion 3a for s <= s_c, 3b above.
double BackwardP3HS(double h, double s);
double BackwardP3aHS(double h, double s);
double BackwardP3bHS(double h, double s);

// Saturated-liquid enthalpy, SR4-04 Eq. 3 (s'(273.15 K) to s'(623.15 K)) and Eq. 4
// (s'(623.15 K) to s_c).
double HLiq1S(double s);
double HLiq3aS(double s);

// Saturated-vapour enthalpy, SR4-04 Eq. 5 (5.85 to s''(273.15 K)) and Eq. 6 (s_c to 5.85).
double HVap2abS(double s);
double HVap2c3bS(double s);

// The 623.15 K isotherm between regions 1 and 3, SR4-04 Eq. 7: hB13(s) for 3.397782955 to
// 3.778281340 kJ/(kg K).
double HB13S(double s);

// Temperature on the B23 line, SR4-04 Eq. 8, within the range above.
double TB23HS(double h, double s);

// Saturation temperature of a two-phase state, SR4-04 Eq. 9, for s >= s''(623.15 K).
double BackwardTsatHS(double h, double s);

}  // namespace aquaprop::if97
