// Dynamic viscosity of water and steam: IAPWS 2008 release on the viscosity of ordinary water
// substance, Eqs. 10, 11 and 12 with Tables 1 and 2, in its form for industrial use (critical
// enhancement mu2 = 1). T in K, rho in kg/m3, mu in Pa s.
#include <cmath>
#include <cstddef>
#include <iterator>

#include "evaluation_count.h"
#include "transport/transport.h"

namespace aquaprop {
namespace {

// Reducing constants of the release: K, kg/m3, Pa s.
constexpr double kTStar = 647.096;
constexpr double kRhoStar = 322.0;
constexpr double kMuStar = 1e-6;

struct DiluteTerm {
  int i;     // power of 1 / Tr
  double h;  // H_i
};

// Dilute-gas coefficients H_0..H_3, IAPWS 2008 viscosity release Table 1.
inline constexpr DiluteTerm kDilute[] = {
    // clang-format off
    // generated from transport/viscosity_dilute.tsv by tools/gen_tables.py, do not edit: columns i H_i
    {0, 1.67752},
    {1, 2.20462},
    {2, 0.6366564},
    {3, -0.241605},
    // end generated
    // clang-format on
};

struct ResidualTerm {
  int i;     // power of (1/Tr - 1), 0..5
  int j;     // power of (rhor - 1), 0..6
  double h;  // H_ij
};

// Residual coefficients H_ij (the 21 non-zero ones), IAPWS 2008 viscosity release Table 2.
inline constexpr ResidualTerm kResidual[] = {
    // clang-format off
    // generated from transport/viscosity.tsv by tools/gen_tables.py, do not edit: columns i j H_ij
    {0, 0, 0.520094},
    {1, 0, 0.0850895},
    {2, 0, -1.08374},
    {3, 0, -0.289555},
    {0, 1, 0.222531},
    {1, 1, 0.999115},
    {2, 1, 1.88797},
    {3, 1, 1.26613},
    {5, 1, 0.120573},
    {0, 2, -0.281378},
    {1, 2, -0.906851},
    {2, 2, -0.772479},
    {3, 2, -0.489837},
    {4, 2, -0.257040},
    {0, 3, 0.161913},
    {1, 3, 0.257399},
    {0, 4, -0.0325372},
    {3, 4, 0.0698452},
    {4, 5, 0.00872102},
    {3, 6, -0.00435673},
    {5, 6, -0.000593264},
    // end generated
    // clang-format on
};

constexpr int kRows = 6;  // powers of (1/Tr - 1): 0..5
constexpr int kCols = 7;  // powers of (rhor - 1): 0..6

// H_ij as a full matrix (zero where the release lists no term), with the highest power of
// (rhor - 1) present in each row, so that each row is a polynomial of its own degree.
struct ResidualMatrix {
  double h[kRows][kCols] = {};
  int degree[kRows] = {};
};

constexpr ResidualMatrix MakeResidualMatrix() {
  ResidualMatrix m;
  for (const ResidualTerm& term : kResidual) {
    m.h[term.i][term.j] = term.h;
    if (term.j > m.degree[term.i]) m.degree[term.i] = term.j;
  }
  return m;
}

inline constexpr ResidualMatrix kMatrix = MakeResidualMatrix();

constexpr bool DiluteInOrder() {
  for (std::size_t k = 0; k < std::size(kDilute); ++k) {
    if (kDilute[k].i != static_cast<int>(k)) return false;
  }
  return true;
}
static_assert(std::size(kDilute) == 4 && DiluteInOrder(), "dilute-gas terms H_0..H_3 in order");
static_assert(std::size(kResidual) == 21, "the 21 non-zero residual terms");

// Dilute-gas part mu0 / mu*, Eq. 11: 100 sqrt(Tr) / sum H_i / Tr^i; inv_tr = 1 / Tr.
double DiluteViscosity(double tr, double inv_tr) {
  const double sum = kDilute[0].h + inv_tr * (kDilute[1].h + inv_tr * (kDilute[2].h + inv_tr * kDilute[3].h));
  return 100.0 * std::sqrt(tr) / sum;
}

// Row I of the residual sum from power J of (rhor - 1) up: sum over j >= J of
// H_Ij (rhor - 1)^(j - J), in Horner form; terms absent from the release cost nothing.
template <int I, int J>
double ResidualRow(double y) {
  constexpr double h = kMatrix.h[I][J];
  if constexpr (J == kMatrix.degree[I]) {
    return h;
  } else if constexpr (h == 0.0) {
    return y * ResidualRow<I, J + 1>(y);
  } else {
    return h + y * ResidualRow<I, J + 1>(y);
  }
}

// Rows from I up, in Horner form in x = 1/Tr - 1.
template <int I>
double ResidualSum(double x, double y) {
  if constexpr (I == kRows - 1) {
    return ResidualRow<I, 0>(y);
  } else {
    return ResidualRow<I, 0>(y) + x * ResidualSum<I + 1>(x, y);
  }
}

// Residual part mu1, Eq. 12: exp(rhor sum_i sum_j H_ij (1/Tr - 1)^i (rhor - 1)^j), as a
// polynomial in (1/Tr - 1) whose coefficients are polynomials in (rhor - 1), both nested.
double ResidualViscosity(double inv_tr, double rhor) {
  return std::exp(rhor * ResidualSum<0>(inv_tr - 1.0, rhor - 1.0));
}

}  // namespace

// Validity range of the 2008 release by pressure band, each band taken here with its lower end
// included. A temperature equal to the limit passes.
int CTransport::CheckViscosityRange() const {
  constexpr double kBand1 = 300.0;   // MPa
  constexpr double kBand2 = 350.0;   // MPa
  constexpr double kBand3 = 500.0;   // MPa
  constexpr double kBand4 = 1000.0;  // MPa; from here on no temperature limit
  double limit;                      // K
  if (P < kBand1) {
    limit = 1173.15;
  } else if (P < kBand2) {
    limit = 873.15;
  } else if (P < kBand3) {
    limit = 433.15;
  } else if (P < kBand4) {
    limit = 373.15;
  } else {
    return 0;
  }
  return T > limit ? STM_ERR_TRANSPORT_RANGE : 0;
}

void CTransport::CalcViscosity(double p, double t, double v) {
  if (!StoreInputs(p, t, v)) return;
  Status = CheckViscosityRange();
  if (Status != 0) return;
  Status = VolumeStatus();
  if (Status != 0) return;
  diagnostics::CountEvaluation();
  const double tr = T / kTStar;
  const double inv_tr = kTStar / T;
  const double rhor = 1.0 / (V * kRhoStar);
  Mu = DiluteViscosity(tr, inv_tr) * ResidualViscosity(inv_tr, rhor) * kMuStar;
}

}  // namespace aquaprop
