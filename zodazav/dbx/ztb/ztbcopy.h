#pragma once
// Moving records between two open project databases: whole records read as
// byte blocks, copies of keys, headers and key ranges, deletion of ranges and
// synchronisation of a key group, optionally only of keys whose update
// number changed.
#include "ztb.h"

#include "krv_blob.h"

#include <map>
#include <utility>

namespace krv {
namespace ztb {

using UpdateNumbers = std::map<std::pair<int, int>, int>;

// One record of (kwh, kwl); empty when it cannot be read.
ZODAZAV_EXPORT krv::Blob readBlob(const IZtb& db, int kwh, int kwl, ZtbReadWriteMode mode);
// As above; *pSize gets the record's length, and a shorter non-empty record
// is padded with zeros to minSize.
ZODAZAV_EXPORT krv::Blob readBlob(const IZtb& db, int kwh, int kwl, ZtbReadWriteMode mode, std::size_t minSize,
                                  std::size_t* pSize);

ZODAZAV_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh);
ZODAZAV_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, UpdateNumbers& updateNos);
ZODAZAV_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, int kwl);
ZODAZAV_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, int kwl, UpdateNumbers& updateNos);
ZODAZAV_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, int kwlSrc, int kwlDst);
ZODAZAV_EXPORT void copyHeader(const IZtb& src, IZtb& dst, const std::pair<int, int>& srcKey,
                               const std::pair<int, int>& dstKey);
ZODAZAV_EXPORT void copyHeader(const IZtb& src, IZtb& dst, int kwh, int kwl);
ZODAZAV_EXPORT void copyRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo);
ZODAZAV_EXPORT void delRange(IZtb& db, int kwh, int kwlFrom, int kwlTo);
ZODAZAV_EXPORT void sync(const IZtb& src, IZtb& dst, int kwh);
ZODAZAV_EXPORT void sync(const IZtb& src, IZtb& dst, int kwh, UpdateNumbers& updateNos);
ZODAZAV_EXPORT void sync(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo, UpdateNumbers& updateNos);
ZODAZAV_EXPORT void syncHeader(const IZtb& src, IZtb& dst, int kwh);
ZODAZAV_EXPORT void syncHeaderRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo);
ZODAZAV_EXPORT void syncRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo);

}  // namespace ztb
}  // namespace krv
