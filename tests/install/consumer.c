/* A program of a library user, built against an installed aquaprop: one property, one error
 * code with its text, and the version of the library it runs with. */
#include <aquaprop.h>
#include <stdio.h>

int main(void) {
  const double h = StmPTH(3.0, 300.0, STM_UNITS_SI);
  const double code = StmPTH(1e-8, 300.0, STM_UNITS_SI);
  const char* text = StmErrorText(code);
  printf("%.9g %g %s %g\n", h, code, text ? text : "(no text)", StmVer());
  /* The library it runs with is the one the header belongs to. */
  return StmVer() == AQUAPROP_VERSION_MAJOR + AQUAPROP_VERSION_MINOR / 10.0 ? 0 : 1;
}
