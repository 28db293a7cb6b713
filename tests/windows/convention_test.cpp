// The 32-bit Windows calling convention of aquaprop.dll, observed from outside: every export is
// called by hand, with its arguments pushed word by word as a VBA or MSVC caller pushes them,
// and the probe records what the callee did. The standard Windows convention (__stdcall) means:
// the callee removes exactly its argument bytes (the stack pointer after the return is where it
// was before the pushes), and a double comes back in ST(0) with nothing else left on the x87
// stack. Control functions with the other properties (a __cdecl function, an int result, two
// values on the x87 stack, a result in XMM0) show that the probe tells them apart. Each call is
// repeated with the stack misaligned by 0, 4, 8 and 12 bytes, as 32-bit callers leave it.
// i686 only.
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "aquaprop.h"
#include "export_table.h"
#include "win_check.h"

extern "C" {

// Filled by aq_probe_call.
struct ProbeOut {
  std::uint32_t popped;  // bytes the callee removed from the stack (stack pointer after - before)
  std::uint32_t eax;
  std::uint32_t edx;
  std::uint32_t unused;
  unsigned char fpu[108];  // FNSAVE image right after the return: environment, then ST(0)..ST(7)
};

// Calls fn with `count` 32-bit words pushed by hand (words[0] at the lowest address, as the
// first argument), the stack first aligned to 16 bytes and then lowered by `misalign` bytes.
void aq_probe_call(const void* fn, const std::uint32_t* words, std::uint32_t count, std::uint32_t misalign,
                   ProbeOut* out);

// Controls written in assembly: __stdcall with 20 argument bytes, but two values left on the
// x87 stack, or the result in XMM0 instead of ST(0).
double __stdcall aq_ctl_two_x87(double, double, std::int32_t);
double __stdcall aq_ctl_xmm0(double, double, std::int32_t);

// Controls built by the compiler: the caller-pops convention, and a __stdcall int result.
__attribute__((noinline)) double __cdecl CtlCdecl(double p, double t, std::int32_t code) { return p * t + code; }
__attribute__((noinline)) int __stdcall CtlStdcallInt(double p, double t, std::int32_t code) {
  return static_cast<int>(p + t) + code;
}
}

asm(R"(
    .text
    .globl _aq_probe_call
_aq_probe_call:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
    andl $-16, %esp
    subl 20(%ebp), %esp
    testl %ecx, %ecx
    jz 2f
1:  pushl -4(%esi,%ecx,4)
    decl %ecx
    jnz 1b
2:  movl %esp, %ebx
    call *8(%ebp)
    movl %esp, %ecx
    subl %ebx, %ecx
    movl 24(%ebp), %edi
    movl %ecx, 0(%edi)
    movl %eax, 4(%edi)
    movl %edx, 8(%edi)
    fnsave 16(%edi)
    fldcw 16(%edi)
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .globl _aq_ctl_two_x87@20
_aq_ctl_two_x87@20:
    fld1
    fldz
    ret $20

    .globl _aq_ctl_xmm0@20
_aq_ctl_xmm0@20:
    movsd 4(%esp), %xmm0
    ret $20
)");

