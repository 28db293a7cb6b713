// StmEvaluate: one export over arrays of states. Worker threads take the states in contiguous
// blocks; each worker runs the export's frame on a private set of engines, so the global set is
// never touched and the results equal the export's, state by state.
#include <atomic>
#include <cstddef>
#include <cstring>
#include <thread>

#include "aquaprop.h"
#include "interface/engines.h"
#include "interface/export_list.h"
#include "interface/state.h"
#include "interface/version.h"

namespace aquaprop::interface {
namespace {

// Evaluates n states on the engines e. The row is a template argument, so the loop body is the
// export's frame inlined: the dispatch happens once per block, nothing is allocated per state.
// prop is the field and pair of a StmEvaluateProp call (field * kPairCount + pair), else unused.
using Kernel = void (*)(Engines& e, const double* a, const double* b, double* out, std::size_t n, int32_t code,
                        int prop);

template <class Row>
void Kernel2(Engines& e, const double* a, const double* b, double* out, std::size_t n, int32_t code, int) {
  for (std::size_t i = 0; i < n; ++i) out[i] = Call2<Row>(e, a[i], b[i], code);
}

template <class Row>
void Kernel1(Engines& e, const double* a, const double*, double* out, std::size_t n, int32_t code, int) {
  for (std::size_t i = 0; i < n; ++i) out[i] = Call1<Row>(e, a[i], code);
}

void KernelVersion(Engines&, const double*, const double*, double* out, std::size_t n, int32_t, int) {
  for (std::size_t i = 0; i < n; ++i) out[i] = kVersion;
}

// StmProp over the states: the field and pair from prop.
void KernelProp(Engines& e, const double* a, const double* b, double* out, std::size_t n, int32_t code, int prop) {
  const int field = prop / kPairCount, pair = prop % kPairCount;
  for (std::size_t i = 0; i < n; ++i) out[i] = ComputeField(e, field, pair, a[i], b[i], code);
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

// The states are taken in contiguous blocks from a shared counter: about kBlocksPerThread blocks
// per thread, so that a thread the system starts late, or one that meets costlier states (region
// 3, two-phase speed of sound), simply takes fewer blocks; at most kMaxBlock states per block, so
// the last blocks finish close together.
constexpr std::size_t kBlocksPerThread = 16;
constexpr std::size_t kMaxBlock = 1024;  // states

struct Job {
  Kernel kernel;
  int inputs;
  const double* a;
  const double* b;
  double* out;
  std::size_t n;
  std::size_t block;  // states per block
  int32_t code;
  int prop;                       // KernelProp's field and pair
  std::atomic<std::size_t> next;  // first state not yet taken
};

// Takes blocks until none is left and evaluates them on engines of this thread's own. Every row
// depends on its arguments only, never on the state an earlier call left in the engines, so the
// results do not depend on which thread takes which block.
void Work(Job* job) {
  Engines engines;
  const auto take = [job] { return job->next.fetch_add(job->block, std::memory_order_relaxed); };
  for (std::size_t begin = take(); begin < job->n; begin = take()) {
    const std::size_t count = job->n - begin < job->block ? job->n - begin : job->block;
    job->kernel(engines, job->inputs >= 1 ? job->a + begin : nullptr, job->inputs == 2 ? job->b + begin : nullptr,
                job->out + begin, count, job->code, job->prop);
  }
}

unsigned WorkerCount(int threads, std::size_t n) {
  unsigned k = threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
  if (k == 0) k = 1;  // the core count is unknown
  if (k > kMaxThreads) k = kMaxThreads;
  if (k > n) k = static_cast<unsigned>(n);
  return k;
}

std::size_t BlockSize(std::size_t n, unsigned threads) {
  const std::size_t b = n / (threads * kBlocksPerThread);
  return b < 1 ? 1 : b > kMaxBlock ? kMaxBlock : b;
}

// k - 1 workers and the calling thread. When the system refuses a thread, the threads already
// running take its share, so every state is evaluated either way and no exception leaves the
// call.
void Run(Job* job, unsigned k) {
  std::thread workers[kMaxThreads - 1];
  unsigned started = 0;
  for (; started + 1 < k; ++started) {
    try {
      workers[started] = std::thread(Work, job);
    } catch (...) {
      break;
    }
  }
  Work(job);
  for (unsigned i = 0; i < started; ++i) workers[i].join();
}

}  // namespace
}  // namespace aquaprop::interface

using namespace aquaprop::interface;

AQ_API int AQ_CALL StmEvaluate(const char* name, const double* a, const double* b, double* out, size_t n, int code,
                               int threads) {
  if (name == nullptr) return STM_ERR_BATCH_NULL;
  const BatchEntry* entry = FindBatchEntry(name);
  if (entry == nullptr) return STM_ERR_BATCH_NAME;
  if (threads < 0) return STM_ERR_BATCH_THREADS;
  if (n == 0) return 0;
  if (out == nullptr || (entry->inputs >= 1 && a == nullptr) || (entry->inputs == 2 && b == nullptr)) {
    return STM_ERR_BATCH_NULL;
  }

  const unsigned k = WorkerCount(threads, n);
  Job job{entry->kernel, entry->inputs, a, b, out, n, BlockSize(n, k), static_cast<int32_t>(code), 0, {0}};
  Run(&job, k);
  return 0;
}

AQ_API int AQ_CALL StmEvaluateProp(const char* output, const char* inputs, const double* a, const double* b,
                                   double* out, size_t n, int code, int threads) {
  const int field = FindField(output);
  if (field < 0) return STM_ERR_OUTPUT_NAME;
  const int pair = FindPair(inputs);
  if (pair < 0) return STM_ERR_INPUT_PAIR;
  if (threads < 0) return STM_ERR_BATCH_THREADS;
  if (n == 0) return 0;
  if (out == nullptr || a == nullptr || b == nullptr) return STM_ERR_BATCH_NULL;
  const unsigned k = WorkerCount(threads, n);
  Job job{&KernelProp, 2, a, b, out, n, BlockSize(n, k), static_cast<int32_t>(code), field * kPairCount + pair, {0}};
  Run(&job, k);
  return 0;
}
