#pragma once
#include "adesk.h"

#include <cstddef>

// A 64-bit object handle, unique within one drawing database. Its text form
// is upper-case hexadecimal without leading zeros ("0" for the null handle).
class AcDbHandle {
public:
  AcDbHandle() = default;
  AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high);
  AcDbHandle(Adesk::UInt64 value) : mValue(value) {}
  // Parses hexadecimal text; anything that is not a valid handle text of at
  // most 16 hex digits gives the null handle.
  explicit AcDbHandle(const ACHAR* hex);
  explicit AcDbHandle(const char* hex);

  AcDbHandle& operator=(Adesk::UInt64 value)
  {
    mValue = value;
    return *this;
  }

  bool isNull() const { return mValue == 0; }
  void setNull() { mValue = 0; }

  Adesk::UInt32 low() const { return static_cast<Adesk::UInt32>(mValue); }
  Adesk::UInt32 high() const { return static_cast<Adesk::UInt32>(mValue >> 32); }
  void setLow(Adesk::UInt32 low);
  void setHigh(Adesk::UInt32 high);
  Adesk::UInt64 value() const { return mValue; }
  operator Adesk::UInt64() const { return mValue; }

  void increment() { ++mValue; }
  void decrement() { --mValue; }
  AcDbHandle& operator++()
  {
    ++mValue;
    return *this;
  }
  AcDbHandle operator++(int)
  {
    AcDbHandle before = *this;
    ++mValue;
    return before;
  }
  AcDbHandle operator+(const AcDbHandle& other) const { return AcDbHandle(mValue + other.mValue); }
  AcDbHandle operator-(const AcDbHandle& other) const { return AcDbHandle(mValue - other.mValue); }
  AcDbHandle& operator+=(const AcDbHandle& other)
  {
    mValue += other.mValue;
    return *this;
  }

  bool operator==(const AcDbHandle& o) const { return mValue == o.mValue; }
  bool operator!=(const AcDbHandle& o) const { return mValue != o.mValue; }
  bool operator<(const AcDbHandle& o) const { return mValue < o.mValue; }
  bool operator>(const AcDbHandle& o) const { return mValue > o.mValue; }
  bool operator<=(const AcDbHandle& o) const { return mValue <= o.mValue; }
  bool operator>=(const AcDbHandle& o) const { return mValue >= o.mValue; }

  // Writes the hex text with its terminator; 17 characters always suffice.
  // Answers false (and writes an empty text if there is room) when the
  // buffer is too short.
  bool getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const;
  template <size_t N>
  bool getIntoAsciiBuffer(ACHAR (&buffer)[N]) const
  {
    return getIntoAsciiBuffer(buffer, N);
  }

  // The eight bytes most significant first, as older interfaces hand them.
  void copyToOldType(unsigned char bytes[8]) const;
  void copyFromOldType(const unsigned char bytes[8]);

  static constexpr size_t kStrSiz = 17;

private:
  Adesk::UInt64 mValue = 0;
};
