// Fits the tables of src/ifc67/fitted_tables.h from the IFC-67 engine itself and prints the
// header on standard output (tools/fit_ifc67.py builds and runs this program):
//   - saturation estimates, bands 2 to 6: degree-6 polynomials in x = p/100 (p in psia) of the
//     saturated-vapour and saturated-liquid enthalpy and entropy, fitted minimax (Lawson's
//     iteratively reweighted least squares) to the exact saturated values;
//   - starting rows 3 to 16: degree 3 in a and 4 in b, the odd row the temperature (minimax over
//     the engine's single-phase states up to 1700 degF; states beyond 30 .. 1600 degF that would
//     start on the wrong side of the bound are added as samples on the isobar continued linearly,
//     until none does), the even row the slope max(1/cp, 0.003) (minimax in relative error);
//   - the entropy boundary above 2500 psia: the entropy of the 1280 Btu/lb steam state, so that the
//     (p,s) rows split the same states as the (p,h) rows, degree 6 in p.
// Band 1 of the estimates and rows 1 and 2 are fixed values of the engine, copied unchanged.
// Checks printed on standard error: the one-sided bands of the estimates and the worst start
// error of each row; the program exits with status 1 when a band or the start margin is missed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "ifc67/steam67.h"
#include "least_squares.h"

