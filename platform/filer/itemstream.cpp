#include "filer/itemstream.h"

#include "win/codepage.h"

#include <cstring>

namespace plat {

namespace {

// Payload size of a fixed-size item; 0 for counted items, -1 for an unknown tag.
int fixedSize(std::uint8_t tag)
{
  switch (static_cast<ItemTag>(tag)) {
  case ItemTag::Int8:
  case ItemTag::UInt8:
  case ItemTag::Bool:
    return 1;
  case ItemTag::Int16:
  case ItemTag::UInt16:
    return 2;
  case ItemTag::Int32:
  case ItemTag::UInt32:
  case ItemTag::Boolean:
    return 4;
  case ItemTag::Int64:
  case ItemTag::UInt64:
  case ItemTag::Double:
  case ItemTag::Handle:
  case ItemTag::HardOwnershipId:
  case ItemTag::SoftOwnershipId:
  case ItemTag::HardPointerId:
  case ItemTag::SoftPointerId:
  case ItemTag::Address:
    return 8;
  case ItemTag::Point2d:
  case ItemTag::Vector2d:
    return 16;
  case ItemTag::Point3d:
  case ItemTag::Vector3d:
  case ItemTag::Scale3d:
    return 24;
  case ItemTag::String:
  case ItemTag::Bytes:
  case ItemTag::BChunk:
    return 0;
  }
  return -1;
}

}  // namespace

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

ItemStream::ItemStream(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) { index(); }

void ItemStream::index()
{
  m_starts.clear();
  m_damaged = false;
  std::size_t at = 0;
  while (at < m_bytes.size()) {
    const std::size_t left = m_bytes.size() - at - 1;  // after the tag
    const int fixed = fixedSize(m_bytes[at]);
    std::size_t size = 0;
    if (fixed < 0) {
      m_damaged = true;
      break;
    }
    if (fixed > 0) {
      size = static_cast<std::size_t>(fixed);
    } else {
      if (left < 4) {
        m_damaged = true;
        break;
      }
      const std::uint64_t count = loadLe(at + 1, 4);
      const auto tag = static_cast<ItemTag>(m_bytes[at]);
      if (tag == ItemTag::BChunk && count > kMaxChunk) {
        m_damaged = true;
        break;
      }
      size = 4 + static_cast<std::size_t>(count) * (tag == ItemTag::String ? 2 : 1);
    }
    if (size > left) {
      m_damaged = true;
      break;
    }
    m_starts.push_back(at);
    at += 1 + size;
  }
  m_soundEnd = at;
  m_pos = 0;
}

bool ItemStream::seek(std::size_t item)
{
  if (item > m_starts.size()) return false;
  m_pos = item;
  return true;
}

void ItemStream::clear()
{
  m_bytes.clear();
  m_starts.clear();
  m_pos = 0;
  m_soundEnd = 0;
  m_damaged = false;
  m_lastError.clear();
  m_firstError.clear();
  m_firstErrorItem = 0;
}

bool ItemStream::peekTag(ItemTag& tag) const
{
  if (m_pos >= m_starts.size()) return false;
  tag = static_cast<ItemTag>(m_bytes[m_starts[m_pos]]);
  return true;
}

// ---- writing

void ItemStream::beginItem(ItemTag tag)
{
  m_bytes.resize(m_pos < m_starts.size() ? m_starts[m_pos] : m_soundEnd);
  m_starts.resize(m_pos);
  m_damaged = false;  // what followed the position is gone
  m_starts.push_back(m_bytes.size());
  m_bytes.push_back(static_cast<std::uint8_t>(tag));
}

void ItemStream::endItem()
{
  m_pos = m_starts.size();
  m_soundEnd = m_bytes.size();
}

void ItemStream::putRaw(const void* data, std::size_t size)
{
  const auto* p = static_cast<const std::uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + size);
}

void ItemStream::putUnsigned(ItemTag tag, std::uint64_t v, int width)
{
  beginItem(tag);
  for (int i = 0; i < width; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  endItem();
}

void ItemStream::putReals(ItemTag tag, const double* v, int n)
{
  beginItem(tag);
  for (int k = 0; k < n; ++k) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v[k], sizeof bits);
    for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  endItem();
}

void ItemStream::putString(const std::wstring& text)
{
  const std::u16string units = toUtf16(text);
  beginItem(ItemTag::String);
  const auto count = static_cast<std::uint32_t>(units.size());
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  for (char16_t u : units) {
    m_bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  endItem();
}

bool ItemStream::putBlob(ItemTag tag, const void* data, std::size_t size)
{
  if (size > 0xFFFFFFFFu || (tag == ItemTag::BChunk && size > kMaxChunk)) return false;
  if (size > 0 && !data) return false;
  beginItem(tag);
  const auto count = static_cast<std::uint32_t>(size);
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  if (size) putRaw(data, size);
  endItem();
  return true;
}

// ---- reading

std::uint64_t ItemStream::loadLe(std::size_t offset, int width) const
{
  std::uint64_t v = 0;
  for (int i = 0; i < width; ++i) v |= static_cast<std::uint64_t>(m_bytes[offset + i]) << (8 * i);
  return v;
}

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
  if (m_pos >= m_starts.size()) {
    return m_damaged ? fail(ItemError::Damaged, expected, "found damaged data")
                     : fail(ItemError::AtEnd, expected, "found the end of the data");
  }
  const std::size_t at = m_starts[m_pos];
  const std::uint8_t found = m_bytes[at];
  if (found != static_cast<std::uint8_t>(expected) && found != static_cast<std::uint8_t>(alternative)) {
    const std::string what = std::string("found ") + itemTagName(static_cast<ItemTag>(found));
    return fail(ItemError::WrongTag, expected, what.c_str());
  }
  // Indexed items are complete; the checks stay for safety.
  const std::size_t end = m_pos + 1 < m_starts.size() ? m_starts[m_pos + 1] : m_soundEnd;
  payload = at + 1;
  size = end - payload;
  const int fixed = fixedSize(found);
  if (fixed > 0 && size != static_cast<std::size_t>(fixed)) {
    return fail(ItemError::Damaged, expected, "found damaged data");
  }
  return ItemError::None;
}

