// The free single load: one load point with its value, its grip, its
// transformation and the property copy.
#include "KRV_CFreeSingleLoad.h"

#include "loadpoints.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvgeomqueries.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CFreeSingleLoad, AcDbEntity, 21, 126, 0, KRV_CFREESINGLELOAD, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "KRV_CFreeSingleLoad";
// {2607989E-77F3-11D4-B631-00D0B7924468}
const CLSID kClassId = {0x2607989E, 0x77F3, 0x11D4, {0xB6, 0x31, 0x00, 0xD0, 0xB7, 0x92, 0x44, 0x68}};

bool g_reportedGrips = false;
bool g_reportedMoveGrips = false;
bool g_reportedStretch = false;
bool g_reportedMoveStretch = false;
bool g_reportedTransform = false;
bool g_reportedExplode = false;

}  // namespace

KRV_CFreeSingleLoad::KRV_CFreeSingleLoad() { setRefType(108); }

KRV_CFreeSingleLoad::~KRV_CFreeSingleLoad() = default;

AcGePoint3d KRV_CFreeSingleLoad::getLoadPnt() const { return m_LoadPnt.point; }

double KRV_CFreeSingleLoad::getLoadValue() const
{
  assertReadEnabled();
  return m_LoadPnt.m_dLoadValue;
}

void KRV_CFreeSingleLoad::setLoadPnt(const KRV_CLoadPnt& point) { m_LoadPnt = point; }

void KRV_CFreeSingleLoad::setColor(int colorIndex) { setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true); }

void KRV_CFreeSingleLoad::check() const
{
  KRV_CFreeLoad::check();
  const double v = m_LoadPnt.m_dLoadValue;
  KRV_BASE_CHECK(v >= -1000000 && v < 1000000, "m_LoadPnt.m_dLoadValue >= -1000000 && m_LoadPnt.m_dLoadValue < 1000000",
                 kSrc, __LINE__);
}

void KRV_CFreeSingleLoad::acdb_assertReadEnabled() const { assertReadEnabled(); }

void KRV_CFreeSingleLoad::acdb_assertWriteEnabled() { assertWriteEnabled(); }

void KRV_CFreeSingleLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& other)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  KRV_CFreeLoad::copyPropertiesFrom(other);
  const auto* load = dynamic_cast<const AcRxObject*>(&other);
  if (const KRV_CFreeSingleLoad* single = KRV_CFreeSingleLoad::cast(load)) m_LoadPnt = single->m_LoadPnt;
}

void KRV_CFreeSingleLoad::info() const {}

int KRV_CFreeSingleLoad::getIsUdl() const { return 1; }

KRV_CLoadPntVec KRV_CFreeSingleLoad::getLoadPntVec() const { return KRV_CLoadPntVec{m_LoadPnt}; }

void KRV_CFreeSingleLoad::setIsUdl(int) {}

void KRV_CFreeSingleLoad::setLoadPntVec(const KRV_CLoadPntVec& points)
{
  if (!points.empty()) m_LoadPnt = points.front();
}

std::wstring KRV_CFreeSingleLoad::getLayerNamePrefix() const { return L"E"; }

LoadNature KRV_CFreeSingleLoad::getLoadNature() const { return kPointLoad; }

bool KRV_CFreeSingleLoad::krviExplodeEnabled() const { return false; }

Adesk::Boolean KRV_CFreeSingleLoad::subWorldDraw(AcGiWorldDraw*)
{
  // Nothing is drawn, so the host asks for no viewport drawing.
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subExplode(AcDbVoidPtrArray&) const
{
  return krv::base::guardCritical(g_reportedExplode, Acad::eCannotExplodeEntity, []() { return Acad::eOk; });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                         const AcGePoint3d& pick, const AcGePoint3d& last,
                                                         const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                                         AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  krv::base::statusCheck(krv_getOsnapPoints(this, mode, marker, pick, last, view, points, geomIds, nullptr), kSrc,
                         __LINE__);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subTransformBy(const AcGeMatrix3d& xform)
{
  return krv::base::guardCritical(g_reportedTransform, [&]() {
    assertWriteEnabled();
    if (getIsFreeLoad()) m_LoadPnt.point.transformBy(xform);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&, AcDbIntArray&) const
{
  return krv::base::guardCritical(g_reportedGrips, [&]() {
    assertReadEnabled();
    if (getIsFreeLoad()) grips.append(m_LoadPnt.point);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveGrips, [&]() {
    assertWriteEnabled();
    if (indices.contains(0)) m_LoadPnt.point += offset;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subGetStretchPoints(AcGePoint3dArray& points) const
{
  return krv::base::guardCritical(g_reportedStretch, [&]() {
    AcDbIntArray modes, ids;
    return getGripPoints(points, modes, ids);
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  return krv::base::guardCritical(g_reportedMoveStretch, [&]() {
    assertWriteEnabled();
    return moveGripPointsAt(indices, offset);
  });
}

Acad::ErrorStatus KRV_CFreeSingleLoad::subGetClassID(CLSID* clsid) const
{
  if (clsid) *clsid = kClassId;
  return Acad::eOk;
}
