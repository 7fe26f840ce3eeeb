// Test library without entry point, for LoadLibraryW and GetProcAddress.
#include "krvexport.h"
#include "win/modules.h"

extern "C" KRV_EXPORT int krvTestLibAnswer()
{
  return 42;
}

// Uses the platform, so that the platform's symbols are reachable through
// this library's dependencies (and must not be answered for it).
extern "C" KRV_EXPORT int krvTestLibErrorMode()
{
  const UINT mode = SetErrorMode(0);
  SetErrorMode(mode);
  return static_cast<int>(mode);
}
