// Decoding of arbitrary bytes into calls of the exports, for the fuzz harness and for the replay
// of its corpus in the test suite.
//
// An input is a sequence of fixed-width records of 24 bytes, one call each (a short last record
// reads as zeros past the end):
//   byte 0       export, as an index into the catalog (modulo its size)
//   bytes 1-5    option code: byte 1 below 0xC0 picks one of kCodes, otherwise bytes 2-5 are the
//                code itself (little-endian)
//   bytes 6-14   first input, bytes 15-23 second input (ignored by one-input exports): a
//                selector byte and eight parameter bytes, decoded by DecodeValue below.
// Fixed widths keep a mutated record aligned with its neighbours.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "data/unit_factors.h"
#include "if97/steam97.h"
#include "interface/catalog.h"
#include "interface/units.h"

namespace aquaprop::fuzz {

using interface::CatalogEntry;
using interface::Quantity;

constexpr std::size_t kRecordBytes = 24;
constexpr std::size_t kValueBytes = 9;
constexpr int kMaxCallsPerInput = 16;  // bounds the time of one input

struct Call {
  const CatalogEntry* e;
  double a;
  double b;
  int32_t code;
};

class ByteReader {
 public:
  ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : (++pos_, uint8_t{0}); }
  uint64_t Little(int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(Byte()) << (8 * i);
    return v;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Option codes: every unit system with bits 3 and 4 alone and together, code 32 and its
// neighbours, low 16 bits above 32, negative codes (-1: unit system 7; -8: unit system 0 with
// bits 3 and 4), codes with only upper bits beyond the low ones, and the extremes of int32.
// clang-format off
inline constexpr int32_t kCodes[] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
    28, 29, 30, 31, 32, 33, 34, 40, 48, 63, 64, 255, 0x7FFF, -1, -2, -5, -8, -13, -16, -21, -24, -25, -32768,
    -32767, 65536, 65539, 65547, 65563, 65569, 0x1FFFF, 0x8000, 0x7FFF0003, 0x7FFF001B, INT32_MIN, INT32_MIN + 3,
    INT32_MAX, -65536 + 3, -65536 + 19, -65536 + 11};
// clang-format on

// Non-finite, signed zeros, denormals, the extremes of double and a few plain numbers, with no
// unit conversion.
inline constexpr double kSpecials[] = {
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::signaling_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0.0,
    -0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
    -std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    1.0,
    -1.0,
    1e-300,
    1e300,
    -1e300,
    -999.9999999999,
    -1000.0,
    -1099.0,
    -2500.0,
};

// IFC-67 bounds in the engine's English units, as internal values.
constexpr double kPsiPerMPa = testdata::kLibraryPsiaPerMPa;
constexpr double FromDegF(double f) { return (f + 459.67) / 1.8; }
constexpr double kBtuPerLbPerKJPerKg = testdata::kBtuPerLbPerKJPerKg;
constexpr double kBtuPerLbFPerKJPerKgK = testdata::kKcalPerKJ;

// Range bounds and region boundaries of each input quantity in internal units: the input
// converters' bounds, the IF97 region and sub-region boundaries, the critical and triple points,
// the transport equations' bounds and the IFC-67 engine's bounds.
// clang-format off
inline constexpr double kPressures[] = {  // MPa
    1e-7, 110.32, 0.000611212677, 0.000611657, 0.00963106, 0.1, 0.101325, 4.0, 6.5467, 10.0, 16.36387261007895,
    16.529164252605, 19.00881189173929, 20.5, 21.0434, 21.9316, 22.064, 22.5, 25.0, 40.0, 50.0, 100.0, 1000.0,
    0.088 / kPsiPerMPa, 15700.0 / kPsiPerMPa, 3208.234758592228 / kPsiPerMPa};
inline constexpr double kTemperatures[] = {  // K
    273.15, 273.16, 2273.15, 300.0, 623.15, 640.0, 647.096, 650.0, 863.15, 1073.15, 1173.15, 2000.0,
    FromDegF(32.0), FromDegF(662.0), FromDegF(705.47), FromDegF(1600.0)};
inline constexpr double kQualities[] = {0.0, 1.0, 0.25, 0.5, 0.99};
inline constexpr double kEnthalpies[] = {  // kJ/kg
    -0.05, 7377.0, 0.0, 2087.546845117154, 2563.6, 3500.0, -0.006 / kBtuPerLbPerKJPerKg,
    1800.0 / kBtuPerLbPerKJPerKg};
inline constexpr double kEntropies[] = {  // kJ/(kg K)
    -0.011, 111.45, 0.0, 4.41202148223476, 5.85, 6.0, 11.0, -0.00257 / kBtuPerLbFPerKJPerKgK,
    2.88 / kBtuPerLbFPerKJPerKgK};
inline constexpr double kVolumes[] = {  // m3/kg
    0.000952907904, 1715.206576, 0.001, 0.00105754186836, 0.0031, 1.0 / 322.0, 0.0056369391, 0.2, 100.0};
// clang-format on

template <std::size_t N>
double Pick(const double (&list)[N], uint8_t index) {
  return list[index % N];
}

inline double Boundary(Quantity q, uint8_t index) {
  switch (q) {
    case Quantity::Pressure: return Pick(kPressures, index);
    case Quantity::Temperature: return Pick(kTemperatures, index);
    case Quantity::Quality: return Pick(kQualities, index);
    case Quantity::Enthalpy: return Pick(kEnthalpies, index);
    case Quantity::Entropy: return Pick(kEntropies, index);
    case Quantity::Volume: return Pick(kVolumes, index);
    default: return 0.0;
  }
}

// Caller value of an internal value: internal value times factor minus offset. Unit system 7
// (refused) and quantities without a factor keep the internal value.
inline double ToCaller(Quantity q, double internal, unsigned u) {
  const interface::UnitRow row = interface::FactorOf(q);
  if (u >= interface::kUnitSystems || row == interface::kUnitRows) return internal;
  return internal * interface::kUnitTable[row][u] - interface::OffsetOf(q, u);
}

inline double ToInternal(Quantity q, double caller, unsigned u) {
  const interface::UnitRow row = interface::FactorOf(q);
  if (u >= interface::kUnitSystems || row == interface::kUnitRows) return caller;
  return (caller + interface::OffsetOf(q, u)) / interface::kUnitTable[row][u];
}

inline double StepUlps(double x, int ulps) {
  const double toward = ulps > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
  for (int i = 0; i < (ulps > 0 ? ulps : -ulps); ++i) x = std::nextafter(x, toward);
  return x;
}

// A property of a state in SI units through the exports (unit system 3, IF97), or NaN when the
// state gives an error code.
inline double Property(const char* name, double a, double b) {
  const CatalogEntry* e = interface::FindExport(name);
  if (e == nullptr || e->inputs != 2) return std::numeric_limits<double>::quiet_NaN();
  const double r = e->fn2(a, b, 3);
  return r > -1000.0 ? r : std::numeric_limits<double>::quiet_NaN();
}

// Values of the second input on the lines through the first one: the saturation line and the
// B23 line, and the range and region-boundary temperatures (273.15, 623.15, 1073.15, 2273.15 K)
// and pressures (1e-7, 50, 100, 110.32 MPa), in internal units. NaN where no such value exists;
// the caller then falls back to a boundary value.
inline double Derived(Quantity qa, double a, Quantity qb, uint8_t index) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const int k = index % 8;
  if (qa == Quantity::Pressure && qb == Quantity::Temperature) {
    double t = nan;
    if (k < 4) {
      if (CSteam97::SatTemperature(a, &t) != 0) t = nan;
    } else if (a >= 16.529164252605 && a <= 100.0) {
      t = CSteam97::B23Temperature(a);
    }
    return t;
  }
  if (qa == Quantity::Pressure && (qb == Quantity::Enthalpy || qb == Quantity::Entropy || qb == Quantity::Volume)) {
    const char* const pq = qb == Quantity::Enthalpy ? "StmPQH" : qb == Quantity::Entropy ? "StmPQS" : "StmPQV";
    const char* const pt = qb == Quantity::Enthalpy ? "StmPTH" : qb == Quantity::Entropy ? "StmPTS" : "StmPTV";
    const double temperatures[] = {273.15, 623.15, 1073.15, 2273.15, 647.096, CSteam97::B23Temperature(a)};
    return k < 2 ? Property(pq, a, k) : Property(pt, a, temperatures[k - 2]);
  }
  if (qa == Quantity::Temperature && qb == Quantity::Volume) {
    double ps = nan;
    if (CSteam97::SatPressure(a, &ps) != 0) ps = nan;
    const double pressures[] = {1e-7, 50.0, 100.0, 110.32, CSteam97::B23Pressure(a), ps};
    return k < 2 ? Property("StmTQV", a, k) : Property("StmPTV", pressures[k - 2], a);
  }
  return nan;
}

