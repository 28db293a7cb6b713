// IAPWS-IF97 backward equations T(p,h) and T(p,s) of regions 1 and 2, and the B2bc boundary
// between subregions 2b and 2c. Pure functions: none reads or writes a CSteam97 state, none
// tests its range. Units: p in MPa, T in K, h in kJ/kg, s in kJ/(kg K).
#pragma once

namespace aquaprop::if97 {

// Region 1, IAPWS-IF97 Eq. 11 (Table 6).
double BackwardT1PH(double p, double h);

// Region 2, IAPWS-IF97 Eqs. 22-24 (Tables 20-22): subregion 2a for p <= 4 MPa; above, 2c when p
// exceeds the B2bc pressure of h, else 2b.
double BackwardT2PH(double p, double h);

// B2bc boundary, IAPWS-IF97 Eq. 20 (pressure from enthalpy) and Eq. 21 (enthalpy from pressure).
double B2bcPressure(double h);
double B2bcEnthalpy(double p);

// Region 1, IAPWS-IF97 Eq. 13 (Table 8).
double BackwardT1PS(double p, double s);

// Region 2, IAPWS-IF97 Eqs. 25-27 (Tables 25-27): subregion 2a for p <= 4 MPa; above, 2b for
// s >= 5.85 kJ/(kg K) and 2c below.
double BackwardT2PS(double p, double s);

}  // namespace aquaprop::if97
