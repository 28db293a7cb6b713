// StmEvaluate: one export over arrays of states. The states are split into contiguous chunks,
// one per worker thread; each worker runs the export's frame on a private set of engines, so the
// global set is never touched and the results equal the export's, state by state.
#include <cstddef>
#include <cstring>
#include <functional>
#include <thread>

#include "aquaprop.h"
#include "interface/engines.h"
#include "interface/export_list.h"
#include "interface/version.h"

namespace aquaprop::interface {
namespace {

// Evaluates n states on the engines e. The row is a template argument, so the loop body is the
// export's frame inlined: the dispatch happens once per chunk, nothing is allocated per state.
using Kernel = void (*)(Engines& e, const double* a, const double* b, double* out, std::size_t n, int32_t code);

template <class Row>
void Kernel2(Engines& e, const double* a, const double* b, double* out, std::size_t n, int32_t code) {
  for (std::size_t i = 0; i < n; ++i) out[i] = Call2<Row>(e, a[i], b[i], code);
}

template <class Row>
void Kernel1(Engines& e, const double* a, const double*, double* out, std::size_t n, int32_t code) {
  for (std::size_t i = 0; i < n; ++i) out[i] = Call1<Row>(e, a[i], code);
}

void KernelVersion(Engines&, const double*, const double*, double* out, std::size_t n, int32_t) {
  for (std::size_t i = 0; i < n; ++i) out[i] = kVersion;
}

struct BatchEntry {
  const char* name;
  int inputs;  // 0 (StmVer), 1 or 2
  Kernel kernel;
};

#define AQ_BATCH_2(name, row, doc) {#name, 2, &Kernel2<row>},
#define AQ_BATCH_1(name, row, doc) {#name, 1, &Kernel1<row>},
constexpr BatchEntry kBatch[] = {
    AQ_EXPORTS_2(AQ_BATCH_2) AQ_EXPORTS_1(AQ_BATCH_1){"StmVer", 0, &KernelVersion},
};
#undef AQ_BATCH_2
#undef AQ_BATCH_1

const BatchEntry* FindBatchEntry(const char* name) {
  for (const BatchEntry& e : kBatch) {
    if (std::strcmp(e.name, name) == 0) return &e;
  }
  return nullptr;
}

// Upper bound on the threads of one call: far above the core count of the machines served, it
// bounds the array of thread handles on the caller's stack (about 2 KB).
constexpr unsigned kMaxThreads = 256;

struct Job {
  Kernel kernel;
  int inputs;
  const double* a;
  const double* b;
  double* out;
  int32_t code;
};

// States [begin, end) of the job on engines constructed for this chunk alone.
void RunChunk(const Job& job, std::size_t begin, std::size_t end) {
  Engines engines;
  job.kernel(engines, job.inputs >= 1 ? job.a + begin : nullptr, job.inputs == 2 ? job.b + begin : nullptr,
             job.out + begin, end - begin, job.code);
}

// First state of chunk c when n states are split into k contiguous chunks whose sizes differ by
// at most one (the first n mod k chunks take one state more).
std::size_t ChunkBegin(unsigned c, std::size_t n, unsigned k) {
  const std::size_t extra = n % k;
  return c * (n / k) + (c < extra ? c : extra);
}

unsigned WorkerCount(int threads, std::size_t n) {
  unsigned k = threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
  if (k == 0) k = 1;  // the core count is unknown
  if (k > kMaxThreads) k = kMaxThreads;
  if (k > n) k = static_cast<unsigned>(n);
  return k;
}

}  // namespace
}  // namespace aquaprop::interface

using namespace aquaprop::interface;

extern "C" AQ_API int AQ_CALL StmEvaluate(const char* name, const double* a, const double* b, double* out,
                                          size_t n, int code, int threads) {
  if (name == nullptr) return STM_ERR_BATCH_NULL;
  const BatchEntry* entry = FindBatchEntry(name);
  if (entry == nullptr) return STM_ERR_BATCH_NAME;
  if (threads < 0) return STM_ERR_BATCH_THREADS;
  if (n == 0) return 0;
  if (out == nullptr || (entry->inputs >= 1 && a == nullptr) || (entry->inputs == 2 && b == nullptr)) {
    return STM_ERR_BATCH_NULL;
  }

  const unsigned k = WorkerCount(threads, n);
  const Job job{entry->kernel, entry->inputs, a, b, out, static_cast<int32_t>(code)};
  // Workers take chunks 0 .. k-2 and the calling thread the last one. When a thread cannot be
  // started (the system refuses), the calling thread takes its chunk and all after it, so every
  // state is evaluated either way and no exception leaves the call.
  std::thread workers[kMaxThreads - 1];
  unsigned started = 0;
  for (; started + 1 < k; ++started) {
    try {
      workers[started] = std::thread(RunChunk, std::cref(job), ChunkBegin(started, n, k), ChunkBegin(started + 1, n, k));
    } catch (...) {
      break;
    }
  }
  RunChunk(job, ChunkBegin(started, n, k), n);
  for (unsigned c = 0; c < started; ++c) workers[c].join();
  return 0;
}
