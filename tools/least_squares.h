// Linear least squares for the table fits of tools/: min sum_i (s_i (A_i x - y_i))^2 by Householder
// QR in long double; A is m x n, row-major, s_i the row scales (the square roots of the weights).
// Each scaled entry s_i A_ij is formed in the type of the scales before it is widened, so a fit
// keeps its table bit for bit whichever type it passes.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

template <class Scale>
std::vector<double> ScaledLeastSquares(const std::vector<double>& a, const std::vector<double>& y,
                                       const std::vector<Scale>& s, int n) {
  const std::size_t m = y.size();
  std::vector<long double> q(m * n);  // column-major, scaled
  std::vector<long double> r(m);
  for (std::size_t i = 0; i < m; ++i) {
    for (int j = 0; j < n; ++j) q[j * m + i] = s[i] * a[i * n + j];
    r[i] = s[i] * y[i];
  }
  for (int k = 0; k < n; ++k) {
    long double norm = 0;
    for (std::size_t i = k; i < m; ++i) norm += q[k * m + i] * q[k * m + i];
    norm = std::sqrt(norm);
    const long double alpha = q[k * m + k] > 0 ? -norm : norm;
    std::vector<long double> v(m, 0);
    for (std::size_t i = k; i < m; ++i) v[i] = q[k * m + i];
    v[k] -= alpha;
    long double vv = 0;
    for (std::size_t i = k; i < m; ++i) vv += v[i] * v[i];
    if (vv == 0) continue;
    for (int j = k; j < n; ++j) {
      long double d = 0;
      for (std::size_t i = k; i < m; ++i) d += v[i] * q[j * m + i];
      d = 2 * d / vv;
      for (std::size_t i = k; i < m; ++i) q[j * m + i] -= d * v[i];
    }
    long double d = 0;
    for (std::size_t i = k; i < m; ++i) d += v[i] * r[i];
    d = 2 * d / vv;
    for (std::size_t i = k; i < m; ++i) r[i] -= d * v[i];
  }
  std::vector<long double> x(n);
  for (int k = n - 1; k >= 0; --k) {
    long double sum = r[k];
    for (int j = k + 1; j < n; ++j) sum -= q[j * m + k] * x[j];
    x[k] = sum / q[k * m + k];
  }
  return std::vector<double>(x.begin(), x.end());
}
