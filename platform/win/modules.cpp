/*
 * Provides the Windows module functions on top of a shared ModuleTable of the libraries mapped in
 * the process. A real module's handle is its link map pointer, while a pseudo-module's handle is
 * the address of its entry in a constant table. Names and handles are tried against the
 * pseudo-modules before the table is searched, and the table is refreshed ahead of each search.
 * Failures go through fail, which sets the last error.
 */
#include "win/modules.h"

#include "../rx/moduletable.h"
#include "../rx/namefold.h"
#include "filer/resbuf.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace fs = std::filesystem;
using plat::rxdetail::ModuleRecord;
using plat::rxdetail::ModuleTable;
using plat::rxdetail::moduleTable;

namespace {

// Kept so that SetErrorMode can return the previous mode; loading does not consult it.
UINT gErrorMode = 0;

// The host's core library, present as a pseudo-module.
struct HostCore {
  // While this is false the core library is not found by name, and its handle yields neither a
  // path nor a function.
  bool present = true;
  int cmdDia = 1;
};
HostCore gHostCore;

// The host program, a pseudo-module while it has a graphics-view function.
plat::HostGraphicsViewFunction gHostGraphicsView = nullptr;

// Knows the variable CMDDIA alone, in any letter case. For other names it returns RTERROR and
// leaves the result untouched.
int hostGetVar(const ACHAR* name, resbuf* result)
{
  if (!name || !result || !plat::rxdetail::equalNoCase(name, L"CMDDIA")) return RTERROR;
  result->restype = RTSHORT;
  result->resval.rint = static_cast<short>(gHostCore.cmdDia);
  return RTNORM;
}

// The folder of the platform library, where the host keeps its core library.
fs::path platformFolder()
{
  // The address of a function in this library is enough to find the library's own link map, so its
  // file name need not be known.
  const void* linkMap = plat::rxdetail::linkMapOf(reinterpret_cast<const void*>(&hostGetVar));
  ModuleTable& table = moduleTable();
  table.refresh();
  const ModuleRecord* platform = table.findByHandle(linkMap);
  return platform ? platform->path.parent_path() : fs::path();
}

// Unlike platformFolder this starts from the main program, and it too gives an empty path when
// there is no record.
fs::path programFolder()
{
  ModuleTable& table = moduleTable();
  table.refresh();
  const ModuleRecord* program = table.mainProgram();
  return program ? program->path.parent_path() : fs::path();
}

// A library of the host that is no file here. Its handle is the address of
// its entry; while it is absent the module functions do not know it.
struct PseudoModule {
  const wchar_t* name;
  // Asked on each lookup, so a pseudo-module can come and go while its handle stays the same.
  bool (*present)();
  fs::path (*folder)();
  // Gives null for a name it does not know; GetProcAddress turns that into the error code.
  FARPROC (*proc)(const std::string& procName);
};

// The entries must stay in this static array, because their addresses are the handles. A copy of
// an entry would have a different handle.
const PseudoModule kPseudoModules[] = {
    {plat::kHostCoreModuleName, [] { return gHostCore.present; }, &platformFolder,
     [](const std::string& procName) {
       // Function names are compared exactly, unlike module names, which ignore case.
       return procName == "acedGetVar" ? reinterpret_cast<FARPROC>(&hostGetVar) : nullptr;
     }},
    {plat::kHostProgramModuleName, [] { return gHostGraphicsView != nullptr; }, &programFolder,
     [](const std::string& procName) {
       return procName == plat::kHostGraphicsViewExport ? reinterpret_cast<FARPROC>(gHostGraphicsView) : nullptr;
     }},
};

HMODULE handleOf(const PseudoModule& pseudo)
{
  // The const_cast merely fits the handle type; the entry is not modified through it.
  return reinterpret_cast<HMODULE>(const_cast<PseudoModule*>(&pseudo));
}

// The pseudo-module of that handle, present or not.
const PseudoModule* pseudoOf(HMODULE module)
{
  // The handle is compared as an address and not read, so a handle of any other kind can be passed
  // in.
  for (const PseudoModule& pseudo : kPseudoModules)
    if (handleOf(pseudo) == module) return &pseudo;
  return nullptr;
}

// For callers that need the module's path or functions. FreeLibrary uses pseudoOf instead, since a
// handle may be given back after its pseudo-module was switched off.
const PseudoModule* presentPseudoOf(HMODULE module)
{
  const PseudoModule* pseudo = pseudoOf(module);
  return pseudo && pseudo->present() ? pseudo : nullptr;
}

// A module name as Windows reads it: backslashes as separators, no
// extension means ".dll", a trailing dot means no extension.
std::wstring moduleName(const wchar_t* name)
{
  std::wstring n = name;
  std::replace(n.begin(), n.end(), L'\\', L'/');
  // A dot counts as an extension only after the last separator: "a.b\core" becomes "a.b/core.dll",
  // "core." becomes "core", and "core.arx" stays as it is.
  const std::size_t slash = n.rfind(L'/');
  const std::size_t dot = n.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash))
    n += L".dll";
  else if (dot == n.size() - 1)
    n.pop_back();
  return n;
}

