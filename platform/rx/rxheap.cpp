#include "rx/rxheap.h"

#include <new>

void* AcHeapOperators::allocRawMem(std::size_t size)
{
  return ::operator new(size);
}

void AcHeapOperators::freeRawMem(void* p) noexcept
{
  ::operator delete(p);
}
