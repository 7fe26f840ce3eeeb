#pragma once
// Decoding of hexadecimal digits into bytes, in the ways this processor
// has: a table, SSE2 and AVX2. Each gives the same bytes and refuses the
// same texts; the quickest available is taken at run time.
#include <cstddef>
#include <cstdint>

namespace plat::detail {

enum class HexWay { Table, Sse2, Avx2 };

// Whether this build and this processor have the way.
bool hexWayAvailable(HexWay way);

// The n bytes of the 2n digits at in, into out, the way given (one that is
// available); false at a character that is not a hexadecimal digit, out
// then unspecified.
bool hexBytesBy(HexWay way, const unsigned char* in, std::size_t n, std::uint8_t* out);

// The same, the quickest available way.
bool hexBytes(const unsigned char* in, std::size_t n, std::uint8_t* out);

}  // namespace plat::detail
