// aquaprop.dll as a Windows program uses it: LoadLibraryA from the program's own folder,
// GetProcAddress by undecorated name, every export called through a pointer of the header's own
// type, results against the IAPWS-IF97 verification values, the version resource against
// StmVer, and unload and load again. Built for i686 and x86_64, run under wine.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aquaprop.h"
#include "data/if97_checks.h"
#include "export_table.h"
#include "win_check.h"

namespace {

using aquaprop::testdata::If97Check;
using aquaprop::testdata::kIf97Checks;
using aqwin::Args;
using aqwin::Checker;
using aqwin::ExportCase;
using aqwin::Fn;
using aqwin::Result;
using aqwin::Ret;

constexpr int kSi = 3;  // option code: unit system 3 (MPa, K, kJ/kg, m3/kg)

std::string OwnFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

Fn Lookup(HMODULE h, const char* name) { return reinterpret_cast<Fn>(GetProcAddress(h, name)); }

// The export with the header's type of `Name`, or null.
#define AQ_TYPED(h, Name) reinterpret_cast<decltype(&::Name)>(Lookup(h, #Name))

// The names in the DLL's export directory, read from the loaded image.
std::vector<std::string> ExportDirectoryNames(HMODULE h, bool* ordinals_only) {
  const auto* base = reinterpret_cast<const unsigned char*>(h);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  const auto* exp = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  const auto* names = reinterpret_cast<const DWORD*>(base + exp->AddressOfNames);
  std::vector<std::string> out;
  for (DWORD i = 0; i < exp->NumberOfNames; ++i) out.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  *ordinals_only = exp->NumberOfFunctions != exp->NumberOfNames;
  return out;
}

void CheckLoadedFile(Checker& c, HMODULE h, const std::string& path) {
  char got[MAX_PATH];
  const DWORD n = GetModuleFileNameA(h, got, MAX_PATH);
  c.Expect(n > 0 && lstrcmpiA(got, path.c_str()) == 0, "loaded %s, expected %s", got, path.c_str());
}

void CheckExportSet(Checker& c, HMODULE h) {
  bool ordinals_only = false;
  std::vector<std::string> in_dll = ExportDirectoryNames(h, &ordinals_only);
  std::vector<std::string> in_header;
  for (const ExportCase& e : aqwin::kExports) in_header.emplace_back(e.name);
  std::sort(in_dll.begin(), in_dll.end());
  std::sort(in_header.begin(), in_header.end());
  c.Expect(in_dll == in_header, "export directory has %d names, the header %d prototypes (or the names differ)",
           static_cast<int>(in_dll.size()), static_cast<int>(in_header.size()));
  c.Expect(!ordinals_only, "the DLL exports functions by ordinal only");
  for (const ExportCase& e : aqwin::kExports) {
    c.Expect(Lookup(h, e.name) != nullptr, "GetProcAddress(%s) failed", e.name);
  }
}

// Half a unit of the last printed digit, a hair more for the last binary digit, and a relative
// 1e-12 for the difference between builds (x87 and SSE2 arithmetic differ around 1e-13).
bool MatchesPublished(double actual, double published, int digits, double extra_relative = 0.0) {
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(published))));
  const double half_unit = 0.5 * std::pow(10.0, exponent - digits + 1);
  const double tol = half_unit * (1.0 + 1e-9) + (1e-12 + extra_relative) * std::fabs(published);
  return std::isfinite(actual) && std::fabs(actual - published) <= tol;
}

using Fn2 = decltype(&::StmPTH);

Fn2 PtExport(HMODULE h, const char* output) {
  if (std::strcmp(output, "v") == 0) return AQ_TYPED(h, StmPTV);
  if (std::strcmp(output, "h") == 0) return AQ_TYPED(h, StmPTH);
  if (std::strcmp(output, "s") == 0) return AQ_TYPED(h, StmPTS);
  if (std::strcmp(output, "cp") == 0) return AQ_TYPED(h, StmPTC);
  if (std::strcmp(output, "w") == 0) return AQ_TYPED(h, StmPTW);
  return nullptr;  // u: no export
}

double PublishedP(const If97Check& row) {
  for (const If97Check& r : kIf97Checks) {
    if (std::strcmp(r.table, row.table) == 0 && r.input1 == row.input1 && r.input2 == row.input2 &&
        std::strcmp(r.output, "p") == 0) {
      return r.value;
    }
  }
  return -1.0;
}

