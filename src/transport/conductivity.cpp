// Thermal conductivity of water and steam: the recommended interpolating equation for industrial
// use of the IAPS Formulation 1985, as republished in the IAPWS revised release of 1998 on the
// thermal conductivity of ordinary water substance, with its critical-region term.
// T in K, rho in kg/m3, lambda in W/(m K).
#include <cmath>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "evaluation_count.h"
#include "numeric/powers.h"
#include "transport/transport.h"

namespace aquaprop {
namespace {

// Reducing constants of the industrial equation: K, kg/m3 (lambda* = 1 W/(m K)).
constexpr double kTStar = 647.26;
constexpr double kRhoStar = 317.7;

struct NamedCoefficient {
  const char* name;
  double value;
};

// a0..a3, b0..b2, B1, B2, d1..d4, C1..C6 of the industrial equation, dimensionless.
inline constexpr NamedCoefficient kCoefficients[] = {
    // clang-format off
    // generated from transport/conductivity.tsv by tools/gen_tables.py, do not edit: columns name:s value
    {"a0", 0.0102811},
    {"a1", 0.0299621},
    {"a2", 0.0156146},
    {"a3", -0.00422464},
    {"b0", -0.397070},
    {"b1", 0.400302},
    {"b2", 1.060000},
    {"B1", -0.171587},
    {"B2", 2.392190},
    {"d1", 0.0701309},
    {"d2", 0.0118520},
    {"d3", 0.00169937},
    {"d4", -1.0200},
    {"C1", 0.642857},
    {"C2", -4.11717},
    {"C3", -6.17937},
    {"C4", 0.00308976},
    {"C5", 0.0822994},
    {"C6", 10.0932},
    // end generated
    // clang-format on
};

// Position of a coefficient in the table, one past the end when it is missing (reading it then
// fails to compile).
constexpr std::size_t IndexOf(std::string_view name) {
  std::size_t k = 0;
  while (k < std::size(kCoefficients) && name != kCoefficients[k].name) ++k;
  return k;
}
constexpr double C(std::string_view name) { return kCoefficients[IndexOf(name)].value; }

static_assert(std::size(kCoefficients) == 19, "a0..a3, b0..b2, B1, B2, d1..d4, C1..C6");

constexpr double kA0 = C("a0"), kA1 = C("a1"), kA2 = C("a2"), kA3 = C("a3");
constexpr double kB0 = C("b0"), kB1 = C("b1"), kB2 = C("b2");
constexpr double kBB1 = C("B1"), kBB2 = C("B2");
constexpr double kD1 = C("d1"), kD2 = C("d2"), kD3 = C("d3"), kD4 = C("d4");
constexpr double kC1 = C("C1"), kC2 = C("C2"), kC3 = C("C3"), kC4 = C("C4"), kC5 = C("C5"), kC6 = C("C6");

// Floor of the exponent E of the last critical-region term: E tends to minus infinity as the
// density goes to zero (C3 / rhor^5), and exp(-227.95) ~ 7e-100 is already nothing beside the
// other terms, so the floor keeps the term defined without changing the result.
constexpr double kExponentFloor = -227.95;

}  // namespace

// Validity range of the industrial equation, tested in this order; every comparison is strict.
int CTransport::CheckConductivityRange() const {
  constexpr double kP1 = 70.0;       // MPa, upper pressure above kT1
  constexpr double kT1 = 773.15;     // K
  constexpr double kP2 = 40.0;       // MPa, upper pressure above kT2
  constexpr double kT2 = 923.15;     // K
  constexpr double kTTop = 1073.15;  // K, upper temperature at every pressure
  if (P > kP1 && T > kT1) return STM_ERR_TRANSPORT_RANGE;
  if (P > kP2 && T > kT2) return STM_ERR_TRANSPORT_RANGE;
  if (T > kTTop) return STM_ERR_TRANSPORT_RANGE;
  return 0;
}

void CTransport::CalcConductivity(double p, double t, double v) {
  if (!StoreInputs(p, t, v)) return;
  Status = CheckConductivityRange();
  if (Status != 0) return;
  Status = VolumeStatus();
  if (Status != 0) return;
  diagnostics::CountEvaluation();

  const double tr = T / kTStar;
  const double rhor = 1.0 / (V * kRhoStar);
  const double sqrt_tr = std::sqrt(tr);
  const double log_rhor = std::log(rhor);

  // Dilute-gas part: sqrt(Tr) (a0 + a1 Tr + a2 Tr^2 + a3 Tr^3).
  const double lambda0 = sqrt_tr * (kA0 + tr * (kA1 + tr * (kA2 + tr * kA3)));

  // Density part: b0 + b1 rhor + b2 exp(B1 (rhor + B2)^2).
  const double shifted = rhor + kBB2;
  const double lambda1 = kB0 + kB1 * rhor + kB2 * std::exp(kBB1 * shifted * shifted);

  // Critical-region part. dT^(3/5) by one logarithm and one exponential, rhor^1.8 and rhor^Q
  // from the one logarithm of rhor, rhor^2.8 and rhor^(1 + Q) from those by one product each.
  const double dt = std::fabs(tr - 1.0) + kC4;
  const double dt35 = std::exp(0.6 * std::log(dt));
  const double q = 2.0 + kC5 / dt35;
  const double s = tr >= 1.0 ? 1.0 / dt : kC6 / dt35;
  const double rhor18 = std::exp(1.8 * log_rhor);
  const double rhor28 = rhor18 * rhor;
  const double rhorq = std::exp(q * log_rhor);
  const double rhorq1 = rhorq * rhor;
  const double inv_tr10 = numeric::IntPow<10>(1.0 / tr);
  const double rhor5 = numeric::IntPow<5>(rhor);
  double e = kC2 * tr * sqrt_tr + kC3 / rhor5;
  if (e < kExponentFloor) e = kExponentFloor;
  const double lambda2 = (kD1 * inv_tr10 + kD2) * rhor18 * std::exp(kC1 * (1.0 - rhor28)) +
                         kD3 * s * rhorq * std::exp(q / (1.0 + q) * (1.0 - rhorq1)) + kD4 * std::exp(e);

  Lambda = lambda0 + lambda1 + lambda2;
}

}  // namespace aquaprop
