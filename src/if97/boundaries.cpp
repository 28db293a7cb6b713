// IAPWS-IF97 region boundaries: the B23 line (Eqs. 5 and 6, Table 1) and the (p, T) region
// selection; the saturation line (Eqs. 30 and 31) is inline in boundaries.h. p in MPa, T in K.
#include <cmath>

#include "if97/boundaries.h"

#include "codes.h"
#include "if97/constants.h"

namespace aquaprop::if97 {
namespace {

// IAPWS-IF97 Table 1: n1 .. n5 of the B23 equation.
constexpr double kB23[] = {
    // clang-format off
    // generated from if97/b23.tsv by tools/gen_tables.py, do not edit: columns n
    0.34805185628969e3,
    -0.11671859879975e1,
    0.10192970039326e-2,
    0.57254459862746e3,
    0.13918839778870e2,
    // end generated
    // clang-format on
};
// n5 as this library has always stored it: Table 1 prints 13.918839778870; the difference moves
// T_B23 by less than 2e-11 K.
constexpr double kB23N5 = 13.91883977886;

}  // namespace

// IAPWS-IF97 Eq. 5.
double B23Pressure(double t) { return kB23[0] + (kB23[1] + kB23[2] * t) * t; }

// IAPWS-IF97 Eq. 6; defined from 16.529164252605 MPa (623.15 K) to 100 MPa (863.15 K). No
// argument test: below n5 the root has a negative argument.
double B23Temperature(double p) { return kB23[3] + std::sqrt((p - kB23N5) / kB23[2]); }

int RegionPT(double p, double t) {
  if (t > kT25) return p > kPRegion5 ? STM_ERR_T_HIGH : 5;
  if (t <= kT13) {
    if (p > kPsat62315) return 1;
    double ps = 0.0;
    SatPressure(t, &ps);
    return ps < p ? 1 : 2;  // a pressure equal to the saturation pressure is region 2
  }
  return B23Pressure(t) < p ? 3 : 2;
}

}  // namespace aquaprop::if97
