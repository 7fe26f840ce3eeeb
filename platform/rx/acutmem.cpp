/*
 * Host buffers come zeroed from calloc and go back through free, so a string copied by
 * acutNewString is released with acdbFree.
 */
#include "rx/acutmem.h"

#include <cstdlib>
#include <cwchar>
#include <new>

namespace plat {

void* hostBufferAlloc(std::size_t bytes)
{
  // A request for 0 bytes still takes 1, so null can only mean failure.
  void* p = std::calloc(bytes ? bytes : 1, 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void hostBufferFree(void* p) noexcept
{
  std::free(p);
}

}  // namespace plat

ACHAR* acutNewString(const ACHAR* src)
{
  if (!src) return nullptr;
  const std::size_t n = std::wcslen(src) + 1;
  auto* copy = static_cast<ACHAR*>(plat::hostBufferAlloc(n * sizeof(ACHAR)));
  std::wmemcpy(copy, src, n);
  return copy;
}

Acad::ErrorStatus acutNewString(const ACHAR* pInput, ACHAR*& rpOutput)
{
  rpOutput = acutNewString(pInput);
  return pInput ? Acad::eOk : Acad::eInvalidInput;
}

void acdbFree(void* p)
{
  plat::hostBufferFree(p);
}
