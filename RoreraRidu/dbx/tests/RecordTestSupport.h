#pragma once
// Records as tests craft them: a record written by an object, with one item
// replaced or a run of items taken out, in DWG and in DXF.
#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace rrtest {

// The DWG items [from, to) of a stream replaced by the items of `with`.
inline plat::ItemStream spliceDwg(const plat::ItemStream& stream, std::size_t from, std::size_t to,
                                  const plat::ItemStream& with = plat::ItemStream())
{
  const std::vector<std::uint8_t>& bytes = stream.bytes();
  const std::size_t count = stream.itemCount();
  const std::size_t a = stream.byteOffset(from);
  const std::size_t b = to >= count ? bytes.size() : stream.byteOffset(to);
  std::vector<std::uint8_t> out(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(a));
  const std::vector<std::uint8_t>& middle = with.bytes();
  out.insert(out.end(), middle.begin(), middle.end());
  out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(b), bytes.end());
  return plat::ItemStream(std::move(out));
}

inline plat::ItemStream int32Item(std::int32_t v)
{
  plat::ItemStream s;
  s.putInt32(v);
  return s;
}

// The number of DWG items a writer files.
inline std::size_t dwgItemCount(const std::function<void(AcDbDwgFiler*)>& write)
{
  plat::MemoryDwgFiler filer;
  write(&filer);
  return filer.stream().itemCount();
}

inline std::size_t dxfItemCount(const std::function<void(AcDbDxfFiler*)>& write)
{
  plat::MemoryDxfFiler filer;
  write(&filer);
  return filer.items().size();
}

// The last DWG item as an Int32.
inline std::int32_t lastInt32(const plat::ItemStream& stream)
{
  plat::ItemStream copy(stream.bytes());
  copy.seek(copy.itemCount() - 1);
  std::int32_t v = 0;
  copy.getInt32(v);
  return v;
}

}  // namespace rrtest
