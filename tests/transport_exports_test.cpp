// The transport and temperature-scale exports: the state step, the quality rule, codes handed on
// from a failed state step, and the output factor of each unit system.
#include <cmath>

#include <gtest/gtest.h>

#include "aquaprop.h"
#include "data/unit_factors.h"
#include "if97/steam97.h"
#include "transport/transport.h"

namespace {

TEST(TransportExports, EqualTheEngineAtTheIf97Volume) {
  aquaprop::CSteam97 st;
  st.SetPT(1.0, 500.0, 32);
  aquaprop::CTransport tr;
  tr.CalcViscosity(1.0, 500.0, st.V);
  EXPECT_EQ(StmPTM(1.0, 500.0, 3), tr.GetViscosity());
  tr.CalcConductivity(1.0, 500.0, st.V);
  EXPECT_EQ(StmPTK(1.0, 500.0, 3), tr.GetConductivity());
  // Saturated phases at a pressure and at a temperature.
  st.SetPX(1.0, 1.0, 34);
  tr.CalcViscosity(1.0, st.T, st.V);
  EXPECT_EQ(StmPQM(1.0, 1.0, 3), tr.GetViscosity());
  st.SetTX(400.0, 0.0, 33);
  tr.CalcConductivity(st.P, 400.0, st.V);
  EXPECT_EQ(StmTQK(400.0, 0.0, 3), tr.GetConductivity());
}

TEST(TransportExports, QualityRule) {
  for (auto fn : {StmPQM, StmPQK}) {
    EXPECT_GT(fn(1.0, 0.0, 3), 0.0);
    EXPECT_GT(fn(1.0, 1.0, 3), 0.0);
    EXPECT_EQ(fn(1.0, 0.5, 3), -2000.0);
    EXPECT_EQ(fn(1.0, 1.5, 3), -1700.0);
  }
  for (auto fn : {StmTQM, StmTQK}) {
    EXPECT_GT(fn(400.0, 0.0, 3), 0.0);
    EXPECT_EQ(fn(400.0, 1e-9, 3), -2000.0);
  }
}

TEST(TransportExports, CodesOfTheStateStepAndTheEquationRanges) {
  EXPECT_GT(StmPTM(1.0, 1173.15, 3), 0.0);
  EXPECT_EQ(StmPTM(1.0, 1173.16, 3), -1000.0);
  EXPECT_EQ(StmPTM(1.0, 273.15, 3), -1100.0);
  EXPECT_EQ(StmTQM(650.0, 0.0, 3), -1300.0);  // no saturation pressure: the code in the pressure slot
  EXPECT_EQ(StmPQM(23.0, 0.0, 3), -1100.0);   // no saturation temperature: in the temperature slot
  EXPECT_EQ(StmTQK(650.0, 1.0, 3), -1300.0);
  EXPECT_EQ(StmPQK(23.0, 1.0, 3), -1100.0);
  // A failed (p, T) state returns its status instead of an equation at a negative density.
  EXPECT_EQ(StmPTM(60.0, 1100.0, 3), -1000.0);
  EXPECT_GT(StmPTK(45.0, 923.15, 3), 0.0);
  EXPECT_EQ(StmPTK(45.0, 923.16, 3), -5100.0);
  EXPECT_EQ(StmPTK(80.0, 800.0, 3), -5100.0);
  EXPECT_EQ(StmPTK(60.0, 1100.0, 3), -5100.0);
  // Bit 3 is ignored.
  EXPECT_EQ(StmPTM(1.0, 500.0, 11), StmPTM(1.0, 500.0, 3));
}

TEST(TransportExports, OutputFactorPerUnitSystem) {
  const double mu = StmPTM(1.0, 500.0, 3), k = StmPTK(1.0, 500.0, 3);
  using namespace aquaprop::testdata;
  const double p[] = {kLibraryPsiaPerMPa,  10.0, kLibraryPsiaPerMPa - kLibraryPsigOffset, 1.0, 1000.0, 10.0,
                      kLibraryKgfCm2PerMPa};
  const double t[] = {440.33, 226.85, 440.33, 500.0, 226.85, 226.85, 226.85};
  // The hand-worked viscosity factor, which the table holds to its printed digits, and the
  // library's kept conductivity factors (tests/data/unit_factors.h).
  const double mu_f[] = {kLbPerFtHPerPaS, 1000.0, kLbPerFtHPerPaS, 1.0, 1000.0, 1000.0, 1.0};
  const double k_f[] = {kLibraryBtuPerHFtFPerWPerMK, 1, kLibraryBtuPerHFtFPerWPerMK, 1, 1, 1,
                        kLibraryKcalPerHMCPerWPerMK};
  for (int u = 0; u < 7; ++u) {
    EXPECT_NEAR(StmPTM(p[u], t[u], u), mu * mu_f[u], 1e-9 * mu * mu_f[u]) << u;
    EXPECT_NEAR(StmPTK(p[u], t[u], u), k * k_f[u], 1e-9 * k * k_f[u]) << u;
  }
}

TEST(TemperatureScaleExports, ValuesAndIcePointInEveryUnit) {
  EXPECT_NEAR(StmTempTI(100.0, 1), 100.0261, 5e-5);
  EXPECT_NEAR(StmTempTI(1000.0, 1), 1000.1909, 5e-5);
  EXPECT_NEAR(StmTempTI(2000.0, 1), 2000.7225, 5e-5);
  EXPECT_EQ(StmTempTI(273.15, 3), 273.15);
  EXPECT_EQ(StmTempIT(273.15, 3), 273.15);
  EXPECT_EQ(StmTempTI(0.0, 1), 0.0);
  EXPECT_NEAR(StmTempTI(32.0, 0), 32.0, 1e-12);
  EXPECT_NEAR(StmTempIT(StmTempTI(500.0, 3), 3), 500.0, 1e-8);
  EXPECT_GT(StmTempTI(2273.15, 3), 0.0);
  EXPECT_EQ(StmTempTI(2273.16, 3), -1000.0);
  EXPECT_EQ(StmTempIT(273.14, 3), -1100.0);
  EXPECT_EQ(StmTempTI(300.0, 33), -1099.0);
  EXPECT_EQ(StmTempTI(300.0, 7), -1099.0);
  EXPECT_EQ(StmTempTI(300.0, 3 + 8 + 16), StmTempTI(300.0, 3));
}

}  // namespace
