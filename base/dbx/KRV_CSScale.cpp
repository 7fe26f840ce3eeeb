// Lookup records of secondary scales and multipliers, and the list of
// objects whose scale changed.
#include "KRV_CSScale.h"

#include "KRV_CMultiplArea.h"
#include "KRV_CSecondaryScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvresbuf.h"
#include "krvrxuti_dbx.h"

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbviewport.h"
#include "dbextents.h"
#include "filer/resbuf.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kEps = 2.220446049250313e-10;

// Equal within the tolerance, absolutely or relative to the first operand.
bool equalWithin(double a, double b, double t)
{
  const double d = std::fabs(a - b);
  // The relative bound is the wider one only when the first operand exceeds 100 in size: for a =
  // 1000000 it is about 2.2e-6, against an absolute bound of about 2.2e-10. The result can
  // therefore depend on the order of the operands.
  return d <= t || (a != 0.0 && std::fabs(a) * t * 0.01 >= d);
}

// The real of group 1040 in the block reference's "KRVI_NM" data; false
// for an unmarked one.
bool markedScale(const AcDbBlockReference* reference, double& scale)
{
  // xData returns a chain that the caller owns. The scale is copied out before acutRelRb releases
  // it.
  resbuf* data = reference->xData(L"KRVI_NM");
  if (!data) return false;
  const resbuf* real = krv_assoc(data, 1040);
  const bool found = real != nullptr;
  if (found) scale = real->resval.rreal;
  acutRelRb(data);
  return found;
}

void extentsOf(const AcDbEntity* entity, AcGePoint3d& lo, AcGePoint3d& hi)
{
  AcDbExtents extents;
  entity->getGeomExtents(extents);
  lo = extents.minPoint();
  hi = extents.maxPoint();
}

}  // namespace

// ---- records

KRV_CSScale::KRV_CSScale() : m_nmst(0.0), m_multiplier(0), m_isSSC(0) {}

// An area supplies a multiplier and no scale, so m_nmst keeps the 0 from the delegated
// constructor.
KRV_CSScale::KRV_CSScale(KRV_CMultiplArea* area) : KRV_CSScale()
{
  m_objectId = area->objectId();
  m_blockId = area->ownerId();
  m_multiplier = area->getMultiplier();
  area->boundingBox(m_boxMin, m_boxMax);
  m_isSSC = 0;
}

// The reverse of the area record: the scale is set, m_multiplier stays 0, and m_isSSC = 1 marks
// the record as a scale.
KRV_CSScale::KRV_CSScale(KRV_CSecondaryScale* region) : KRV_CSScale()
{
  m_objectId = region->objectId();
  m_blockId = region->ownerId();
  m_nmst = region->getScaleFactor();
  region->boundingBox(m_boxMin, m_boxMax);
  m_isSSC = 1;
}

// Picks the source of the scale by the object's class. An invalid id, a failed open, an
// unsupported class or a runtime_error leaves the default record with a null m_objectId.
KRV_CSScale::KRV_CSScale(AcDbObjectId id) : KRV_CSScale()
{
  if (!id.isValid()) return;
  try {
    KRV_VUVTransactionManager manager(id.database());
    AcDbObject* object = nullptr;
    if (manager->getObject(object, id, AcDb::kForRead, false, false) != Acad::eOk || !object) return;
    if (auto* region = KRV_CSecondaryScale::cast(object)) {
      *this = KRV_CSScale(region);
    } else if (auto* viewport = AcDbViewport::cast(object)) {
      const double s = viewport->customScale();
      // A viewport at scale 1, or at zero or below, gives no record. This also keeps the division
      // below away from zero.
      if (equalWithin(s, 1.0, kEps) || s <= kEps) {
        m_nmst = 0.0;
        m_isSSC = 0;
        return;
      }
      m_objectId = id;
      m_blockId = viewport->ownerId();
      // With a setup scale of 50 and a viewport scale of 2, the record holds 25.
      m_nmst = krv_getDwgScaleFromSetup(id.database()) / s;
      extentsOf(viewport, m_boxMin, m_boxMax);
      m_isSSC = 1;
    } else if (auto* area = KRV_CMultiplArea::cast(object)) {
      *this = KRV_CSScale(area);
    } else if (auto* reference = AcDbBlockReference::cast(object)) {
      double scale = 0.0;
      if (!markedScale(reference, scale)) return;
      m_objectId = id;
      m_blockId = reference->ownerId();
      extentsOf(reference, m_boxMin, m_boxMax);
      m_isSSC = 1;
      m_nmst = scale;
    }
  } catch (const std::runtime_error&) {
    *this = KRV_CSScale();
  }
}

