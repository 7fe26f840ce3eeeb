#include "dxftable.h"

#include "filer/dxfitem.h"
#include "filer/memorydxffiler.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace plat::db::dxf {

namespace {

long long integerOf(const resbuf& rb)
{
  switch (plat::dxfValueType(rb.restype)) {
  case DxfValueType::Int8:
  case DxfValueType::Int16: return rb.resval.rint;
  case DxfValueType::Int32:
  case DxfValueType::Bool: return rb.resval.rlong;
  case DxfValueType::Int64: return rb.resval.mnLongPtr;
  case DxfValueType::Real: return static_cast<long long>(rb.resval.rreal);
  default: return 0;
  }
}

AcGePoint3d pointOf(const resbuf& rb)
{
  return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

void store(const Target& target, const resbuf& rb)
{
  std::visit(
      [&rb](auto* to) {
        using T = std::remove_pointer_t<decltype(to)>;
        if constexpr (std::is_same_v<T, double>)
          *to = rb.resval.rreal;
        else if constexpr (std::is_same_v<T, int>)
          *to = static_cast<int>(integerOf(rb));
        else if constexpr (std::is_same_v<T, bool>)
          *to = integerOf(rb) != 0;
        else if constexpr (std::is_same_v<T, AcGePoint3d>)
          *to = pointOf(rb);
        else if constexpr (std::is_same_v<T, AcGeVector3d>)
          *to = pointOf(rb).asVector();
        else if constexpr (std::is_same_v<T, std::wstring>)
          to->assign(rb.resval.rstring != nullptr ? rb.resval.rstring : L"");  // in the room it has
        else if constexpr (std::is_same_v<T, AcDbObjectId>)
          *to = id(rb);
        else if constexpr (std::is_same_v<T, std::vector<double>>)
          to->push_back(rb.resval.rreal);
        else if constexpr (std::is_same_v<T, std::vector<std::wstring>>)
          to->push_back(text(rb));
        else
          to->push_back(pointOf(rb));
      },
      target);
}

}  // namespace

Acad::ErrorStatus readSubclass(AcDbDxfFiler* filer, const ACHAR* marker, std::initializer_list<Group> groups)
{
  // The release tells only where the marker is not there.
  bool markers = marker != nullptr && filer->atSubclassData(marker);
  if (!markers) {
    markers = !markersOptional(filer);
    if (marker != nullptr && markers)
      return filer->setError(Acad::eBadDxfSequence, L"\nError: expected subclass marker %s", marker);
  }
  // Without markers each subclass takes its groups from the whole rest of
  // the record, and the next one reads it again (where the filer lets).
  auto* memory = markers ? nullptr : dynamic_cast<plat::MemoryDxfFiler*>(filer);
  const std::size_t start = memory != nullptr ? memory->position() : 0;
  // Which groups the record holds: in one word for the usual few.
  std::uint64_t foundBits = 0;
  std::vector<bool> foundMore(groups.size() > 64 ? groups.size() : 0, false);
  const auto found = [&](std::size_t k) { return k < 64 ? ((foundBits >> k) & 1) != 0 : bool(foundMore[k]); };
  // Records mostly hold their groups in the table's order: the search
  // starts after the group last found (each code stands once in a table).
  const std::size_t count = groups.size();
  std::size_t from = 0;
  const auto place = [&](int code) {
    for (std::size_t k = from; k < count; ++k)
      if (groups.begin()[k].code == code)
        return k;
    for (std::size_t k = 0; k < from; ++k)
      if (groups.begin()[k].code == code)
        return k;
    return count;
  };
  resbuf rb;
  while (next(filer, rb)) {
    if (rb.restype == AcDb::kDxfSubclass) {
      filer->pushBackItem();
      break;
    }
    const std::size_t k = place(rb.restype);
    if (k == count) {
      if (markers || memory != nullptr)
        continue;  // a group this reader does not keep
      filer->pushBackItem();
      break;
    }
    const Group& g = groups.begin()[k];
    store(g.target, rb);
    from = k + 1 < count ? k + 1 : 0;
    if (k < 64)
      foundBits |= std::uint64_t(1) << k;
    else
      foundMore[k] = true;
  }
  if (filer->filerStatus() != Acad::eOk)
    return filer->filerStatus();
  if (memory != nullptr) {
    memory->rewindFiler();
    for (std::size_t i = 0; i < start; ++i)
      memory->readResBuf(&rb);
  }
  std::size_t k = 0;
  for (const Group& g : groups) {
    if (g.seen != nullptr)
      *g.seen = found(k);
    if (!found(k) && g.presence == kRequired)
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", g.code);
    ++k;
  }
  return Acad::eOk;
}

}  // namespace plat::db::dxf
