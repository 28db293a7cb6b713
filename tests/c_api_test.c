/* The public header compiled as C: every export called through it. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "aquaprop.h"

/* Failed checks add up here instead of ending the run, so one run reports them all; main turns the
   total into the exit status. */
static int failures = 0;

static void expect(int ok, const char* what) {
  if (!ok) {
    fprintf(stderr, "failed: %s\n", what);
    ++failures;
  }
}

int main(void) {
  /* The tolerance is half a unit of the last digit given: six decimals in 115.331273 allow 5e-7. */
  expect(fabs(StmPTH(3.0, 300.0, STM_UNITS_SI) - 115.331273) < 5e-7, "StmPTH region 1");
  expect(fabs(StmPTS(3.0, 300.0, STM_UNITS_SI) - 0.392294792) < 5e-10, "StmPTS region 1");
  expect(fabs(StmPTV(0.0035, 700.0, STM_UNITS_SI) - 92.3015898) < 5e-7, "StmPTV region 2");
  expect(fabs(StmPTC(30.0, 2000.0, STM_UNITS_SI) - 2.88569882) < 5e-9, "StmPTC region 5");
  expect(fabs(StmPTW(25.5837018185, 650.0, STM_UNITS_SI) - 502.005554) < 1e-4, "StmPTW region 3");
  expect(StmPTG(3.0, 300.0, STM_UNITS_SI) > 1.0, "StmPTG");
  expect(StmPTR(25.0, 650.0, STM_UNITS_SI) == 3.0, "StmPTR");
  /* Errors come back through the same double as results; 1e-8 MPa lies under the 1e-7 MPa lower
     limit. */
  expect(StmPTH(1e-8, 300.0, STM_UNITS_SI) == STM_ERR_P_LOW, "pressure below range");
  expect(StmPTH(3.0, 300.0, 33) == STM_ERR_OPTION, "option code refused");
  /* Any 4.x version passes, since floor drops the fraction. */
  expect(floor(StmVer()) == 4.0, "StmVer");
  expect(strcmp(StmErrorText(STM_ERR_P_LOW), "pressure below range") == 0, "StmErrorText");
  expect(StmErrorText(-1234.0) == NULL, "StmErrorText of a non-code");
  if (failures == 0) printf("c_api_test: all passed\n");
  return failures == 0 ? 0 : 1;
}
