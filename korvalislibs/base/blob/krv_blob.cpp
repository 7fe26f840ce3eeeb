// krv::Blob: an owned block of bytes.
#include "krv_blob.h"

#include "SmartAssert.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace krv {

Blob::Blob(const void* bytes, std::size_t count) { assign(bytes, count); }

Blob::Blob(const Blob& other) { assign(other.data, other.len); }

// The source is left null with length 0, so its destructor frees nothing.
Blob::Blob(Blob&& other) noexcept : data(std::exchange(other.data, nullptr)), len(std::exchange(other.len, 0)) {}

Blob& Blob::operator=(const Blob& other)
{
  if (this != &other) {
    // The copy is made first: if its allocation throws, this block still holds its old bytes.
    Blob copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Blob& Blob::operator=(Blob&& other) noexcept
{
  if (this != &other) {
    clear();
    data = std::exchange(other.data, nullptr);
    len = std::exchange(other.len, 0);
  }
  return *this;
}

Blob::~Blob() { clear(); }

void Blob::assign(const void* bytes, std::size_t count)
{
  // The old bytes are freed before the copy, so the source must not lie inside this block.
  clear();
  if (!bytes && count == 0)
    return;
  if (!bytes || count == 0) {
    smartassert::createSmartAssert("data && len").setFileContext(kBlobSource, __LINE__);
    return;
  }
  allocate(count);
  std::memcpy(data, bytes, count);
}

void Blob::allocate(std::size_t count)
{
  clear();
  if (count == 0)
    return;
  data = new unsigned char[count]();
  len = count;
}

void Blob::resize(std::size_t count)
{
  if (count == len)
    return;
  // The new memory is obtained before the old is freed, so a throwing allocation changes nothing.
  // Growing from 3 to 8 keeps three bytes and adds five zeros.
  unsigned char* bytes = count ? new unsigned char[count]() : nullptr;
  if (bytes && data)
    std::memcpy(bytes, data, std::min(len, count));
  clear();
  data = bytes;
  len = count;
}

void Blob::clear()
{
  delete[] data;
  data = nullptr;
  len = 0;
}

namespace {

std::uint32_t readUInt32LE(const unsigned char* p)
{
  // Built byte by byte, so neither alignment nor the machine's byte order matters: 01 02 00 00
  // gives 513.
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

std::vector<Blob> splitBlob(const Blob& in)
{
  std::vector<Blob> entries;
  if (!in.data || in.len == 0)
    return entries;
  constexpr std::size_t kWord = sizeof(std::uint32_t);
  if (in.len < kWord) {
    KRV_REPORT_AT("in.size() >= sizeof(unsigned __int32)", kBlobSource, 250);
    return entries;
  }
  const std::uint32_t count = readUInt32LE(in.data);
  std::size_t pos = kWord;
  for (std::uint32_t i = 0; i < count; ++i) {
    // pos never exceeds in.len, so the subtraction cannot wrap, whereas adding an untrusted length
    // to pos might. A count of 2, an entry of length 3 and one of length 0 move pos from 4 to 8,
    // 11 and 15, and yield one block.
    if (in.len - pos < kWord)
      break;
    const std::size_t length = readUInt32LE(in.data + pos);
    pos += kWord;
    if (in.len - pos < length)
      break;
    if (length != 0)
      entries.emplace_back(in.data + pos, length);
    pos += length;
  }
  return entries;
}

}  // namespace krv
