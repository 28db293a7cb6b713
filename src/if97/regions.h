// IAPWS-IF97 region routines (basic equations of regions 1, 2, 3 and 5) and the fitted estimates
// that sit beside them. Pure functions: none reads or writes a CSteam97 state.
// Units: p in MPa, T in K, v in m3/kg, h in kJ/kg, s and cp in kJ/(kg K), w in m/s.
#pragma once

#include "if97/constants.h"
#include "if97/properties.h"

namespace aquaprop::if97 {

// Region 1, IAPWS-IF97 Eq. 7: the outputs the mask requests (8 h, 16 s, 32 v, 64 cp, 128 w);
// other bits are ignored. No range test.
Properties Region1(double p, double T, unsigned mask);

// Region 2, IAPWS-IF97 Eqs. 15-17 (basic equation). Mask and outputs as Region1.
Properties Region2(double p, double T, unsigned mask);

// Fitted region-2 entropy on the 1073.15 K isotherm, kJ/(kg K); writes the band of the fit.
double EstimateS1073(double p, double* tol);

// Region 5, IAPWS-IF97 Eqs. 32-34 (2007 revision). Mask and outputs as Region1.
Properties Region5(double p, double T, unsigned mask);

// Fitted region-5 temperature from enthalpy, K (start of the (p,h) secant iteration).
double EstimateT5(double h);

// Region 3, IAPWS-IF97 Eq. 28, from specific volume and temperature. Outputs p (bit 1), h (8),
// s (16), cp (64, STM_ERR_NOT_AVAILABLE when negative), w (128); bit 32 and bits 2 and 4 are ignored.
Properties Region3(double v, double T, unsigned mask);

// Region-3 pressure alone (phi_delta only), MPa.
double Region3Pressure(double T, double v);

// Region-3 specific volume at (p, T) by bisection on Region3Pressure, m3/kg, or STM_ERR_R3_VOLUME when the
// supercritical search fails. side in: 0 choose by saturation pressure, 1 liquid-like, other
// vapour-like; side out: the side searched.
double Region3Volume(double p, double T, int* side);

}  // namespace aquaprop::if97
