#pragma once
// Small services of the base module: leaving a computation, the interface
// language, the host's shared folder and path separators.
#include "krvibase_export.h"

#include <string>

// Returns for code 0; any other code throws a pointer to an empty constant
// wide string and does not return.
KRVIBASE_EXPORT void error_exit(int code);
extern "C" KRVIBASE_EXPORT void error_exitC(int code);

// 0 German, 2 French, 1 every other language (primary language of the thread locale).
KRVIBASE_EXPORT unsigned short language();

// The common program files folder joined with "Razirave Shared"; empty when
// it cannot be determined.
KRVIBASE_EXPORT std::wstring krv_getRaziraveSharedFolder();

// A copy with every '/' replaced by '\'.
KRVIBASE_EXPORT std::wstring krv_slashesToBackslashes(const std::wstring& path);
