#include "filer/itemstream.h"

#include "win/codepage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

namespace plat {

namespace {

// itemFixedSize of every tag byte.
constexpr std::array<signed char, 256> kFixedSizes = [] {
  std::array<signed char, 256> sizes{};
  for (int tag = 0; tag < 256; ++tag) sizes[static_cast<std::size_t>(tag)] = static_cast<signed char>(itemFixedSize(static_cast<ItemTag>(tag)));
  return sizes;
}();

// A little-endian unsigned of 1, 2, 4 or 8 bytes.
inline std::uint64_t load(const std::uint8_t* p, int width)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  switch (width) {
  case 1: return p[0];
  case 2: {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  case 4: {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  default: {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  }
#else
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
#endif
}

// Length (tag included) of the sound item at a byte offset of `total`
// bytes; 0 at the end of the bytes or for damage.
inline std::size_t lengthAt(const std::uint8_t* b, std::size_t total, std::size_t at)
{
  if (at >= total) return 0;
  const std::size_t left = total - at - 1;  // after the tag
  const int fixed = kFixedSizes[b[at]];
  std::size_t length = 0;
  if (fixed > 0) {
    length = static_cast<std::size_t>(fixed);
  } else if (fixed < 0) {
    return 0;
  } else {
    if (left < 4) return 0;
    const std::uint64_t count = load(b + at + 1, 4);
    const auto tag = static_cast<ItemTag>(b[at]);
    if (tag == ItemTag::BChunk && count > ItemStream::kMaxChunk) return 0;
    // count < 2^32: no overflow of a 64-bit size.
    length = 4 + static_cast<std::size_t>(count) * (tag == ItemTag::String ? 2 : 1);
  }
  return length > left ? 0 : 1 + length;
}

}  // namespace

bool unitsHoldSurrogate(const std::uint8_t* units, std::size_t count)
{
  // One pass without a branch per unit.
  bool surrogates = false;
  for (std::size_t i = 0; i < count; ++i) surrogates |= (load(units + 2 * i, 2) & 0xF800) == 0xD800;
  return surrogates;
}

const char* itemTagName(ItemTag tag)
{
  switch (tag) {
  case ItemTag::Int8: return "Int8";
  case ItemTag::UInt8: return "UInt8";
  case ItemTag::Int16: return "Int16";
  case ItemTag::UInt16: return "UInt16";
  case ItemTag::Int32: return "Int32";
  case ItemTag::UInt32: return "UInt32";
  case ItemTag::Int64: return "Int64";
  case ItemTag::UInt64: return "UInt64";
  case ItemTag::Bool: return "Bool";
  case ItemTag::Boolean: return "Boolean";
  case ItemTag::Double: return "Double";
  case ItemTag::Point2d: return "Point2d";
  case ItemTag::Point3d: return "Point3d";
  case ItemTag::Vector2d: return "Vector2d";
  case ItemTag::Vector3d: return "Vector3d";
  case ItemTag::Scale3d: return "Scale3d";
  case ItemTag::String: return "String";
  case ItemTag::Bytes: return "Bytes";
  case ItemTag::BChunk: return "BChunk";
  case ItemTag::Handle: return "Handle";
  case ItemTag::HardOwnershipId: return "HardOwnershipId";
  case ItemTag::SoftOwnershipId: return "SoftOwnershipId";
  case ItemTag::HardPointerId: return "HardPointerId";
  case ItemTag::SoftPointerId: return "SoftPointerId";
  case ItemTag::Address: return "Address";
  }
  return "unknown";
}

ItemStream::ItemStream(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)), m_scanned(false) {}

ItemStream ItemStream::view(const std::uint8_t* data, std::size_t size)
{
  ItemStream s;
  s.reset(data, size);
  return s;
}

void ItemStream::reset(const std::uint8_t* data, std::size_t size)
{
  m_bytes.clear();
  const bool borrowed = data != nullptr && size != 0;
  m_view = borrowed ? data : nullptr;
  m_viewSize = borrowed ? size : 0;
  m_pos = 0;
  m_at = 0;
  m_markPos = 0;
  m_markAt = 0;
  m_scanned = !borrowed;
  m_count = 0;
  m_soundEnd = 0;
  m_damaged = false;
  m_lastError.clear();
  m_firstError.clear();
  m_firstErrorItem = 0;
}

const std::vector<std::uint8_t>& ItemStream::bytes() const
{
  if (m_view) {
    m_bytes.assign(m_view, m_view + m_viewSize);
    m_view = nullptr;
  }
  return m_bytes;
}

void ItemStream::own()
{
  bytes();
}

void ItemStream::walk(std::size_t& item, std::size_t& at, std::size_t target) const
{
  while (item < target) {
    const std::size_t length = lengthAt(data(), size(), at);
    if (length == 0) return;
    ++item;
    at += length;
  }
}

void ItemStream::scan() const
{
  if (m_scanned) return;
  // Items before the position are sound: count on from there.
  std::size_t item = m_pos, at = m_at;
  walk(item, at, static_cast<std::size_t>(-1));
  m_count = item;
  m_soundEnd = at;
  m_damaged = at < size();
  m_scanned = true;
}

std::size_t ItemStream::itemCount() const
{
  scan();
  return m_count;
}

bool ItemStream::isDamaged() const
{
  scan();
  return m_damaged;
}

void ItemStream::walkTo(std::size_t target, std::size_t& item, std::size_t& at) const
{
  item = 0;
  at = 0;
  if (m_scanned && target >= m_count) {
    // At or beyond the end of the sound items, which are counted.
    item = m_count;
    at = m_soundEnd;
    return;
  }
  if (target >= m_pos) {
    item = m_pos;
    at = m_at;
  } else if (target >= m_markPos) {
    item = m_markPos;
    at = m_markAt;
  }
  walk(item, at, target);
}

std::size_t ItemStream::byteOffset(std::size_t item) const
{
  std::size_t reached = 0, at = 0;
  walkTo(item, reached, at);
  return at;  // the end of the sound items when they end first
}

bool ItemStream::seek(std::size_t item)
{
  std::size_t reached = 0, at = 0;
  walkTo(item, reached, at);
  if (reached != item) return false;
  m_markPos = m_pos;
  m_markAt = m_at;
  m_pos = reached;
  m_at = at;
  return true;
}

void ItemStream::clear()
{
  reset(nullptr, 0);
}

std::vector<std::uint8_t> ItemStream::release()
{
  own();
  std::vector<std::uint8_t> bytes;
  bytes.swap(m_bytes);
  clear();
  return bytes;
}

bool ItemStream::peekTag(ItemTag& tag) const
{
  if (lengthAt(data(), this->size(), m_at) == 0) return false;
  tag = static_cast<ItemTag>(data()[m_at]);
  return true;
}

bool ItemStream::peekCount(std::size_t& count) const
{
  if (lengthAt(data(), this->size(), m_at) == 0 || kFixedSizes[data()[m_at]] != 0) return false;
  count = static_cast<std::size_t>(load(data() + m_at + 1, 4));
  return true;
}

// ---- writing

namespace {

// Room for `more` bytes after the stream's: a stream written from empty
// grows in few steps (an object's image is some hundred bytes of small
// items).
void grow(std::vector<std::uint8_t>& bytes, std::size_t needed)
{
  bytes.reserve(std::max({needed, 2 * bytes.capacity(), std::size_t(256)}));
}

// v's `width` (1, 2, 4 or 8) low bytes at p, little-endian.
inline void storeLittle(std::uint8_t* p, std::uint64_t v, int width)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  switch (width) {
  case 1: *p = static_cast<std::uint8_t>(v); return;
  case 2: {
    const auto w = static_cast<std::uint16_t>(v);
    std::memcpy(p, &w, sizeof w);
    return;
  }
  case 4: {
    const auto w = static_cast<std::uint32_t>(v);
    std::memcpy(p, &w, sizeof w);
    return;
  }
  default: std::memcpy(p, &v, sizeof v); return;
  }
#else
  for (int i = 0; i < width; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
#endif
}

}  // namespace

void ItemStream::startWriting()
{
  if (m_view != nullptr) own();
  if (m_markPos > m_pos) {
    // The place left lay among the items replaced.
    m_markPos = 0;
    m_markAt = 0;
  }
}

std::uint8_t* ItemStream::beginItem(ItemTag tag, std::size_t payload)
{
  startWriting();
  // What followed the position is gone; the item's bytes are made at once.
  const std::size_t end = m_at + 1 + payload;
  if (end > m_bytes.capacity()) grow(m_bytes, end);
  m_bytes.resize(end);
  std::uint8_t* const item = m_bytes.data() + m_at;
  item[0] = static_cast<std::uint8_t>(tag);
  return item + 1;
}

void ItemStream::endItem()
{
  ++m_pos;
  m_at = m_bytes.size();
  m_count = m_pos;
  m_soundEnd = m_at;
  m_damaged = false;
  m_scanned = true;
}

void ItemStream::reserve(std::size_t more)
{
  if (m_view != nullptr) own();
  m_bytes.reserve(m_at + more);
}

void ItemStream::putItem(const std::uint8_t* item, std::size_t size)
{
  startWriting();
  if (m_bytes.size() != m_at) m_bytes.resize(m_at);  // what followed the position is gone
  if (m_at + size > m_bytes.capacity()) grow(m_bytes, m_at + size);
  m_bytes.insert(m_bytes.end(), item, item + size);
  endItem();
}

void ItemStream::putUnsigned(ItemTag tag, std::uint64_t v, int width)
{
  std::uint8_t item[1 + 8];
  item[0] = static_cast<std::uint8_t>(tag);
  storeLittle(item + 1, v, 8);  // the low `width` bytes first
  putItem(item, 1 + static_cast<std::size_t>(width));
}

void ItemStream::putReals(ItemTag tag, const double* v, int n)
{
  // A real or a point (the common items) made on the side and put at
  // once, more reals straight in the stream.
  std::uint8_t item[1 + 3 * 8];
  const bool small = n <= 3;
  std::uint8_t* p = small ? item + 1 : beginItem(tag, 8 * static_cast<std::size_t>(n));
  item[0] = static_cast<std::uint8_t>(tag);
  for (int k = 0; k < n; ++k, p += 8) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v[k], sizeof bits);
    storeLittle(p, bits, 8);
  }
  if (small)
    putItem(item, static_cast<std::size_t>(p - item));
  else
    endItem();
}

