// IAPWS R1-76 (revised 2014) check values of the surface tension: T in K, sigma in mN/m, with the
// count of significant digits printed.
#pragma once

namespace aquaprop::testdata {

struct SurfaceTensionCheck {
  double T;
  double sigma;
  int digits;
};

inline constexpr SurfaceTensionCheck kSurfaceTensionChecks[] = {
    // clang-format off
    // generated from if97_hs/checks.tsv by tools/gen_tables.py, do not edit: columns input1 value value:d where equation=surface_tension
    {300, 0.716859625e2, 9},
    {450, 0.428914992e2, 9},
    {600, 0.837561087e1, 9},
    // end generated
    // clang-format on
};

}  // namespace aquaprop::testdata
