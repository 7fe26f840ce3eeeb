// The free volume load: its values and setters, the direction of its
// increment in the structural system, the property copy, grips, snap and
// stretch points, the transformation and the symbol it draws.
#include "KRV_CWzqFreeVolumeLoad.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "load_draw.h"
#include "system.h"
#include "usesystem.h"

#include "gi/gigeometry.h"
#include "gi/acgi.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(KRV_CWzqFreeVolumeLoad, AcDbEntity, 21, 126, 0, KRV_CWZQFREEVOLUMELOAD, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "KRV_CWzqFreeVolumeLoad";
// {81EA015F-81DA-4378-83C5-C017A3C4EF59}
const CLSID kVolumeLoadClassId = {0x81EA015F, 0x81DA, 0x4378, {0x83, 0xC5, 0xC0, 0x17, 0xA3, 0xC4, 0xEF, 0x59}};
constexpr double kSymbolSizeZtb = 10.0;
// Six steps of 3.14 / 3 around the increment: the cone's lines.
constexpr double kConeStep = 1.0466666666666666;

bool g_reportedSetter = false;
bool g_reportedDraw = false;
bool g_reportedGeometry = false;
bool g_reportedAudit = false;

bool undoRedoActive() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

// A setter's body: skipped during undo or redo; an exception is reported once.
template <class Body>
void guardedSet(Body&& body)
{
  if (undoRedoActive()) return;
  krv::base::guardCritical(g_reportedSetter, [&]() {
    body();
    return Acad::eOk;
  });
}

template <class Body>
Acad::ErrorStatus guardedGeometry(Body&& body)
{
  return krv::base::guardCritical(g_reportedGeometry, Acad::eNotApplicable, std::forward<Body>(body));
}

}  // namespace

KRV_CWzqFreeVolumeLoad::KRV_CWzqFreeVolumeLoad() = default;

KRV_CWzqFreeVolumeLoad::~KRV_CWzqFreeVolumeLoad() = default;

void KRV_CWzqFreeVolumeLoad::check() const { KRV_CFreeLoad::check(); }

void KRV_CWzqFreeVolumeLoad::infoEdit() {}

void KRV_CWzqFreeVolumeLoad::acdb_assertReadEnabled() const { assertReadEnabled(); }

void KRV_CWzqFreeVolumeLoad::acdb_assertWriteEnabled() { assertWriteEnabled(); }

void KRV_CWzqFreeVolumeLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& source)
{
  if (undoRedoActive()) return;
  KRV_CFreeLoad::copyPropertiesFrom(source);
  const auto* freeLoad = dynamic_cast<const KRV_CFreeLoad*>(&source);
  const KRV_CWzqFreeVolumeLoad* other = freeLoad ? KRV_CWzqFreeVolumeLoad::cast(freeLoad) : nullptr;
  if (!other || other == this) return;
  assertWriteEnabled();
  m_referencePoint = other->m_referencePoint;
  m_dLoadValueAtReferencePoint = other->m_dLoadValueAtReferencePoint;
  m_dIncrementValue = other->m_dIncrementValue;
  m_incrementDirection = other->m_incrementDirection;
  m_refList = other->m_refList;
}

void KRV_CWzqFreeVolumeLoad::info() const {}

void KRV_CWzqFreeVolumeLoad::commonDraw(AcGiCommonDraw*) {}

int KRV_CWzqFreeVolumeLoad::getIsUdl() const { return 0; }

KRV_CLoadPntVec KRV_CWzqFreeVolumeLoad::getLoadPntVec() const
{
  return {KRV_CLoadPnt{m_referencePoint, m_dLoadValueAtReferencePoint}};
}

void KRV_CWzqFreeVolumeLoad::setIsUdl(int) {}

void KRV_CWzqFreeVolumeLoad::setLoadPntVec(const KRV_CLoadPntVec& points)
{
  assertWriteEnabled();
  if (points.empty()) return;
  m_referencePoint = points.front().point;
  m_dLoadValueAtReferencePoint = points.front().m_dLoadValue;
}

std::wstring KRV_CWzqFreeVolumeLoad::getLayerNamePrefix() const { return L"V"; }

LoadNature KRV_CWzqFreeVolumeLoad::getLoadNature() const { return kVolumeLoad; }

int KRV_CWzqFreeVolumeLoad::krviExplodeEnabled() const { return 0; }

void KRV_CWzqFreeVolumeLoad::reset() { m_refList.clear(); }

AcGePoint3d KRV_CWzqFreeVolumeLoad::getReferencePoint() const
{
  assertReadEnabled();
  return m_referencePoint;
}

void KRV_CWzqFreeVolumeLoad::setReferencePoint(const AcGePoint3d& point)
{
  guardedSet([&] {
    assertWriteEnabled();
    m_referencePoint = point;
    recordGraphicsModified();
  });
}

double KRV_CWzqFreeVolumeLoad::getLoadValueAtReferencePoint() const
{
  assertReadEnabled();
  return m_dLoadValueAtReferencePoint;
}

void KRV_CWzqFreeVolumeLoad::setLoadValueAtReferencePoint(double value)
{
  guardedSet([&] {
    assertWriteEnabled();
    m_dLoadValueAtReferencePoint = value;
  });
}

double KRV_CWzqFreeVolumeLoad::getIncrementValue() const
{
  assertReadEnabled();
  return m_dIncrementValue;
}

void KRV_CWzqFreeVolumeLoad::setIncrementValue(double value)
{
  guardedSet([&] {
    assertWriteEnabled();
    m_dIncrementValue = value;
  });
}