void CheckPublishedValues(Checker& c, HMODULE h) {
  const auto tp = AQ_TYPED(h, StmTP);
  const auto pt = AQ_TYPED(h, StmPT);
  const auto pht = AQ_TYPED(h, StmPHT);
  const auto pst = AQ_TYPED(h, StmPST);
  int checked = 0;
  for (const If97Check& r : kIf97Checks) {
    const std::string table = r.table;
    double got = 0.0;
    double extra = 0.0;
    if (table == "5" || table == "15" || table == "42") {
      // Regions 1, 2, 5 from (T, p): IF97 Tables 5, 15, 42.
      const Fn2 f = PtExport(h, r.output);
      if (!f) continue;
      got = f(r.input2, r.input1, kSi);
    } else if (table == "33") {
      // Region 3 from (T, rho): given here as (p, T) with the published 9-digit pressure,
      // which moves the state by up to 7e-8 in cp near the critical point (650 K, 200 kg/m3).
      const Fn2 f = PtExport(h, r.output);
      if (!f) continue;
      got = f(PublishedP(r), r.input1, kSi);
      extra = 1e-7;
    } else if (table == "35") {
      got = tp(r.input1, kSi);  // saturation pressure, IF97 Table 35
    } else if (table == "36") {
      got = pt(r.input1, kSi);  // saturation temperature, IF97 Table 36
    } else if (table == "7" || table == "24") {
      // Backward equations T(p,h), IF97 Tables 7 and 24: option bit 4 returns their value.
      got = pht(r.input1, r.input2, kSi | STM_BACKWARD_ONLY);
    } else if (table == "9" || table == "29") {
      got = pst(r.input1, r.input2, kSi | STM_BACKWARD_ONLY);  // T(p,s), IF97 Tables 9 and 29
    } else {
      continue;
    }
    ++checked;
    c.Expect(MatchesPublished(got, r.value, r.digits, extra),
             "IF97 Table %s (%s = %.10g, %s = %.10g): %s = %.17g, published %.10g", r.table, r.input1_name, r.input1,
             r.input2_name, r.input2, r.output, got, r.value);
  }
  c.Expect(checked >= 60, "only %d published values checked", checked);

  // One state in English units (psia, degF, Btu/lb) and the frame's error codes.
  const auto pth = AQ_TYPED(h, StmPTH);
  const double h_si = pth(3.0, 300.0, kSi);
  const double h_en = pth(3.0 * 145.0377378, 300.0 * 1.8 - 459.67, STM_UNITS_ENGLISH);
  c.Expect(std::fabs(h_en - h_si * 0.42992261392949266) <= 1e-9 * h_en, "StmPTH in Btu/lb: %.17g", h_en);
  c.Expect(pth(1e-8, 300.0, kSi) == STM_ERR_P_LOW, "StmPTH(1e-8 MPa) is not -1300");
  c.Expect(pth(3.0, 300.0, 33) == STM_ERR_OPTION, "StmPTH with option code 33 is not -1099");
  const auto text = AQ_TYPED(h, StmErrorText);
  c.Expect(text(STM_ERR_P_LOW) && std::strcmp(text(STM_ERR_P_LOW), "pressure below range") == 0, "StmErrorText(-1300)");
}

// Every export, called at a valid state through its header-typed pointer: with IF97 (code 3)
// it must give a value, not an error code; with the IFC-67 bit as well (code 11) at least a
// finite number (the volume exports refuse the bit with -2000).
std::vector<Result> CallEvery(Checker& c, HMODULE h) {
  std::vector<Result> results;
  for (const ExportCase& e : aqwin::kExports) {
    const Fn f = Lookup(h, e.name);
    if (!f) {
      results.resize(results.size() + 2);  // both codes
      continue;
    }
    Args args;
    const Result r = e.invoke(f, args);
    results.push_back(r);
    switch (e.ret) {
      case Ret::F64:
        c.Expect(std::isfinite(r.f64) && r.f64 > -1000.0, "%s at the default state returned %.17g", e.name, r.f64);
        break;
      case Ret::I32: c.Expect(r.i32 >= 0, "%s at the default state returned %d", e.name, r.i32); break;
      case Ret::CStr:
        c.Expect(r.cstr != nullptr && r.cstr[0] != '\0', "%s at the default state returned no text", e.name);
        break;
      case Ret::Void: break;
    }
    args.code_i32 = kSi | STM_IFC67;
    const Result r67 = e.invoke(f, args);
    c.Expect(r67.kind != Ret::F64 || std::isfinite(r67.f64), "%s with code 11 returned %.17g", e.name, r67.f64);
    results.push_back(r67);
  }
  return results;
}

