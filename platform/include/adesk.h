#pragma once
#include <cstdint>
#include <cstddef>

// Fixed-width host integer types. Windows long is 32 bits, so every type the
// host declares with long is spelled with a fixed width here.
namespace Adesk {
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Int64 = std::int64_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using UInt64 = std::uint64_t;
using UChar = unsigned char;
using Boolean = std::int32_t;   // keeps its full value, not only 0/1
using LongPtr = std::int64_t;
using ULongPtr = std::uint64_t;
using IntPtr = std::int64_t;
using UIntPtr = std::uint64_t;
using GsMarker = std::int64_t;
constexpr Boolean kFalse = 0;
constexpr Boolean kTrue = 1;
}  // namespace Adesk

using ACHAR = wchar_t;

#ifndef ACRX_T
#define ACRX_T(x) L##x
#endif
#ifndef _T
#define _T(x) L##x
#endif
