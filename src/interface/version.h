// The library version: StmVer returns it; the Windows resource and the packages carry the same.
#pragma once

namespace aquaprop {

constexpr int kVersionMajor = 4;
constexpr int kVersionMinor = 1;
constexpr double kVersion = kVersionMajor + kVersionMinor / 10.0;  // 4.1

}  // namespace aquaprop
