// Every export's result over a dense grid of states, for proving that a change of the engines
// leaves the numbers bit for bit as they were.
//
//   result_grid digest            one line per export and option code: calls, codes, hash
//   result_grid dump FILE         every call (export, code, inputs, result) as binary records
//   result_grid compare OLD NEW   the calls whose results differ, with the size of the difference
//
// The grid, in the internal units of each input quantity (MPa, K, kJ/kg, kJ/(kg K), m3/kg):
// points spread over each range, every range limit and region border with its neighbours 1 and
// 2 ulps away, values out of range, NaN and infinities; for the pairs, the boundaries along
// each pressure or temperature of the grid (the saturation line, the 623.15 K, B23, 1073.15 K
// and 2273.15 K isotherms in enthalpy, entropy and volume, the region borders in temperature)
// with their ulp neighbours, found through the exports themselves. Each state is converted to
// every unit system 0 to 7 and called with the option bits 0, 8 (IFC-67), 16 (backward only)
// and 24. The digest (tests/data/result_grid.digest, `make grid-check`) is the FNV-1a hash of
// the result bits in call order.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "aquaprop.h"
#include "interface/catalog.h"
#include "interface/units.h"

namespace {

using aquaprop::interface::CatalogEntry;
using aquaprop::interface::Quantity;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kSI = 3;
constexpr int kOptionBits[] = {0, 8, 16, 24};

void AddWithNeighbours(std::vector<double>& v, double x) {
  v.push_back(x);
  double up = x, down = x;
  for (int k = 0; k < 2; ++k) {
    up = std::nextafter(up, kInf);
    down = std::nextafter(down, -kInf);
    v.push_back(up);
    v.push_back(down);
  }
}

std::vector<double> Spread(double lo, double hi, int n, bool logarithmic) {
  std::vector<double> v;
  for (int i = 0; i < n; ++i) {
    const double f = i / (n - 1.0);
    v.push_back(logarithmic ? lo * std::pow(hi / lo, f) : lo + (hi - lo) * f);
  }
  return v;
}

void AddSpecials(std::vector<double>& v) {
  for (double x : {std::nan(""), kInf, -kInf, 0.0, -1.0}) v.push_back(x);
}

// Grid of one input quantity alone, internal units.
std::vector<double> Axis(Quantity q, int n) {
  std::vector<double> v;
  switch (q) {
    case Quantity::Pressure:
      v = Spread(1e-7, 110.32, n, true);
      for (double x : {1e-7, 0.000611212677, 0.0035, 0.1, 1.0, 4.0, 10.0, 16.529164252605, 20.0, 22.064, 25.0, 50.0,
                       100.0, 110.32, 120.0})
        AddWithNeighbours(v, x);
      break;
    case Quantity::Temperature:
      v = Spread(273.15, 2273.15, n, false);
      for (double x : {273.15, 273.16, 300.0, 373.15, 623.15, 640.0, 647.096, 650.0, 700.0, 863.15, 1073.15, 1500.0,
                       2273.15, 2300.0, 200.0})
        AddWithNeighbours(v, x);
      break;
    case Quantity::Enthalpy:
      v = Spread(-0.05, 7377.0, n, false);
      for (double x :
           {-0.05, 0.0, 100.0, 1000.0, 1500.0, 2087.54684511715, 2500.0, 2800.0, 4000.0, 7377.0, -10.0, 8000.0})
        AddWithNeighbours(v, x);
      break;
    case Quantity::Entropy:
      v = Spread(-0.011, 12.0, n, false);
      for (double x : {-0.011, 0.0, 1.0, 3.0, 4.41202148223635, 5.85, 7.0, 9.0, 12.0, 50.0, 111.45, -0.1, 120.0})
        AddWithNeighbours(v, x);
      break;
    case Quantity::Volume:
      v = Spread(0.000952907904, 1715.206576, n, true);
      for (double x : {0.000952907904, 0.001, 1.0 / 322.0, 0.01, 0.1, 1.0, 100.0, 1715.206576, 0.0009, 2000.0})
        AddWithNeighbours(v, x);
      break;
    case Quantity::Quality:
      v = Spread(0.0, 1.0, n / 4 + 2, false);
      for (double x : {0.0, 0.25, 1.0}) AddWithNeighbours(v, x);
      v.push_back(-0.1);
      v.push_back(1.1);
      break;
    default: break;
  }
  AddSpecials(v);
  return v;
}

double Call2(const char* name, double a, double b) { return aquaprop::interface::FindExport(name)->fn2(a, b, kSI); }

// The temperature (K) where StmPTR(p, T) changes from region `from` to another on [lo, hi],
// by bisection to adjacent doubles: the exact border of the region selection.
double RegionBorder(double p, double lo, double hi) {
  const double from = Call2("StmPTR", p, lo);
  if (Call2("StmPTR", p, hi) == from) return std::nan("");
  for (int i = 0; i < 200 && std::nextafter(lo, kInf) < hi; ++i) {
    const double mid = 0.5 * (lo + hi);
    (Call2("StmPTR", p, mid) == from ? lo : hi) = mid;
  }
  return hi;
}

// States of one pair in internal units: the cross product of the axes plus the boundaries.
std::vector<std::pair<double, double>> States(const CatalogEntry& e, int n) {
  const std::vector<double> as = Axis(e.a, n);
  const std::vector<double> bs = Axis(e.b, n);
  std::vector<std::pair<double, double>> s;
  for (double a : as)
    for (double b : bs) s.emplace_back(a, b);
  const bool byPressure = e.a == Quantity::Pressure;
  const std::vector<double> lines = Spread(byPressure ? 1e-6 : 273.15, byPressure ? 110.0 : 2273.0, n / 2, byPressure);
  std::vector<double> border;
  for (double x : lines) {
    border.clear();
    if (e.b == Quantity::Temperature && byPressure) {
      for (double t : {RegionBorder(x, 273.15, 623.15), RegionBorder(x, 623.15, 863.15),
                       RegionBorder(x, 863.15, 1073.15), RegionBorder(x, 1073.15, 1073.15 + 1e-9)})
        if (std::isfinite(t)) AddWithNeighbours(border, t);
      const double ts = aquaprop::interface::FindExport("StmPT")->fn1(x, kSI);
      if (ts > -1000.0) AddWithNeighbours(border, ts);
    } else if (e.b == Quantity::Enthalpy || e.b == Quantity::Entropy || e.b == Quantity::Volume) {
      const char q = e.b == Quantity::Enthalpy ? 'H' : e.b == Quantity::Entropy ? 'S' : 'V';
      const std::string pt = std::string("StmPT") + q;
      const std::string sat = std::string(byPressure ? "StmPQ" : "StmTQ") + q;
      std::vector<double> values;
      for (double x2 : {0.0, 0.5, 1.0}) values.push_back(Call2(sat.c_str(), x, x2));
      if (byPressure) {
        for (double t : {273.15, 623.15, 1073.15, 2273.15}) values.push_back(Call2(pt.c_str(), x, t));
        const double tB23 = RegionBorder(x, 623.15, 863.15);
        if (std::isfinite(tB23)) values.push_back(Call2(pt.c_str(), x, tB23));
      } else {
        for (double p : {1e-7, 16.529164252605, 22.064, 50.0, 110.32}) values.push_back(Call2(pt.c_str(), p, x));
      }
      for (double y : values)
        if (y > -1000.0) AddWithNeighbours(border, y);
    } else if (e.b == Quantity::Quality) {
      for (double y : {0.0, 1e-9, 0.5, 1.0 - 1e-9, 1.0}) border.push_back(y);
    }
    for (double b : border) s.emplace_back(x, b);
  }
  return s;
}

// Internal value to caller units of system u (the converters of the exports' own unit table;
// system 7 has none and takes the internal value).
double ToUnits(Quantity q, double x, unsigned u) {
  using aquaprop::interface::ConvertOut;
  if (u >= aquaprop::interface::kUnitSystems) return x;
  switch (q) {
    case Quantity::Pressure: return ConvertOut<Quantity::Pressure>(x, u);
    case Quantity::Temperature: return ConvertOut<Quantity::Temperature>(x, u);
    case Quantity::Enthalpy: return ConvertOut<Quantity::Enthalpy>(x, u);
    case Quantity::Entropy: return ConvertOut<Quantity::Entropy>(x, u);
    case Quantity::Volume: return ConvertOut<Quantity::Volume>(x, u);
    default: return x;
  }
}

struct Record {
  uint16_t export_index;
  int16_t code;
  double a;
  double b;
  double result;
};

// Runs the grid; calls sink(entry, code, a, b, result) in a fixed order.
template <class Sink>
void Run(int n, Sink sink) {
  std::size_t count = 0;
  const CatalogEntry* catalog = aquaprop::interface::Catalog(&count);
  for (std::size_t i = 0; i < count; ++i) {
    const CatalogEntry& e = catalog[i];
    std::vector<std::pair<double, double>> states;
    if (e.inputs == 2) {
      states = States(e, n);
    } else if (e.inputs == 1) {
      for (double a : Axis(e.a, 4 * n)) states.emplace_back(a, 0.0);
    } else {
      states.emplace_back(0.0, 0.0);
    }
    for (unsigned u = 0; u < 8; ++u) {
      for (int bits : kOptionBits) {
        const int code = static_cast<int>(u) | bits;
        for (const auto& st : states) {
          const double a = ToUnits(e.a, st.first, u), b = ToUnits(e.b, st.second, u);
          const double r = e.inputs == 2 ? e.fn2(a, b, code) : e.fn1(a, code);
          sink(i, code, a, b, r);
        }
        if (e.inputs == 0) break;
      }
      if (e.inputs == 0) break;
    }
  }
}

uint64_t Bits(double x) {
  uint64_t u = 0;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

constexpr int kPoints = 48;

int Digest() {
  std::size_t count = 0;
  const CatalogEntry* catalog = aquaprop::interface::Catalog(&count);
  struct Line {
    long calls = 0, codes = 0;
    uint64_t hash = 1469598103934665603ull;
  };
  std::map<std::pair<std::size_t, int>, Line> lines;
  long total = 0;
  Run(kPoints, [&](std::size_t i, int code, double, double, double r) {
    Line& l = lines[{i, code}];
    ++l.calls;
    ++total;
    if (r <= -1000.0) ++l.codes;
    uint64_t bits = Bits(r);
    for (int k = 0; k < 8; ++k) {
      l.hash ^= bits & 0xFFu;
      l.hash *= 1099511628211ull;
      bits >>= 8;
    }
  });
  std::printf("# generated by tools/result_grid.cpp (result_grid digest), do not edit: %ld calls\n", total);
  std::printf("# export code calls codes fnv1a\n");
  for (const auto& [key, l] : lines) {
    std::printf("%s %d %ld %ld %016" PRIx64 "\n", catalog[key.first].name, key.second, l.calls, l.codes, l.hash);
  }
  return 0;
}

int Dump(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return 2;
  Run(kPoints, [&](std::size_t i, int code, double a, double b, double r) {
    const Record rec{static_cast<uint16_t>(i), static_cast<int16_t>(code), a, b, r};
    std::fwrite(&rec, sizeof rec, 1, f);
  });
  return std::fclose(f) == 0 ? 0 : 2;
}

std::vector<Record> Load(const char* path) {
  std::vector<Record> v;
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return v;
  Record r;
  while (std::fread(&r, sizeof r, 1, f) == 1) v.push_back(r);
  std::fclose(f);
  return v;
}

// Distance in ulps between two finite doubles of the same sign, else -1.
double Ulps(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y) || (x < 0) != (y < 0)) return -1.0;
  const auto ix = static_cast<int64_t>(Bits(x)), iy = static_cast<int64_t>(Bits(y));
  return static_cast<double>(ix > iy ? ix - iy : iy - ix);
}