namespace {

bool isHighSurrogate(wchar_t w) { return w >= 0xD800 && w <= 0xDBFF; }
bool isLowSurrogate(wchar_t w) { return w >= 0xDC00 && w <= 0xDFFF; }

// The UTF-16 units of text[i] as a string item holds them: a half of a
// surrogate pair that is not one of a pair (a text made of bytes that are
// not UTF-8) is U+FFFD, as a DXF file writes it, so that the item reads.
int stringUnits(const std::wstring& text, std::size_t i, char16_t (&units)[2])
{
  const wchar_t w = text[i];
  if (isHighSurrogate(w) || isLowSurrogate(w)) {
    const bool paired = isHighSurrogate(w) ? i + 1 < text.size() && isLowSurrogate(text[i + 1])
                                           : i > 0 && isHighSurrogate(text[i - 1]);
    units[0] = paired ? static_cast<char16_t>(w) : char16_t(0xFFFD);
    return 1;
  }
  return plat::utf16Units(w, units);
}

}  // namespace

void ItemStream::putString(const std::wstring& text)
{
  // Counted first, then written straight into the stream.
  std::size_t count = 0;
  char16_t units[2];
  for (std::size_t i = 0; i < text.size(); ++i) count += static_cast<std::size_t>(stringUnits(text, i, units));
  std::uint8_t* p = beginItem(ItemTag::String, 4 + 2 * count);
  storeLittle(p, count, 4);
  p += 4;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int n = stringUnits(text, i, units);
    for (int k = 0; k < n; ++k, p += 2) storeLittle(p, units[k], 2);
  }
  endItem();
}

