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

// Region-1 volume (m3/kg) with its exact slope along the isobar, (dv/dT)_p in m3/(kg K), or
// along the isotherm, (dv/dp)_T in m3/(kg MPa), for the volume searches.
double Region1VolumeSlopeT(double p, double T, double* dvdT);
double Region1VolumeSlopeP(double p, double T, double* dvdp);

// Region-1 volume at 273.15 K, m3/kg: Eq. 7 on that isotherm as a polynomial in pressure, within
// a few ulps of Region1(p, 273.15, kMaskV).v at a seventh of its cost.
double Region1Volume273(double p);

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

// Region-3 pressure, and the enthalpy (mask bit 8) and entropy (16) the mask requests, at (v, T)
// with their exact derivatives in density (rho = 1 / v, kg/m3) and temperature, from one pass
// over the sums of Eq. 28 (Tables 31 and 32): p in MPa, h in kJ/kg, s in kJ/(kg K), per kg/m3 and
// per K; the fields not requested hold 0.
struct Region3Gradients {
  double p = 0.0, p_rho = 0.0, p_T = 0.0;
  double h = 0.0, h_rho = 0.0, h_T = 0.0;
  double s = 0.0, s_rho = 0.0, s_T = 0.0;
};
Region3Gradients Region3WithGradients(double v, double T, unsigned mask);

// Region-3 pressure alone (phi_delta only), MPa.
double Region3Pressure(double T, double v);

// Region-3 pressure, MPa, and its exact slope along the isochore, (dp/dT)_v in MPa/K, into *dpdT.
double Region3Pressure(double T, double v, double* dpdT);

// Region-3 specific volume at (p, T) by a safeguarded Halley iteration on Region3Pressure, to the
// root at full double precision, m3/kg, or STM_ERR_R3_VOLUME when the
// supercritical search fails. side in: 0 choose by saturation pressure, 1 liquid-like, other
// vapour-like; side out: the side searched.
double Region3Volume(double p, double T, int* side);

// The same root, with the iteration started at vStart (m3/kg) when it lies inside the search
// bracket (for a volume known closely already), else at Region3StartVolume.
double Region3Volume(double p, double T, int* side, double vStart);

// The fitted start volume of Region3Volume at (p, T), m3/kg (src/if97/region3_start_table.h):
// of the single root at or above the critical pressure or temperature, else of the liquid-like
// root (side 1) or the vapour-like one (other sides). Within region3_start::kBandFar of the root
// (relative) in region 3 outside the near-critical zone, kBandNear inside it; beyond region 3 any
// value, 0 or negative (the search then starts in the middle of its bracket).
double Region3StartVolume(double p, double T, int side);

}  // namespace aquaprop::if97