namespace {

using aquaprop::CSteam67;

constexpr double kBandH = 1.85;            // Btu/lb
constexpr double kBandS = 0.0035;          // Btu/(lb degF)
constexpr double kStartMargin = 6.0;       // degF, as in src/ifc67/inversions.cpp
constexpr double kLnPLiquidMin = 5.29832;  // ln 200
constexpr double kSplitH = 1280.0;         // Btu/lb
// The slope rows fit max(1/cp, kSlopeFloor): near the critical point 1/cp drops to nearly zero
// faster than a polynomial can follow, and a fit that dips below zero there turns the
// iteration the wrong way. The secant update corrects a slope that is too large within a pass.
constexpr double kSlopeFloor = 0.003;  // degF per Btu/lb
// Above 500 psia the inversion refuses steam entropies above this without a start (the 1600 degF
// entropy at 500 psia, the largest above 500 psia), as src/ifc67/inversions.cpp does.
constexpr double kSteamSMax = 1.9284;  // Btu/(lb degF)
// Highest temperature fitted: above 1600 degF a start needs only to lie above 1600 degF less the
// margin (checked up to the highest admissible enthalpy and entropy).
constexpr double kFitTMax = 1700.0;   // degF
constexpr double kSampleTMin = 20.0;  // degF, lowest temperature sampled

// ---------------------------------------------------------------- fixed values of the engine
constexpr double kBand1[4][7] = {
    {1111.267092, 500.8017126, -2441.556222, 7519.292342, -13176.78664, 12017.71436, -4419.883932},
    {81.45179128, 1218.046923, -5686.476688, 17419.89759, -30463.44757, 27753.9911, -10200.78604},
    {1.93848944, -2.44837434, 13.0476947, -43.1590215, 81.1551229, -79.6293318, 31.5918646},
    {0.156670425, 2.00052025, -10.0627388, 32.7201932, -61.0294869, 59.6013644, -23.5740589},
};
constexpr double kRows12[2][20] = {
    {-2252.0652,    151.41077,      -0.41932327,    0.00042013621, 135.37487,      14.958716,    -0.90026536,
     0.016315437,   -38.901889,     3.7433516,      -0.15974572,   0.002549626,    0.11035609,   -0.010839362,
     0.00047094182, -7.6370789e-06, -0.00011131805, 1.1001119e-05, -4.8065505e-07, 7.8347134e-09},
    {-2.6382451,     -1.8185381,    0.0056966913,  -4.5961443e-06, 1.3810071,      -0.13651842,   0.0055603397,
     -8.2159334e-05, 0.46334716,    -0.044134442,  0.0018619709,   -2.9350851e-05, -0.0014797535, 0.00014339483,
     -6.1439152e-06, 9.8211689e-08, 1.2033309e-06, -1.174533e-07,  5.065903e-09,   -8.1475954e-11},
};

// ---------------------------------------------------------------- least squares
// Weighted least squares min sum w_i (A_i x - y_i)^2: rows scaled by sqrt(w_i) in long double.
std::vector<double> LeastSquares(const std::vector<double>& a, const std::vector<double>& y,
                                 const std::vector<double>& w, int n) {
  std::vector<long double> sw(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) sw[i] = std::sqrt(static_cast<long double>(w[i]));
  return ScaledLeastSquares(a, y, sw, n);
}

// Minimax fit by Lawson's iteration; `eval` gives the error of the final (rounded) coefficients
// at sample i. Returns the coefficients with the smallest worst error found.
std::vector<double> Minimax(const std::vector<double>& a, const std::vector<double>& y, const std::vector<double>& base,
                            int n, const std::function<std::vector<double>(const std::vector<double>&)>& finish,
                            const std::function<double(const std::vector<double>&, std::size_t)>& error,
                            double* worst) {
  constexpr int kLawsonPasses = 60;
  const std::size_t m = y.size();
  std::vector<double> w(m, 1.0);
  std::vector<double> bw(m);
  std::vector<double> best;
  double bestErr = INFINITY;
  for (int pass = 0; pass < kLawsonPasses; ++pass) {
    for (std::size_t i = 0; i < m; ++i) bw[i] = base[i] * w[i];
    const std::vector<double> raw = finish(LeastSquares(a, y, bw, n));
    double emax = 0;
    std::vector<double> e(m);
    for (std::size_t i = 0; i < m; ++i) {
      e[i] = std::fabs(error(raw, i));
      emax = std::max(emax, e[i]);
    }
    if (emax < bestErr) {
      bestErr = emax;
      best = raw;
    }
    double sum = 0;
    for (std::size_t i = 0; i < m; ++i) {
      w[i] *= e[i] + 1e-3 * emax;
      sum += w[i];
    }
    for (double& wi : w) wi *= static_cast<double>(m) / sum;
  }
  *worst = bestErr;
  return best;
}

long double Binomial(int n, int k) {
  long double r = 1;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// Coefficients of sum d_k ((x - c)/s)^k as a polynomial in x.
std::vector<double> Unscale1(const std::vector<double>& d, double c, double s) {
  const int n = static_cast<int>(d.size());
  std::vector<long double> g(n, 0);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i <= k; ++i) {
      g[i] += d[k] * Binomial(k, i) * std::pow(static_cast<long double>(-c), k - i) /
              std::pow(static_cast<long double>(s), k);
    }
  }
  return std::vector<double>(g.begin(), g.end());
}

// ---------------------------------------------------------------- saturation estimates
double Poly6(const double* c, double x) {
  return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * (c[4] + x * (c[5] + x * c[6])))));
}

struct SatBand {
  double lo, hi;  // psia, [lo, hi)
};
constexpr SatBand kBands[6] = {{5.0, 70.0},      {70.0, 450.0},    {450.0, 2700.0},
                               {2700.0, 3100.0}, {3100.0, 3160.0}, {3160.0, 3205.0}};

// Exact saturated value: quantity 0 vapour h, 1 liquid h, 2 vapour s, 3 liquid s.
double SatExact(CSteam67& st, int quantity, double p) {
  const double x = (quantity == 0 || quantity == 2) ? 1.0 : 0.0;
  return quantity < 2 ? st.EnthalpyPX(p, x) : st.EntropyPX(p, x);
}

std::vector<double> BandPressures(const SatBand& b) {
  constexpr int kPerBand = 3000;
  std::vector<double> ps;
  for (int i = 0; i <= kPerBand; ++i) ps.push_back(b.lo + (b.hi - b.lo) * i / kPerBand);
  ps.back() = std::nextafter(b.hi, 0.0);
  return ps;
}

