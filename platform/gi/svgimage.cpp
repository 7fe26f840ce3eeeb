/*
 * Encodes 32-bit pixels as a PNG image in memory, without compressing them, and turns bytes into
 * base64 text. pngOf lays out the rows, wraps them in a zlib stream and writes it out through
 * chunk; base64 works on its own.
 */
#include "svgimage.h"

#include <boost/crc.hpp>

#include <algorithm>

namespace plat::gi::detail {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  // Most significant byte first, as PNG wants its numbers.
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
  put32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts after the length.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  boost::crc_32_type crc;
  crc.process_bytes(out.data() + start, out.size() - start);
  put32(out, crc.checksum());
}

}  // namespace

std::vector<std::uint8_t> pngOf(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels)
{
  // The rows, each led by filter 0 (none).
  std::vector<std::uint8_t> raw;
  // Widened before multiplying, so large images do not overflow 32 bits. A 2 by 3 image takes (8 +
  // 1) * 3 = 27 bytes.
  raw.reserve((std::size_t(width) * 4 + 1) * height);
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);
    for (std::uint32_t x = 0; x < width; ++x) {
      // pixels must hold width * height values, row by row. Alpha is in the top byte and moves to
      // the end: 0xFF102030 becomes 10 20 30 FF.
      const std::uint32_t p = pixels[std::size_t(y) * width + x];
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  // A zlib stream of stored blocks.
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t pos = 0;
  // The body runs once even for no data, since the stream needs a final block.
  do {
    // A block's length has 16 bits. 70000 bytes become blocks of 65535 and 4465, and only the
    // second is marked last.
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    // The length and its complement go low byte first, unlike the numbers of put32.
    z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                       static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  // The Adler-32 checksum is taken over the raw rows, not over the blocks.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  put32(z, (b << 16) | a);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

std::string base64(const std::vector<std::uint8_t>& bytes)
{
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    // Missing bytes count as zero bits and their digits become '='. The single byte 0x4D gives
    // "TQ==".
    std::uint32_t v = std::uint32_t(bytes[i]) << 16;
    if (n > 1)
      v |= std::uint32_t(bytes[i + 1]) << 8;
    if (n > 2)
      v |= bytes[i + 2];
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += n > 1 ? digits[(v >> 6) & 63] : '=';
    out += n > 2 ? digits[v & 63] : '=';
  }
  return out;
}

}  // namespace plat::gi::detail
