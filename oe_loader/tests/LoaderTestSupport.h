#pragma once
// Temporary installation folders for the loader's tests.
#include "DBX_Application.h"
#include "ap/demandload.h"
#include "ap/messagesink.h"
#include "ap/settings.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/modules.h"
#include "win/registry.h"
#include "krv_bindir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace krvtest {

namespace fs = boost::filesystem;

inline fs::path outputDir() { return fs::path(krv::test::binDir()); }

inline fs::path testModule() { return fs::path(KRV_TEST_MODULE_DIR) / "krv_loadertest_x64.dbx"; }

inline std::wstring wide(const fs::path& p) { return plat::widePath(p.string()); }

// A fresh temporary folder with Common Files/Razirave Shared inside; the
// platform's Common Files folder points there. At the end every module the
// test started is unloaded (last started first), every library mapped from
// the folder is freed, the demand-load entry is removed and the folder is
// deleted, so that the next test in the process starts from scratch.
class TempInstallation : public ::testing::Test {
protected:
  void SetUp() override
  {
    m_startedBefore = plat::loadedModules();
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
    unloadStartedModules();
    freeLibrariesFrom(m_root);
    removeDemandLoadEntry();
    clearTestVariables();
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

private:
  // Unloading a module may unload modules it loaded itself, so each is
  // looked at again before its turn; one loaded more than once needs as
  // many unloads.
  void unloadStartedModules()
  {
    std::vector<std::wstring> started = plat::loadedModules();
    for (auto it = started.rbegin(); it != started.rend(); ++it) {
      if (std::find(m_startedBefore.begin(), m_startedBefore.end(), *it) != m_startedBefore.end()) continue;
      for (int tries = 0; tries < 16 && acrxAppIsLoaded(it->c_str()); ++tries)
        if (!acrxDynamicLinker->unloadModule(it->c_str())) break;
      EXPECT_FALSE(acrxAppIsLoaded(it->c_str())) << plat::toUtf8(*it) << " stays loaded";
    }
  }
  // The test's libraries: each was loaded once, from inside the folder.
  static void freeLibrariesFrom(const fs::path& root)
  {
    boost::system::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
      if (fs::is_regular_file(it->path())) files.push_back(it->path());
    for (const fs::path& file : files)
      if (HMODULE module = GetModuleHandleW(wide(file).c_str())) FreeLibrary(module);
    for (const fs::path& file : files)
      EXPECT_FALSE(GetModuleHandleW(wide(file).c_str())) << file.string() << " stays mapped";
  }
  static void removeDemandLoadEntry()
  {
    const std::wstring key = std::wstring(plat::kDemandLoadKey) + L"\\" + krv::DBX_Application::kDemandLoadAppName;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) RegDeleteTreeW(root, key.c_str());
    EXPECT_FALSE(plat::findDemandLoadEntry(krv::DBX_Application::kDemandLoadAppName));
  }
  // What a test set for the test module and left behind when it stopped early.
  static void clearTestVariables()
  {
    std::vector<std::string> names;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("KRV_TEST_", 0) == 0) names.push_back(entry.substr(0, entry.find('=')));
    }
    for (const std::string& name : names) ::unsetenv(name.c_str());
  }

  std::vector<std::wstring> m_startedBefore;
};

}  // namespace krvtest
