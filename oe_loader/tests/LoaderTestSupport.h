#pragma once
// Temporary installation folders for the loader's tests.
#include "ap/messagesink.h"
#include "ap/settings.h"
#include "win/codepage.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace krvtest {

namespace fs = boost::filesystem;

inline fs::path outputDir()
{
  const char* dir = std::getenv("KRV_BIN_DIR");
  return dir ? fs::path(dir) : fs::path(KRV_TEST_OUTPUT_DIR);
}

inline fs::path testModule() { return fs::path(KRV_TEST_MODULE_DIR) / "krv_loadertest_x64.dbx"; }

inline std::wstring wide(const fs::path& p) { return plat::fromUtf8(p.string()); }

// A fresh temporary folder with Common Files/Razirave Shared inside; the
// platform's Common Files folder points there. Removed again at the end.
class TempInstallation : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_root = fs::temp_directory_path() / fs::unique_path("krv-loader-%%%%-%%%%");
    m_common = m_root / "Common Files";
    m_shared = m_common / "Razirave Shared";
    fs::create_directories(m_shared);
    plat::setCommonFilesFolder(wide(m_common));
    ::unsetenv("KRV_REGISTRY_FILE");
    ::unsetenv("KRV_QZ_ROOT");
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    boost::system::error_code ec;
    fs::remove_all(m_root, ec);
  }

  // Copies a built deliverable into the folder under its own name or another.
  void copyDeliverable(const std::string& file, const fs::path& folder, const std::string& as = {})
  {
    fs::copy_file(outputDir() / file, folder / (as.empty() ? file : as), fs::copy_option::overwrite_if_exists);
  }
  // A copy of the test module under the given file name.
  void copyTestModule(const fs::path& folder, const std::string& as)
  {
    fs::create_directories(folder);
    fs::copy_file(testModule(), folder / as, fs::copy_option::overwrite_if_exists);
  }
  void writeFile(const fs::path& file, const std::string& text)
  {
    fs::create_directories(file.parent_path());
    fs::ofstream(file) << text;
  }

  // The command-line lines of the test modules, in order.
  static std::vector<std::wstring> moduleReports()
  {
    std::vector<std::wstring> lines;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::CommandLine) lines.push_back(m.text);
    return lines;
  }
  static std::vector<plat::Message> boxes()
  {
    std::vector<plat::Message> out;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::MessageBox) out.push_back(m);
    return out;
  }

  fs::path m_root, m_common, m_shared;
};

}  // namespace krvtest
