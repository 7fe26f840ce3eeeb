/*
 * Keeps a handle as one 64-bit value and converts it to and from 32-bit halves, hexadecimal text
 * and eight bytes. Text is taken whole or not at all, in either case of letters. Bytes go most
 * significant first, whatever the machine's own order, so the two byte conversions undo each
 * other.
 */
#include "db/dbhandle.h"

#include <cwctype>

AcDbHandle::AcDbHandle(Adesk::UInt32 low, Adesk::UInt32 high)
    : mValue((static_cast<Adesk::UInt64>(high) << 32) | low)
{
}

namespace {
// Null, empty and malformed text give 0, the same as a real zero. "1F" goes 1, then 1 * 16 + 15 =
// 31.
template <typename Ch>
Adesk::UInt64 parseHex(const Ch* text)
{
  if (text == nullptr || *text == 0)
    return 0;
  Adesk::UInt64 value = 0;
  int digits = 0;
  for (const Ch* p = text; *p != 0; ++p) {
    const auto c = static_cast<std::uint32_t>(*p);
    std::uint32_t digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return 0;
    if (value == 0 && digit == 0)
      continue;  // leading zeros do not count towards the 16 digits
    // Sixteen digits fill the 64 bits; one more would shift the top digit out.
    if (++digits > 16)
      return 0;
    value = (value << 4) | digit;
  }
  return value;
}
}  // namespace

AcDbHandle::AcDbHandle(const ACHAR* hex) : mValue(parseHex(hex)) {}
AcDbHandle::AcDbHandle(const char* hex) : mValue(parseHex(hex)) {}

void AcDbHandle::setLow(Adesk::UInt32 low)
{
  mValue = (mValue & 0xFFFFFFFF00000000ull) | low;
}

void AcDbHandle::setHigh(Adesk::UInt32 high)
{
  mValue = (mValue & 0xFFFFFFFFull) | (static_cast<Adesk::UInt64>(high) << 32);
}

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, size_t bufferLength) const
{
  if (buffer == nullptr || bufferLength == 0)
    return false;
  ACHAR digits[kStrSiz];
  size_t n = 0;
  Adesk::UInt64 v = mValue;
  // The loop runs once even for zero, which is written as "0".
  do {
    const unsigned d = static_cast<unsigned>(v & 0xF);
    digits[n++] = static_cast<ACHAR>(d < 10 ? L'0' + d : L'A' + (d - 10));
    v >>= 4;
  } while (v != 0);
  // The terminator needs room too: "1F" takes a buffer of 3.
  if (n + 1 > bufferLength) {
    buffer[0] = 0;
    return false;
  }
  for (size_t i = 0; i < n; ++i)
    buffer[i] = digits[n - 1 - i];
  buffer[n] = 0;
  return true;
}

void AcDbHandle::copyToOldType(unsigned char bytes[8]) const
{
  for (int i = 0; i < 8; ++i)
    bytes[i] = static_cast<unsigned char>(mValue >> (8 * (7 - i)));
}

void AcDbHandle::copyFromOldType(const unsigned char bytes[8])
{
  mValue = 0;
  for (int i = 0; i < 8; ++i)
    mValue = (mValue << 8) | bytes[i];
}
