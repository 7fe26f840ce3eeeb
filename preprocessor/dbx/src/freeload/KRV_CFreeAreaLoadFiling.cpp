// The DWG and DXF records of the free area load after the free-load base
// part: the stored count, the corners with their values, the fixed index,
// the flags, the hatch distance, the reserved byte and the end marker
// (passed over, its value not compared).
#include "KRV_CFreeAreaLoad.h"

#include "loadpoints.h"

#include "krv_basecheck.h"
#include "krvdxfitems.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/filerpeek.h"

namespace {

constexpr const char* kSrc = "KRV_CFreeAreaLoadFiling";

bool g_reportedDwgIn = false;
bool g_reportedDwgOut = false;
bool g_reportedDxfIn = false;
bool g_reportedDxfOut = false;

void st(Acad::ErrorStatus status, int line) { krv::preproc::filed(status, kSrc, line); }

}  // namespace

Acad::ErrorStatus KRV_CFreeAreaLoad::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    KRV_CFreeLoad::dwgOutFields(filer);
    krv::preproc::writeHead(filer, kVersion, m_iLoadPntNb, m_loadPnts, kSrc);
    st(filer->writeInt32(m_iFixLoadValue), __LINE__);
    st(filer->writeBoolean(m_bIsUDL != 0), __LINE__);
    st(filer->writeBoolean(m_bLoadIsPolygon != 0), __LINE__);
    st(filer->writeDouble(m_dLineDist4Hatch), __LINE__);
    st(m_reservedChunk.dwgOutFields(filer), __LINE__);
    st(filer->writeInt32(kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, [&]() {
    const krv::preproc::RecordHead head =
        krv::preproc::readHead(filer, KRV_CFreeLoad::dwgInFields(filer), kVersion, m_iLoadPntNb, m_loadPnts, kSrc);
    if (!head.readOn) return head.status;
    const Adesk::Int32 version = head.version;
    st(filer->readInt32(&m_iFixLoadValue), __LINE__);
    krv::preproc::readFlag(filer, m_bIsUDL, kSrc, __LINE__);
    krv::preproc::readFlag(filer, m_bLoadIsPolygon, kSrc, __LINE__);
    if (version >= 2) st(filer->readDouble(&m_dLineDist4Hatch), __LINE__);
    st(m_reservedChunk.dwgInFields(filer), __LINE__);
    // The end marker, not compared, as the DXF reader passes over it; a
    // record without it ends at the chunk.
    if (plat::itemsLeft(filer) > 0) {
      Adesk::Int32 marker = 0;
      st(filer->readInt32(&marker), __LINE__);
    }
    // An attached load is uniform.
    if (!getIsFreeLoad()) m_bIsUDL = 1;
    onPostReadIn(version < 3);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    KRV_CFreeLoad::dxfOutFields(filer);
    krv::preproc::writeHead(filer, kDxfSubclass, kVersion, m_iLoadPntNb, m_loadPnts, kSrc);
    st(filer->writeInt32(AcDb::kDxfInt32, m_iFixLoadValue), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, m_bIsUDL != 0), __LINE__);
    st(filer->writeBoolean(AcDb::kDxfBool, m_bLoadIsPolygon != 0), __LINE__);
    st(filer->writeDouble(AcDb::kDxfReal, m_dLineDist4Hatch), __LINE__);
    st(m_reservedChunk.dxfOutFields(filer), __LINE__);
    st(filer->writeInt32(AcDb::kDxfInt32, kEndMarker), __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    const Acad::ErrorStatus base = KRV_CFreeLoad::dxfInFields(filer);
    krv::base::DxfItemReader in(filer, kSrc);
    const krv::preproc::RecordHead head =
        krv::preproc::readHead(in, kDxfSubclass, base, kVersion, m_iLoadPntNb, m_loadPnts);
    if (!head.readOn) return head.status;
    const Adesk::Int32 version = head.version;
    in.int32(m_iFixLoadValue, AcDb::kDxfInt32, __LINE__);
    krv::preproc::readFlag(in, m_bIsUDL, AcDb::kDxfBool, __LINE__);
    krv::preproc::readFlag(in, m_bLoadIsPolygon, AcDb::kDxfBool, __LINE__);
    if (version >= 2) in.real(m_dLineDist4Hatch, AcDb::kDxfReal, __LINE__);
    krv::preproc::readChunk(in, m_reservedChunk, __LINE__);
    // The end marker, not compared; records without it end at the chunk.
    if (in.groupFollows(AcDb::kDxfInt32, __LINE__)) in.skip(AcDb::kDxfInt32, __LINE__);
    if (in.failed()) return filer->filerStatus();
    onPostReadIn(version < 3);
    return filer->filerStatus();
  });
}
