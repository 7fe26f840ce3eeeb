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
KRV_ZTB_EXPORT krv::Blob readBlob(const IZtb& db, int kwh, int kwl, ZtbReadWriteMode mode);
// As above; *pSize gets the record's length, and a shorter non-empty record
// is padded with zeros to minSize.
KRV_ZTB_EXPORT krv::Blob readBlob(const IZtb& db, int kwh, int kwl, ZtbReadWriteMode mode, std::size_t minSize,
                                  std::size_t* pSize);

KRV_ZTB_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh);
KRV_ZTB_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, UpdateNumbers& updateNos);
KRV_ZTB_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, int kwl);
KRV_ZTB_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, int kwl, UpdateNumbers& updateNos);
KRV_ZTB_EXPORT void copy(const IZtb& src, IZtb& dst, int kwh, int kwlSrc, int kwlDst);
KRV_ZTB_EXPORT void copyHeader(const IZtb& src, IZtb& dst, const std::pair<int, int>& srcKey,
                               const std::pair<int, int>& dstKey);
KRV_ZTB_EXPORT void copyHeader(const IZtb& src, IZtb& dst, int kwh, int kwl);
KRV_ZTB_EXPORT void copyRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo);
KRV_ZTB_EXPORT void delRange(IZtb& db, int kwh, int kwlFrom, int kwlTo);
KRV_ZTB_EXPORT void sync(const IZtb& src, IZtb& dst, int kwh);
KRV_ZTB_EXPORT void sync(const IZtb& src, IZtb& dst, int kwh, UpdateNumbers& updateNos);
#ifndef KRV_ZTB_STANDALONE
KRV_ZTB_EXPORT void sync(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo, UpdateNumbers& updateNos);
#endif
KRV_ZTB_EXPORT void syncHeader(const IZtb& src, IZtb& dst, int kwh);
KRV_ZTB_EXPORT void syncHeaderRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo);
KRV_ZTB_EXPORT void syncRange(const IZtb& src, IZtb& dst, int kwh, int kwlFrom, int kwlTo);

}  // namespace ztb
}  // namespace krv
