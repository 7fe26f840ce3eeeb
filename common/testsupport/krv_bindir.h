#pragma once
// The folder holding the build's modules and host program: KRV_BIN_DIR
// when the environment names one (ctest does), else the output folder of
// the build the test program belongs to, so that a program run by hand
// finds the same modules.
#include <cstdlib>
#include <string>

namespace krv {
namespace test {

inline std::string binDir()
{
  const char* dir = std::getenv("KRV_BIN_DIR");
  if (dir && *dir) return dir;
  return KRV_BUILD_BIN_DIR;
}

}  // namespace test
}  // namespace krv
