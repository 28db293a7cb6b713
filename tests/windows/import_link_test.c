/* A C program linked with aquaprop.dll's import library (-laquaprop), calling through the header
 * alone, as a user writes it: one property against IAPWS-IF97 Table 5, an error code and its
 * text, the batch export, the version. Built for i686 and x86_64, run under wine. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "aquaprop.h"

static int failures = 0;

static void expect(int ok, const char* what, double value) {
  if (!ok) {
    printf("FAILED: %s (%.17g)\n", what, value);
    ++failures;
  }
}

int main(void) {
  const double h = StmPTH(3.0, 300.0, STM_UNITS_SI);
  const char* text = StmErrorText(StmPTH(1e-8, 300.0, STM_UNITS_SI));
  const double p[2] = {3.0, 3.0}, T[2] = {300.0, 300.0};
  double out[2] = {0.0, 0.0};
  const int rc = StmEvaluate("StmPTH", p, T, out, 2, STM_UNITS_SI, 1);
  expect(fabs(h - 115.331273) <= 5e-7, "StmPTH(3, 300, 3) is 0.115331273e3 kJ/kg", h);
  expect(text && strcmp(text, "pressure below range") == 0, "StmErrorText(-1300) is \"pressure below range\"", 0);
  expect(rc == 0 && out[0] == h && out[1] == h, "StmEvaluate gives StmPTH's value", out[0]);
  expect(StmVer() == AQUAPROP_VERSION_MAJOR + AQUAPROP_VERSION_MINOR / 10.0, "StmVer() is the header's version",
         StmVer());
  printf("import_link_c: %s\n", failures ? "FAILED" : "passed");
  return failures ? 1 : 0;
}
