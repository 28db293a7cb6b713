// IFC-67 saturation line in English units: the saturation pressure by the K-function of the
// 1967 IFC Formulation for Industrial Use, the saturation temperature by a Chebyshev
// approximation of the reciprocal reduced temperature refined by two secant steps.
#include <algorithm>
#include <cmath>

#include "ifc67/constants.h"
#include "ifc67/steam67.h"

namespace aquaprop {
namespace {

using namespace ifc67;

inline constexpr NamedValue kK[] = {
    // clang-format off
    // generated from ifc67/coefficients.tsv by tools/gen_tables.py, do not edit: columns name:s value where subregion=K
    {"k1", -7.691234564},
    {"k2", -26.08023696},
    {"k3", -168.1706546},
    {"k4", 64.23285504},
    {"k5", -118.9646225},
    {"k6", 4.16711732},
    {"k7", 20.9750676},
    {"k8", 1e9},
    {"k9", 6},
    // end generated
    // clang-format on
};
static_assert(RowsNamed(kK, 0, "k", 1, 9), "K-function coefficients k1..k9 in order");

// Chebyshev coefficients c0..c11 of 1/theta_sat in u = 1.35829 - 0.9174779 (8.16879 - ln p)^0.4,
// p in psia; c0 enters with its full weight.
constexpr double kCheb[12] = {1.52265,     -0.68231,  0.164115,     -0.00202322, -0.00192391,  -0.000574549,
                              6.84116e-05, 3.365e-05, -1.23423e-05, 1.48266e-06, -1.02117e-06, -4.09081e-06};
constexpr double kChebU0 = 1.35829;    // -
constexpr double kChebU1 = 0.9174779;  // -
constexpr double kChebLn = 8.16879;    // ln psia
constexpr double kChebExp = 0.4;       // -
// Temperature step of the first secant pair, degF.
constexpr double kSecantStep = 0.001;

}  // namespace

double CSteam67::SatPressure(double t) {
  if (t > kTcF) return STM_ERR_NO_PSAT;
  const double theta = ReduceT(t);
  const double y = 1.0 - theta;
  const double num = y * (kK[0].value + y * (kK[1].value + y * (kK[2].value + y * (kK[3].value + y * kK[4].value))));
  const double den = theta * (1.0 + y * (kK[5].value + y * kK[6].value));
  const double k = num / den - y / (kK[7].value * y * y + kK[8].value);
  return kPc * std::exp(k);
}

double CSteam67::SatTemperature(double p) {
  if (p > kPc) return STM_ERR_NO_TSAT;
  const double u = kChebU0 - kChebU1 * std::pow(kChebLn - std::log(p), kChebExp);
  // Clenshaw recurrence for sum c_i T_i(u).
  double b1 = 0.0;
  double b2 = 0.0;
  for (int i = 11; i >= 1; --i) {
    const double b0 = kCheb[i] + 2.0 * u * b1 - b2;
    b2 = b1;
    b1 = b0;
  }
  const double r = kCheb[0] + u * b1 - b2;
  // Every temperature handed to SatPressure stays at or below the critical temperature, so that
  // close to the critical pressure the refinement approaches 705.47 degF instead of reading the
  // code STM_ERR_NO_PSAT as a pressure.
  const double t1 = std::min(kTcR / r - kRankine, kTcF - kSecantStep);
  const double t2 = t1 + kSecantStep;
  const double p1 = SatPressure(t1);
  const double p2 = SatPressure(t2);
  const double t3 = std::min(t1 + (t2 - t1) * (p - p1) / (p2 - p1), kTcF);
  const double p3 = SatPressure(t3);
  if (p3 == p2) return t3;  // both at the critical point: no second step to take
  return t2 + (t3 - t2) * (p - p2) / (p3 - p2);
}

double CSteam67::TP(double t) {
  const int code = SetT(t);
  if (code != 0) return code;
  return SatPressure(T);
}

double CSteam67::PT(double p) {
  const int code = SetP(p);
  if (code != 0) return code;
  return SatTemperature(P);
}

}  // namespace aquaprop
