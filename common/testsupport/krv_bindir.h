#pragma once
// The folder holding the build's modules and host program: KRV_BIN_DIR
// when the environment names one (ctest does), else the output folder of
// the build the test program belongs to, so that a program run by hand
// finds the same modules. Test programs are built into <build>/tests and
// the modules into <build>/bin; the folder is found from the program's own
// path, so that nothing of the checkout's path is compiled in.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace krv {
namespace test {

inline std::string binDir()
{
  const char* dir = std::getenv("KRV_BIN_DIR");
  if (dir && *dir) return dir;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::string();
  return (program.parent_path().parent_path() / "bin").string();
}

}  // namespace test
}  // namespace krv