ItemError ItemStream::getUnsigned(ItemTag tag, ItemTag alternative, int width, std::uint64_t& v)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(tag, alternative, payload, size);
  if (e != ItemError::None) return e;
  v = loadLe(payload, width);
  ++m_pos;
  return ItemError::None;
}

ItemError ItemStream::getInt8(std::int8_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::Int8, ItemTag::UInt8, 1, u);
  if (e == ItemError::None) v = static_cast<std::int8_t>(static_cast<std::uint8_t>(u));
  return e;
}

ItemError ItemStream::getUInt8(std::uint8_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::UInt8, ItemTag::Int8, 1, u);
  if (e == ItemError::None) v = static_cast<std::uint8_t>(u);
  return e;
}

ItemError ItemStream::getInt16(std::int16_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::Int16, ItemTag::UInt16, 2, u);
  if (e == ItemError::None) v = static_cast<std::int16_t>(static_cast<std::uint16_t>(u));
  return e;
}

ItemError ItemStream::getUInt16(std::uint16_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::UInt16, ItemTag::Int16, 2, u);
  if (e == ItemError::None) v = static_cast<std::uint16_t>(u);
  return e;
}

ItemError ItemStream::getInt32(std::int32_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::Int32, ItemTag::UInt32, 4, u);
  if (e == ItemError::None) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
  return e;
}

ItemError ItemStream::getUInt32(std::uint32_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::UInt32, ItemTag::Int32, 4, u);
  if (e == ItemError::None) v = static_cast<std::uint32_t>(u);
  return e;
}

ItemError ItemStream::getInt64(std::int64_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::Int64, ItemTag::UInt64, 8, u);
  if (e == ItemError::None) v = static_cast<std::int64_t>(u);
  return e;
}

ItemError ItemStream::getUInt64(std::uint64_t& v) { return getUnsigned(ItemTag::UInt64, ItemTag::Int64, 8, v); }

ItemError ItemStream::getBool(bool& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::Bool, ItemTag::Bool, 1, u);
  if (e == ItemError::None) v = u != 0;
  return e;
}

ItemError ItemStream::getBoolean(std::int32_t& v)
{
  std::uint64_t u = 0;
  const ItemError e = getUnsigned(ItemTag::Boolean, ItemTag::Boolean, 4, u);
  if (e == ItemError::None) v = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
  return e;
}

ItemError ItemStream::getWord(ItemTag tag, std::uint64_t& v) { return getUnsigned(tag, tag, 8, v); }

ItemError ItemStream::getReals(ItemTag tag, double* v, int n)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(tag, tag, payload, size);
  if (e != ItemError::None) return e;
  for (int k = 0; k < n; ++k) {
    const std::uint64_t bits = loadLe(payload + 8 * static_cast<std::size_t>(k), 8);
    std::memcpy(&v[k], &bits, sizeof bits);
  }
  ++m_pos;
  return ItemError::None;
}

ItemError ItemStream::getString(std::wstring& text)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(ItemTag::String, ItemTag::String, payload, size);
  if (e != ItemError::None) return e;
  const std::uint64_t count = loadLe(payload, 4);
  if (size != 4 + 2 * count) return fail(ItemError::Damaged, ItemTag::String, "found damaged data");
  std::u16string units;
  units.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < count; ++i) units += static_cast<char16_t>(loadLe(payload + 4 + 2 * i, 2));
  text = fromUtf16(units);
  ++m_pos;
  return ItemError::None;
}

ItemError ItemStream::getBytes(void* data, std::size_t want)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(ItemTag::Bytes, ItemTag::Bytes, payload, size);
  if (e != ItemError::None) return e;
  const std::uint64_t count = loadLe(payload, 4);
  if (size != 4 + count) return fail(ItemError::Damaged, ItemTag::Bytes, "found damaged data");
  if (count != want) {
    const std::string what = "found " + std::to_string(count) + " bytes where " + std::to_string(want) + " were asked for";
    return fail(ItemError::WrongSize, ItemTag::Bytes, what.c_str());
  }
  if (want) std::memcpy(data, &m_bytes[payload + 4], want);
  ++m_pos;
  return ItemError::None;
}

ItemError ItemStream::getChunk(std::vector<std::uint8_t>& out)
{
  std::size_t payload = 0, size = 0;
  const ItemError e = open(ItemTag::BChunk, ItemTag::BChunk, payload, size);
  if (e != ItemError::None) return e;
  const std::uint64_t count = loadLe(payload, 4);
  if (size != 4 + count || count > kMaxChunk) return fail(ItemError::Damaged, ItemTag::BChunk, "found damaged data");
  out.insert(out.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(payload + 4),
             m_bytes.begin() + static_cast<std::ptrdiff_t>(payload + 4 + count));
  ++m_pos;
  return ItemError::None;
}

}  // namespace plat
