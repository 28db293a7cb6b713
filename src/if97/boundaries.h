// IAPWS-IF97 region boundaries, pure functions of their arguments: the saturation line (Eqs. 30
// and 31), the B23 line (Eqs. 5 and 6) and the region of a (p, T) state. p in MPa, T in K.
#pragma once

namespace aquaprop::if97 {

// Saturation pressure at t, Eq. 30; STM_ERR_NO_PSAT above the critical temperature, writing
// nothing.
int SatPressure(double t, double* p);
// Saturation temperature at p, Eq. 31; STM_ERR_NO_TSAT above the critical pressure, writing
// nothing. No lower test: below 0.000611212677 MPa it gives temperatures under 273.15 K.
int SatTemperature(double p, double* t);
// B23 pressure of a temperature, Eq. 5.
double B23Pressure(double t);
// B23 temperature of a pressure, Eq. 6; defined from 16.529164252605 MPa (623.15 K) to 100 MPa
// (863.15 K). No argument test: below n5 the root has a negative argument.
double B23Temperature(double p);
// IF97 region of a (p, T) state: 1, 2, 3, 5, or STM_ERR_T_HIGH above 1073.15 K at more than
// 50 MPa.
int RegionPT(double p, double t);

}  // namespace aquaprop::if97
