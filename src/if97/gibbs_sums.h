// Compile-time evaluation plans for the Gibbs-energy sums of IAPWS-IF97 regions 1, 2 and 5
// (Eqs. 7, 16, 17, 33, 34): sum n x^I y^J over a constant table and its partial derivatives.
//
// The tables are constexpr, so each sum is expanded term by term at compile time: the factors
// that differentiation brings down (I, J(J-1), ...) are folded into the coefficient, terms whose
// factor is zero disappear, and the sum is taken in nested (Horner) form over x, the rows being
// ordered by I, so that each term costs one multiplication by its power of y and one addition,
// and each step of I one multiplication by a power of x. The power tables hold only the
// exponents their caller's sums use (powers of y, steps of x), filled by a multiplication chain
// (one multiplication per exponent, one division for 1/y), so a routine that needs one
// derivative pays for that derivative alone. No allocation, no pow.
#pragma once

#include <cstddef>
#include <utility>

#include "if97/mask.h"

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

// Largest table the plans take.
inline constexpr int kMaxTerms = 64;

// Sum d over a table in nested form over x, from the last row to the first:
//   acc = 0; for each row with a non-zero factor: acc = acc x^gap + c y^(J - Ay); sum = acc x^last,
// with gap the step down in I - Ax from the row before and last the lowest I - Ax.
struct HornerStep {
  int row;  // index in the table
  int gap;  // power of x that multiplies the sum before this row is added (0: none)
};

struct HornerPlan {
  int count = 0;
  HornerStep steps[kMaxTerms] = {};
  int last = 0;            // power of x that multiplies the sum at the end
  bool unordered = false;  // a row has a larger I than the row after it
  bool negative = false;   // a row has I - Ax below 0
  bool too_long = false;   // more rows than kMaxTerms
};

template <std::size_t N, class Row>
constexpr HornerPlan MakeHornerPlan(const Row (&table)[N], const Derivative& d) {
  HornerPlan h;
  h.too_long = N > static_cast<std::size_t>(kMaxTerms);
  int current = -1;  // I - Ax of the row added last; -1 before the first
  for (std::size_t k = h.too_long ? 0 : N; k-- > 0;) {
    if (Factor(table[k], d) == 0.0) continue;
    const int e = ExponentX(table[k]) - d.ax;
    if (e < 0) h.negative = true;
    if (current >= 0 && e > current) h.unordered = true;
    h.steps[h.count++] = HornerStep{static_cast<int>(k), current > e ? current - e : 0};
    current = e;
  }
  h.last = current > 0 ? current : 0;
  return h;
}

template <const auto& Table, const Derivative& D>
inline constexpr HornerPlan kHornerPlan = MakeHornerPlan(Table, D);