// Fits one band of one quantity; the error is estimate minus exact value.
std::array<double, 7> FitSatBand(CSteam67& st, int quantity, int band, double* worst) {
  const SatBand& b = kBands[band];
  const std::vector<double> ps = BandPressures(b);
  std::vector<double> y;
  for (double p : ps) y.push_back(SatExact(st, quantity, p));
  const double xc = (b.lo + b.hi) / 200.0;
  const double xs = (b.hi - b.lo) / 200.0;
  // The narrow bands near the critical point take fewer powers: the monomial form of a degree-6
  // polynomial on [31.6, 32.05] loses its digits to cancellation.
  const int degree = band >= 3 ? 4 : 6;
  const int n = degree + 1;
  std::vector<double> a(ps.size() * n);
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const double u = (ps[i] / 100.0 - xc) / xs;
    double pw = 1;
    for (int k = 0; k < n; ++k, pw *= u) a[i * n + k] = pw;
  }
  auto finish = [&](const std::vector<double>& d) {
    std::vector<double> g = Unscale1(d, xc, xs);
    g.resize(7, 0.0);
    return g;
  };
  auto error = [&](const std::vector<double>& g, std::size_t i) { return Poly6(g.data(), ps[i] / 100.0) - y[i]; };
  const std::vector<double> g = Minimax(a, y, std::vector<double>(y.size(), 1.0), n, finish, error, worst);
  std::array<double, 7> out{};
  std::copy(g.begin(), g.end(), out.begin());
  return out;
}

// ---------------------------------------------------------------- starting rows
// GuessPoly's evaluation order.
double Guess(const double* g, double a, double b) {
  auto inB = [&](int i, int first) {
    return g[i] + b * (g[first] + b * (g[first + 1] + b * (g[first + 2] + b * g[first + 3])));
  };
  return inB(0, 4) + a * (inB(1, 8) + a * (inB(2, 12) + a * inB(3, 16)));
}

// Stored slot of g_ij.
int Slot(int i, int j) {
  if (j == 0) return i;
  return 4 + 4 * i + (j - 1);
}

struct Point {
  double a, b;   // row arguments
  double t;      // temperature, degF
  double slope;  // 1/cp
};

struct Sample {
  double p, t, h, s, cp;
  bool liquid;
};

// The row and arguments the engine's inversion takes for (p, value) on a side.
struct Start {
  int row;
  double a, b;
};

Start RowFor(double p, double value, bool entropy, bool liquid, const double* boundary) {
  const double lnp = std::log(p);
  if (liquid) {
    const double a = std::max(lnp, kLnPLiquidMin);
    return entropy ? Start{13, a, value + 1.0} : Start{15, a, value / 100.0 + 5.0};
  }
  const double b = entropy ? value : value / 100.0;
  if (p <= 500.0) return entropy ? Start{7, lnp, b} : Start{1, p, b};
  if (p <= 2500.0) return Start{entropy ? 9 : 3, lnp, b};
  if (entropy) return Start{value >= Poly6(boundary, p) ? 9 : 11, lnp, b};
  return Start{value >= kSplitH ? 3 : 5, lnp, b};
}