// The cheap tests come first: block, then bounding box, and only then is the object opened for the
// exact test. Without an entity, the active layout of the working database stands in for the
// entity's block.
int KRV_CSScale::isPointInside(AcGePoint3d point, const AcDbEntity* entity) const
{
  if (entity) {
    if (entity->blockId() != m_blockId) return 0;
  } else {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
    if (!layouts || layouts->getActiveLayoutBTRId(db) != m_blockId) return 0;
  }
  if (!mayHold(point, m_blockId)) return 0;

  AcDbEntity* object = nullptr;
  if (krvOpenEntity(object, m_objectId, AcDb::kForRead, false) != Acad::eOk || !object) return 0;
  // The box can only rule a point out. Regions and viewports are tested exactly, while a marked
  // block reference has no finer test and counts as hit.
  int answer = 0;
  if (KRV_CSecondaryScale::cast(object) || KRV_CMultiplArea::cast(object))
    answer = KRV_CRegion::cast(object)->isPointInside(point);
  else if (auto* viewport = AcDbViewport::cast(object))
    answer = krv_isPointInsideViewPort(point, viewport);
  else if (AcDbBlockReference::cast(object))
    answer = 1;
  krv::base::statusCheck(object->close(), krv::base::kSrcSsc, 2039);
  return answer;
}

// Points on the edge of the box count as inside, and z is ignored.
bool KRV_CSScale::mayHold(const AcGePoint3d& point, const AcDbObjectId& block) const
{
  return block == m_blockId && point.x >= m_boxMin.x && point.x <= m_boxMax.x && point.y >= m_boxMin.y &&
         point.y <= m_boxMax.y;
}

// Brings the cached values up to date after the object has changed. Regions and viewports also go
// on the rescale list.
Acad::ErrorStatus KRV_CSScale::modified()
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&] {
    AcDbEntity* object = nullptr;
    const Acad::ErrorStatus es = krvOpenEntity(object, m_objectId, AcDb::kForRead, false);
    if (es != Acad::eOk) return es;
    if (auto* region = KRV_CSecondaryScale::cast(object)) {
      m_nmst = region->getScaleFactor();
      region->boundingBox(m_boxMin, m_boxMax);
      KRV_CSScRescaleList::addToRescaleList(m_objectId);
    } else if (auto* viewport = AcDbViewport::cast(object)) {
      m_nmst = 1000.0 / viewport->customScale();
      extentsOf(viewport, m_boxMin, m_boxMax);
      KRV_CSScRescaleList::addToRescaleList(m_objectId);
    } else if (auto* area = KRV_CMultiplArea::cast(object)) {
      // An area has no scale, so it is not put on the rescale list.
      m_multiplier = area->getMultiplier();
      area->boundingBox(m_boxMin, m_boxMax);
    }
    object->close();
    return Acad::eOk;
  });
}

// ---- rescale list

// ms_SsToRescale is defined with the module's other statics, in their order.

void KRV_CSScRescaleList::addToRescaleList(const AcDbObjectId& id)
{
  // The test keeps each id on the list once, however often its object is modified.
  if (!ms_SsToRescale.contains(id)) ms_SsToRescale.append(id);
}

// This is the live list and not a copy, so deleteRescaleList also empties it for whoever holds the
// reference.
const AcArray<AcDbObjectId>& KRV_CSScRescaleList::getRescaleList() { return ms_SsToRescale; }

void KRV_CSScRescaleList::deleteRescaleList() { ms_SsToRescale.setLogicalLength(0); }
