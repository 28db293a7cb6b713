// Construction and destruction of the library's engines, observed in the test-only lifecycle
// variant of the DLL (lifecycle_trace.cpp): at load the three engines are complete, zero, and
// made in the order CSteam97, CTransport, CSteam67 before DllMain runs; DllMain does nothing
// else; at unload, after DllMain, they are destroyed in the reverse order, each once. Two
// load-use-unload cycles: the second load gets fresh engines, not the state the first left.
#include <windows.h>

#include <string>
#include <vector>

#include "aquaprop.h"
#include "lifecycle_events.h"
#include "win_check.h"

namespace {

using aqwin::Checker;
using aqwin::LifecycleEvent;

std::vector<int> g_events;

void Sink(int e) { g_events.push_back(e); }

std::string OwnFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

int Count(const std::vector<int>& ev, LifecycleEvent e) {
  int n = 0;
  for (int x : ev) n += x == static_cast<int>(e);
  return n;
}

int IndexOf(const std::vector<int>& ev, LifecycleEvent e, std::size_t from = 0) {
  for (std::size_t i = from; i < ev.size(); ++i) {
    if (ev[i] == static_cast<int>(e)) return static_cast<int>(i);
  }
  return -1;
}

std::string Describe(const std::vector<int>& ev) {
  std::string s;
  for (int x : ev) s += std::to_string(x) + " ";
  return s;
}

void Cycle(Checker& c, const std::string& path, int cycle) {
  g_events.clear();
  HMODULE h = LoadLibraryA(path.c_str());
  if (!c.Expect(h != nullptr, "cycle %d: LoadLibraryA(%s) failed", cycle, path.c_str())) return;
  using SetSink = void (*)(void (*)(int));
  const auto set_sink = reinterpret_cast<SetSink>(reinterpret_cast<void*>(GetProcAddress(h, "AqLifecycleSetSink")));
  const auto pth = reinterpret_cast<decltype(&::StmPTH)>(reinterpret_cast<void*>(GetProcAddress(h, "StmPTH")));
  if (!c.Expect(set_sink && pth, "cycle %d: not the lifecycle variant", cycle)) return;
  set_sink(&Sink);
  // Use the engines, so that a second load that kept their state would show it.
  c.Expect(pth(3.0, 300.0, 3) > 115.0 && pth(0.0035, 700.0, 3) > 3335.0, "cycle %d: StmPTH", cycle);
  const std::size_t at_unload = g_events.size();
  g_events.push_back(static_cast<int>(LifecycleEvent::kFreeLibrary));
  FreeLibrary(h);
  const std::vector<int>& ev = g_events;
  const std::string all = Describe(ev);

  c.Expect(Count(ev, LifecycleEvent::kMissingSteam67) == 0, "cycle %d: aquaprop::Engines has no CSteam67 member",
           cycle);
  c.Expect(Count(ev, LifecycleEvent::kNotFresh) == 0, "cycle %d: an engine was not all zero when complete: %s", cycle,
           all.c_str());
  c.Expect(Count(ev, LifecycleEvent::kDeclarationOrder) == 1,
           "cycle %d: engines not laid out as CSteam97, CTransport, CSteam67", cycle);
  // Constructed once each, in the order CSteam97, CTransport, CSteam67, before DllMain.
  const int b97 = IndexOf(ev, LifecycleEvent::kBuilt97), bt = IndexOf(ev, LifecycleEvent::kBuiltTransport),
            b67 = IndexOf(ev, LifecycleEvent::kBuilt67), main_attach = IndexOf(ev, LifecycleEvent::kDllMain);
  c.Expect(Count(ev, LifecycleEvent::kBuilt97) == 1 && Count(ev, LifecycleEvent::kBuiltTransport) == 1 &&
               Count(ev, LifecycleEvent::kBuilt67) == 1,
           "cycle %d: each engine must be constructed once: %s", cycle, all.c_str());
  c.Expect(b97 >= 0 && b97 < bt && bt < b67, "cycle %d: construction order: %s", cycle, all.c_str());
  c.Expect(main_attach > b67, "cycle %d: DllMain ran before the engines were complete: %s", cycle, all.c_str());
  // Nothing is destroyed before FreeLibrary; then DllMain, then ~CSteam67, ~CTransport,
  // ~CSteam97, once each, and nothing else.
  const int mark = static_cast<int>(at_unload);
  const int main_detach = IndexOf(ev, LifecycleEvent::kDllMain, at_unload);
  const std::vector<int> after(ev.begin() + (main_detach < 0 ? mark : main_detach + 1), ev.end());
  const std::vector<int> want = {static_cast<int>(LifecycleEvent::kDestroy67),
                                 static_cast<int>(LifecycleEvent::kDestroyTransport),
                                 static_cast<int>(LifecycleEvent::kDestroy97)};
  c.Expect(IndexOf(ev, LifecycleEvent::kDestroy97) > mark && IndexOf(ev, LifecycleEvent::kDestroyTransport) > mark &&
               IndexOf(ev, LifecycleEvent::kDestroy67) > mark,
           "cycle %d: an engine was destroyed before FreeLibrary: %s", cycle, all.c_str());
  c.Expect(main_detach > mark && after == want,
           "cycle %d: unload must run DllMain, then ~CSteam67, ~CTransport, ~CSteam97: %s", cycle, all.c_str());
  std::printf("lifecycle_test: cycle %d: engines %s\n", cycle,
              Count(ev, LifecycleEvent::kAllAtFirstLook) ? "constant-initialized (complete in the loaded image)"
                                                         : "constructed by code at load");
}

}  // namespace

int main() {
  Checker c("lifecycle_test");
  const std::string path = OwnFolder() + "lifecycle\\aquaprop.dll";
  Cycle(c, path, 1);
  Cycle(c, path, 2);
  return c.Finish();
}
