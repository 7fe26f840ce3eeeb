#pragma once
#include <cstddef>

// Allocation of host objects. Objects that the host may delete for a module
// (and the pseudo-constructors of registered classes) allocate through these
// operators; here they are the plain global new and delete.
class AcHeapOperators {
public:
  static void* operator new(std::size_t size) { return allocRawMem(size); }
  static void* operator new[](std::size_t size) { return allocRawMem(size); }
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void* p) noexcept { freeRawMem(p); }
  static void operator delete[](void* p) noexcept { freeRawMem(p); }
  static void operator delete(void*, void*) noexcept {}

  static void* allocRawMem(std::size_t size);
  static void freeRawMem(void* p) noexcept;
};
