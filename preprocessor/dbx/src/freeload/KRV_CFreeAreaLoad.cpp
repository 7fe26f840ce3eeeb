// The free area load: its corners and flags with the fixed corner's
// derived value, the property copy, grips, stretch and snap points and the
// transformation.
#include "KRV_CFreeAreaLoad.h"

#include "fixedcorner.h"
#include "loadpoints.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CFreeAreaLoad, KRV_CFreeLoad, 21, 126, 0, KRV_CFREEAREALOAD, KRV_OE_LOADER_201)

KRV_CreateStAreaLoadFn g_createStAreaLoad = nullptr;
KRV_UpdateStAreaLoadFn g_updateStAreaLoadGeometry = nullptr;

namespace {

constexpr const char* kSrc = "KRV_CFreeAreaLoad";
// {C67C3ED3-237C-11D5-8F6E-00D0B79239ED}
const CLSID kClassId = {0xC67C3ED3, 0x237C, 0x11D5, {0x8F, 0x6E, 0x00, 0xD0, 0xB7, 0x92, 0x39, 0xED}};

bool g_reportedGrips = false;
bool g_reportedMoveGrips = false;
bool g_reportedStretch = false;
bool g_reportedMoveStretch = false;
bool g_reportedTransform = false;

}  // namespace

KRV_CFreeAreaLoad::KRV_CFreeAreaLoad() { setRefType(128); }

KRV_CFreeAreaLoad::~KRV_CFreeAreaLoad() = default;

int KRV_CFreeAreaLoad::getFixLoadValue() const
{
  assertReadEnabled();
  return m_iFixLoadValue;
}

void KRV_CFreeAreaLoad::setFixLoadValue(int index)
{
  assertWriteEnabled();
  m_iFixLoadValue = index;
}

void KRV_CFreeAreaLoad::check() const
{
  KRV_CFreeLoad::check();
  if (getIsFreeLoad()) {
    KRV_BASE_CHECK(m_iLoadPntNb >= 0 && m_iLoadPntNb <= MAXFREELOADPNTNB,
                   "m_iLoadPntNb >= 0 && m_iLoadPntNb <= MAXFREELOADPNTNB", kSrc, __LINE__);
    KRV_BASE_CHECK(m_iFixLoadValue >= 0 && m_iFixLoadValue < 4, "m_iFixLoadValue >=0 && m_iFixLoadValue < 4", kSrc,
                   __LINE__);
  } else {
    KRV_BASE_CHECK(m_iLoadPntNb >= 0, "m_iLoadPntNb >= 0", kSrc, __LINE__);
  }
  KRV_BASE_CHECK(m_bIsUDL == 0 || m_bIsUDL == 1, "m_bIsUDL == 0 || m_bIsUDL ==1", kSrc, __LINE__);
  if (getIsFreeLoad())
    KRV_BASE_CHECK(m_bLoadIsPolygon == 0 || m_bLoadIsPolygon == 1, "m_bLoadIsPolygon == 0 || m_bLoadIsPolygon ==1",
                   kSrc, __LINE__);
}

void KRV_CFreeAreaLoad::acdb_assertReadEnabled() const { assertReadEnabled(); }

void KRV_CFreeAreaLoad::acdb_assertWriteEnabled() { assertWriteEnabled(); }

void KRV_CFreeAreaLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& other)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_CFreeLoad::copyPropertiesFrom(other);
  const KRV_CFreeAreaLoad* area = KRV_CFreeAreaLoad::cast(dynamic_cast<const AcRxObject*>(&other));
  if (!area || area == this) return;
  m_iLoadPntNb = area->m_iLoadPntNb;
  m_loadPnts = area->m_loadPnts;
  m_bIsUDL = area->m_bIsUDL;
  m_bLoadIsPolygon = area->m_bLoadIsPolygon;
  m_dLineDist4Hatch = area->m_dLineDist4Hatch;
}

void KRV_CFreeAreaLoad::info() const {}