// Inputs of a record in a fixed order, for matching the records of two dumps.
bool KeyLess(const Record& x, const Record& y) {
  if (x.export_index != y.export_index) return x.export_index < y.export_index;
  if (x.code != y.code) return x.code < y.code;
  if (Bits(x.a) != Bits(y.a)) return Bits(x.a) < Bits(y.a);
  return Bits(x.b) < Bits(y.b);
}

// Lists the records whose results differ, and per export the number of differences, the largest
// relative difference and the largest in ulps. Records are matched by their inputs: the grid
// takes some inputs from the exports themselves (the boundaries along each isobar or isotherm),
// so a change of results can move them; calls whose inputs only one dump holds are counted apart.
int Compare(const char* oldPath, const char* newPath, long maxLines) {
  std::vector<Record> a = Load(oldPath), b = Load(newPath);
  if (a.empty() || b.empty()) {
    std::fprintf(stderr, "result_grid: %s and %s hold %zu and %zu records\n", oldPath, newPath, a.size(), b.size());
    return 2;
  }
  std::stable_sort(a.begin(), a.end(), KeyLess);
  std::stable_sort(b.begin(), b.end(), KeyLess);
  std::size_t count = 0;
  const CatalogEntry* catalog = aquaprop::interface::Catalog(&count);
  struct Worst {
    long n = 0;
    double rel = 0.0, ulps = 0.0;
    long changedKind = 0;  // value <-> code, or one code for another
  };
  std::map<std::size_t, Worst> worst;
  long listed = 0, differ = 0, onlyOld = 0, onlyNew = 0, matched = 0;
  std::size_t ia = 0, ib = 0;
  while (ia < a.size() && ib < b.size()) {
    if (KeyLess(a[ia], b[ib])) {
      ++onlyOld;
      ++ia;
      continue;
    }
    if (KeyLess(b[ib], a[ia])) {
      ++onlyNew;
      ++ib;
      continue;
    }
    const Record& x = a[ia++];
    const Record& y = b[ib++];
    ++matched;
    if (Bits(x.result) == Bits(y.result)) continue;
    ++differ;
    Worst& w = worst[x.export_index];
    ++w.n;
    const bool codes = x.result <= -1000.0 || y.result <= -1000.0 || std::isnan(x.result) || std::isnan(y.result);
    if (codes) {
      ++w.changedKind;
    } else {
      const double rel = std::fabs(y.result - x.result) / std::fmax(std::fabs(x.result), 1e-300);
      w.rel = std::fmax(w.rel, rel);
      w.ulps = std::fmax(w.ulps, Ulps(x.result, y.result));
    }
    if (listed++ < maxLines) {
      std::printf("%s(%.17g, %.17g, %d): %.17g -> %.17g\n", catalog[x.export_index].name, x.a, x.b, x.code, x.result,
                  y.result);
    }
  }
  onlyOld += static_cast<long>(a.size() - ia);
  onlyNew += static_cast<long>(b.size() - ib);
  std::printf("%ld calls compared, %ld differ; %ld calls with inputs only in %s, %ld only in %s\n", matched, differ,
              onlyOld, oldPath, onlyNew, newPath);
  for (const auto& [i, w] : worst) {
    std::printf(
        "  %s: %ld differ; %ld change between value and code or between codes; largest relative %.3g (%.0f ulps)\n",
        catalog[i].name, w.n, w.changedKind, w.rel, w.ulps);
  }
  return differ == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "digest") == 0) return Digest();
  if (argc == 3 && std::strcmp(argv[1], "dump") == 0) return Dump(argv[2]);
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "compare") == 0) {
    return Compare(argv[2], argv[3], argc == 5 ? std::atol(argv[4]) : 50);
  }
  std::fprintf(stderr, "usage: result_grid digest | dump FILE | compare OLD NEW [LINES]\n");
  return 2;
}
