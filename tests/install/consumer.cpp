// A C++ user of the installed aquaprop.hpp: engines of its own, linked with the static library.
#include <aquaprop.hpp>
#include <cstdio>

int main() {
  aquaprop::Steam steam;
  const double h = steam.StmPTH(3.0, 300.0, STM_UNITS_SI);
  const double code = steam.StmPTH(1e-8, 300.0, STM_UNITS_SI);
  const char* text = StmErrorText(code);
  std::printf("%.9g %g %s %g\n", h, code, text ? text : "(no text)", steam.StmVer());
  return 0;
}
