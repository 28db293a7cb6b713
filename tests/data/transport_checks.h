// Check values of the transport equations, given as temperature and density, with the count of
// significant digits printed: viscosity from IAPWS 2008 viscosity release Table 4 (critical
// enhancement mu2 = 1) in uPa s; thermal conductivity of the industrial equation (IAPWS revised
// release of 1998) in W/(m K). Inputs: T in K, rho in kg/m3.
#pragma once

namespace aquaprop::testdata {

struct TransportCheck {
  double t;         // K
  double rho;       // kg/m3
  double expected;  // uPa s (viscosity) or W/(m K) (conductivity)
  int digits;       // significant digits printed
  const char* source;
};

inline constexpr TransportCheck kViscosityChecks[] = {
    // clang-format off
    // generated from transport/checks.tsv by tools/gen_tables.py, do not edit: columns T_K rho_kg_m3 expected expected:d source:s where equation=viscosity
    {298.15, 998, 889.735100, 9, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {298.15, 1200, 1437.649467, 10, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {373.15, 1000, 307.883622, 9, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {433.15, 1, 14.538324, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {433.15, 1000, 217.685358, 9, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {873.15, 1, 32.619287, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {873.15, 100, 35.802262, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {873.15, 600, 77.430195, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {1173.15, 1, 44.217245, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {1173.15, 100, 47.640433, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    {1173.15, 400, 64.154608, 8, "IAPWS R12-08 (2008 viscosity release) Table 4, mu2 = 1"},
    // end generated
    // clang-format on
};

inline constexpr TransportCheck kConductivityChecks[] = {
    // clang-format off
    // generated from transport/checks.tsv by tools/gen_tables.py, do not edit: columns T_K rho_kg_m3 expected expected:d source:s where equation=conductivity
    {298.15, 997, 0.60745362, 8, "library check value (not an IAPWS table)"},
    {647.26, 317.7, 0.833983144, 9, "library check value (not an IAPWS table)"},
    {1073.15, 10, 0.110132434, 9, "library check value (not an IAPWS table)"},
    {298.15, 997.047435, 0.607509806, 9, "computed by a peer implementation of the 1985 industrial equation (older iapws Python package docstring), not IAPWS-published"},
    {873.15, 26.0569558, 0.0867570353, 9, "computed by a peer implementation of the 1985 industrial equation (older iapws Python package docstring), not IAPWS-published"},
    {645, 300, 0.613537776, 9, "computed here from these tables (not published): guards the transcription of C5 and C6, which no published value pins down"},
    {650, 250, 0.393193287, 9, "computed here from these tables (not published): guards the transcription of C5 and C6, which no published value pins down"},
    // end generated
    // clang-format on
};

}  // namespace aquaprop::testdata
