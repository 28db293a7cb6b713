// (p, h) and (p, s) states on and just above the critical isobar, around the critical point,
// where the isotherms are flat and the enthalpy and entropy change across temperatures that
// differ by less than 1e-9 K: every state solves, to the critical temperature within 1e-4 K.
#include <cmath>

#include <gtest/gtest.h>

#include "aquaprop.h"

namespace {

constexpr double kTc = 647.096;  // K

TEST(If97CriticalIsobar, EnthalpiesAroundTheCriticalPointSolve) {
  for (double p : {22.064, 22.06401}) {
    int failed = 0;
    for (int i = 0; i <= 1500; ++i) {
      const double h = 2080.0 + 0.01 * i;  // kJ/kg, the critical enthalpy is 2087.546845
      const double t = StmPHT(p, h, 3);
      if (t <= -1000.0) {
        if (++failed <= 3) ADD_FAILURE() << "StmPHT(" << p << ", " << h << ") = " << t;
        continue;
      }
      if (std::fabs(h - 2087.546845) < 0.5) {
        EXPECT_NEAR(t, kTc, 1e-4) << p << " MPa, " << h << " kJ/kg";
      }
      EXPECT_GT(StmPHV(p, h, 3), 0.0);
    }
    EXPECT_EQ(failed, 0) << p << " MPa";
  }
}

TEST(If97CriticalIsobar, EntropiesAroundTheCriticalPointSolve) {
  for (double p : {22.064, 22.06401}) {
    int failed = 0;
    for (int i = 0; i <= 2500; ++i) {
      const double s = 4.400 + 1e-5 * i;  // kJ/(kg K), the critical entropy is 4.412021
      const double t = StmPST(p, s, 3);
      if (t <= -1000.0) {
        if (++failed <= 3) ADD_FAILURE() << "StmPST(" << p << ", " << s << ") = " << t;
        continue;
      }
      if (std::fabs(s - 4.412021) < 0.001) {
        EXPECT_NEAR(t, kTc, 1e-4) << p << " MPa, " << s << " kJ/(kg K)";
      }
    }
    EXPECT_EQ(failed, 0) << p << " MPa";
  }
}

}  // namespace
