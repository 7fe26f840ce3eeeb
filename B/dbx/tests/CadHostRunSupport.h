#pragma once
// Runs the host program cadhost in a test's own folder and reads back what
// it wrote: for tests of drawings read and saved with and without the
// reinforcement module.
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace hostrun {

namespace fs = std::filesystem;

inline const char* const kLoad = "--load tekoralb201_x64.dbx ";

inline std::string slurp(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The DXF text of the first object of the DXF name, from its "  0" line to
// the next one; empty when there is none.
inline std::string dxfObject(const std::string& dxf, const std::string& dxfName)
{
  const std::size_t at = dxf.find("  0\n" + dxfName + "\n");
  if (at == std::string::npos) return std::string();
  const std::size_t end = dxf.find("\n  0\n", at + 4);
  return dxf.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

// A folder of the test's own (removed again) and the host program of the
// installation folder (krv::test::binDir).
class Folder {
public:
  void open(const std::string& prefix)
  {
    dir = fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "common");
    cadhost = fs::path(krv::test::binDir()) / "cadhost";
    ASSERT_TRUE(fs::exists(cadhost)) << cadhost;
  }
  void close() { fs::remove_all(dir); }

  // Runs cadhost in the folder; its output goes to out.txt and err.txt.
  int run(const std::string& args) const
  {
    const std::string command = "cd '" + dir.string() + "' && KRV_REGISTRY_FILE='" + (dir / "registry.json").string() +
                                "' KRV_COMMON_FILES='" + (dir / "common").string() + "' KRV_HOST_SHARED= '" +
                                cadhost.string() + "' " + args + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // What one run gave: its exit status and both outputs.
  struct Result {
    int status = -1;
    std::string out;
    std::string err;
  };
  // Runs cadhost like run() and reads back what it wrote to both outputs.
  Result runAndRead(const std::string& args) const
  {
    Result r;
    r.status = run(args);
    r.out = out();
    r.err = err();
    return r;
  }
  std::string out() const { return slurp(dir / "out.txt"); }
  std::string err() const { return slurp(dir / "err.txt"); }
  std::string file(const std::string& name) const { return slurp(dir / name); }

  fs::path dir;
  fs::path cadhost;
};

}  // namespace hostrun