KRV_CWzqFreeVolumeLoad::IncrementDirection KRV_CWzqFreeVolumeLoad::getIncrementDirection() const
{
  assertReadEnabled();
  return m_incrementDirection;
}

void KRV_CWzqFreeVolumeLoad::setIncrementDirection(IncrementDirection direction)
{
  guardedSet([&] {
    assertWriteEnabled();
    m_incrementDirection = direction;
    recordGraphicsModified();
  });
}

AcGeVector3d KRV_CWzqFreeVolumeLoad::getIncrementDirectionVector() const
{
  assertReadEnabled();
  krv::UseSystem system(this);
  if (!system) return AcGeVector3d::kZAxis;
  AcGeVector3d x, y, z;
  system->getCoordinateSystem(x, y, z);
  switch (static_cast<Adesk::Int32>(m_incrementDirection)) {
  case kPlusX: return x;
  case kMinusX: return -x;
  case kPlusY: return y;
  case kMinusY: return -y;
  case kPlusZ: return z;
  case kMinusZ: return -z;
  case kGravity:
    switch (system->gravityDirection()) {
    case krv::GO_X: return x;
    case krv::GO_Y: return y;
    case krv::GO_Z: return z;
    case krv::GO_NEG_X: return -x;
    case krv::GO_NEG_Y: return -y;
    case krv::GO_NEG_Z: return -z;
    default: return z;
    }
  default:
    return AcGeVector3d::kZAxis;
  }
}

std::vector<Adesk::Int32> KRV_CWzqFreeVolumeLoad::getRefList() const
{
  assertReadEnabled();
  return m_refList;
}

void KRV_CWzqFreeVolumeLoad::setRefList(const std::vector<Adesk::Int32>& list)
{
  guardedSet([&] {
    assertWriteEnabled();
    m_refList = list;
  });
}

KRV_CWzqFreeVolumeLoad::ReferenceType KRV_CWzqFreeVolumeLoad::getRefType() const
{
  return static_cast<ReferenceType>(KRV_CFreeLoad::getRefType());
}

void KRV_CWzqFreeVolumeLoad::setRefType(ReferenceType refType)
{
  guardedSet([&] { KRV_CFreeLoad::setRefType(refType); });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::audit(AcDbAuditInfo*)
{
  return krv::base::guardCritical(g_reportedAudit, Acad::eNotApplicable, []() { return Acad::eOk; });
}

Adesk::Boolean KRV_CWzqFreeVolumeLoad::subWorldDraw(AcGiWorldDraw* draw)
{
  krv::base::guardCritical(g_reportedDraw, [&]() {
    // The symbol is 10 database lengths in size; 10 drawing units without a system.
    krv::UseSystem system(this);
    double s = kSymbolSizeZtb;
    if (system)
      s = system->converter().fromZtb(kSymbolSizeZtb);
    else
      krv::base::raiseAssert("system", kSrc, __LINE__);
    const AcGeVector3d d = getIncrementDirectionVector();
    const AcGePoint3d target = m_referencePoint + s * d;
    const AcGeVector3d axis = s * d;
    AcGiWorldGeometry& geometry = draw->geometry();
    geometry.circle(target, s, axis);
    const AcGePoint3d line[2] = {m_referencePoint, target};
    geometry.polyline(2, line);

    AcGeVector3d v(0, 1, 0);
    if (v.isParallelTo(axis)) v = AcGeVector3d(0, 0, 1);
    AcGeVector3d w = axis.crossProduct(v);
    AcGeVector3d u = axis.crossProduct(w);
    u.normalize();
    w.normalize();
    AcGeVector3d r = s * u;
    for (int i = 0; i < 6; ++i) {
      r.rotateBy(kConeStep, axis);
      const AcGePoint3d cone[2] = {m_referencePoint, target + r};
      geometry.polyline(2, cone);
    }
    // The head needs the system's display sizes: none without a system.
    if (system) {
      krv::AcadWorldDraw facade(*draw, *this);
      krv::drawArrowHead2D(facade, target, (-axis).normal(),
                           krv::elem::getArrowHeadLen(*system, m_dLoadValueAtReferencePoint), false, true);
    }
    return Acad::eOk;
  });
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subGetClassID(CLSID* clsid) const
{
  if (clsid) *clsid = kVolumeLoadClassId;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                            const AcGePoint3d&, const AcGeMatrix3d&,
                                                            AcGePoint3dArray& points, AcDbIntArray&) const
{
  return guardedGeometry([&]() {
    points.append(m_referencePoint);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subTransformBy(const AcGeMatrix3d& xform)
{
  if (undoRedoActive()) return Acad::eOk;
  return guardedGeometry([&]() {
    assertWriteEnabled();
    m_referencePoint.transformBy(xform);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                                           AcDbIntArray&) const
{
  return guardedGeometry([&]() {
    grips.append(m_referencePoint);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                           const int gripSize, const AcGeVector3d& curViewDir,
                                                           const int bitflags) const
{
  return KRV_CFreeLoad::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (undoRedoActive()) return Acad::eOk;
  return guardedGeometry([&]() {
    assertWriteEnabled();
    if (indices.length() != 1) return Acad::eNotApplicable;
    m_referencePoint += offset;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subGetStretchPoints(AcGePoint3dArray& points) const
{
  return guardedGeometry([&]() {
    points.append(m_referencePoint);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CWzqFreeVolumeLoad::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                                 const AcGeVector3d& offset)
{
  if (undoRedoActive()) return Acad::eOk;
  return guardedGeometry([&]() {
    assertWriteEnabled();
    return moveGripPointsAt(indices, offset);
  });
}
