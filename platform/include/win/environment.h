#pragma once
#include "win/winerror.h"
#include "win/wintypes.h"

// The process environment with Win32 semantics. Names are looked up exactly
// first and then ignoring letter case, as variable names on the host ignore
// it. Values are UTF-8 in the environment and wide here. Sizes count wchar_t.

// The value's length without the terminator when it fits into nSize; else
// the size needed including the terminator, with the buffer untouched. A
// missing variable answers 0 and sets ERROR_ENVVAR_NOT_FOUND.
DWORD GetEnvironmentVariableW(LPCWSTR lpName, LPWSTR lpBuffer, DWORD nSize);
// A null value removes the variable. Names that are empty or hold '=' fail
// with ERROR_INVALID_PARAMETER.
BOOL SetEnvironmentVariableW(LPCWSTR lpName, LPCWSTR lpValue);
// Replaces every %NAME% of a set variable by its value; references to unset
// variables stay as they are. Answers the size of the result including the
// terminator; the result is written only when that fits into nSize.
DWORD ExpandEnvironmentStringsW(LPCWSTR lpSrc, LPWSTR lpDst, DWORD nSize);
