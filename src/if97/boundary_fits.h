// Boundary estimates of the (p,h) and (p,s) region selection: a fitted enthalpy or entropy along
// an IF97 region boundary, replaced by the exact forward value when the input lies strictly
// within the fit's tolerance band, or at pressures where the fit strays outside its band. So every
// comparison of an input with a boundary is decided as by the exact value, and the forward
// equation runs only near the boundary. p in MPa, Ts in K, h in kJ/kg, s in kJ/(kg K).
#pragma once

namespace aquaprop::if97 {

// Enthalpy on a boundary at pressure p, compared with the input enthalpy h.
double H273(double p, double h);   // 273.15 K (region 1)
double H1073(double p, double h);  // 1073.15 K (region 2)
double H2273(double p, double h);  // 2273.15 K (region 5)
double HB13(double p, double h);   // 623.15 K (region 1)
double HB23(double p, double h);   // B23 line (region 2)
// Saturated vapour and liquid at the saturation temperature ts of p (regions 2 and 1 up to
// 623.15 K, region 3 above).
double HVapSat(double p, double ts, double h);
double HLiqSat(double p, double ts, double h);

// Entropy on a boundary at pressure p, compared with the input entropy s.
double S273(double p, double s);   // 273.15 K (region 1)
double S1073(double p, double s);  // 1073.15 K (region 2)
double S2273(double p, double s);  // 2273.15 K (region 5)
double SB13(double p, double s);   // 623.15 K (region 1)
double SB23(double p, double s);   // B23 line (region 2)
double SVapSat(double p, double ts, double s);
double SLiqSat(double p, double ts, double s);

}  // namespace aquaprop::if97
