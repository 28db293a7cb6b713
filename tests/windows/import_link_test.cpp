// A C++ program linked with aquaprop.dll's import library (-laquaprop): every export of the
// header, linked by name (linked_exports.h; on i686 the __stdcall names such as StmPTH@20),
// gives bit for bit what the DLL's export of the same undecorated name, found by
// GetProcAddress, gives. Built for i686 and x86_64, run under wine.
#include <windows.h>

#include <iterator>

#include "aquaprop.h"
#include "export_table.h"
#include "linked_exports.h"
#include "win_check.h"

int main() {
  aqwin::Checker c("import_link_cpp");
  static_assert(std::size(aqwin::kLinkedExports) == std::size(aqwin::kExports), "one address per export");
  const HMODULE dll = GetModuleHandleA("aquaprop.dll");
  if (!c.Expect(dll != nullptr, "aquaprop.dll is not loaded by the import")) return c.Finish();
  for (std::size_t i = 0; i < std::size(aqwin::kExports); ++i) {
    const aqwin::ExportCase& e = aqwin::kExports[i];
    const aqwin::Fn by_name = reinterpret_cast<aqwin::Fn>(GetProcAddress(dll, e.name));
    if (!c.Expect(by_name != nullptr, "%s: no such export", e.name)) continue;
    aqwin::Args linked_args, by_name_args;
    const aqwin::Result linked = e.invoke(aqwin::kLinkedExports[i], linked_args);
    const aqwin::Result looked_up = e.invoke(by_name, by_name_args);
    c.Expect(aqwin::SameResult(linked, looked_up), "%s: the linked function and the export differ", e.name);
  }
  return c.Finish();
}
