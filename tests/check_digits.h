// Comparison of a computed value with a published one to the digits printed: the value must lie
// within half a unit of the last printed digit.
#pragma once

#include <cmath>

#include <gtest/gtest.h>

namespace aquaprop::testing {

// Half a unit of the last of `digits` significant digits of `published`.
inline double HalfUnitOfLastDigit(double published, int digits) {
  if (published == 0.0) return 0.5 * std::pow(10.0, -digits);
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(published))));
  return 0.5 * std::pow(10.0, exponent - digits + 1);
}

inline ::testing::AssertionResult MatchesDigits(double actual, double published, int digits) {
  // A hair over half a unit, so that a value printed by correct rounding of the exact result
  // is not refused for the last binary digit of the double.
  const double tol = HalfUnitOfLastDigit(published, digits) * (1.0 + 1e-9);
  if (std::isfinite(actual) && std::fabs(actual - published) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from the published " << published << " (" << digits
                                       << " digits) by " << (actual - published) << ", more than " << tol;
}

}  // namespace aquaprop::testing
