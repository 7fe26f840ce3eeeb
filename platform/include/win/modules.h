#pragma once
#include "win/windef.h"
#include "win/winerror.h"

#include <string>

// Win32 module functions over the platform's one module table, which also
// holds what the dynamic linker loaded and every library the process
// mapped otherwise (the program, link-time libraries, their dependencies).
// Names compare as file names ignoring case; a name without an extension
// means ".dll". Paths are answered with "/" and accepted with "/" or "\".

#ifndef MAX_PATH
#define MAX_PATH 260
#endif
#ifndef LOAD_WITH_ALTERED_SEARCH_PATH
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008
#endif
#ifndef SEM_FAILCRITICALERRORS
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOALIGNMENTFAULTEXCEPT 0x0004
#define SEM_NOOPENFILEERRORBOX 0x8000
#endif
// Null answers the program. No module of that name: null, ERROR_MOD_NOT_FOUND.
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// The full path, cut to size - 1 characters and terminated when it does not
// fit (the answer is then size, with ERROR_INSUFFICIENT_BUFFER); otherwise
// the length without the terminator. Null module: the program.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// Maps a library (its static initialisers run) found as the dynamic linker
// finds modules; a library of that file name mapped already is answered
// again with one more reference. No acrxEntryPoint message is sent.
HMODULE LoadLibraryW(LPCWSTR fileName);
// flags: 0 or LOAD_WITH_ALTERED_SEARCH_PATH (dependencies are found beside
// the library in either case); anything else is refused.
HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE file, DWORD flags);
namespace plat {
// LoadLibraryW for a library an installation lists under its file name:
// the file must be that library, linked under that name (its DT_SONAME,
// compared ignoring case), as the dynamic linker checks a module. Another
// library in its place (another module, a library of the system, the
// platform library itself) is refused before it is mapped, and so is a
// file linked under no name; the failure is recorded naming what it is.
HMODULE loadListedLibrary(LPCWSTR fileName);
}  // namespace plat
// Only symbols the module itself defines, by name.
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
// Gives back one LoadLibraryW reference; the last one unmaps the library
// unless the dynamic linker holds it too.
BOOL FreeLibrary(HMODULE module);
DWORD GetDllDirectoryW(DWORD bufferLength, LPWSTR buffer);
// Null or "" clears the folder.
BOOL SetDllDirectoryW(LPCWSTR pathName);
// Kept and answered; the platform never shows error boxes anyway.
UINT SetErrorMode(UINT mode);


// The host's core library "hostcore.dll" is a pseudo-module here: it is found
// by GetModuleHandleW (present by default) and its GetProcAddress answers
// "acedGetVar", which knows the system variable CMDDIA (default 1).
namespace plat {
// The file name of that library, for modules that look functions up in it.
constexpr const wchar_t* kHostCoreModuleName = L"hostcore.dll";
void setHostCoreModulePresent(bool present);
bool hostCoreModulePresent();
void setHostCmdDia(int value);
int hostCmdDia();
}  // namespace plat

// The host program "acad.exe" is a pseudo-module as well, absent by default.
// Giving it a graphics-view function makes it present to GetModuleHandleW
// and LoadLibraryW (its file name is that name beside the running program)
// and its GetProcAddress answer that function, and nothing else, under the
// program's export name kHostGraphicsViewExport; null makes it absent again.
// The function is called with a viewport's window id and whether to create
// a view there, and answers the view (gs/gsview.h) or null.
class AcGsView;
namespace plat {
constexpr const wchar_t* kHostProgramModuleName = L"acad.exe";
constexpr const char* kHostGraphicsViewExport = "?acgsgetGsView@@YAPAVAcGsView@@H_N@Z";
using HostGraphicsViewFunction = AcGsView* (*)(int windowId, bool createIfNone);
void setHostGraphicsViewFunction(HostGraphicsViewFunction function);
HostGraphicsViewFunction hostGraphicsViewFunction();
}  // namespace plat
