// Compile-time evaluation plans for the Gibbs-energy sums of IAPWS-IF97 regions 1, 2 and 5
// (Eqs. 7, 16, 17, 33, 34): sum n x^I y^J over a constant table and its partial derivatives.
//
// The tables are constexpr, so each sum is expanded term by term at compile time: the exponents
// become fixed slots of a power table, the factors that differentiation brings down (I, J(J-1),
// ...) are folded into the coefficient, and terms whose factor is zero disappear. Each power table
// holds only the exponents its caller's sums use, filled by a multiplication chain (one
// multiplication per exponent, one division for 1/x), so a routine that needs one derivative pays
// for that derivative alone. No allocation, no pow.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

namespace aquaprop::if97::gibbs {

// One row n x^I y^J of a two-variable IF97 coefficient table, as printed.
struct Term {
  int I;
  int J;
  double n;
};

// One row n y^J of a one-variable table (the ideal-gas parts), as printed.
struct Term1 {
  int J;
  double n;
};

constexpr int ExponentX(const Term& t) { return t.I; }
constexpr int ExponentX(const Term1&) { return 0; }

// k (k-1) ... (k-d+1): the factor that d differentiations bring down from x^k.
constexpr double Falling(int k, int d) {
  double f = 1.0;
  for (int i = 0; i < d; ++i) f *= static_cast<double>(k - i);
  return f;
}

// Largest exponent magnitude a power table can hold (region 2 reaches 58).
inline constexpr int kMaxExponent = 64;

// A set of integer exponents in [-kMaxExponent, kMaxExponent].
struct ExponentSet {
  bool has[2 * kMaxExponent + 1] = {};
  bool overflow = false;  // an exponent out of range was added

  constexpr void Add(int e) {
    if (e < -kMaxExponent || e > kMaxExponent) {
      overflow = true;
    } else {
      has[e + kMaxExponent] = true;
    }
  }
  constexpr bool Has(int e) const { return has[e + kMaxExponent]; }
};

// One sum over a table: differentiated Dx times in x and Dy times in y, each term's exponents
// then lowered by Ax and Ay only,
//   sum n [I]_Dx [J]_Dy x^(I - Ax) y^(J - Ay),   [k]_d = Falling(k, d).
// With (Ax, Ay) = (Dx, Dy) that is the partial derivative itself; with Ax = 0 the derivative
// times x^Dx (likewise in y), the form in which the IF97 property relations use most of them.
struct Derivative {
  int dx;
  int dy;
  int ax;
  int ay;
};

// The factor of row t in sum d (zero: the term drops out).
template <class Row>
constexpr double Factor(const Row& t, const Derivative& d) {
  return t.n * Falling(ExponentX(t), d.dx) * Falling(t.J, d.dy);
}

// Adds to `set` the exponents of x (OnX) or of y that sum d over `table` uses.
template <bool OnX, std::size_t N, class Row>
constexpr void AddExponents(ExponentSet& set, const Row (&table)[N], const Derivative& d) {
  for (const Row& t : table) {
    if (Factor(t, d) != 0.0) set.Add(OnX ? ExponentX(t) - d.ax : t.J - d.ay);
  }
}

// x^to = x^a * x^b.
struct Link {
  int to;
  int a;
  int b;
};

// The multiplication chain that fills a power table for an exponent set. x^0 = 1 and x^1 = x
// are given and x^-1 = 1/x costs a division; every other exponent e is x^q * x^(e - q), q the
// next member of the set on the way to zero, after the set has been closed so that e - q is a
// member too.
struct Chain {
  int lo = 0;  // lowest exponent held (0, or -1 and below)
  int hi = 1;  // highest exponent held (at least 1)
  bool reciprocal = false;
  bool overflow = false;
  int count = 0;
  Link links[2 * kMaxExponent + 1] = {};
  ExponentSet held;  // the closed set (0 and 1 always)

  constexpr bool Holds(int e) const { return e == 0 || e == 1 || (e >= lo && e <= hi && held.Has(e)); }
};

constexpr Chain MakeChain(ExponentSet need) {
  Chain c;
  c.overflow = need.overflow;
  for (int sign = 1; sign >= -1; sign -= 2) {
    // Closing the set: each pass adds the missing steps; at most kMaxExponent passes, as every
    // pass that changes anything adds a member.
    for (int pass = 0; pass < kMaxExponent; ++pass) {
      bool grown = false;
      int q = 1;
      for (int m = 2; m <= kMaxExponent; ++m) {
        if (!need.Has(sign * m)) continue;
        if (m - q > 1 && !need.Has(sign * (m - q))) {
          need.Add(sign * (m - q));
          grown = true;
        }
        q = m;
      }
      if (!grown) break;
    }
    int q = 1;
    for (int m = 2; m <= kMaxExponent; ++m) {
      if (!need.Has(sign * m)) continue;
      c.links[c.count++] = Link{sign * m, sign * q, sign * (m - q)};
      q = m;
    }
    if (sign > 0) {
      c.hi = q;
    } else if (q > 1 || need.Has(-1)) {
      c.lo = -q;
      c.reciprocal = true;
    }
  }
  c.held = need;
  return c;
}

// The powers x^lo .. x^hi of one variable that the chain C names (other slots are not set).
template <const Chain& C>
class Powers {
  static_assert(!C.overflow, "an exponent lies beyond kMaxExponent");

 public:
  explicit Powers(double x) {
    v_[1 - C.lo] = x;
    if constexpr (C.reciprocal) v_[-1 - C.lo] = 1.0 / x;
    Fill(std::make_index_sequence<C.count>());
  }

  // x^E; x^0 is the literal 1, so that a product with it folds away.
  template <int E>
  double Get() const {
    static_assert(C.Holds(E), "exponent not in the power table");
    if constexpr (E == 0) {
      return 1.0;
    } else {
      return v_[E - C.lo];
    }
  }

 private:
  template <std::size_t... K>
  void Fill(std::index_sequence<K...>) {
    ((v_[C.links[K].to - C.lo] = v_[C.links[K].a - C.lo] * v_[C.links[K].b - C.lo]), ...);
  }

  double v_[C.hi - C.lo + 1];
};

namespace detail {

template <const auto& Table, const Derivative& D, std::size_t K, class PX, class PY>
inline void AddTerm(double& sum, const PX& px, const PY& py) {
  constexpr auto t = Table[K];
  constexpr double c = Factor(t, D);
  if constexpr (c != 0.0) {
    // The power product first, so that sums over the same exponents share it.
    sum += px.template Get<ExponentX(t) - D.ax>() * py.template Get<t.J - D.ay>() * c;
  }
}

template <const auto& Table, const Derivative& D, class PX, class PY, std::size_t... K>
inline double SumTerms(const PX& px, const PY& py, std::index_sequence<K...>) {
  double sum = -0.0;  // x + -0.0 is x exactly, so the first addition folds away
  (AddTerm<Table, D, K>(sum, px, py), ...);
  return sum;
}

}  // namespace detail

// Sum D over Table, term by term in table order, from the power tables px (x) and py (y).
// For a one-variable table px is not read.
template <const auto& Table, const Derivative& D, class PX, class PY>
inline double Sum(const PX& px, const PY& py) {
  return detail::SumTerms<Table, D>(px, py, std::make_index_sequence<std::size(Table)>());
}

}  // namespace aquaprop::if97::gibbs
