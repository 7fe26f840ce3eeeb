#pragma once
#include "win/winerror.h"
#include "win/wintypes.h"

#include <cstdarg>

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_STRING 0x00000400
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FF

// System messages for the Win32 error codes of "win/winerror.h" and the
// HRESULTs of "win/com.h", in English whatever the language asked for; each
// ends with "\r\n" unless the width mask is FORMAT_MESSAGE_MAX_WIDTH_MASK.
// Only FORMAT_MESSAGE_FROM_SYSTEM into a caller's buffer is offered: other
// sources and FORMAT_MESSAGE_ALLOCATE_BUFFER answer 0 with
// ERROR_INVALID_PARAMETER. Answers the characters written without the
// terminator; 0 with ERROR_MR_MID_NOT_FOUND for an unknown code and with
// ERROR_INSUFFICIENT_BUFFER when nSize is too small.
DWORD FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                     LPWSTR lpBuffer, DWORD nSize, va_list* Arguments);
