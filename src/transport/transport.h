// CTransport: dynamic viscosity (IAPWS 2008 release on the viscosity of ordinary water substance,
// industrial form without critical enhancement) and thermal conductivity (IAPS 1985 industrial
// equation as republished in the IAPWS revised release of 1998) from pressure, temperature and
// specific volume. Units: P in MPa, T in K, V in m3/kg, Mu in Pa s, Lambda in W/(m K).
#pragma once

#include <cstdint>

#include "codes.h"

namespace aquaprop {

class CTransport {
 public:
  CTransport() = default;
  CTransport(const CTransport&) = default;
  CTransport& operator=(const CTransport&) = default;
  virtual ~CTransport() = default;

  // State fields, in this order.
  double P = 0.0;       // pressure, MPa
  double T = 0.0;       // temperature, K
  double V = 0.0;       // specific volume, m3/kg
  double Mu = 0.0;      // dynamic viscosity, Pa s (CalcViscosity)
  double Lambda = 0.0;  // thermal conductivity, W/(m K) (CalcConductivity)
  int32_t Status = 0;   // 0, or the code of the first failing step of the last calculation

  // Input range of both equations; a value equal to a bound is accepted.
  static constexpr double kPMin = 0.0;      // MPa
  static constexpr double kPMax = 1000.0;   // MPa, upper end of the viscosity release
  static constexpr double kTMin = 273.16;   // K, triple point
  static constexpr double kTMax = 1173.15;  // K, upper end of the viscosity release

  // Field setters: store, then test; return 0 or the range code.
  int SetP(double p) {
    P = p;
    return p < kPMin ? STM_ERR_P_LOW : p > kPMax ? STM_ERR_P_HIGH : 0;
  }
  int SetT(double t) {
    T = t;
    return t < kTMin ? STM_ERR_T_LOW : t > kTMax ? STM_ERR_T_HIGH : 0;
  }
  // Any value is stored and accepted here; CalcViscosity and CalcConductivity refuse a
  // non-positive volume after their range checks (see VolumeStatus).
  int SetV(double v) {
    V = v;
    return 0;
  }

  // SetP, SetT, SetV, the range check, the volume test; then Mu (viscosity.cpp) or Lambda
  // (conductivity.cpp). Status ends as 0 or the code of the first failing step, and the result
  // field keeps its old value whenever a step fails.
  void CalcViscosity(double p, double t, double v);
  void CalcConductivity(double p, double t, double v);

  // STM_ERR_TRANSPORT_RANGE when (P, T) lies outside the validity range of the equation, else 0.
  int CheckViscosityRange() const;
  int CheckConductivityRange() const;

  // The result, or Status in its place when the last calculation failed.
  double GetViscosity() const { return Status != 0 ? static_cast<double>(Status) : Mu; }
  double GetConductivity() const { return Status != 0 ? static_cast<double>(Status) : Lambda; }

 private:
  // Status through SetP, SetT and SetV, stopping at the first failure; true when all passed.
  bool StoreInputs(double p, double t, double v) {
    Status = SetP(p);
    if (Status != 0) return false;
    Status = SetT(t);
    if (Status != 0) return false;
    Status = SetV(v);
    return Status == 0;
  }

  // 0 for a positive volume. A volume of -1000 or less is the status of a failed IF97 state
  // step that its volume getter returned in place of the volume: that code is handed on, so that
  // neither equation is evaluated at a negative density. Any other non-positive or undefined
  // volume is below range: STM_ERR_V_LOW.
  int VolumeStatus() const {
    if (V > 0.0) return 0;
    if (IsCode(V) && V >= static_cast<double>(INT32_MIN)) return static_cast<int>(V);
    return STM_ERR_V_LOW;
  }
};

}  // namespace aquaprop