// Adds to `set` the exponents of x (OnX: the steps of the nested form) or of y that sum d over
// `table` uses.
template <bool OnX, std::size_t N, class Row>
constexpr void AddExponents(ExponentSet& set, const Row (&table)[N], const Derivative& d) {
  const HornerPlan h = MakeHornerPlan(table, d);
  for (int i = 0; i < h.count; ++i) {
    if (OnX) {
      set.Add(h.steps[i].gap);
    } else {
      set.Add(table[h.steps[i].row].J - d.ay);
    }
  }
  if (OnX) set.Add(h.last);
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

// Which powers chains a and b form by the same products, so that both give them to the same bits
// (x, 1/x and the literal 1 are the same in every table): x^e is the same when both chains hold
// it as the same product x^p * x^q of powers that are the same. Both factors of a link lie
// closer to zero than its exponent, so one pass outwards from 0 settles each exponent once.
// One table per pair of chains, read by every sum of the pair: clang evaluates constant
// expressions without reusing the results of calls, and a search per power read (each link
// looked up anew, down to x) made region 2 take over four minutes to compile.
struct SamePowers {
  bool same[2 * kMaxExponent + 1] = {};

  constexpr bool Of(int e) const {
    if (e == 0 || e == 1 || e == -1) return true;
    return e >= -kMaxExponent && e <= kMaxExponent && same[e + kMaxExponent];
  }
};

constexpr SamePowers ComparePowers(const Chain& a, const Chain& b) {
  constexpr int kNone = -1;
  int in_a[2 * kMaxExponent + 1] = {}, in_b[2 * kMaxExponent + 1] = {};
  for (int& k : in_a) k = kNone;
  for (int& k : in_b) k = kNone;
  for (int k = 0; k < a.count; ++k) in_a[a.links[k].to + kMaxExponent] = k;
  for (int k = 0; k < b.count; ++k) in_b[b.links[k].to + kMaxExponent] = k;
  SamePowers s;
  for (int m = 2; m <= kMaxExponent; ++m) {
    for (int e : {m, -m}) {
      const int ia = in_a[e + kMaxExponent], ib = in_b[e + kMaxExponent];
      if (ia == kNone || ib == kNone) continue;
      const Link la = a.links[ia], lb = b.links[ib];
      s.same[e + kMaxExponent] = la.a == lb.a && la.b == lb.b && s.Of(la.a) && s.Of(la.b);
    }
  }
  return s;
}

// Whether sum d over table gives the same bits from two sets of power tables, sx and sy saying
// which powers of x and of y the two form alike (ComparePowers of their chains): every power it
// reads is formed by the same products.
template <std::size_t N, class Row>
constexpr bool SameSum(const Row (&table)[N], const Derivative& d, const SamePowers& sx, const SamePowers& sy) {
  const HornerPlan h = MakeHornerPlan(table, d);
  for (int i = 0; i < h.count; ++i) {
    if (h.steps[i].gap != 0 && !sx.Of(h.steps[i].gap)) return false;
    if (!sy.Of(table[h.steps[i].row].J - d.ay)) return false;
  }
  return h.last == 0 || sx.Of(h.last);
}

// The outputs of kExactOutputs that the instantiation Out computes to the bits of their own
// instantiations, from whether the sums of each (h, s, v, cp, w) give the same bits in Out.
template <unsigned Out>
constexpr unsigned SameFieldsOf(bool h, bool s, bool v, bool cp, bool w) {
  return (Wants(Out, kMaskH) && h ? kMaskH : 0u) | (Wants(Out, kMaskS) && s ? kMaskS : 0u) |
         (Wants(Out, kMaskV) && v ? kMaskV : 0u) | (Wants(Out, kMaskCp) && cp ? kMaskCp : 0u) |
         (Wants(Out, kMaskW) && w ? kMaskW : 0u);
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

template <const auto& Table, const Derivative& D, std::size_t S, class PX, class PY>
inline void AddStep(double& acc, const PX& px, const PY& py) {
  constexpr HornerStep step = kHornerPlan<Table, D>.steps[S];
  constexpr auto t = Table[step.row];
  constexpr double c = Factor(t, D);
  if constexpr (step.gap != 0) acc *= px.template Get<step.gap>();
  acc += py.template Get<t.J - D.ay>() * c;
}

template <const auto& Table, const Derivative& D, class PX, class PY, std::size_t... S>
inline double SumSteps(const PX& px, const PY& py, std::index_sequence<S...>) {
  constexpr HornerPlan plan = kHornerPlan<Table, D>;
  static_assert(!plan.unordered, "the nested form needs the rows ordered by I");
  static_assert(!plan.negative, "the nested form needs non-negative powers of x");
  static_assert(!plan.too_long, "table longer than kMaxTerms");
  double acc = -0.0;  // x + -0.0 is x exactly, so the first addition folds away
  (AddStep<Table, D, S>(acc, px, py), ...);
  if constexpr (plan.last != 0) acc *= px.template Get<plan.last>();
  return acc;
}

}  // namespace detail

// Sum D over Table in nested form over x, from the power tables px (x) and py (y). For a
// one-variable table px is not read.
template <const auto& Table, const Derivative& D, class PX, class PY>
inline double Sum(const PX& px, const PY& py) {
  return detail::SumSteps<Table, D>(px, py, std::make_index_sequence<kHornerPlan<Table, D>.count>());
}

// The sum of Table, or 0 when the outputs do not need it.
template <bool On, const auto& Table, const Derivative& D, class PX, class PY>
double SumIf(const PX& px, const PY& py) {
  if constexpr (On) {
    return Sum<Table, D>(px, py);
  } else {
    return 0.0;
  }
}

}  // namespace aquaprop::if97::gibbs
