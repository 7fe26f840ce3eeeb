/*
 * Checks which folders, flag and messages a configuration gets from loader.json, KRV_QZ_ROOT and
 * the shared folder. The fixture maps a library into a folder of its own, and the tests then
 * rewrite loader.json beside it and build a fresh configuration for each case. The environment and
 * the files outlast a case, so the loops reset them before every build. The path test at the end
 * needs no installation.
 */
#include "LoaderConfiguration.h"
#include "LoaderTestSupport.h"

#include "win/modules.h"

#include <sys/stat.h>

#include <functional>

using namespace krvtest;
using krv::oe::LoaderConfiguration;

namespace {

// The configuration is read for a loaded module; a support library copied
// into the loader folder under a name of its own plays the loader here.
class LoaderConfigurationTest : public TempInstallation {
protected:
  void SetUp() override
  {
    TempInstallation::SetUp();
    m_loaderFolder = m_root / "loader";
    fs::create_directories(m_loaderFolder);
    copyDeliverable("krv_propertytree_json_31_x64.dll", m_loaderFolder, "cfgloader_x64.dll");
    // build() takes the loader's folder from the path of a loaded module, so the copy has to be
    // mapped, not just present; otherwise every build would end at the location message.
    ASSERT_TRUE(LoadLibraryW(wide(m_loaderFolder / "cfgloader_x64.dll").c_str()));
  }
  LoaderConfiguration build() { return LoaderConfiguration::build(L"cfgloader_x64.dll"); }
  void json(const std::string& text) { writeFile(m_loaderFolder / "loader.json", text); }

  fs::path m_loaderFolder;
};

}  // namespace

TEST_F(LoaderConfigurationTest, FoldersFromTheJsonFileAndTheEnvironment)
{
  const std::wstring loader = wide(m_loaderFolder);
  const std::wstring shared = wide(m_shared);
  struct Case {
    const char* json;  // null: no loader.json
    const char* qzRoot;
    std::wstring dbx, libraries;
    bool fromLoaderPath;
  };
  // An empty "paths" object is enough to select the loader's folder for "internal"; without
  // "paths" the shared folder stays. The type is compared with case, so "Internal" counts as no
  // type. An unreadable boolean falls back to its default: "maybe" leaves use_krv_qz_root on,
  // "yes" leaves the loader path flag off.
  const Case cases[] = {
      {nullptr, nullptr, shared, L"", false},
      {R"({"type":"internal","paths":{}})", nullptr, loader, L"", false},
      {R"({"type":"internal"})", nullptr, shared, L"", false},
      {R"({"type":"Internal","paths":{}})", nullptr, shared, L"", false},
      {R"({"type":"internal"})", "/dev", shared, L"/dev/v1/dep/korvalislibs.31_x64.rel/bin/x64/release", false},
      {R"({"type":"internal","use_krv_qz_root":"0"})", "/dev", shared, L"", false},
      {R"({"type":"internal","use_krv_qz_root":"maybe"})", "/dev", shared,
       L"/dev/v1/dep/korvalislibs.31_x64.rel/bin/x64/release", false},
      {R"({"paths":{"dbx":"../x"}})", nullptr, loader + L"/../x", L"", false},
      {R"({"paths":{"dbx":"/opt/x"}})", nullptr, L"/opt/x", L"", false},
      {R"({"load_binaries_from_loader_path":true,"other":1})", nullptr, shared, L"", true},
      {R"({"load_binaries_from_loader_path":"1"})", nullptr, shared, L"", true},
      {R"({"load_binaries_from_loader_path":"yes"})", nullptr, shared, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json ? c.json : "no loader.json");
    fs::remove(m_loaderFolder / "loader.json");
    if (c.json) json(c.json);
    // Unsetting matters as much as setting: a root left by the previous case or the machine would
    // fill librariesFolder for an "internal" type.
    if (c.qzRoot) ::setenv("KRV_QZ_ROOT", c.qzRoot, 1); else ::unsetenv("KRV_QZ_ROOT");
    const LoaderConfiguration config = build();
    EXPECT_EQ(config.loaderFolder, loader);
    EXPECT_EQ(config.dbxFolder, c.dbx);
    EXPECT_EQ(config.librariesFolder, c.libraries);
    EXPECT_EQ(config.loadBinariesFromLoaderPath, c.fromLoaderPath);
    EXPECT_EQ(config.messages.str(), L"");
  }
}