bool hasFolder(const std::wstring& name)
{
  // Expects a name that went through moduleName, where backslashes have already become slashes.
  return name.find(L'/') != std::wstring::npos;
}

// The present pseudo-module of a module name without a folder.
const PseudoModule* pseudoNamed(const std::wstring& name)
{
  // A name with a folder always means a file, even if its last part equals a pseudo-module's name.
  if (hasFolder(name)) return nullptr;
  for (const PseudoModule& pseudo : kPseudoModules)
    if (pseudo.present() && plat::rxdetail::equalNoCase(name, pseudo.name)) return &pseudo;
  return nullptr;
}

// Returns null so that functions returning a handle can pass the result on directly. Functions
// with other return types call it for the error code and return their own value.
HMODULE fail(DWORD error)
{
  SetLastError(error);
  return nullptr;
}

// LoadLibraryExW, the file checked for the name it was linked under.
HMODULE loadLibrary(LPCWSTR fileName, ModuleTable::LinkedName linkedName)
{
  const std::wstring name = moduleName(fileName);
  // A pseudo-module is not counted, so loading it changes nothing in the table.
  if (const PseudoModule* pseudo = pseudoNamed(name)) return handleOf(*pseudo);
  plat::rxdetail::beginModuleLoad();
  ModuleTable& table = moduleTable();
  table.refresh();
  // One copy per file name: the modules' SONAMEs are their file names.
  ModuleRecord* mapped = table.findByFileName(plat::rxdetail::widePath(
      plat::rxdetail::pathFromWide(name).filename()));
  // A module already mapped under the same file name wins over the requested folder. With /a/x.dll
  // mapped, a request for /b/x.dll opens /a/x.dll again.
  const std::optional<fs::path> path = mapped ? std::optional<fs::path>(mapped->path) : table.resolve(name);
  if (!path) return fail(ERROR_MOD_NOT_FOUND);
  std::wstring error;
  // The error text is not passed on; the caller sees ERROR_MOD_NOT_FOUND here just as for a path
  // that could not be resolved.
  ModuleRecord* record = table.open(*path, error, linkedName);
  if (!record) return fail(ERROR_MOD_NOT_FOUND);
  // Each successful load adds one here, and FreeLibrary takes one away with a matching close.
  ++record->libraryRefs;
  return static_cast<HMODULE>(record->linkMap);
}

}  // namespace

