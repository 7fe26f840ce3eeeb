#pragma once
// A binary record as its object's writer files it, with one of its 32-bit
// integers changed (the version of a record, to read it as another) or one
// of its texts, or with its byte blocks of one size refused.
#include "filer/memorydwgfiler.h"

#include <string>

namespace dwgdamage {

// Files every 32-bit integer as written but the one at `at` (counted from
// 0 among the 32-bit integers), which it files as `value`; with `at` below
// zero it only counts them.
class Int32Swap : public plat::MemoryDwgFiler {
public:
  Int32Swap(long at, Adesk::Int32 value, AcDbDatabase* db = nullptr)
      : plat::MemoryDwgFiler(AcDb::kFileFiler, db), m_at(at), m_value(value)
  {
  }
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override
  {
    return plat::MemoryDwgFiler::writeInt32(m_count++ == m_at ? m_value : value);
  }
  long count() const { return m_count; }

private:
  long m_at;
  Adesk::Int32 m_value;
  long m_count = 0;
};

// Files every text as written but the one at `at` (counted from 0 among the
// texts), which it files as `value`.
class StringSwap : public plat::MemoryDwgFiler {
public:
  StringSwap(long at, std::wstring value, AcDbDatabase* db = nullptr)
      : plat::MemoryDwgFiler(AcDb::kFileFiler, db), m_at(at), m_value(std::move(value))
  {
  }
  Acad::ErrorStatus writeString(const ACHAR* text) override
  {
    return plat::MemoryDwgFiler::writeString(m_count++ == m_at ? m_value.c_str() : text);
  }
  Acad::ErrorStatus writeString(const AcString& text) override
  {
    return m_count++ == m_at ? plat::MemoryDwgFiler::writeString(m_value.c_str())
                             : plat::MemoryDwgFiler::writeString(text);
  }

private:
  long m_at;
  std::wstring m_value;
  long m_count = 0;
};

// Refuses, once armed, to write or read a byte block of `size` bytes
// (eInvalidInput); every other item is filed as it comes.
class BytesRefused : public plat::MemoryDwgFiler {
public:
  explicit BytesRefused(Adesk::UIntPtr size) : m_size(size) {}
  Acad::ErrorStatus writeBytes(const void* data, Adesk::UIntPtr size) override
  {
    return armed && size == m_size ? Acad::eInvalidInput : plat::MemoryDwgFiler::writeBytes(data, size);
  }
  Acad::ErrorStatus readBytes(void* data, Adesk::UIntPtr size) override
  {
    return armed && size == m_size ? Acad::eInvalidInput : plat::MemoryDwgFiler::readBytes(data, size);
  }
  bool armed = false;

private:
  Adesk::UIntPtr m_size;
};

// The number of 32-bit integers `write` files.
template <class Write>
long int32sFiled(Write&& write)
{
  Int32Swap counter(-1, 0);
  write(counter);
  return counter.count();
}

}  // namespace dwgdamage
