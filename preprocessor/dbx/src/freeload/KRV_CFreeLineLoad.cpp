// The free line load: its points and flags, the property copy, grips,
// stretch and snap points and the transformation.
#include "KRV_CFreeLineLoad.h"

#include "loadpoints.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "gi/gidraw.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CFreeLineLoad, AcDbEntity, 21, 126, 0, KRV_CFREELINELOAD, KRV_OE_LOADER_201)

KRV_CreateStLineLoadFn g_createStLineLoad = nullptr;
KRV_UpdateStLineLoadFn g_updateStLineLoadGeometry = nullptr;

namespace {

constexpr const char* kSrc = "KRV_CFreeLineLoad";
// {C67C3ED1-237C-11D5-8F6E-00D0B79239ED}
const CLSID kClassId = {0xC67C3ED1, 0x237C, 0x11D5, {0x8F, 0x6E, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};

bool g_reportedGrips = false;
bool g_reportedMoveGrips = false;
bool g_reportedStretch = false;
bool g_reportedMoveStretch = false;
bool g_reportedTransform = false;

}  // namespace

KRV_CFreeLineLoad::KRV_CFreeLineLoad() { setRefType(118); }

KRV_CFreeLineLoad::~KRV_CFreeLineLoad() = default;

void KRV_CFreeLineLoad::check() const
{
  KRV_CFreeLoad::check();
  KRV_BASE_CHECK(m_iLoadPntNb >= 0 && m_iLoadPntNb <= MAXFREELOADPNTNB,
                 "m_iLoadPntNb >= 0 && m_iLoadPntNb <= MAXFREELOADPNTNB", kSrc, __LINE__);
  KRV_BASE_CHECK(m_bIsUDL == 0 || m_bIsUDL == 1, "m_bIsUDL == 0 || m_bIsUDL ==1", kSrc, __LINE__);
  KRV_BASE_CHECK(m_bLoadIsPolygon == 0 || m_bLoadIsPolygon == 1, "m_bLoadIsPolygon == 0 || m_bLoadIsPolygon ==1",
                 kSrc, __LINE__);
  KRV_BASE_CHECK(m_dLineDist4Hatch >= 0., "m_dLineDist4Hatch >= 0.", kSrc, __LINE__);
}

void KRV_CFreeLineLoad::acdb_assertReadEnabled() const { assertReadEnabled(); }

void KRV_CFreeLineLoad::acdb_assertWriteEnabled() { assertWriteEnabled(); }

void KRV_CFreeLineLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& other)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_CFreeLoad::copyPropertiesFrom(other);
  const KRV_CFreeLineLoad* line = KRV_CFreeLineLoad::cast(dynamic_cast<const AcRxObject*>(&other));
  if (!line || line == this) return;
  m_iLoadPntNb = line->m_iLoadPntNb;
  m_loadPnts = line->m_loadPnts;
  m_bIsUDL = line->m_bIsUDL;
  m_bLoadIsPolygon = line->m_bLoadIsPolygon;
  m_dLineDist4Hatch = line->m_dLineDist4Hatch;
}

void KRV_CFreeLineLoad::info() const {}

int KRV_CFreeLineLoad::getIsUdl() const
{
  assertReadEnabled();
  return m_bIsUDL;
}

KRV_CLoadPntVec KRV_CFreeLineLoad::getLoadPntVec() const
{
  assertReadEnabled();
  return m_loadPnts;
}

void KRV_CFreeLineLoad::setIsUdl(int isUdl)
{
  assertWriteEnabled();
  m_bIsUDL = isUdl;
  if (isUdl) krv::preproc::spreadFirstValue(m_loadPnts);
}

void KRV_CFreeLineLoad::setLoadPntVec(const KRV_CLoadPntVec& points)
{
  assertWriteEnabled();
  m_loadPnts = points;
  m_iLoadPntNb = static_cast<Adesk::Int32>(m_loadPnts.size());
  m_bLoadIsPolygon = m_loadPnts.size() >= 3 ? 1 : 0;
  if (getIsUdl()) krv::preproc::spreadFirstValue(m_loadPnts);
}

std::wstring KRV_CFreeLineLoad::getLayerNamePrefix() const { return L"L"; }

LoadNature KRV_CFreeLineLoad::getLoadNature() const { return kLineLoad; }

bool KRV_CFreeLineLoad::krviExplodeEnabled() const { return false; }

Adesk::Boolean KRV_CFreeLineLoad::subWorldDraw(AcGiWorldDraw*)
{
  // Nothing is drawn here; the host asks each viewport.
  return Adesk::kFalse;
}

void KRV_CFreeLineLoad::subViewportDraw(AcGiViewportDraw* draw) { commonDraw(draw); }

Acad::ErrorStatus KRV_CFreeLineLoad::subOpen(AcDb::OpenMode mode) { return KRV_CFreeLoad::subOpen(mode); }

Acad::ErrorStatus KRV_CFreeLineLoad::subClose() { return KRV_CFreeLoad::subClose(); }

Acad::ErrorStatus KRV_CFreeLineLoad::subExplode(AcDbVoidPtrArray&) const { return Acad::eOk; }

Acad::ErrorStatus KRV_CFreeLineLoad::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                       const AcGePoint3d&, const AcGeMatrix3d&,
                                                       AcGePoint3dArray& points, AcDbIntArray&) const
{
  assertReadEnabled();
  krv::preproc::appendPoints(m_loadPnts, points);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CFreeLineLoad::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::base::guardCritical(g_reportedTransform, [&]() {
    assertWriteEnabled();
    if (getIsFreeLoad()) krv::preproc::transformPoints(m_loadPnts, xform);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeLineLoad::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&, AcDbIntArray&) const
{
  return krv::base::guardCritical(g_reportedGrips, [&]() {
    assertReadEnabled();
    if (getIsFreeLoad()) krv::preproc::appendPoints(m_loadPnts, grips);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeLineLoad::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveGrips, [&]() {
    assertWriteEnabled();
    krv::preproc::movePoints(m_loadPnts, indices, offset);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeLineLoad::subGetStretchPoints(AcGePoint3dArray& points) const
{
  return krv::base::guardCritical(g_reportedStretch, [&]() {
    assertReadEnabled();
    AcDbIntArray modes, ids;
    return getGripPoints(points, modes, ids);
  });
}

Acad::ErrorStatus KRV_CFreeLineLoad::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveStretch, [&]() {
    assertWriteEnabled();
    return moveGripPointsAt(indices, offset);
  });
}

Acad::ErrorStatus KRV_CFreeLineLoad::subGetClassID(CLSID* clsid) const
{
  if (clsid) *clsid = kClassId;
  return Acad::eOk;
}
