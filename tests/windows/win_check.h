// A small check counter for the Windows test programs (no test framework is cross-built):
// every failed check prints one line, and the program ends with "N passed, M failed" and exit
// status 1 on any failure.
#pragma once

#include <cstdarg>
#include <cstdio>

namespace aqwin {

class Checker {
 public:
  explicit Checker(const char* program) : program_(program) {}

  bool Expect(bool ok, const char* format, ...) __attribute__((format(printf, 3, 4))) {
    if (ok) {
      ++passed_;
      return true;
    }
    ++failed_;
    std::va_list args;
    va_start(args, format);
    std::printf("%s: FAILED: ", program_);
    std::vprintf(format, args);
    std::printf("\n");
    va_end(args);
    return false;
  }

  int Finish() const {
    std::printf("%s: %d passed, %d failed\n", program_, passed_, failed_);
    std::fflush(stdout);
    return failed_ == 0 ? 0 : 1;
  }

 private:
  const char* program_;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace aqwin
