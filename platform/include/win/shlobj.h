#pragma once
#include "win/wintypes.h"

// Special folders. Only the Common Files folder exists here; it comes from the
// platform settings (plat::commonFilesFolder, "ap/settings.h").
#define CSIDL_PROGRAM_FILES_COMMON 0x002b

// Writes the folder (at most MAX_PATH characters with the terminator) and
// answers TRUE; creates it first when fCreate is set. Other folders, a
// folder too long for the buffer or a failed creation answer FALSE.
BOOL SHGetSpecialFolderPathW(HWND hwnd, LPWSTR pszPath, int csidl, BOOL fCreate);
