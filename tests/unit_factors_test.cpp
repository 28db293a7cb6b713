// The unit table of the option code against the factors worked out by hand from the definitions
// of the units (tests/data/unit_factors.h): a factor typed wrong in src/interface/units.h fails
// here instead of being copied into the tests.
#include <cmath>

#include <gtest/gtest.h>

#include "data/unit_factors.h"
#include "interface/units.h"

namespace aquaprop::interface {
namespace {

TEST(UnitFactors, TableHoldsTheHandWorkedFactors) {
  for (const testdata::UnitFactor& f : testdata::kUnitFactors) {
    const double table = kUnitTable[f.row][f.system];
    const double halfUnit = 0.5 * std::pow(10.0, -f.decimals);
    if (f.kept != 0.0) {
      // A factor the library keeps: exactly that value, and more than half a unit away from the
      // hand-worked one (else it would not need keeping).
      EXPECT_EQ(table, f.kept) << f.name;
      EXPECT_GT(std::fabs(f.kept - f.value), halfUnit) << f.name;
    } else {
      EXPECT_LE(std::fabs(table - f.value), std::fmax(halfUnit, 4e-17 * std::fabs(f.value))) << f.name;
    }
  }
}

// The entries a unit system shares with another are the same numbers: the gauge system is the
// absolute English one but for its pressure offset, and the factors equal to 1 are exactly 1.
TEST(UnitFactors, SystemsShareTheirEntries) {
  for (int row = 0; row < kUnitRows; ++row) {
    if (row == kPressureOffset) continue;
    EXPECT_EQ(kUnitTable[row][0], kUnitTable[row][2]) << row;
  }
  EXPECT_EQ(kUnitTable[kPressureOffset][0], 0.0);
  for (int row : {kPressureFactor, kEnthalpyFactor, kEntropyFactor, kVolumeFactor, kHeatCapacityFactor,
                  kSoundSpeedFactor, kViscosityFactor, kConductivityFactor, kQualityFactor}) {
    EXPECT_EQ(kUnitTable[row][3], 1.0) << row;
  }
}

}  // namespace
}  // namespace aquaprop::interface
