// The library version: StmVer returns it. The numbers are the header's AQUAPROP_VERSION_MAJOR and
// AQUAPROP_VERSION_MINOR, which the build, the packages and the Windows resource read as well.
#pragma once

#include "aquaprop.h"

namespace aquaprop {

constexpr int kVersionMajor = AQUAPROP_VERSION_MAJOR;
constexpr int kVersionMinor = AQUAPROP_VERSION_MINOR;
static_assert(kVersionMinor >= 0 && kVersionMinor <= 9, "StmVer carries the minor version as one decimal digit");
constexpr double kVersion = kVersionMajor + kVersionMinor / 10.0;  // 4.1

}  // namespace aquaprop