std::array<double, 20> FitStart(const std::vector<Point>& pts, bool temperature, double* worst) {
  double amin = INFINITY, amax = -INFINITY, bmin = INFINITY, bmax = -INFINITY;
  for (const Point& q : pts) {
    amin = std::min(amin, q.a);
    amax = std::max(amax, q.a);
    bmin = std::min(bmin, q.b);
    bmax = std::max(bmax, q.b);
  }
  const double ac = (amin + amax) / 2, as = std::max((amax - amin) / 2, 1e-3);
  const double bc = (bmin + bmax) / 2, bs = std::max((bmax - bmin) / 2, 1e-3);
  constexpr int n = 20;
  std::vector<double> a(pts.size() * n);
  std::vector<double> y(pts.size());
  for (std::size_t r = 0; r < pts.size(); ++r) {
    const double u = (pts[r].a - ac) / as;
    const double v = (pts[r].b - bc) / bs;
    int col = 0;
    for (int i = 0; i <= 3; ++i) {
      for (int j = 0; j <= 4; ++j) a[r * n + col++] = std::pow(u, i) * std::pow(v, j);
    }
    y[r] = temperature ? pts[r].t : pts[r].slope;
  }
  auto finish = [&](const std::vector<double>& d) {
    std::vector<long double> g(20, 0);
    int col = 0;
    for (int k = 0; k <= 3; ++k) {
      for (int l = 0; l <= 4; ++l, ++col) {
        for (int i = 0; i <= k; ++i) {
          for (int j = 0; j <= l; ++j) {
            g[Slot(i, j)] += d[col] * Binomial(k, i) * std::pow(static_cast<long double>(-ac), k - i) /
                             std::pow(static_cast<long double>(as), k) * Binomial(l, j) *
                             std::pow(static_cast<long double>(-bc), l - j) / std::pow(static_cast<long double>(bs), l);
          }
        }
      }
    }
    return std::vector<double>(g.begin(), g.end());
  };
  // The temperature by its error in degF; the slope, an estimate of 1/cp, by its relative error,
  // so that it keeps its sign and its size where cp grows large near the critical point.
  std::vector<double> base(y.size(), 1.0);
  if (!temperature) {
    for (std::size_t i = 0; i < y.size(); ++i) base[i] = 1.0 / (y[i] * y[i]);
  }
  auto error = [&](const std::vector<double>& g, std::size_t i) {
    const double e = Guess(g.data(), pts[i].a, pts[i].b) - y[i];
    return temperature ? e : e / y[i];
  };
  const std::vector<double> g = Minimax(a, y, base, n, finish, error, worst);
  std::array<double, 20> out{};
  std::copy(g.begin(), g.end(), out.begin());
  return out;
}

// A state beyond the range (above 1600 degF on the steam side, below 30 degF on the liquid
// side) whose start must lie beyond the bound less the margin.
struct Beyond {
  double a, b;
  bool above;     // steam: start above 1600 - margin; liquid: start below 30 + margin
  double target;  // temperature of the isobar continued linearly from the sampled edge, degF
};

bool WrongSide(const double* g, const Beyond& q) {
  const double t = Guess(g, q.a, q.b);
  return q.above ? !(t > 1600.0 - kStartMargin / 2) : !(t < 30.0 + kStartMargin / 2);
}

// The temperature row: minimax over the states of the row, repeated with each state beyond the
// range that starts on the wrong side added as a sample at the temperature of its isobar continued
// linearly beyond the sampled edge (a target that keeps the fit's curvature), until none does.
std::array<double, 20> FitTemperature(const std::vector<Point>& pts, const std::vector<Beyond>& beyond, double* worst,
                                      int* wrong) {
  constexpr int kRounds = 30;
  std::vector<Point> work = pts;
  std::array<double, 20> g{};
  for (int round = 0; round < kRounds; ++round) {
    double w = 0;
    g = FitStart(work, true, &w);
    *wrong = 0;
    for (const Beyond& q : beyond) {
      if (!WrongSide(g.data(), q)) continue;
      ++*wrong;
      work.push_back(Point{q.a, q.b, q.target, 0.0});
    }
    if (*wrong == 0) break;
  }
  *worst = 0;
  for (const Point& q : pts) *worst = std::max(*worst, std::fabs(Guess(g.data(), q.a, q.b) - q.t));
  return g;
}