namespace {

using aqwin::Args;
using aqwin::Checker;
using aqwin::ExportCase;
using aqwin::Ret;

constexpr std::uint32_t kMisalignments[] = {0, 4, 8, 12};  // bytes below a 16-byte boundary
constexpr int kMaxWords = 64;

// The x87 stack after the call, from the FNSAVE image.
struct X87 {
  int depth;  // registers tagged non-empty
  int top;    // TOP field of the status word: 7 after one push onto an empty stack
  double st0;
};

X87 ReadX87(const ProbeOut& o) {
  std::uint16_t status = 0, tags = 0;
  std::memcpy(&status, o.fpu + 4, 2);
  std::memcpy(&tags, o.fpu + 8, 2);
  X87 x{0, (status >> 11) & 7, 0.0};
  for (int r = 0; r < 8; ++r) x.depth += ((tags >> (2 * r)) & 3) != 3;
  long double st0 = 0.0L;
  std::memcpy(&st0, o.fpu + 28, 10);
  x.st0 = static_cast<double>(st0);
  return x;
}

ProbeOut Probe(const void* fn, const std::uint32_t* words, std::uint32_t count, std::uint32_t misalign) {
  ProbeOut o{};
  aq_probe_call(fn, words, count, misalign, &o);
  return o;
}

void CheckControls(Checker& c) {
  std::uint32_t w[kMaxWords];
  const std::uint32_t n = static_cast<std::uint32_t>(aqwin::PackWords(w, 2.0, 3.0, std::int32_t{4}));
  for (const std::uint32_t m : kMisalignments) {
    ProbeOut o = Probe(reinterpret_cast<const void*>(&CtlCdecl), w, n, m);
    X87 x = ReadX87(o);
    c.Expect(o.popped == 0, "control __cdecl: popped %u bytes, the probe should see 0", o.popped);
    c.Expect(x.depth == 1 && x.st0 == 10.0, "control __cdecl: x87 depth %d, ST(0) %g", x.depth, x.st0);

    o = Probe(reinterpret_cast<const void*>(&CtlStdcallInt), w, n, m);
    x = ReadX87(o);
    c.Expect(o.popped == 20 && x.depth == 0 && o.eax == 9, "control __stdcall int: popped %u, x87 depth %d, eax %u",
             o.popped, x.depth, o.eax);

    o = Probe(reinterpret_cast<const void*>(&aq_ctl_two_x87), w, n, m);
    x = ReadX87(o);
    c.Expect(o.popped == 20 && x.depth == 2, "control two x87 values: popped %u, depth %d", o.popped, x.depth);

    o = Probe(reinterpret_cast<const void*>(&aq_ctl_xmm0), w, n, m);
    x = ReadX87(o);
    c.Expect(o.popped == 20 && x.depth == 0, "control XMM0 result: popped %u, depth %d", o.popped, x.depth);
  }
}

std::string OwnFolder() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path, n);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

void CheckExports(Checker& c, HMODULE h) {
  for (const ExportCase& e : aqwin::kExports) {
    void* fn = reinterpret_cast<void*>(GetProcAddress(h, e.name));
    if (!c.Expect(fn != nullptr, "GetProcAddress(%s) failed", e.name)) continue;
    Args args;
    std::uint32_t w[kMaxWords];
    const std::uint32_t n = static_cast<std::uint32_t>(e.pack(args, w));
    c.Expect(static_cast<int>(4 * n) == e.stack_bytes_i686, "%s: %u argument words, the header says %d bytes", e.name,
             n, e.stack_bytes_i686);
    for (const std::uint32_t m : kMisalignments) {
      const aqwin::Result typed = e.invoke(fn, args);  // the same call, made by the compiler
      const ProbeOut o = Probe(fn, w, n, m);
      const X87 x = ReadX87(o);
      c.Expect(static_cast<int>(o.popped) == e.stack_bytes_i686, "%s (stack - %u): the callee popped %u bytes, not %d",
               e.name, m, o.popped, e.stack_bytes_i686);
      if (e.ret == Ret::F64) {
        c.Expect(x.depth == 1 && x.top == 7,
                 "%s (stack - %u): x87 stack depth %d, TOP %d after the return; one value expected", e.name, m, x.depth,
                 x.top);
        c.Expect(std::memcmp(&x.st0, &typed.f64, sizeof(double)) == 0, "%s (stack - %u): ST(0) %.17g, typed call %.17g",
                 e.name, m, x.st0, typed.f64);
      } else {
        c.Expect(x.depth == 0, "%s (stack - %u): %d values on the x87 stack of a function without a double result",
                 e.name, m, x.depth);
        const std::uint32_t want = e.ret == Ret::I32 ? static_cast<std::uint32_t>(typed.i32)
                                   : e.ret == Ret::CStr
                                       ? static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(typed.cstr))
                                       : o.eax;
        c.Expect(o.eax == want, "%s (stack - %u): EAX %u, typed call %u", e.name, m, o.eax, want);
      }
    }
  }
}

}  // namespace

int main() {
  Checker c("convention_test");
  CheckControls(c);
  const std::string path = OwnFolder() + "aquaprop.dll";
  HMODULE h = LoadLibraryA(path.c_str());
  if (!c.Expect(h != nullptr, "LoadLibraryA(%s) failed", path.c_str())) return c.Finish();
  CheckExports(c, h);
  FreeLibrary(h);
  return c.Finish();
}
