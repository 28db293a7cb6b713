// What the Windows test programs need to call any export of aquaprop.dll: argument values by
// parameter name, a result of any return type, and the entry type of the generated export table
// (export_table.h, written from include/aquaprop.h by tools/gen_export_table.py).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace aqwin {

using Fn = void*;  // an export's address as GetProcAddress gives it

enum class Ret { F64, I32, CStr, Void };

struct Result {
  Ret kind = Ret::Void;
  double f64 = 0.0;
  std::int32_t i32 = 0;
  const char* cstr = nullptr;
};
inline Result MakeResult(double v) { return Result{Ret::F64, v, 0, nullptr}; }
inline Result MakeResult(int v) { return Result{Ret::I32, 0.0, v, nullptr}; }
inline Result MakeResult(const char* v) { return Result{Ret::CStr, 0.0, 0, v}; }

// Bitwise equality: the same call on the same inputs must give the same bits.
inline bool SameResult(const Result& a, const Result& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case Ret::F64: return std::memcmp(&a.f64, &b.f64, sizeof a.f64) == 0;
    case Ret::I32: return a.i32 == b.i32;
    case Ret::CStr: return (a.cstr == nullptr) == (b.cstr == nullptr) && (!a.cstr || std::strcmp(a.cstr, b.cstr) == 0);
    case Ret::Void: return true;
  }
  return false;
}

// One valid state, in unit system 3 (MPa, K, kJ/kg, kJ/(kg K), m3/kg): superheated steam at
// 1 MPa and 500 K and the values that belong near it, so that every property export gives a
// property value rather than an error code. Field names: <parameter>_<kind of its C type>.
struct Args {
  double p_f64 = 1.0;         // MPa
  double T_f64 = 500.0;       // K
  double x_f64 = 1.0;         // saturated vapour
  double h_f64 = 2803.0;      // kJ/kg: steam at 1 MPa (463 K) and at 500 K (2.63 MPa), h'' at 503 K
  double s_f64 = 6.8;         // kJ/(kg K) (about 490 K at 1 MPa)
  double v_f64 = 0.22;        // m3/kg (about 500 K at 1 MPa)
  std::int32_t code_i32 = 3;  // option code: unit system 3
  double code_f64 = -1300.0;  // an error code: "pressure below range"
  const char* name_cstr = "StmPTH";
  std::size_t n_size = 2;
  std::int32_t threads_i32 = 1;
  // Arrays of n_size states for the batch export: (1 MPa, 500 K) and (3 MPa, 300 K).
  double a_store[2] = {1.0, 3.0};
  double b_store[2] = {500.0, 300.0};
  double out_store[2] = {0.0, 0.0};
  const double* a_f64_in = a_store;
  const double* b_f64_in = b_store;
  double* out_f64_out = out_store;
  // The state interface: names, the pair's values and a structure of its own size.
  const char* inputs_cstr = "PT";
  const char* output_cstr = "rho";
  double a_f64 = 1.0;    // MPa
  double b_f64 = 500.0;  // K
  StmProperties state_store = SizedState();
  StmProperties* out_state_out = &state_store;

  static StmProperties SizedState() {
    StmProperties s{};
    s.size = sizeof s;
    return s;
  }

  Args() = default;
  Args(const Args&) = delete;
  Args& operator=(const Args&) = delete;
};

// Arguments as 32-bit stack words, first argument at the lowest address, as a caller lays them
// out for __stdcall and __cdecl on 32-bit Windows (each argument a whole number of words).
inline std::size_t PackWords(std::uint32_t*) { return 0; }
template <class T, class... Rest>
std::size_t PackWords(std::uint32_t* w, T first, Rest... rest) {
  constexpr std::size_t words = (sizeof(T) + 3) / 4;
  std::uint32_t tmp[words] = {};
  std::memcpy(tmp, &first, sizeof(T));
  std::memcpy(w, tmp, sizeof tmp);
  return words + PackWords(w + words, rest...);
}

struct ExportCase {
  const char* name;
  int stack_bytes_i686;  // bytes a 32-bit __stdcall callee pops, from the header's types
  Ret ret;
  Result (*invoke)(Fn, const Args&);                 // through a pointer of the header's type
  std::size_t (*pack)(const Args&, std::uint32_t*);  // stack words of the arguments
};

}  // namespace aqwin