TEST_F(LoaderConfigurationTest, ProblemsBecomeOneMessageLineEach)
{
  fs::remove_all(m_shared);
  EXPECT_EQ(build().messages.str(),
            L"- Razirave Shared directory does not seem to exist: " + wide(m_shared) + L"\n");

  json(R"({"type": "internal", )");
  const std::wstring damaged = build().messages.str();
  // The text after the colon is the parser's own, so only the prefix and the single line end are
  // checked.
  EXPECT_EQ(damaged.rfind(L"- Could not read " + wide(m_loaderFolder / "loader.json") + L": ", 0), 0u) << damaged;
  EXPECT_EQ(std::count(damaged.begin(), damaged.end(), L'\n'), 1);

  // Nesting past what a configuration needs is refused before the parser
  // descends into it; brackets inside a string count for nothing.
  json("{\"paths\":\n" + std::string(100000, '[') + std::string(100000, ']') + "}");
  EXPECT_EQ(build().messages.str(), L"- Could not read " + wide(m_loaderFolder / "loader.json") +
                                        L": arrays and objects nested deeper than 64 (line 2).\n");
  // The escaped quote does not end the string, so the brace behind it is text too and the counted
  // depth never passes 2.
  json(R"({"type": "internal", "paths": {}, "note": ")" + std::string(1000, '[') + R"(\"{"})");
  EXPECT_EQ(build().messages.str(), L"");
  EXPECT_EQ(build().dbxFolder, wide(m_loaderFolder));

  EXPECT_EQ(LoaderConfiguration::build(L"krv_oe_loader201_x64.dbx").messages.str(),
            L"- Could not determine the loader's location.\n");
}

// Only a regular file of at most 1 MB is read: a named pipe would block the
// start-up for ever, a device would be read until memory runs out.
TEST_F(LoaderConfigurationTest, AConfigurationThatIsNoFileOrTooLargeIsRefusedNamingIt)
{
  const fs::path file = m_loaderFolder / "loader.json";
  const std::wstring notAFile = L"- Could not read " + wide(file) + L": it is not a regular file.\n";
  const std::wstring tooLarge =
      L"- Could not read " + wide(file) + L": it holds more than 1 MB, which no configuration does.\n";
  // Trailing spaces are valid JSON, so padding changes nothing but the size; the limit of 1048576
  // bytes is itself still accepted.
  const std::string valid = R"({"type": "internal", "paths": {}})";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::wstring messages;
  };
  const Case cases[] = {
      {"a named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, notAFile},
      {"a link to a device", [&] { fs::create_symlink("/dev/zero", file); }, notAFile},
      {"a folder", [&] { fs::create_directory(file); }, notAFile},
      {"one byte more than 1 MB", [&] { json(valid + std::string((1u << 20) + 1 - valid.size(), ' ')); }, tooLarge},
      {"1 MB", [&] { json(valid + std::string((1u << 20) - valid.size(), ' ')); }, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make();
    const LoaderConfiguration config = build();
    EXPECT_EQ(config.messages.str(), c.messages);
    // A refused file ends build() before any folder is chosen, so dbxFolder stays empty instead of
    // falling back to the shared folder.
    EXPECT_EQ(config.dbxFolder, c.messages.empty() ? wide(m_loaderFolder) : L"");
  }
}

TEST(LoaderPaths, JoinLikeThePathLibrary)
{
  using krv::oe::joinFolder;
  EXPECT_EQ(joinFolder(L"/a", L"b"), L"/a/b");
  EXPECT_EQ(joinFolder(L"/a/", L"b"), L"/a/b");
  EXPECT_EQ(joinFolder(L"", L"b"), L"b");
  // A rooted right part is appended and does not replace the left one, which is why build() tests
  // for an absolute "dbx" before joining.
  EXPECT_EQ(joinFolder(L"/a", L"/b"), L"/a/b");
  EXPECT_EQ(joinFolder(L"/a", L""), L"/a");
}