std::vector<double> PressureGrid() {
  std::vector<double> ps;
  constexpr int kLog = 160;
  for (int i = 0; i <= kLog; ++i) ps.push_back(0.088 * std::pow(15700.0 / 0.088, static_cast<double>(i) / kLog));
  for (double p = 2400; p < 4000; p += 25) ps.push_back(p);
  for (double p = 3100; p < 3300; p += 5) ps.push_back(p);
  for (double p : {200.0, 500.0, 2500.0, 2398.3, 3205.0, 3208.0, 3208.2, 3208.3, 3210.0, 14503.8, 15700.0})
    ps.push_back(p);
  std::sort(ps.begin(), ps.end());
  return ps;
}

std::vector<Sample> Samples(CSteam67& st) {
  std::vector<Sample> out;
  for (double p : PressureGrid()) {
    for (double t = kSampleTMin; t <= kFitTMax; t += (t > 640 && t < 760) ? 0.5 : 2.0) {
      Sample q;
      q.p = p;
      q.t = t;
      const int code = st.SubRegionPT(p, t);
      q.liquid = code == 1 || code == 4;
      q.h = st.EnthalpyPT(p, t);
      q.s = st.EntropyPT(p, t);
      q.cp = st.CpPT(p, t);
      if (q.h < -0.006 || q.s < -0.00257) continue;
      out.push_back(q);
    }
  }
  return out;
}

// The entropy of the steam state of 1280 Btu/lb at p, by bisection on the temperature.
double SplitEntropy(CSteam67& st, double p) {
  double lo = 600, hi = 1600;
  for (int i = 0; i < 80; ++i) {
    const double mid = (lo + hi) / 2;
    (st.EnthalpyPT(p, mid) < kSplitH ? lo : hi) = mid;
  }
  return st.EntropyPT(p, (lo + hi) / 2);
}

std::array<double, 7> FitBoundary(CSteam67& st, double* worst) {
  std::vector<double> ps, y;
  for (double p = 2500; p <= 15700; p += 20) {
    ps.push_back(p);
    y.push_back(SplitEntropy(st, p));
  }
  const double c = 9100, s = 6600;
  constexpr int n = 7;
  std::vector<double> a(ps.size() * n);
  for (std::size_t i = 0; i < ps.size(); ++i) {
    const double u = (ps[i] - c) / s;
    double pw = 1;
    for (int k = 0; k < n; ++k, pw *= u) a[i * n + k] = pw;
  }
  auto finish = [&](const std::vector<double>& d) { return Unscale1(d, c, s); };
  auto error = [&](const std::vector<double>& g, std::size_t i) { return Poly6(g.data(), ps[i]) - y[i]; };
  const std::vector<double> g = Minimax(a, y, std::vector<double>(y.size(), 1.0), n, finish, error, worst);
  std::array<double, 7> out{};
  std::copy(g.begin(), g.end(), out.begin());
  return out;
}

