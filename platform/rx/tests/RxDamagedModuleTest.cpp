// Module files that are cut short, foreign or no ELF files at all are
// refused by the dynamic linker and by LoadLibraryW before they are mapped.
#include "rx/rxdlinkr.h"

#include "ap/messagesink.h"
#include "win/codepage.h"
#include "win/files.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/stat.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kModule = fs::path(RX_TEST_MODULE_DIR) / "krv_testmod_x64.dbx";

std::string slurp(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

template <class Field>
void put(std::string& bytes, std::size_t offset, Field value)
{
  std::memcpy(&bytes[offset], &value, sizeof value);
}

struct Case {
  std::string name;
  std::string bytes;
  std::wstring why;  // part of the reason given
};

std::vector<Case> damagedModules()
{
  const std::string whole = slurp(kModule);
  // Cut inside the ELF header, the program headers, each loadable segment,
  // after them and in the section headers.
  std::vector<std::size_t> lengths = {40, 100, whole.size() / 2, whole.size() - 1};
  ElfW(Ehdr) header{};
  std::memcpy(&header, whole.data(), sizeof header);
  for (std::size_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    std::memcpy(&segment, whole.data() + header.e_phoff + i * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD) lengths.push_back(segment.p_offset + segment.p_filesz / 2);
  }
  std::vector<Case> cases;
  for (std::size_t length : lengths)
    cases.push_back({"cut" + std::to_string(length), whole.substr(0, length), L"the file is cut short"});
  cases.push_back({"empty", "", L"not an ELF file"});
  cases.push_back({"text", "This is no module, only a few words of text.\n", L"not an ELF file"});
  std::string garbage(4096, '\0');
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
  cases.push_back({"garbage", garbage, L"not an ELF file"});

  std::string narrow = whole;
  narrow[EI_CLASS] = ELFCLASS32;
  cases.push_back({"class32", narrow, L"32-bit ELF file"});
  std::string foreign = whole;
  put(foreign, offsetof(ElfW(Ehdr), e_machine), ElfW(Half){EM_ARM});
  cases.push_back({"machine", foreign, L"another machine (ELF machine 40)"});
  std::string relocatable = whole;
  put(relocatable, offsetof(ElfW(Ehdr), e_type), ElfW(Half){ET_REL});
  cases.push_back({"relocatable", relocatable, L"not a shared object"});
  std::string farSegments = whole;
  put(farSegments, offsetof(ElfW(Ehdr), e_phoff), ElfW(Off){whole.size() - 8});
  cases.push_back({"phoff", farSegments, L"before its program headers"});
  return cases;
}

std::wstring lastError()
{
  const auto& messages = plat::messageSink().messages();
  for (auto it = messages.rbegin(); it != messages.rend(); ++it)
    if (it->kind == plat::MessageKind::Error) return it->text;
  return {};
}

TEST(RxDamagedModule, IsRefusedWithItsReasonAndNeverMapped)
{
  const fs::path dir = fs::temp_directory_path() / ("rx_damaged_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const Case& c : damagedModules()) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / ("krv_" + c.name + "_x64.dbx");
    std::ofstream(file, std::ios::binary) << c.bytes;
    const std::wstring path = plat::fromUtf8(file.string());
    plat::messageSink().clear();

    EXPECT_FALSE(acrxDynamicLinker->loadModule(path.c_str(), false));
    const std::wstring error = lastError();
    EXPECT_EQ(error.rfind(L"Module \"" + path + L"\" could not be loaded: ", 0), 0u) << error.c_str();
    EXPECT_NE(error.find(c.why), std::wstring::npos) << error.c_str();

    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    // The module's static initialisers never ran.
    for (const plat::Message& m : plat::messageSink().messages())
      EXPECT_EQ(m.text.find(L"testmod:"), std::wstring::npos) << m.text.c_str();
  }
  EXPECT_TRUE(plat::loadedModules().empty());
  fs::remove_all(dir);
}

// A module stored under another module's file name would run in that
// module's place: it is refused, naming the file and the module it is.
TEST(RxDamagedModule, AModuleUnderAnotherModulesNameIsRefusedNamingBoth)
{
  const fs::path dir = fs::temp_directory_path() / ("rx_renamed_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "krv_carpets_x64.dbx";
  fs::copy_file(kModule, file);
  const std::wstring path = plat::fromUtf8(file.string());
  plat::messageSink().clear();

  EXPECT_FALSE(acrxDynamicLinker->loadModule(path.c_str(), false));
  EXPECT_EQ(lastError(), L"Module \"" + path +
                             L"\" could not be loaded: it is the module \"krv_testmod_x64.dbx\" under another name");
  EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
  for (const plat::Message& m : plat::messageSink().messages())
    EXPECT_EQ(m.text.find(L"testmod:"), std::wstring::npos) << m.text.c_str();
  EXPECT_TRUE(plat::loadedModules().empty());
  fs::remove_all(dir);
}

// What the linker would not map as a module is named for what it is, by
// the path as the file system writes it (the name was given with
// backslashes, as the modules give it): a library built with other
// instrumentation (it would end the process as it is mapped, or be checked
// by half), also as the library a module needs beside it, and an entry
// under a module's name that is no file.
TEST(RxDamagedModule, WhatIsNoModuleOfThisBuildIsNamedForWhatItIs)
{
  const fs::path dir = fs::temp_directory_path() / ("rx_no_module_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path rxModules(RX_TEST_MODULE_DIR);
  const fs::path otherBuild = rxModules / "krv_testotherbuild_x64.dll";
  struct Case {
    const char* file;  // in dir
    void (*make)(const fs::path& file, const fs::path& from);
    std::wstring why;  // after the module's name in quotes; DIR stands for dir
  };
  const Case cases[] = {
      {"krv_testotherbuild_x64.dll", [](const fs::path& f, const fs::path& from) { fs::copy_file(from, f); },
       L" could not be loaded: it is built with"},
      {"krv_testbindinguser_x64.dll",
       [](const fs::path& f, const fs::path& from) {
         fs::copy_file(fs::path(RX_TEST_MODULE_DIR) / f.filename(), f);
         fs::copy_file(from, f.parent_path() / "krv_testbindingbase_x64.dll");
       },
       L" could not be loaded: it needs \"DIR/krv_testbindingbase_x64.dll\": it is built with"},
      {"krv_folder_x64.dbx", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, L" is a folder"},
      {"krv_pipe_x64.dbx", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       L" is not a regular file"},
      {"krv_dangling_x64.dbx", [](const fs::path& f, const fs::path&) { fs::create_symlink("nothing here", f); },
       L" is a dangling link"},
  };
  const std::wstring wideDir = plat::widePath(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (GetModuleHandleW(L"krv_testbindingbase_x64.dll") && std::string(c.file) == "krv_testbindinguser_x64.dll")
      continue;  // mapped already: the copy beside it would not be mapped
    const fs::path file = dir / c.file;
    c.make(file, otherBuild);
    std::wstring given = plat::widePath(file);
    std::replace(given.begin(), given.end(), L'/', L'\\');
    std::wstring why = c.why;
    if (const auto at = why.find(L"DIR"); at != std::wstring::npos) why.replace(at, 3, wideDir);
    plat::messageSink().clear();

    EXPECT_FALSE(acrxDynamicLinker->loadModule(given.c_str(), false));
    const std::wstring error = lastError();
    EXPECT_EQ(error.rfind(L"Module \"" + plat::widePath(file) + L"\"" + why, 0), 0u) << plat::toUtf8(error);
    EXPECT_EQ(LoadLibraryW(given.c_str()), nullptr);
    EXPECT_EQ(GetModuleHandleW(plat::fromUtf8(c.file).c_str()), nullptr);
    EXPECT_EQ(GetModuleHandleW(L"krv_testbindingbase_x64.dll"), nullptr);
  }
  EXPECT_TRUE(plat::loadedModules().empty());
  fs::remove_all(dir);
}

}  // namespace
