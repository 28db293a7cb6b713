// Region-3 pressure along one isotherm, for the density searches: the sum of IAPWS-IF97 Eq. 28
// differentiated in delta, with its terms grouped by the exponent of delta once per temperature,
// so each pressure costs one polynomial in delta (Horner form).
#pragma once

namespace aquaprop::if97 {

class Region3Isotherm {
 public:
  explicit Region3Isotherm(double T);
  // Pressure in MPa at specific volume v in m3/kg (IAPWS-IF97 Table 31, p = rho R T delta phi_delta).
  double Pressure(double v) const;
  // Pressure in MPa at v, and its exact slope dp/dv in MPa kg/m3 into *dpdv.
  double Pressure(double v, double* dpdv) const;

  static constexpr int kMaxIOf() { return kMaxI; }

 private:
  static constexpr int kMaxI = 11;  // highest exponent of delta in Table 30
  double rt_;                       // R T, kJ/kg
  // c_[k] = (k + 1) * sum of n_i tau^J_i over the terms with I_i = k + 1, so that
  // delta phi_delta = n_1 + sum_k c_[k] delta^(k + 1).
  double c_[kMaxI];
};

}  // namespace aquaprop::if97