// The shortest decimal text that reads back as the same double.
void PrintValue(double v) {
  char buf[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  std::printf("%s", buf);
}

void PrintRow(const double* v, int n, int width) {
  std::printf("    {");
  for (int k = 0; k < width; ++k) {
    if (k) std::printf(", ");
    PrintValue(k < n ? v[k] : 0.0);
  }
  std::printf("},\n");
}

// printf into a string.
[[gnu::format(printf, 2, 3)]] void Appendf(std::string& out, const char* format, ...) {
  char buf[512];
  std::va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  out += buf;
}

// The starting rows r (temperature) and r + 1 (slope), r odd from 3 to 15, with the lines they
// add to the report. The pairs share nothing but the samples (read only), and the two fits of a
// pair run side by side: the fit takes a minute and a half on one core, half a minute this way.
struct RowPair {
  std::array<double, 20> temperature{}, slope{};
  std::string report;
  bool ok = true;
};

RowPair FitRowPair(CSteam67 st, int r, const std::vector<Sample>& samples, const double* boundary) {
  RowPair out;
  const bool entropy = r >= 7 && r <= 13;
  const bool liquidRow = r == 13 || r == 15;
  std::vector<Point> pts;
  for (const Sample& q : samples) {
    if (q.t > kFitTMax || q.liquid != liquidRow) continue;
    const double v = entropy ? q.s : q.h;
    if (v > (entropy ? 2.88 : 1800.0)) continue;
    const Start at = RowFor(q.p, v, entropy, q.liquid, boundary);
    if (at.row == r) pts.push_back(Point{at.a, at.b, q.t, std::max(1.0 / q.cp, kSlopeFloor)});
  }
  double ws = 0;
  std::future<std::array<double, 20>> slope = std::async(std::launch::async, [&] { return FitStart(pts, false, &ws); });
  std::vector<Beyond> beyond;
  for (double p : PressureGrid()) {
    const double top = entropy ? (p > 500.0 ? kSteamSMax : 2.88) : 1800.0;
    const double bottom = entropy ? -0.00257 : -0.006;
    // Only states the samples do not reach (below 20 degF or above kFitTMax).
    const double bound = liquidRow ? kSampleTMin : kFitTMax;
    const double vb = entropy ? st.EntropyPT(p, bound) : st.EnthalpyPT(p, bound);
    const double cp = st.CpPT(p, bound);
    const double dTdv = entropy ? (bound + 459.67) / cp : 1.0 / cp;  // along the isobar
    const double lo = liquidRow ? bottom : vb;
    const double hi = liquidRow ? vb : top;
    constexpr int kSteps = 200;
    for (int k = 0; k <= kSteps && lo < hi; ++k) {
      const double v = lo + (hi - lo) * k / kSteps;
      const Start at = RowFor(p, v, entropy, liquidRow, boundary);
      if (at.row == r) beyond.push_back(Beyond{at.a, at.b, !liquidRow, bound + (v - vb) * dTdv});
    }
  }
  double wt = 0;
  int wrong = 0;
  const std::array<double, 20> gt = FitTemperature(pts, beyond, &wt, &wrong);
  if (wrong != 0) {
    Appendf(out.report, "rows %2d: %d states beyond the range start on the wrong side\n", r, wrong);
    out.ok = false;
  }
  const std::array<double, 20> gs = slope.get();
  out.temperature = gt;
  out.slope = gs;
  double smin = INFINITY;
  double inRange = 0;
  const Point* worstAt = nullptr;
  for (const Point& q : pts) {
    smin = std::min(smin, Guess(gs.data(), q.a, q.b));
    const double e = std::fabs(Guess(gt.data(), q.a, q.b) - q.t);
    if (q.t >= 30.0 && q.t <= 1600.0 && e > inRange) {
      inRange = e;
      worstAt = &q;
    }
  }
  Appendf(out.report,
          "rows %2d/%2d: %zu states, start within %.3g degF (%.3g in 30..1600 degF), slope within %.3g "
          "(relative), lowest slope %.3g\n",
          r, r + 1, pts.size(), wt, inRange, ws, smin);
  if (worstAt)
    Appendf(out.report, "           worst start in range at a = %g, b = %g, %g degF\n", worstAt->a, worstAt->b,
            worstAt->t);
  if (!(wt < kStartMargin) || !(smin > 0)) out.ok = false;
  return out;
}

}  // namespace

