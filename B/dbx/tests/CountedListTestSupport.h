#pragma once
// Records whose list counts are raised above the entries they hold, as DXF
// items and as binary items, for the tests of readers that refuse them.
#include "filer/dxfitem.h"
#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace countedlists {

// The index of the `nth` (from 1) item of the code and integer value, the
// item count when there is none.
inline std::size_t nthDxf(const std::vector<plat::DxfItem>& items, int code, std::int64_t value, int nth = 1)
{
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == code && items[i].value.integer == value && --nth == 0) return i;
  return items.size();
}

// The index of the first item of the code after `from`.
inline std::size_t nextDxf(const std::vector<plat::DxfItem>& items, int code, std::size_t from)
{
  for (std::size_t i = from + 1; i < items.size(); ++i)
    if (items[i].code == code) return i;
  return items.size();
}

// The index of the `nth` (from 1) Int32 item of the value in a binary
// record, the item count when there is none.
inline std::size_t nthDwg(plat::ItemStream stream, std::int32_t value, int nth = 1)
{
  const std::size_t count = stream.itemCount();
  for (std::size_t i = 0; i < count; ++i) {
    plat::ItemTag tag{};
    std::int32_t v = 0;
    if (stream.seek(i) && stream.peekTag(tag) && tag == plat::ItemTag::Int32 &&
        stream.getInt32(v) == plat::ItemError::None && v == value && --nth == 0)
      return i;
  }
  return count;
}

// The index of the first item of the tag after `from`.
inline std::size_t nextDwg(plat::ItemStream stream, plat::ItemTag wanted, std::size_t from)
{
  const std::size_t count = stream.itemCount();
  for (std::size_t i = from + 1; i < count; ++i) {
    plat::ItemTag tag{};
    if (stream.seek(i) && stream.peekTag(tag) && tag == wanted) return i;
  }
  return count;
}

// The filer's DXF items with the integer of item `at` raised by `more`,
// rewound to be read.
inline void raiseDxf(plat::MemoryDxfFiler& f, std::size_t at, int more)
{
  std::vector<plat::DxfItem> items = f.items();
  items.at(at).value.integer += more;
  f.setItems(std::move(items));
  f.rewindFiler();
}

// The filer's binary items with the Int32 item `at` raised by `more`,
// rewound to be read.
inline void raiseDwg(plat::MemoryDwgFiler& f, std::size_t at, int more)
{
  std::vector<std::uint8_t> bytes = f.stream().bytes();
  const std::size_t payload = f.stream().byteOffset(at) + 1;
  std::int32_t value = 0;
  std::memcpy(&value, &bytes.at(payload), sizeof value);
  value += more;
  std::memcpy(&bytes.at(payload), &value, sizeof value);
  f.stream() = plat::ItemStream(std::move(bytes));
  f.rewind();
}

// Whether a DXF read was refused for a count that runs past its list.
inline bool refusedForItsCount(Acad::ErrorStatus status, const plat::MemoryDxfFiler& f)
{
  return status != Acad::eOk && f.errorMessage() != nullptr &&
         std::wstring(f.errorMessage()).find(L"runs past its list") != std::wstring::npos;
}

}  // namespace countedlists
