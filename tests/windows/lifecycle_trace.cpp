// Test-only: linked into the lifecycle variant of the DLL (bin/lifecycle/aquaprop.dll, every
// source compiled with -finstrument-functions), never into the shipped aquaprop.dll, which
// reads no environment and writes nothing.
//
// The compiler calls __cyg_profile_func_enter at the entry of every function of the variant.
// There this file watches the library's one set of engines (aquaprop::GlobalEngines()):
// - construction: an engine is complete once its virtual-table pointer is set; the order in
//   which the three pointers appear is the construction order (all three at the first look when
//   the engines are constant-initialized, i.e. complete in the loaded image before any code
//   runs), and at that moment every other byte of the engine must still be zero;
// - destruction: the entry of each engine's complete-object destructor, whose address is the
//   first slot of its virtual table (Itanium C++ ABI, as MinGW-w64 uses);
// - DllMain: each entry of the DLL's entry point.
// Events go to the test program through the sink it registers with AqLifecycleSetSink (events
// before that are kept and handed over then).
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "interface/engines.h"
#include "lifecycle_events.h"

#define AQ_NO_TRACE __attribute__((no_instrument_function))

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID);

namespace {

using aqwin::LifecycleEvent;

template <class E, class = void>
struct HasSteam67 : std::false_type {};
template <class E>
struct HasSteam67<E, std::void_t<decltype(std::declval<E&>().steam67)>> : std::true_type {};

constexpr int kEngines = 3;      // CSteam97, CTransport, CSteam67, in construction order
constexpr int kMaxPending = 64;  // events kept until the sink is registered

struct Watched {
  const unsigned char* object = nullptr;
  std::size_t size = 0;
  bool constructed = false;
  const void* destructor = nullptr;
};

Watched g_engines[kEngines];
int g_watched = 0;
bool g_in_hook = false;
bool g_started = false;
void (*g_sink)(int) = nullptr;
int g_pending[kMaxPending];
int g_pending_count = 0;

AQ_NO_TRACE void Emit(LifecycleEvent e) {
  if (g_sink) {
    g_sink(static_cast<int>(e));
  } else if (g_pending_count < kMaxPending) {
    g_pending[g_pending_count++] = static_cast<int>(e);
  }
}

template <class T>
AQ_NO_TRACE void Watch(const T& engine) {
  g_engines[g_watched].object = reinterpret_cast<const unsigned char*>(&engine);
  g_engines[g_watched].size = sizeof(T);
  ++g_watched;
}

// Dependent on E, so that the steam67 branch is only compiled where the member exists.
template <class E>
AQ_NO_TRACE void WatchAll(const E& e) {
  Watch(e.steam97);
  Watch(e.transport);
  if constexpr (HasSteam67<E>::value) {
    Watch(e.steam67);
  } else {
    Emit(LifecycleEvent::kMissingSteam67);
  }
}

AQ_NO_TRACE void Start() {
  WatchAll(aquaprop::GlobalEngines());
  bool ascending = true;
  for (int i = 1; i < g_watched; ++i) ascending = ascending && g_engines[i - 1].object < g_engines[i].object;
  if (ascending) Emit(LifecycleEvent::kDeclarationOrder);
}

AQ_NO_TRACE void Look(const void* fn) {
  int newly = 0;
  for (int i = 0; i < g_watched; ++i) {
    Watched& w = g_engines[i];
    const void* const* vtable = nullptr;
    std::memcpy(&vtable, w.object, sizeof vtable);
    if (!w.constructed && vtable != nullptr) {
      w.constructed = true;
      w.destructor = vtable[0];
      ++newly;
      Emit(static_cast<LifecycleEvent>(static_cast<int>(LifecycleEvent::kBuilt97) + i));
      bool zero = true;
      for (std::size_t b = sizeof vtable; b < w.size; ++b) zero = zero && w.object[b] == 0;
      if (!zero) Emit(LifecycleEvent::kNotFresh);
    }
    if (w.constructed && fn == w.destructor) {
      Emit(static_cast<LifecycleEvent>(static_cast<int>(LifecycleEvent::kDestroy97) + i));
    }
  }
  if (fn == reinterpret_cast<const void*>(&DllMain)) Emit(LifecycleEvent::kDllMain);
  if (newly == g_watched && !g_started) Emit(LifecycleEvent::kAllAtFirstLook);
  g_started = true;
}

}  // namespace

extern "C" {

AQ_NO_TRACE void __cyg_profile_func_enter(void* fn, void*) {
  if (g_in_hook) return;
  g_in_hook = true;
  if (g_watched == 0) Start();
  Look(fn);
  g_in_hook = false;
}

AQ_NO_TRACE void __cyg_profile_func_exit(void*, void*) {}

__declspec(dllexport) AQ_NO_TRACE void AqLifecycleSetSink(void (*sink)(int)) {
  for (int i = 0; i < g_pending_count; ++i) sink(g_pending[i]);
  g_pending_count = 0;
  g_sink = sink;
}
}