int main() {
  CSteam67 st;
  bool ok = true;

  // Saturation estimates: 24 rows, vapour h, liquid h, vapour s, liquid s, bands 1 to 6 each.
  double sat[24][7] = {};
  for (int quantity = 0; quantity < 4; ++quantity) {
    const bool liquid = quantity == 1 || quantity == 3;
    const double band = quantity < 2 ? kBandH : kBandS;
    for (int b = 0; b < 6; ++b) {
      double worst = 0;
      std::array<double, 7> row{};
      if (b == 0) {
        std::copy(kBand1[quantity], kBand1[quantity] + 7, row.begin());
      } else {
        row = FitSatBand(st, quantity, b, &worst);
      }
      std::copy(row.begin(), row.end(), sat[6 * quantity + b]);
      // One-sided bands: the liquid estimate less than the band above the exact value, the
      // vapour estimate less than the band below it.
      double above = -INFINITY, below = -INFINITY;
      for (double p : BandPressures(kBands[b])) {
        const double e = Poly6(row.data(), p / 100.0) - SatExact(st, quantity, p);
        above = std::max(above, e);
        below = std::max(below, -e);
      }
      const double risk = liquid ? above : below;
      std::fprintf(stderr, "estimate row %2d: %.4g above, %.4g below the exact value (band %g)\n", 6 * quantity + b + 1,
                   above, below, band);
      if (!(risk < band)) ok = false;
    }
  }

  // Entropy boundary and starting rows.
  double wb = 0;
  const std::array<double, 7> boundary = FitBoundary(st, &wb);
  std::fprintf(stderr, "entropy boundary: worst %.3g Btu/(lb degF) from the 1280 Btu/lb entropy\n", wb);
  const std::vector<Sample> samples = Samples(st);
  double rows[16][20] = {};
  std::copy(kRows12[0], kRows12[0] + 20, rows[0]);
  std::copy(kRows12[1], kRows12[1] + 20, rows[1]);
  // The seven pairs at once, each on its own copy of the engine; reported in row order.
  std::vector<std::future<RowPair>> pairs;
  for (int r = 3; r <= 15; r += 2) {
    pairs.push_back(std::async(std::launch::async, FitRowPair, st, r, std::cref(samples), boundary.data()));
  }
  for (int r = 3; r <= 15; r += 2) {
    const RowPair pair = pairs[(r - 3) / 2].get();
    std::copy(pair.temperature.begin(), pair.temperature.end(), rows[r - 1]);
    std::copy(pair.slope.begin(), pair.slope.end(), rows[r]);
    std::fputs(pair.report.c_str(), stderr);
    if (!pair.ok) ok = false;
  }

  std::printf("// generated by tools/fit_ifc67.py, do not edit\n");
  std::printf("// Fitted tables of the IFC-67 inversions (fitted.cpp). Band 1 of the saturation estimates and\n");
  std::printf("// starting rows 1 and 2 are fixed values of the engine; the rest is fitted to the engine.\n");
  std::printf("#pragma once\n\nnamespace aquaprop::ifc67 {\n\n");
  std::printf("// Saturation estimates c0..c6 in x = p/100, p in psia: rows 1-6 saturated-vapour enthalpy,\n");
  std::printf("// 7-12 saturated-liquid enthalpy (Btu/lb), 13-18 saturated-vapour entropy, 19-24\n");
  std::printf("// saturated-liquid entropy (Btu/(lb degF)), each for pressure bands 1 to 6.\n");
  std::printf("inline constexpr double kSatEstimate[24][7] = {\n");
  for (auto& row : sat) PrintRow(row, 7, 7);
  std::printf("};\n\n");
  std::printf("// Starting rows: g00; g10, g20, g30; g01..g04; g11..g14; g21..g24; g31..g34 (g_ij multiplies\n");
  std::printf("// a^i b^j), and an unused 21st slot. Odd rows temperature in degF, even rows the slope.\n");
  std::printf("inline constexpr double kStartRows[16][21] = {\n");
  for (auto& row : rows) PrintRow(row, 20, 21);
  std::printf("};\n\n");
  std::printf("// Entropy boundary c0..c6 in p (psia), Btu/(lb degF): the 1280 Btu/lb steam entropy.\n");
  std::printf("inline constexpr double kEntropyBoundary[7] = ");
  std::printf("{");
  for (int k = 0; k < 7; ++k) {
    if (k) std::printf(", ");
    PrintValue(boundary[k]);
  }
  std::printf("};\n\n}  // namespace aquaprop::ifc67\n");
  if (!ok) std::fprintf(stderr, "FAILED: a band or the start margin is missed\n");
  return ok ? 0 : 1;
}
