/* The README's C example: one property, then an error code and its meaning. */
#include <stdio.h>

#include "aquaprop.h"

int main(void) {
  /* 3 MPa, 300 K: IAPWS-IF97 Table 5 gives h = 0.115331273e3 kJ/kg. */
  double h = StmPTH(3.0, 300.0, STM_UNITS_SI);
  printf("h = %.9g kJ/kg\n", h);

  /* 1e-8 MPa is below the pressure range: the result is a code, -1000 or less. */
  double r = StmPTH(1e-8, 300.0, STM_UNITS_SI);
  if (r <= -1000) {
    const char *text = StmErrorText(r); /* NULL for a number that is no code */
    printf("error %.0f: %s\n", r, text ? text : "unknown error code");
  }
  return 0;
}
