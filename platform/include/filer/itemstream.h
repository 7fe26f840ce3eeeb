#pragma once
#include "krvexport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <string>
#include <vector>

namespace plat {

// Kinds of item in a binary item stream. Every item is one tag byte and its
// payload, little-endian. The numbers are part of the file format.
enum class ItemTag : std::uint8_t {
  Int8 = 1,
  UInt8 = 2,
  Int16 = 3,
  UInt16 = 4,
  Int32 = 5,
  UInt32 = 6,
  Int64 = 7,
  UInt64 = 8,
  Bool = 9,       // 8 bits
  Boolean = 10,   // 32 bits, keeps its full value
  Double = 11,
  Point2d = 12,
  Point3d = 13,
  Vector2d = 14,
  Vector3d = 15,
  Scale3d = 16,
  String = 17,    // UInt32 count of UTF-16 code units, then the units
  Bytes = 18,     // UInt32 count, then the bytes
  BChunk = 19,    // UInt32 count (at most 32767), then the bytes
  Handle = 20,
  HardOwnershipId = 21,
  SoftOwnershipId = 22,
  HardPointerId = 23,
  SoftPointerId = 24,
  Address = 25,
};

const char* itemTagName(ItemTag tag);

// Whether `count` UTF-16 code units (little-endian) at `units` hold a
// surrogate; where they hold none, each unit is its character.
bool unitsHoldSurrogate(const std::uint8_t* units, std::size_t count);

// Payload size of a fixed-size item; 0 for counted items, -1 for an unknown tag.
constexpr int itemFixedSize(ItemTag tag)
{
  switch (tag) {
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

// Why a read failed.
enum class ItemError {
  None,
  AtEnd,      // no item left
  Damaged,    // the stream's bytes end inside an item or hold an unknown tag
  WrongTag,   // the next item is of another kind
  WrongSize,  // a counted item of another length than the reader asked for
};

// A tagged little-endian binary item stream. Positions count items, not
// bytes. Writing replaces every item from the current position on; reading
// checks the tag and the remaining length first, never reads past the end
// and leaves the position on the item that failed.
//
// Reading walks the items in place, one at a time: the stream keeps the
// byte offset of its position and looks at an item when a reader gets
// there. Counting the items walks them once; seeking back to where the
// last seek left, or to the end once they are counted, takes no walk;
// other earlier items are walked to again from the start.
class ItemStream {
public:
  static constexpr std::uint32_t kMaxChunk = 32767;

  ItemStream() = default;
  // A stream over stored bytes (a record of a file). The items are sound up
  // to the first damage; the damage is reported when a reader gets there.
  // bytes() keeps every stored byte until something is written.
  explicit ItemStream(std::vector<std::uint8_t> bytes);
  // A stream reading borrowed bytes where they are, without a copy. The
  // bytes must stay, unchanged, while the stream (or a copy of it) reads
  // them; writing, or asking for bytes(), first copies them into the stream.
  static ItemStream view(const std::uint8_t* data, std::size_t size);
  // The stream becomes such a view (of nothing for null data), as if made
  // anew; a stream read record after record keeps its own storage.
  void reset(const std::uint8_t* data, std::size_t size);

  const std::vector<std::uint8_t>& bytes() const;
  const std::uint8_t* data() const { return m_view ? m_view : m_bytes.data(); }
  std::size_t size() const { return m_view ? m_viewSize : m_bytes.size(); }
  bool isView() const { return m_view != nullptr; }
  // Number of sound items.
  std::size_t itemCount() const;
  std::size_t position() const { return m_pos; }
  bool isDamaged() const;
  // Byte offset of an item (of the end of the sound items for an item
  // beyond the last).
  std::size_t byteOffset(std::size_t item) const;
  // The byte offset of the position, without a walk.
  std::size_t byteOffsetOfPosition() const { return m_at; }
  // False (position unchanged) for a position beyond the last item.
  bool seek(std::size_t item);
  // Back at a place a reader of the same bytes was at: an item and its byte
  // offset, as position() and byteOffset(position()) gave them there.
  void resume(std::size_t item, std::size_t byte)
  {
    m_pos = item;
    m_at = byte;
  }
  void clear();
  // The bytes, moved out (borrowed ones copied first): the stream is left
  // as clear() leaves it, without their storage.
  std::vector<std::uint8_t> release();

  // Tag of the item at the position; false at the end.
  bool peekTag(ItemTag& tag) const;
  // The count of the counted item (String, Bytes, BChunk) at the position:
  // its code units or bytes; false at the end, for damage or an item of
  // fixed size.
  bool peekCount(std::size_t& count) const;

  // Writers.
  void putInt8(std::int8_t v) { putUnsigned(ItemTag::Int8, static_cast<std::uint8_t>(v), 1); }
  void putUInt8(std::uint8_t v) { putUnsigned(ItemTag::UInt8, v, 1); }
  void putInt16(std::int16_t v) { putUnsigned(ItemTag::Int16, static_cast<std::uint16_t>(v), 2); }
  void putUInt16(std::uint16_t v) { putUnsigned(ItemTag::UInt16, v, 2); }
  void putInt32(std::int32_t v) { putUnsigned(ItemTag::Int32, static_cast<std::uint32_t>(v), 4); }
  void putUInt32(std::uint32_t v) { putUnsigned(ItemTag::UInt32, v, 4); }
  void putInt64(std::int64_t v) { putUnsigned(ItemTag::Int64, static_cast<std::uint64_t>(v), 8); }
  void putUInt64(std::uint64_t v) { putUnsigned(ItemTag::UInt64, v, 8); }
  void putBool(bool v) { putUnsigned(ItemTag::Bool, v ? 1u : 0u, 1); }
  void putBoolean(std::int32_t v) { putUnsigned(ItemTag::Boolean, static_cast<std::uint32_t>(v), 4); }
  // A 64-bit item of the given kind (handles, ids, addresses).
  void putWord(ItemTag tag, std::uint64_t v) { putUnsigned(tag, v, 8); }
  void putDouble(double v) { putReals(ItemTag::Double, &v, 1); }
  // n reals (2 or 3) as one item of a point, vector or scale kind.
  void putReals(ItemTag tag, const double* v, int n);
  void putString(const std::wstring& text);
  // Room for `more` bytes of items after the position, made at once.
  void reserve(std::size_t more);
  // Bytes or BChunk; a chunk longer than kMaxChunk is not written (false).
  bool putBlob(ItemTag tag, const void* data, std::size_t size);
  // Bytes that hold no sound item (the damaged end of a record kept as
  // read), put at the position as they are: what followed it is gone, and
  // the position stays before them, where a reader finds the damage again.
  void putDamaged(const std::uint8_t* bytes, std::size_t size);

  // Readers; on failure the destination is left unchanged. Integers accept
  // an item of the same width and the other signedness.
  ItemError getInt8(std::int8_t& v) { return getFixed(ItemTag::Int8, ItemTag::UInt8, v); }
  ItemError getUInt8(std::uint8_t& v) { return getFixed(ItemTag::UInt8, ItemTag::Int8, v); }
  ItemError getInt16(std::int16_t& v) { return getFixed(ItemTag::Int16, ItemTag::UInt16, v); }
  ItemError getUInt16(std::uint16_t& v) { return getFixed(ItemTag::UInt16, ItemTag::Int16, v); }
  ItemError getInt32(std::int32_t& v) { return getFixed(ItemTag::Int32, ItemTag::UInt32, v); }
  ItemError getUInt32(std::uint32_t& v) { return getFixed(ItemTag::UInt32, ItemTag::Int32, v); }
  ItemError getInt64(std::int64_t& v) { return getFixed(ItemTag::Int64, ItemTag::UInt64, v); }
  ItemError getUInt64(std::uint64_t& v) { return getFixed(ItemTag::UInt64, ItemTag::Int64, v); }
  ItemError getBool(bool& v)
  {
    std::uint8_t u = 0;
    const ItemError e = getFixed(ItemTag::Bool, ItemTag::Bool, u);
    if (e == ItemError::None) v = u != 0;
    return e;
  }
  ItemError getBoolean(std::int32_t& v) { return getFixed(ItemTag::Boolean, ItemTag::Boolean, v); }
  ItemError getWord(ItemTag tag, std::uint64_t& v) { return getFixed(tag, tag, v); }
  ItemError getDouble(double& v) { return getReals(ItemTag::Double, &v, 1); }
  ItemError getReals(ItemTag tag, double* v, int n)
  {
    if (const std::uint8_t* payload = takeFixed(tag, tag, 8 * static_cast<std::size_t>(n))) {
      for (int k = 0; k < n; ++k) {
        const std::uint64_t bits = loadLittle<std::uint64_t>(payload + 8 * k);
        std::memcpy(&v[k], &bits, sizeof bits);
      }
      return ItemError::None;
    }
    return getRealsGenerally(tag, v, n);
  }
  ItemError getString(std::wstring& text);
  // A Bytes item of exactly `size` bytes into data.
  ItemError getBytes(void* out, std::size_t size);
  // The same, leaving the bytes where the stream holds them (valid while
  // it holds them unchanged).
  ItemError getBytesInPlace(const std::uint8_t*& bytes, std::size_t size);
  // A BChunk item, its bytes left where the stream keeps them: valid until
  // the stream is written to or destroyed.
  ItemError getChunk(const std::uint8_t*& bytes, std::size_t& count);

  // Text naming the item a reader failed at ("item 3: expected Int32, found
  // Double"); empty while no read failed.
  const std::string& lastError() const { return m_lastError; }
  // The same for the first read that failed since the stream was made or
  // cleared, and the item it failed at: readers go on after a failure.
  const std::string& firstError() const { return m_firstError; }
  std::size_t firstErrorItem() const { return m_firstErrorItem; }

private:
  // Members marked KRV_NOEXPORT serve only the library itself, where calls
  // to them bind directly and can be inlined.
  // Makes the bytes the stream's own and forgets a place left among the
  // items a write at the position replaces.
  KRV_NOEXPORT void startWriting();
  // Starts an item at the position (what followed it is gone): its tag and
  // room for its payload of `payload` bytes, where the payload goes.
  KRV_NOEXPORT std::uint8_t* beginItem(ItemTag tag, std::size_t payload);
  KRV_NOEXPORT void endItem();
  // Puts a whole item (its tag and payload, `size` bytes) at the position.
  KRV_NOEXPORT void putItem(const std::uint8_t* item, std::size_t size);
  void putUnsigned(ItemTag tag, std::uint64_t v, int width);
  // Checks the next item against the accepted tags; on success gives the
  // payload's offset and size.
  KRV_NOEXPORT ItemError open(ItemTag expected, ItemTag alternative, std::size_t& payload, std::size_t& size);
  // Moves past the item just read.
  KRV_NOEXPORT void next(std::size_t payload, std::size_t size);
  // A little-endian unsigned U at p.
  template <typename U>
  static U loadLittle(const std::uint8_t* p)
  {
    U v;
    std::memcpy(&v, p, sizeof v);
#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
    U le = 0;
    for (std::size_t i = 0; i < sizeof v; ++i) le |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    v = le;
#endif
    return v;
  }
  // The common case of reading a fixed-size item: the payload of the next
  // item when it is sound, of one of the tags (of one size) and of that
  // many bytes, moving past it; null otherwise, for the general way to read
  // or report it.
  const std::uint8_t* takeFixed(ItemTag tag, ItemTag alternative, std::size_t bytes)
  {
    const std::uint8_t* base = m_view;
    std::size_t total = m_viewSize;
    if (base == nullptr) {
      base = m_bytes.data();
      total = m_bytes.size();
    }
    if (m_at >= total || total - m_at - 1 < bytes) return nullptr;
    const std::uint8_t* const item = base + m_at;
    if ((item[0] != static_cast<std::uint8_t>(tag) && item[0] != static_cast<std::uint8_t>(alternative)) ||
        itemFixedSize(tag) != static_cast<int>(bytes))
      return nullptr;
    ++m_pos;
    m_at += 1 + bytes;
    return item + 1;
  }
  // An integer item of T's width, of tag or alternative; an item of the
  // other signedness keeps its bits.
  template <typename T>
  ItemError getFixed(ItemTag tag, ItemTag alternative, T& v)
  {
    using Bits = std::make_unsigned_t<T>;
    if (const std::uint8_t* payload = takeFixed(tag, alternative, sizeof(T))) {
      v = static_cast<T>(loadLittle<Bits>(payload));
      return ItemError::None;
    }
    std::uint64_t u = 0;
    const ItemError e = getUnsignedGenerally(tag, alternative, static_cast<int>(sizeof(T)), u);
    if (e == ItemError::None) v = static_cast<T>(static_cast<Bits>(u));
    return e;
  }
  // The general ways of reading them (and of reporting why they fail),
  // apart so that the common case stays small.
  [[gnu::noinline]] ItemError getUnsignedGenerally(ItemTag tag, ItemTag alternative, int width, std::uint64_t& v);
  [[gnu::noinline]] ItemError getRealsGenerally(ItemTag tag, double* v, int n);
  KRV_NOEXPORT ItemError fail(ItemError e, ItemTag expected, const char* detail);
  // Walks sound items from (item, at) up to `target`, or to the end of the
  // sound items when fewer; gives the item and offset reached.
  KRV_NOEXPORT void walk(std::size_t& item, std::size_t& at, std::size_t target) const;
  // Walks to `target` from the position, or from the start for an earlier
  // item; gives the item and offset reached.
  KRV_NOEXPORT void walkTo(std::size_t target, std::size_t& item, std::size_t& at) const;
  // Counts the sound items once; the count holds until the next write.
  KRV_NOEXPORT void scan() const;
  KRV_NOEXPORT void own();

  // Owned bytes, or a copy of borrowed ones made on demand.
  mutable std::vector<std::uint8_t> m_bytes;
  mutable const std::uint8_t* m_view = nullptr;  // borrowed bytes, or null
  std::size_t m_viewSize = 0;
  std::size_t m_pos = 0;  // item
  std::size_t m_at = 0;   // byte offset of item m_pos
  // The place the last seek left (an item and its byte offset), where a
  // reader that looked ahead comes back to.
  std::size_t m_markPos = 0;
  std::size_t m_markAt = 0;
  mutable bool m_scanned = true;  // the three below are known
  mutable std::size_t m_count = 0;
  mutable std::size_t m_soundEnd = 0;  // end of the last sound item
  mutable bool m_damaged = false;
  std::string m_lastError;
  std::string m_firstError;
  std::size_t m_firstErrorItem = 0;
};

}  // namespace plat
