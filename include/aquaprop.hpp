// aquaprop C++ API: a set of the library's engines owned by the caller.
//
// aquaprop::Steam holds its own IAPWS-IF97 engine (CSteam97), transport engine (CTransport) and
// IFC-67 engine (CSteam67), all zero when constructed. Its members have the names, arguments and
// results of the Stm* exports of aquaprop.h (units, option code, error codes as documented
// there): the exports run the very same code on the library's one global set of engines, so
// steam.StmPTH(p, T, code) returns StmPTH(p, T, code) bit for bit.
//
// Threads: the Stm* exports share one set of engines and are not thread-safe. A Steam object is
// independent of every other one and of the exports: construct one per thread (or per task) and
// call it from that thread; different objects may be used on different threads at the same
// time. One object must not be used by two threads at once.
//
// A Steam is a plain value (copying copies the engines' state). It lives wherever it is declared
// (stack, member, array): the engines sit in storage inside the object, aligned to a cache line
// so that objects of different threads in one array share none. No member allocates memory or
// throws.
//
// Link with the static library (libaquaprop.a, CMake target aquaprop::static): the shared
// library exports the C functions of aquaprop.h only.
#ifndef AQUAPROP_HPP
#define AQUAPROP_HPP

#include <cstddef>
#include <cstdint>

#include "aquaprop.h"

namespace aquaprop {

class Steam {
 public:
  // Bytes and alignment of the engines' storage; the library checks at build time that its
  // engines fit.
  static constexpr std::size_t kStorageSize = 4096;
  static constexpr std::size_t kStorageAlign = 64;  // bytes: one cache line

  Steam() noexcept;
  Steam(const Steam& other) noexcept;
  Steam& operator=(const Steam& other) noexcept;
  ~Steam();

  // Library version; the integer part is 4.
  static double StmVer() noexcept;

  // Pressure, temperature.
  double StmPTH(double p, double T, int32_t code) noexcept;
  double StmPTS(double p, double T, int32_t code) noexcept;
  double StmPTV(double p, double T, int32_t code) noexcept;
  double StmPTC(double p, double T, int32_t code) noexcept;
  double StmPTW(double p, double T, int32_t code) noexcept;
  double StmPTG(double p, double T, int32_t code) noexcept;
  double StmPTR(double p, double T, int32_t code) noexcept;

  // Saturation line.
  double StmTP(double T, int32_t code) noexcept;
  double StmPT(double p, int32_t code) noexcept;

  // Pressure, quality.
  double StmPQH(double p, double x, int32_t code) noexcept;
  double StmPQS(double p, double x, int32_t code) noexcept;
  double StmPQV(double p, double x, int32_t code) noexcept;
  double StmPQC(double p, double x, int32_t code) noexcept;
  double StmPQW(double p, double x, int32_t code) noexcept;
  double StmPQG(double p, double x, int32_t code) noexcept;

  // Temperature, quality.
  double StmTQH(double T, double x, int32_t code) noexcept;
  double StmTQS(double T, double x, int32_t code) noexcept;
  double StmTQV(double T, double x, int32_t code) noexcept;
  double StmTQC(double T, double x, int32_t code) noexcept;
  double StmTQW(double T, double x, int32_t code) noexcept;
  double StmTQG(double T, double x, int32_t code) noexcept;

  // Pressure, enthalpy.
  double StmPHT(double p, double h, int32_t code) noexcept;
  double StmPHQ(double p, double h, int32_t code) noexcept;
  double StmPHS(double p, double h, int32_t code) noexcept;
  double StmPHV(double p, double h, int32_t code) noexcept;
  double StmPHC(double p, double h, int32_t code) noexcept;
  double StmPHW(double p, double h, int32_t code) noexcept;
  double StmPHG(double p, double h, int32_t code) noexcept;