// Finds modules that are already mapped and does not change libraryRefs, so the returned handle
// does not count as a load.
HMODULE GetModuleHandleW(LPCWSTR moduleNameText)
{
  ModuleTable& table = moduleTable();
  table.refresh();
  if (!moduleNameText) {
    const ModuleRecord* program = table.mainProgram();
    return program ? static_cast<HMODULE>(program->linkMap) : fail(ERROR_MOD_NOT_FOUND);
  }
  // Must be caught before moduleName, which would turn an empty name into ".dll".
  if (!*moduleNameText) return fail(ERROR_MOD_NOT_FOUND);
  const std::wstring name = moduleName(moduleNameText);
  if (const PseudoModule* pseudo = pseudoNamed(name)) return handleOf(*pseudo);
  // With a folder the path has to match; without one the file name is enough.
  const ModuleRecord* record = hasFolder(name) ? table.findByPath(name) : table.findByFileName(name);
  return record ? static_cast<HMODULE>(record->linkMap) : fail(ERROR_MOD_NOT_FOUND);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
  fs::path path;
  if (const PseudoModule* pseudo = presentPseudoOf(module)) {
    path = pseudo->folder() / plat::rxdetail::pathFromWide(pseudo->name);
  } else {
    ModuleTable& table = moduleTable();
    table.refresh();
    // A null handle stands for the main program.
    const ModuleRecord* record = module ? table.findByHandle(module) : table.mainProgram();
    if (!record) {
      fail(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    path = record->path;
  }
  const std::wstring text = plat::rxdetail::widePath(path);
  // Size 0 has to leave here, because size - 1 below would wrap around.
  if (!fileName || size == 0) {
    fail(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // size includes the terminator, so a path of 10 characters needs a size of 11.
  if (text.size() < size) {
    std::wmemcpy(fileName, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  // The path is cut but still terminated: "/a/b/c.dll" with size 5 leaves "/a/b" and returns 5. A
  // complete copy returns less than size, so the caller can tell the two apart.
  std::wmemcpy(fileName, text.c_str(), size - 1);
  fileName[size - 1] = L'\0';
  fail(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

HMODULE LoadLibraryW(LPCWSTR fileName)
{
  return LoadLibraryExW(fileName, nullptr, 0);
}

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags)
{
  // The altered search path flag is accepted but not handed on, so it does not change the search.
  // Any other flag or a file handle is refused.
  if (!fileName || !*fileName || file || (flags & ~DWORD{LOAD_WITH_ALTERED_SEARCH_PATH}))
    return fail(ERROR_INVALID_PARAMETER);
  return loadLibrary(fileName, ModuleTable::LinkedName::Any);
}

HMODULE plat::loadListedLibrary(LPCWSTR fileName)
{
  if (!fileName || !*fileName) return fail(ERROR_INVALID_PARAMETER);
  // The same loading path as LoadLibraryExW, but with the stricter choice for the name the file
  // was linked under.
  return loadLibrary(fileName, ModuleTable::LinkedName::Own);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
  // Names only: an "ordinal" is a small number in the pointer.
  if (!procName || reinterpret_cast<std::uintptr_t>(procName) < 0x10000) {
    fail(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // The handle of an absent pseudo-module falls through to the table, which does not know it, and
  // ends in ERROR_INVALID_HANDLE.
  if (const PseudoModule* pseudo = presentPseudoOf(module)) {
    const FARPROC proc = pseudo->proc(procName);
    if (!proc) fail(ERROR_PROC_NOT_FOUND);
    return proc;
  }
  ModuleTable& table = moduleTable();
  table.refresh();
  // Null is an invalid handle here, whereas GetModuleFileNameW takes it for the program.
  const ModuleRecord* record = module ? table.findByHandle(module) : nullptr;
  if (!record) {
    fail(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* address = table.symbol(record, procName);
  if (!address) fail(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(address);
}

BOOL FreeLibrary(HMODULE module)
{
  if (!module) {
    fail(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // There is no count to lower, and the handle is accepted even while its pseudo-module is absent.
  if (pseudoOf(module)) return TRUE;
  ModuleTable& table = moduleTable();
  table.refresh();
  ModuleRecord* record = table.findByHandle(module);
  if (!record) {
    fail(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  // Libraries the program was linked with, and modules only the dynamic
  // linker holds, stay mapped.
  if (record->libraryRefs == 0) return TRUE;
  // The count goes down first, so the record is no longer touched after close.
  --record->libraryRefs;
  table.close(record);
  return TRUE;
}

DWORD GetDllDirectoryW(DWORD bufferLength, LPWSTR buffer)
{
  const std::wstring& folder = moduleTable().dllDirectory;
  // When the folder does not fit, the result is the needed size with the terminator, otherwise the
  // length without it. A folder of 12 characters gives 13 for a buffer of 12 and 12 for a buffer
  // of 13.
  if (!buffer || folder.size() >= bufferLength) {
    if (buffer && bufferLength > 0) buffer[0] = L'\0';
    return static_cast<DWORD>(folder.size() + 1);
  }
  std::wmemcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

BOOL SetDllDirectoryW(LPCWSTR pathName)
{
  // Null and an empty string both leave no folder set.
  moduleTable().dllDirectory = pathName ? pathName : L"";
  return TRUE;
}

UINT SetErrorMode(UINT mode)
{
  const UINT previous = gErrorMode;
  gErrorMode = mode;
  return previous;
}


namespace plat {

void setHostCoreModulePresent(bool present)
{
  gHostCore.present = present;
}

bool hostCoreModulePresent()
{
  return gHostCore.present;
}

void setHostCmdDia(int value)
{
  gHostCore.cmdDia = value;
}

int hostCmdDia()
{
  return gHostCore.cmdDia;
}

void setHostGraphicsViewFunction(HostGraphicsViewFunction function)
{
  // Passing null also makes the host program's pseudo-module absent.
  gHostGraphicsView = function;
}

HostGraphicsViewFunction hostGraphicsViewFunction()
{
  return gHostGraphicsView;
}

}  // namespace plat
