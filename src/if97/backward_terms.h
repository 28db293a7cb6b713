// Term tables of the IAPWS-IF97 backward equations and their evaluation,
// theta = sum n_i x^I_i y^J_i, with the powers of x and y shared by all terms.
#pragma once

#include <cstddef>

#include "numeric/powers.h"

namespace aquaprop::if97::backward {

// One term n x^I y^J with integer exponents, as printed in the IF97 tables.
struct Term {
  int I;
  int J;
  double n;
};

// sum n_i x^I_i y^J_i for exponents within [ILo, IHi] and [JLo, JHi]; each power is one
// multiplication from its neighbour, no pow call.
template <int ILo, int IHi, int JLo, int JHi, std::size_t N>
double SumTerms(const Term (&terms)[N], double x, double y) {
  const numeric::PowerTable<ILo, IHi> px(x);
  const numeric::PowerTable<JLo, JHi> py(y);
  double sum = 0.0;
  // Unrolled in full, the exponents of each term become constants and the powers are read at
  // fixed offsets: some 3 instructions fewer per term. The operations and their order, and so
  // every result, stay those of the loop.
#pragma GCC unroll 64
  for (const Term& t : terms) sum += t.n * px[t.I] * py[t.J];
  return sum;
}

}  // namespace aquaprop::if97::backward
