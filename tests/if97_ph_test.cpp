// (p, h) inputs of the IF97 engine: backward equations T(p,h) (IAPWS-IF97 Tables 7, 24 and the
// B2bc values of Sec. 6.3.1), region selection, the temperature solvers and the (p, h) setter.
#include <cstring>

#include <gtest/gtest.h>

#include "check_digits.h"
#include "data/if97_checks.h"
#include "if97/backward.h"

namespace aquaprop {
namespace {

using testdata::kIf97Checks;
using testing::MatchesDigits;

bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// IAPWS-IF97 Tables 7 and 24, and the B2bc check values of Sec. 6.3.1.
TEST(If97BackwardPH, ReproducesPublishedChecks) {
  int rows = 0;
  for (const auto& c : kIf97Checks) {
    double got = 0.0;
    if (Is(c.equation, "r1_T_ph")) {
      got = if97::BackwardT1PH(c.input1, c.input2);
    } else if (Is(c.equation, "r2a_T_ph") || Is(c.equation, "r2b_T_ph") || Is(c.equation, "r2c_T_ph")) {
      got = if97::BackwardT2PH(c.input1, c.input2);
    } else if (Is(c.equation, "b2bc_p")) {
      got = if97::B2bcPressure(c.input1);
    } else if (Is(c.equation, "b2bc_h")) {
      got = if97::B2bcEnthalpy(c.input1);
    } else {
      continue;
    }
    ++rows;
    EXPECT_TRUE(MatchesDigits(got, c.value, c.digits)) << "IF97 Table " << c.table << ", " << c.equation;
  }
  EXPECT_EQ(rows, 3 + 9 + 2);
}

}  // namespace
}  // namespace aquaprop
