// (p, s) inputs of the IF97 engine: backward equations T(p,s) (IAPWS-IF97 Tables 9 and 29),
// region selection, the temperature solvers and the (p, s) setter.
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

// IAPWS-IF97 Tables 9 and 29; the subregion of each Table 29 row follows from the 2a/2b/2c rule.
TEST(If97BackwardPS, ReproducesPublishedChecks) {
  int rows = 0;
  for (const auto& c : kIf97Checks) {
    double got = 0.0;
    if (Is(c.equation, "r1_T_ps")) {
      got = if97::BackwardT1PS(c.input1, c.input2);
    } else if (Is(c.equation, "r2a_T_ps") || Is(c.equation, "r2b_T_ps") || Is(c.equation, "r2c_T_ps")) {
      got = if97::BackwardT2PS(c.input1, c.input2);
    } else {
      continue;
    }
    ++rows;
    EXPECT_TRUE(MatchesDigits(got, c.value, c.digits)) << "IF97 Table " << c.table << ", " << c.equation;
  }
  EXPECT_EQ(rows, 3 + 9);
}

}  // namespace
}  // namespace aquaprop