constexpr int kUlpSteps[8] = {0, 0, 1, -1, 2, -2, 4, -4};

// One input value. Selector modes (low three bits): 0, 1 a range or region boundary of the
// quantity; 2 a value on a line through the first input (second input only); 3 uniform over
// the quantity's range; 4 log-uniform over it (uniform for quantities that may be zero or
// negative); 5 a special double; 6 the raw bits of the parameters; 7 a boundary moved by up to
// 127 ulps in internal units. Modes 0-4 and 7 convert the internal value to the caller's unit
// system u, and the selector's bits 3-5 then move it by 0, 1, 2 or 4 ulps either way.
inline double DecodeValue(ByteReader& in, Quantity q, unsigned u, Quantity qa, const double* a_internal) {
  const uint8_t sel = in.Byte();
  uint8_t prm[8];
  for (uint8_t& b : prm) b = in.Byte();
  const int mode = sel & 7;
  double internal = 0.0;
  switch (mode) {
    case 0:
    case 1: internal = Boundary(q, prm[0]); break;
    case 2:
      internal = a_internal != nullptr ? Derived(qa, *a_internal, q, prm[0]) : std::numeric_limits<double>::quiet_NaN();
      if (std::isnan(internal)) internal = Boundary(q, prm[1]);
      break;
    case 3:
    case 4: {
      uint32_t bits = 0;
      std::memcpy(&bits, prm, sizeof bits);
      const double f = bits / 4294967296.0;
      const interface::InputRange r = interface::RangeOf(q);
      internal = (mode == 4 && r.lo > 0.0) ? r.lo * std::pow(r.hi / r.lo, f) : r.lo + (r.hi - r.lo) * f;
      break;
    }
    case 5: return Pick(kSpecials, prm[0]);
    case 6: {
      double raw = 0.0;
      std::memcpy(&raw, prm, sizeof raw);
      return raw;
    }
    default: internal = StepUlps(Boundary(q, prm[0]), static_cast<int8_t>(prm[1])); break;
  }
  return StepUlps(ToCaller(q, internal, u), kUlpSteps[(sel >> 3) & 7]);
}

