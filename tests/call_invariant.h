// The invariant of every property export, shared by the sweeps, the fuzz harness and the
// regression tests: the result is a finite value above -1000 or an integer code of -1000 or
// less from the header's table, and no call takes longer than a hang allows.
#pragma once

#include <chrono>
#include <cmath>

#include "aquaprop.h"
#include "interface/catalog.h"
#include "interface/errors.h"

namespace aquaprop::testing {

// nullptr when r meets the invariant, else what is wrong with it. The batch evaluation's own
// codes are in the header's table but are never the result of a property export.
inline const char* Violation(double r) {
  if (std::isnan(r)) return "NaN";
  if (std::isinf(r)) return "infinite";
  if (r > -1000.0) return nullptr;
  if (r == STM_ERR_BATCH_NAME || r == STM_ERR_BATCH_NULL || r == STM_ERR_BATCH_THREADS) {
    return "a batch-evaluation code from a property export";
  }
  if (interface::ErrorText(r) == nullptr) return "at or below -1000 but no code of the table";
  return nullptr;
}

// Longest time of one call in an optimised build, in seconds. Every solver is capped, so a call
// beyond it is a hang. The exports that may compute the speed of sound of a two-phase state
// (results w and the isentropic exponent) run up to about 2,000 (p,s) solves for it, up to
// 2.5 ms between 14 and 16.36 MPa (measured with gcc -O3 on a loaded machine): they get a limit
// of their own, twice that.
constexpr double kHangSeconds = 1e-3;
constexpr double kTwoPhaseSoundHangSeconds = 5e-3;

// Sanitizer instrumentation (the ASan+UBSan build at -O1, the fuzz build) and unoptimised builds
// slow the library down by 2 to 7 times (measured over the solvers' paths).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
constexpr double kSlowdown = 10.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr double kSlowdown = 10.0;
#else
constexpr double kSlowdown = 1.0;
#endif
#else
constexpr double kSlowdown = 1.0;
#endif

inline double HangLimitSeconds(const interface::CatalogEntry& e) {
  const bool two_phase_sound = e.out == interface::Quantity::SoundSpeed || e.out == interface::Quantity::Dimensionless;
  return kSlowdown * (two_phase_sound ? kTwoPhaseSoundHangSeconds : kHangSeconds);
}

inline double Invoke(const interface::CatalogEntry& e, double a, double b, int32_t code) {
  return e.inputs == 2 ? e.fn2(a, b, code) : e.fn1(a, code);
}

struct TimedResult {
  double value;
  double seconds;
};

// The result of one call and its time. A call slower than its limit is timed again up to three
// times and the fastest time counts, so that preemption on a loaded machine does not pass for a
// hang.
inline TimedResult TimedCall(const interface::CatalogEntry& e, double a, double b, int32_t code) {
  constexpr int kRetimes = 3;
  TimedResult r{0.0, 0.0};
  for (int k = 0; k <= kRetimes; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    const double v = Invoke(e, a, b, code);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (k == 0) r = {v, s};
    r.seconds = s < r.seconds ? s : r.seconds;
    if (r.seconds <= HangLimitSeconds(e)) break;
  }
  return r;
}

}  // namespace aquaprop::testing