  // Pressure, entropy.
  double StmPST(double p, double s, int32_t code) noexcept;
  double StmPSQ(double p, double s, int32_t code) noexcept;
  double StmPSH(double p, double s, int32_t code) noexcept;
  double StmPSV(double p, double s, int32_t code) noexcept;
  double StmPSC(double p, double s, int32_t code) noexcept;
  double StmPSW(double p, double s, int32_t code) noexcept;
  double StmPSG(double p, double s, int32_t code) noexcept;

  // Enthalpy, entropy.
  double StmHSP(double h, double s, int32_t code) noexcept;
  double StmHST(double h, double s, int32_t code) noexcept;
  double StmHSQ(double h, double s, int32_t code) noexcept;
  double StmHSV(double h, double s, int32_t code) noexcept;
  double StmHSC(double h, double s, int32_t code) noexcept;
  double StmHSW(double h, double s, int32_t code) noexcept;
  double StmHSG(double h, double s, int32_t code) noexcept;

  // Temperature, enthalpy or entropy.
  double StmTHP(double T, double h, int32_t code) noexcept;
  double StmTHQ(double T, double h, int32_t code) noexcept;
  double StmTHS(double T, double h, int32_t code) noexcept;
  double StmTHV(double T, double h, int32_t code) noexcept;
  double StmTHC(double T, double h, int32_t code) noexcept;
  double StmTHW(double T, double h, int32_t code) noexcept;
  double StmTHG(double T, double h, int32_t code) noexcept;
  double StmTSP(double T, double s, int32_t code) noexcept;
  double StmTSQ(double T, double s, int32_t code) noexcept;
  double StmTSH(double T, double s, int32_t code) noexcept;
  double StmTSV(double T, double s, int32_t code) noexcept;
  double StmTSC(double T, double s, int32_t code) noexcept;
  double StmTSW(double T, double s, int32_t code) noexcept;
  double StmTSG(double T, double s, int32_t code) noexcept;

  // Saturation line by enthalpy or entropy and quality.
  double StmHQP(double h, double x, int32_t code) noexcept;
  double StmHQT(double h, double x, int32_t code) noexcept;
  double StmHQS(double h, double x, int32_t code) noexcept;
  double StmHQV(double h, double x, int32_t code) noexcept;
  double StmSQP(double s, double x, int32_t code) noexcept;
  double StmSQT(double s, double x, int32_t code) noexcept;
  double StmSQH(double s, double x, int32_t code) noexcept;
  double StmSQV(double s, double x, int32_t code) noexcept;

  // Pressure or temperature, specific volume.
  double StmPVT(double p, double v, int32_t code) noexcept;
  double StmPVQ(double p, double v, int32_t code) noexcept;
  double StmTVP(double T, double v, int32_t code) noexcept;
  double StmTVQ(double T, double v, int32_t code) noexcept;

  // Transport properties.
  double StmPTM(double p, double T, int32_t code) noexcept;
  double StmPQM(double p, double x, int32_t code) noexcept;
  double StmTQM(double T, double x, int32_t code) noexcept;
  double StmPTK(double p, double T, int32_t code) noexcept;
  double StmPQK(double p, double x, int32_t code) noexcept;
  double StmTQK(double T, double x, int32_t code) noexcept;

  // Temperature scales.
  double StmTempTI(double T, int32_t code) noexcept;
  double StmTempIT(double T, int32_t code) noexcept;

  // Every property of a state, and one by name (aquaprop.h).
  int StmState(const char* inputs, double a, double b, int32_t code, StmProperties* out) noexcept;
  double StmProp(const char* output, const char* inputs, double a, double b, int32_t code) noexcept;
  // The state as a value: size and count set, every field a value or its code (a failed state,
  // an unknown pair: every field holds the code, count 0 for an unknown pair).
  StmProperties State(const char* inputs, double a, double b, int32_t code) noexcept;

 private:
  alignas(kStorageAlign) unsigned char storage_[kStorageSize];
};

}  // namespace aquaprop

#endif  // AQUAPROP_HPP