// The next call of the input, or false when the input is used up.
inline bool DecodeCall(ByteReader& in, Call* call) {
  if (in.Empty()) return false;
  std::size_t n = 0;
  const CatalogEntry* catalog = interface::Catalog(&n);
  call->e = &catalog[in.Byte() % n];
  const uint8_t c = in.Byte();
  const auto raw = static_cast<uint32_t>(in.Little(4));
  call->code = c < 0xC0 ? kCodes[c % (sizeof kCodes / sizeof kCodes[0])] : static_cast<int32_t>(raw);
  const unsigned u = static_cast<unsigned>(call->code) & 7u;
  const Quantity qa = call->e->inputs > 0 ? call->e->a : Quantity::Dimensionless;
  const Quantity qb = call->e->inputs > 1 ? call->e->b : Quantity::Dimensionless;
  call->a = DecodeValue(in, qa, u, qa, nullptr);
  const double a_internal = ToInternal(qa, call->a, u);
  call->b = DecodeValue(in, qb, u, qa, &a_internal);
  return true;
}

// The names a call of the state interface gets: every field and pair name in the table's case,
// in upper case, unknown and empty names; NULL and a buffer without a terminating NUL are given by
// the caller (NameFor).
// clang-format off
inline constexpr const char* kStateNames[] = {
    "p", "T", "x", "v", "rho", "h", "s", "u", "cp", "cv", "w", "kappa", "alphav", "kappaT", "muJT", "drho_dp_h",
    "drho_dh_p", "mu", "k", "nu", "a", "Pr", "sigma", "hfg", "region", "RHO", "KAPPAT", "DRHO_DH_P", "PT", "PQ", "TQ",
    "PH", "PS", "PV", "TV", "HS", "TH", "TS", "HQ", "SQ", "pt", "tv", "hs", "sq", "", "q", "TP", "hh", "SH",
    "drho_dp_hx", "regions"};
// clang-format on

// A name of the state interface from one byte: a table name, NULL, or `raw` (16 bytes of the
// input, no terminating NUL).
inline const char* NameFor(uint8_t byte, const char (&raw)[16]) {
  constexpr std::size_t n = sizeof kStateNames / sizeof kStateNames[0];
  if (byte < n) return kStateNames[byte];
  if (byte == 254) return nullptr;
  if (byte == 255) return raw;
  return kStateNames[byte % n];
}

}  // namespace aquaprop::fuzz
