/*
 * Keeps the last error code per thread, so threads do not overwrite each other's.
 */
#include "win/winerror.h"

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }
