// Allocation-free helpers shared by the engines: integer powers by multiplication and Horner form.
#pragma once

#include <cstddef>

namespace aquaprop::numeric {

// x^n for a non-negative integer n known at compile time, by repeated squaring; the compiler
// folds the recursion into a short multiplication chain.
template <int N>
constexpr double IntPow(double x) {
  static_assert(N >= 0, "IntPow takes a non-negative exponent");
  if constexpr (N == 0) {
    return 1.0;
  } else if constexpr (N % 2 == 0) {
    const double h = IntPow<N / 2>(x);
    return h * h;
  } else {
    return x * IntPow<N - 1>(x);
  }
}

// Fills pw[k] = x^(k + Lo) for k = 0 .. (Hi - Lo) by one multiplication per entry, from the
// reciprocal for negative exponents. Lo <= 0 <= Hi.
template <int Lo, int Hi>
struct PowerTable {
  static_assert(Lo <= 0 && Hi >= 0, "the table spans exponent 0");
  double pw[Hi - Lo + 1];

  explicit PowerTable(double x) {
    pw[-Lo] = 1.0;
    for (int k = 1; k <= Hi; ++k) pw[-Lo + k] = pw[-Lo + k - 1] * x;
    if constexpr (Lo < 0) {
      const double inv = 1.0 / x;
      for (int k = 1; k <= -Lo; ++k) pw[-Lo - k] = pw[-Lo - k + 1] * inv;
    }
  }
  // x^e for Lo <= e <= Hi.
  double operator[](int e) const { return pw[e - Lo]; }
};

// c[0] + c[1] x + ... + c[N-1] x^(N-1), in Horner form.
template <std::size_t N>
constexpr double Horner(const double (&c)[N], double x) {
  double r = c[N - 1];
  for (std::size_t k = N - 1; k-- > 0;) r = r * x + c[k];
  return r;
}

}  // namespace aquaprop::numeric