bool ItemStream::putBlob(ItemTag tag, const void* data, std::size_t size)
{
  if (size > 0xFFFFFFFFu || (tag == ItemTag::BChunk && size > kMaxChunk)) return false;
  if (size > 0 && !data) return false;
  std::uint8_t* p = beginItem(tag, 4 + size);
  storeLittle(p, size, 4);
  if (size) std::memcpy(p + 4, data, size);
  endItem();
  return true;
}

void ItemStream::putDamaged(const std::uint8_t* bytes, std::size_t size)
{
  if (size == 0 || bytes == nullptr) return;
  startWriting();
  if (m_bytes.size() != m_at) m_bytes.resize(m_at);  // what followed the position is gone
  m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  // The items from the position on are counted again when asked.
  m_scanned = false;
}

// ---- reading

ItemError ItemStream::fail(ItemError e, ItemTag expected, const char* detail)
{
  m_lastError = "item " + std::to_string(m_pos) + ": expected " + itemTagName(expected) + ", " + detail;
  if (m_firstError.empty()) {
    m_firstError = m_lastError;
    m_firstErrorItem = m_pos;
  }
  return e;
}

ItemError ItemStream::open(ItemTag expected, ItemTag alternative, std::size_t& payload, std::size_t& size)
{
  const std::size_t length = lengthAt(data(), this->size(), m_at);
  if (length == 0) {
    return m_at < this->size() ? fail(ItemError::Damaged, expected, "found damaged data")
                               : fail(ItemError::AtEnd, expected, "found the end of the data");
  }
  const std::uint8_t found = data()[m_at];
  if (found != static_cast<std::uint8_t>(expected) && found != static_cast<std::uint8_t>(alternative)) {
    const std::string what = std::string("found ") + itemTagName(static_cast<ItemTag>(found));
    return fail(ItemError::WrongTag, expected, what.c_str());
  }
  payload = m_at + 1;
  size = length - 1;
  return ItemError::None;
}