int KRV_CFreeAreaLoad::getIsUdl() const
{
  assertReadEnabled();
  return m_bIsUDL;
}

KRV_CLoadPntVec KRV_CFreeAreaLoad::getLoadPntVec() const
{
  assertReadEnabled();
  return m_loadPnts;
}

void KRV_CFreeAreaLoad::setIsUdl(int isUdl)
{
  assertWriteEnabled();
  if (!getIsFreeLoad()) return;
  m_bIsUDL = isUdl;
  if (isUdl) krv::preproc::spreadFirstValue(m_loadPnts);
}

void KRV_CFreeAreaLoad::setLoadPntVec(const KRV_CLoadPntVec& points)
{
  assertWriteEnabled();
  m_loadPnts = points;
  m_iLoadPntNb = static_cast<Adesk::Int32>(m_loadPnts.size());
  if (m_loadPnts.size() < 5) {
    m_bLoadIsPolygon = 0;
    handleFixLoadValue();
  } else {
    m_bLoadIsPolygon = 1;
  }
  if (getIsUdl()) krv::preproc::spreadFirstValue(m_loadPnts);
}

void KRV_CFreeAreaLoad::handleFixLoadValue()
{
  if (const std::optional<double> value = krv::preproc::fixedCornerValue(m_loadPnts, m_iFixLoadValue))
    m_loadPnts[m_iFixLoadValue].m_dLoadValue = *value;
}

std::wstring KRV_CFreeAreaLoad::getLayerNamePrefix() const { return L"B"; }

LoadNature KRV_CFreeAreaLoad::getLoadNature() const { return kAreaLoad; }

bool KRV_CFreeAreaLoad::krviExplodeEnabled() const { return false; }

Adesk::Boolean KRV_CFreeAreaLoad::subWorldDraw(AcGiWorldDraw*)
{
  // Nothing is drawn, so the host asks for no viewport drawing.
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subOpen(AcDb::OpenMode mode) { return KRV_CFreeLoad::subOpen(mode); }

Acad::ErrorStatus KRV_CFreeAreaLoad::subClose() { return KRV_CFreeLoad::subClose(); }

Acad::ErrorStatus KRV_CFreeAreaLoad::subExplode(AcDbVoidPtrArray&) const { return Acad::eOk; }

Acad::ErrorStatus KRV_CFreeAreaLoad::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                       const AcGePoint3d&, const AcGeMatrix3d&,
                                                       AcGePoint3dArray& points, AcDbIntArray&) const
{
  assertReadEnabled();
  krv::preproc::appendPoints(m_loadPnts, points);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::base::guardCritical(g_reportedTransform, [&]() {
    assertWriteEnabled();
    if (getIsFreeLoad()) krv::preproc::transformPoints(m_loadPnts, xform);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&, AcDbIntArray&) const
{
  return krv::base::guardCritical(g_reportedGrips, [&]() {
    assertReadEnabled();
    krv::preproc::appendPoints(m_loadPnts, grips);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveGrips, [&]() {
    assertWriteEnabled();
    krv::preproc::movePoints(m_loadPnts, indices, offset);
    if (m_bLoadIsPolygon == 0) {
      if (const std::optional<double> value = krv::preproc::fixedCornerValueAfterMove(m_loadPnts, m_iFixLoadValue))
        m_loadPnts[m_iFixLoadValue].m_dLoadValue = *value;
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subGetStretchPoints(AcGePoint3dArray& points) const
{
  return krv::base::guardCritical(g_reportedStretch, [&]() {
    assertReadEnabled();
    AcDbIntArray modes, ids;
    return getGripPoints(points, modes, ids);
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveStretch, [&]() {
    assertWriteEnabled();
    return moveGripPointsAt(indices, offset);
  });
}

Acad::ErrorStatus KRV_CFreeAreaLoad::subGetClassID(CLSID* clsid) const
{
  if (clsid) *clsid = kClassId;
  return Acad::eOk;
}
