// The module started from a folder without the object-enabler loader: its
// demand-load entry names the module's own file.
#include "RecordingLinker.h"

#include "ap/demandload.h"
#include "ap/messagesink.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

TEST(VurnDemandLoadEntry, WithoutTheLoaderBesideItTheModuleNamesItself)
{
  krvtest::DemandLoadEntryRemoval entryRemoval;
  const fs::path folder = fs::temp_directory_path() / ("krv-vurn-alone-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path copy = folder / "krv_vurn201_x64.dbx";
  // The libraries it needs lie beside it, where it finds them (those the
  // process has mapped already serve as they are); the loader does not.
  for (const fs::directory_entry& file : fs::directory_iterator(KRV_VURN_MODULE_DIR)) {
    const fs::path name = file.path().filename();
    const fs::path extension = name.extension();
    if (name != "krv_oe_loader201_x64.dbx" && (extension == ".dbx" || extension == ".dll" || extension == ".so"))
      fs::copy_file(file.path(), folder / name, fs::copy_options::overwrite_existing);
  }
  ASSERT_FALSE(fs::exists(folder / "krv_oe_loader201_x64.dbx"));

  const std::wstring module = plat::fromUtf8(copy.string());
  ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false, false))
      << plat::toUtf8(plat::messageSink().commandLineText());
  ASSERT_NO_FATAL_FAILURE(krvtest::expectDemandLoadEntryOf(GetModuleHandleW(L"krv_vurn201_x64.dbx")));
  const auto entry = plat::findDemandLoadEntry(L"KRV_OE_LOADER_201");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->modulePath, module);

  EXPECT_TRUE(acrxDynamicLinker->unloadModule(module.c_str(), false));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace
