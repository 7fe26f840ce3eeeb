/*
 * Checks the Windows module functions on a platform whose libraries are mapped through dlopen:
 * loading, lookup, counted freeing, file names, symbols, the DLL directory and the error mode. Two
 * pseudo-modules, the host core and the host program, are switched on and off through plat setters
 * instead of being loaded from disk. The module table and these settings belong to the whole
 * process, so the tests balance their loads and put settings back. Some tests start by asserting
 * that a module is absent and would fail after a leak.
 */
#include "win/modules.h"

#include "binding.h"
#include "filer/resbuf.h"
#include "rx/rxdlinkr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <string>

namespace {

// The wide prefix makes the whole concatenated literal wide, even when the macro expands to a
// narrow one.
const std::wstring kModuleDir = L"" RX_TEST_MODULE_DIR;

// The string is built from the returned count, so a failed call, which answers 0, gives an empty
// string and the uninitialised buffer is not read.
std::wstring fileNameOf(HMODULE module)
{
  wchar_t buffer[MAX_PATH];
  const DWORD n = GetModuleFileNameW(module, buffer, MAX_PATH);
  return std::wstring(buffer, n);
}

HMODULE program()
{
  return GetModuleHandleW(nullptr);
}

// The size is compared first because the subtraction would wrap around for a text shorter than the
// tail.
bool endsWith(const std::wstring& text, const std::wstring& tail)
{
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(WinModules, LoadLibraryIsFoundByNameAndFileNameAndFreedByCount)
{
  // The bare names below are found through this directory; it is reset at the end so that later
  // tests do not inherit it.
  ASSERT_TRUE(SetDllDirectoryW(kModuleDir.c_str()));
  HMODULE lib = LoadLibraryW(L"KRV_TESTLIB_X64.DLL");
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(GetModuleHandleW(L"krv_testlib_x64.dll"), lib);
  EXPECT_EQ(GetModuleHandleW(L"Krv_TestLib_x64"), lib);  // no extension means ".dll"
  EXPECT_EQ(GetModuleHandleW((kModuleDir + L"/krv_testlib_x64.DLL").c_str()), lib);
  EXPECT_EQ(fileNameOf(lib), kModuleDir + L"/krv_testlib_x64.dll");

  using Answer = int (*)();
  auto answer = reinterpret_cast<Answer>(GetProcAddress(lib, "krvTestLibAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  // Symbols of the libraries it depends on are not its own.
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(lib, "GetModuleHandleW"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  // A second load is counted; the last FreeLibrary unmaps.
  EXPECT_EQ(LoadLibraryExW(L"krv_testlib_x64.dll", nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), lib);
  // Two loads stand against the library here: this call takes the count from 2 to 1 and the handle
  // stays valid, the next takes it to 0.
  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ(GetModuleHandleW(L"krv_testlib_x64.dll"), lib);
  EXPECT_TRUE(FreeLibrary(lib));
  EXPECT_EQ(GetModuleHandleW(L"krv_testlib_x64.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));

  SetLastError(0);
  // The DLL directory still leads to this file, so the null answer comes from the refused flag
  // value, as the error code confirms.
  EXPECT_EQ(LoadLibraryExW(L"krv_testlib_x64.dll", nullptr, 0x2), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(LoadLibraryW(L"krv_missing_x64.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetDllDirectoryW(nullptr);
}

// A module that maps its prerequisite as it is loaded: each keeps its own
// copies of the type information they share, yet the prerequisite's error
// is caught by its type and its shapes cast in the other module, and the
// other way round; the module unmaps on its last FreeLibrary while the
// prerequisite, loaded on its own as well, stays. (Bound to the copies of
// the module that mapped it, the prerequisite would keep that one mapped.)
TEST(WinModules, ModulesShareTypesAcrossTheirOwnCopiesAndUnloadApart)
{
  const wchar_t* const userName = L"krv_testbindinguser_x64.dll";
  const wchar_t* const baseName = L"krv_testbindingbase_x64.dll";
  HMODULE user = LoadLibraryW((kModuleDir + L"/" + userName).c_str());
  ASSERT_TRUE(user);
  // Nothing has loaded the prerequisite by name yet; it is in the table because mapping the user
  // module brought it in.
  HMODULE base = GetModuleHandleW(baseName);
  ASSERT_TRUE(base);
  const auto caught = reinterpret_cast<int (*)(int)>(GetProcAddress(user, "krvBindingCatch"));
  const auto casts = reinterpret_cast<int (*)()>(GetProcAddress(user, "krvBindingCasts"));
  const auto thrower = reinterpret_cast<void (*)(int)>(GetProcAddress(base, "krvBindingThrow"));
  ASSERT_TRUE(caught && casts && thrower);
  EXPECT_EQ(caught(7), 7);
  // The 4 is the corner count of a square, answered only if the casts succeed in both modules; a
  // failed one gives 0.
  EXPECT_EQ(casts(), 4);
  int code = 0;
  // Here the test program catches the error through its own copy of the type information, a third
  // one beside those of the two modules.
  try {
    thrower(3);
  } catch (const BindingError& e) {
    code = e.code;
  }
  EXPECT_EQ(code, 3);

  // This gives the prerequisite a load of its own, which keeps it mapped once the user module is
  // freed and is matched by the last FreeLibrary.
  EXPECT_EQ(LoadLibraryW((kModuleDir + L"/" + baseName).c_str()), base);
  EXPECT_TRUE(FreeLibrary(user));
  EXPECT_FALSE(GetModuleHandleW(userName));
  EXPECT_EQ(GetModuleHandleW(baseName), base);
  EXPECT_TRUE(FreeLibrary(base));
  EXPECT_FALSE(GetModuleHandleW(baseName));
}

// The table follows what the process maps and unmaps by other means between
// two looks, also when nothing of this table changed in between.
TEST(WinModules, LibrariesMappedAndUnmappedByOtherMeansAreFollowed)
{
  const wchar_t* const name = L"krv_testlib_x64.dll";
  ASSERT_EQ(GetModuleHandleW(name), nullptr);
  const std::wstring wide = kModuleDir + L"/" + name;
  // The path is narrowed character by character, which holds for ASCII folders only. Calling
  // dlopen directly bypasses LoadLibraryW, so the lookup has to notice the library by itself.
  void* mapped = dlopen(std::string(wide.begin(), wide.end()).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(mapped, nullptr);
  HMODULE lib = GetModuleHandleW(name);
  EXPECT_NE(lib, nullptr);
  EXPECT_EQ(GetModuleHandleW(name), lib);
  EXPECT_EQ(fileNameOf(lib), wide);
  ASSERT_EQ(dlclose(mapped), 0);
  EXPECT_EQ(GetModuleHandleW(name), nullptr);
}

TEST(WinModules, ModuleFileNameIsCutAsWindowsCutsIt)
{
  HMODULE lib = LoadLibraryW((kModuleDir + L"/krv_testlib_x64.dll").c_str());
  ASSERT_NE(lib, nullptr);
  const std::wstring full = kModuleDir + L"/krv_testlib_x64.dll";
  const auto len = static_cast<DWORD>(full.size());
  struct Case {
    DWORD size;
    DWORD answer;
    std::wstring text;
    DWORD error;
  };
  // The size counts the terminator. With len + 1 the whole path fits and len is answered; with 5,
  // four characters and the terminator are written and the answer is the size itself, 5; with 1
  // there is room for the terminator alone.
  const Case cases[] = {
      {len + 1, len, full, 0},
      {len, len, full.substr(0, len - 1), ERROR_INSUFFICIENT_BUFFER},
      {5, 5, full.substr(0, 4), ERROR_INSUFFICIENT_BUFFER},
      {1, 1, L"", ERROR_INSUFFICIENT_BUFFER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The filler exposes a missing terminator: the comparison would then run on into the #
    // characters.
    std::wstring buffer(len + 8, L'#');
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(lib, buffer.data(), c.size), c.answer);
    EXPECT_EQ(std::wstring(buffer.c_str()), c.text);
    EXPECT_EQ(GetLastError(), c.error);
  }
  wchar_t none[1];
  EXPECT_EQ(GetModuleFileNameW(lib, none, 0), 0u);
  EXPECT_TRUE(FreeLibrary(lib));
  // The handle is stale after the last free and must be refused, not answered from a remembered
  // path.
  EXPECT_EQ(GetModuleFileNameW(lib, none, 1), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(WinModules, LinkTimeLibrariesAndTheProgramAreInTheTable)
{
  HMODULE platform = GetModuleHandleW(L"LIBCADPLATFORM.SO");
  ASSERT_NE(platform, nullptr);
  const char* binDir = std::getenv("KRV_BIN_DIR");
  if (binDir) {
    const std::string narrow = binDir;
    EXPECT_EQ(fileNameOf(platform), std::wstring(narrow.begin(), narrow.end()) + L"/libcadplatform.so");
  }
  // A symbol of the platform by its exported (mangled) name.
  Dl_info info{};
  // Asking dladdr for the name spares the test from spelling out a mangled name that depends on
  // the compiler.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&GetModuleHandleW), &info), 0);
  ASSERT_NE(info.dli_sname, nullptr);
  EXPECT_EQ(GetProcAddress(platform, info.dli_sname), reinterpret_cast<FARPROC>(&GetModuleHandleW));
  // The program only reaches this symbol through a library it links, so it does not count as its
  // own.
  EXPECT_EQ(GetProcAddress(program(), info.dli_sname), nullptr);
  EXPECT_TRUE(FreeLibrary(platform));  // not loaded by LoadLibraryW: stays
  EXPECT_EQ(GetModuleHandleW(L"libcadplatform.so"), platform);

  // The local variable hides the function of the same name, hence the :: in the call.
  HMODULE program = ::program();
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(endsWith(fileNameOf(program), L"/platform_rx_tests"));
  EXPECT_EQ(fileNameOf(nullptr), fileNameOf(program));
  EXPECT_EQ(GetModuleHandleW(L"platform_rx_tests."), program);  // trailing dot: no extension
}

TEST(WinModules, DllDirectoryAndErrorMode)
{
  // The buffer starts non-empty so that the check below proves the terminator was written.
  wchar_t buffer[8] = L"x";
  EXPECT_EQ(GetDllDirectoryW(8, buffer), 0u);
  EXPECT_STREQ(buffer, L"");
  SetDllDirectoryW(L"/some/folder");
  // The folder has 12 characters: a buffer that is too small is answered with 13, terminator
  // included, a sufficient one with 12, terminator excluded.
  EXPECT_EQ(GetDllDirectoryW(8, buffer), 13u);  // too small: the size needed
  wchar_t big[32];
  EXPECT_EQ(GetDllDirectoryW(32, big), 12u);
  EXPECT_STREQ(big, L"/some/folder");
  SetDllDirectoryW(L"");
  EXPECT_EQ(GetDllDirectoryW(32, big), 0u);

  const UINT before = SetErrorMode(SEM_FAILCRITICALERRORS);
  // SetErrorMode answers the previous mode, so this one call both checks the mode set above and
  // restores the earlier one.
  EXPECT_EQ(SetErrorMode(before), static_cast<UINT>(SEM_FAILCRITICALERRORS));
}

TEST(WinModules, HostCorePseudoModuleAnswersCmdDiaOrIsAbsent)
{
  using GetVar = int (*)(const ACHAR*, resbuf*);
  HMODULE core = GetModuleHandleW(L"HostCore.DLL");
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(LoadLibraryW(L"hostcore"), core);
  EXPECT_TRUE(endsWith(fileNameOf(core), L"/hostcore.dll"));
  auto getVar = reinterpret_cast<GetVar>(GetProcAddress(core, "acedGetVar"));
  ASSERT_NE(getVar, nullptr);
  EXPECT_EQ(GetProcAddress(core, "acedCommand"), nullptr);

  resbuf rb{};
  EXPECT_EQ(getVar(L"CMDDIA", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  EXPECT_EQ(rb.resval.rint, 1);
  plat::setHostCmdDia(0);
  EXPECT_EQ(getVar(L"cmddia", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 0);
  EXPECT_EQ(getVar(L"FILEDIA", &rb), RTERROR);
  EXPECT_EQ(getVar(L"CMDDIA", nullptr), RTERROR);
  plat::setHostCmdDia(1);

  // With the module switched off, even the handle obtained earlier must stop answering symbols. It
  // is switched on again for later tests.
  plat::setHostCoreModulePresent(false);
  EXPECT_EQ(GetModuleHandleW(L"hostcore.dll"), nullptr);
  EXPECT_EQ(LoadLibraryW(L"hostcore.dll"), nullptr);
  EXPECT_EQ(GetProcAddress(core, "acedGetVar"), nullptr);
  plat::setHostCoreModulePresent(true);
}

// Only the address of this function matters to the test below.
AcGsView* noView(int, bool)
{
  return nullptr;
}

TEST(WinModules, HostProgramPseudoModuleIsThereOnlyWithAGraphicsViewFunction)
{
  using GetView = AcGsView* (*)(int, bool);
  ASSERT_EQ(plat::hostGraphicsViewFunction(), nullptr);
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(L"acad.exe"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryW(L"acad.exe"), nullptr);

  plat::setHostGraphicsViewFunction(&noView);
  HMODULE host = GetModuleHandleW(L"ACAD.EXE");
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host, program());
  EXPECT_NE(host, GetModuleHandleW(L"hostcore.dll"));
  EXPECT_EQ(GetModuleHandleW(L"acad"), nullptr);  // no extension means ".dll"
  EXPECT_EQ(LoadLibraryW(L"acad.exe"), host);
  // Freeing succeeds but does not remove the pseudo-module: the lookups below still use the
  // handle, until the view function is taken away.
  EXPECT_TRUE(FreeLibrary(host));
  // The expected path is the program's own folder, cut at its last slash, with acad.exe appended.
  EXPECT_EQ(fileNameOf(host), fileNameOf(program()).substr(0, fileNameOf(program()).rfind(L'/')) + L"/acad.exe");
  EXPECT_EQ(reinterpret_cast<GetView>(GetProcAddress(host, "?acgsgetGsView@@YAPAVAcGsView@@H_N@Z")), &noView);
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(host, "acedGetVar"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

  plat::setHostGraphicsViewFunction(nullptr);
  EXPECT_EQ(GetModuleHandleW(L"acad.exe"), nullptr);
  EXPECT_EQ(GetProcAddress(host, "?acgsgetGsView@@YAPAVAcGsView@@H_N@Z"), nullptr);
}

}  // namespace