// The batch export on four worker threads inside the DLL (std::thread of the posix thread
// model, linked in statically): each result equals the scalar export's, bit for bit.
void CheckWorkerThreads(Checker& c, HMODULE h) {
  const auto evaluate = AQ_TYPED(h, StmEvaluate);
  const auto pth = AQ_TYPED(h, StmPTH);
  constexpr int kStates = 64;
  double p[kStates], t[kStates], out[kStates];
  for (int i = 0; i < kStates; ++i) {
    p[i] = 0.01 + 1.5 * i;    // MPa, up to 94.5
    t[i] = 300.0 + 25.0 * i;  // K, up to 1875
  }
  const int rc = evaluate("StmPTH", p, t, out, kStates, kSi, 4);
  if (!c.Expect(rc == 0, "StmEvaluate returned %d", rc)) return;
  int same = 0;
  for (int i = 0; i < kStates; ++i) {
    const double want = pth(p[i], t[i], kSi);
    same += std::memcmp(&out[i], &want, sizeof want) == 0;
  }
  c.Expect(same == kStates, "StmEvaluate on 4 threads: %d of %d results equal StmPTH", same, kStates);
}

void CheckVersionResource(Checker& c, const std::string& path, HMODULE h) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (!c.Expect(size > 0, "no version resource in %s", path.c_str())) return;
  std::vector<char> data(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT len = 0;
  const bool ok = GetFileVersionInfoA(path.c_str(), 0, size, data.data()) &&
                  VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &len) && info;
  if (!c.Expect(ok, "version resource unreadable")) return;
  // The version is the header's major.minor, and StmVer returns major + minor / 10.
  const unsigned major = HIWORD(info->dwFileVersionMS), minor = LOWORD(info->dwFileVersionMS);
  const double ver = AQ_TYPED(h, StmVer)();
  c.Expect(major == AQUAPROP_VERSION_MAJOR && minor == AQUAPROP_VERSION_MINOR, "file version %u.%u, header %d.%d",
           major, minor, AQUAPROP_VERSION_MAJOR, AQUAPROP_VERSION_MINOR);
  c.Expect(major + minor / 10.0 == ver && info->dwFileVersionLS == 0, "file version %u.%u.%u.%u, StmVer %.17g", major,
           minor, HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS), ver);
  c.Expect(info->dwProductVersionMS == info->dwFileVersionMS && info->dwProductVersionLS == info->dwFileVersionLS,
           "product version differs from file version");
}

}  // namespace

int main() {
  Checker c("loader_test");
  const std::string path = OwnFolder() + "aquaprop.dll";
  HMODULE h = LoadLibraryA(path.c_str());
  if (!c.Expect(h != nullptr, "LoadLibraryA(%s) failed, error %lu", path.c_str(), GetLastError())) return c.Finish();
  CheckLoadedFile(c, h, path);
  CheckExportSet(c, h);
  CheckPublishedValues(c, h);
  CheckVersionResource(c, path, h);
  CheckWorkerThreads(c, h);
  FreeLibrary(h);

  // Load, call every export, unload, load again: the same calls on a freshly loaded library
  // give the same bits.
  h = LoadLibraryA(path.c_str());
  c.Expect(h != nullptr, "second LoadLibraryA failed");
  const std::vector<Result> first = CallEvery(c, h);
  c.Expect(FreeLibrary(h) != 0, "FreeLibrary failed");
  c.Expect(GetModuleHandleA(path.c_str()) == nullptr, "aquaprop.dll still loaded after FreeLibrary");
  h = LoadLibraryA(path.c_str());
  if (!c.Expect(h != nullptr, "LoadLibraryA after FreeLibrary failed")) return c.Finish();
  CheckLoadedFile(c, h, path);
  const std::vector<Result> again = CallEvery(c, h);
  c.Expect(first.size() == again.size(), "different numbers of calls");
  for (std::size_t i = 0; i < first.size() && i < again.size(); ++i) {
    c.Expect(aqwin::SameResult(first[i], again[i]), "%s (code %d) differs after reloading", aqwin::kExports[i / 2].name,
             i % 2 ? kSi | STM_IFC67 : kSi);
  }
  FreeLibrary(h);
  return c.Finish();
}
