#pragma once
#include "acadstrc.h"

#include <cstddef>

// Buffers that the host and the modules hand to each other (strings read by
// filers, app names given back by callbacks, result-buffer strings). They
// all come from one allocator, so any of these functions frees what any of
// them made.

// A copy of src (null for null).
ACHAR* acutNewString(const ACHAR* src);
// The same, answered in rpOutput: eOk, or eInvalidInput for a null source.
Acad::ErrorStatus acutNewString(const ACHAR* pInput, ACHAR*& rpOutput);
namespace plat {
// The allocator behind these buffers: zero-filled memory, and its release.
void* hostBufferAlloc(std::size_t bytes);
void hostBufferFree(void* p) noexcept;
}  // namespace plat

// count zero-filled elements of T.
template <class T>
void acutNewBuffer(T*& pOutput, std::size_t count)
{
  pOutput = static_cast<T*>(plat::hostBufferAlloc(count * sizeof(T)));
}

// Frees a buffer made by the functions above and clears the pointer.
template <class T>
void acutDelBuffer(T*& pBuffer)
{
  plat::hostBufferFree(const_cast<void*>(static_cast<const void*>(pBuffer)));
  pBuffer = nullptr;
}

// Frees memory the database handed out (binary chunks, strings).
void acdbFree(void* p);