void ItemStream::next(std::size_t payload, std::size_t size)
{
  ++m_pos;
  m_at = payload + size;
}

ItemError ItemStream::getUnsignedGenerally(ItemTag tag, ItemTag alternative, int width, std::uint64_t& v)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(tag, alternative, payload, size);
  if (e != ItemError::None) return e;
  v = load(data() + payload, width);
  next(payload, size);
  return ItemError::None;
}

ItemError ItemStream::getRealsGenerally(ItemTag tag, double* v, int n)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(tag, tag, payload, size);
  if (e != ItemError::None) return e;
  const std::uint8_t* p = data() + payload;
  for (int k = 0; k < n; ++k) {
    const std::uint64_t bits = load(p + 8 * k, 8);
    std::memcpy(&v[k], &bits, sizeof bits);
  }
  next(payload, size);
  return ItemError::None;
}

ItemError ItemStream::getString(std::wstring& text)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(ItemTag::String, ItemTag::String, payload, size);
  if (e != ItemError::None) return e;
  const std::uint64_t count = load(data() + payload, 4);
  if (size != 4 + 2 * count) return fail(ItemError::Damaged, ItemTag::String, "found damaged data");
  const std::uint8_t* units = data() + payload + 4;
  const auto n = static_cast<std::size_t>(count);
  // Most texts hold no surrogate: widened unit by unit into the text's own
  // room.
  if (!unitsHoldSurrogate(units, n)) {
    text.resize(n);
    for (std::size_t i = 0; i < n; ++i) text[i] = static_cast<wchar_t>(load(units + 2 * i, 2));
    next(payload, size);
    return ItemError::None;
  }
  // A pair is one character. A half of one standing alone, which no
  // string is written with, reads as U+FFFD, as a DXF text that is not
  // UTF-8 does: the text reads, and its next save holds what it read.
  std::wstring decoded(n, L'\0');
  std::size_t length = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto unit = static_cast<std::uint32_t>(load(units + 2 * i, 2));
    if (unit < 0xD800 || unit >= 0xE000) {
      decoded[length++] = static_cast<wchar_t>(unit);
      continue;
    }
    const std::uint32_t low = i + 1 < n ? static_cast<std::uint32_t>(load(units + 2 * (i + 1), 2)) : 0;
    if (unit >= 0xDC00 || (low & 0xFC00) != 0xDC00) {
      decoded[length++] = static_cast<wchar_t>(0xFFFD);
      continue;
    }
    decoded[length++] = static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    ++i;
  }
  decoded.resize(length);
  text = std::move(decoded);
  next(payload, size);
  return ItemError::None;
}

ItemError ItemStream::getBytes(void* out, std::size_t want)
{
  const std::uint8_t* bytes = nullptr;
  const ItemError e = getBytesInPlace(bytes, want);
  if (e == ItemError::None && want) std::memcpy(out, bytes, want);
  return e;
}

ItemError ItemStream::getBytesInPlace(const std::uint8_t*& bytes, std::size_t want)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(ItemTag::Bytes, ItemTag::Bytes, payload, size);
  if (e != ItemError::None) return e;
  const std::uint64_t count = load(data() + payload, 4);
  if (size != 4 + count) return fail(ItemError::Damaged, ItemTag::Bytes, "found damaged data");
  if (count != want) {
    const std::string what = "found " + std::to_string(count) + " bytes where " + std::to_string(want) + " were asked for";
    return fail(ItemError::WrongSize, ItemTag::Bytes, what.c_str());
  }
  bytes = data() + payload + 4;
  next(payload, size);
  return ItemError::None;
}

ItemError ItemStream::getChunk(const std::uint8_t*& bytes, std::size_t& count)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(ItemTag::BChunk, ItemTag::BChunk, payload, size);
  if (e != ItemError::None) return e;
  const std::uint64_t stored = load(data() + payload, 4);
  if (size != 4 + stored || stored > kMaxChunk) return fail(ItemError::Damaged, ItemTag::BChunk, "found damaged data");
  bytes = data() + payload + 4;
  count = static_cast<std::size_t>(stored);
  next(payload, size);
  return ItemError::None;
}

}  // namespace plat
