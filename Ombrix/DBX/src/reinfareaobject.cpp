// The reinforcement-area object: its runtime class, construction, the
// per-drawing object lists, the setters, the database notifications, grips
// and transforms.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_CReinfAreaObject.h"
#include "om_filing.h"

#include "dbextents.h"
#include "ge/gegbl.h"

#include <algorithm>

// Implements a drawing entity that adds a layer flag and two reinforcement directions, xsi and
// eta, to the outline kept by its area base class. The steel setters change values and kind of a
// direction together, so the kind tells which values count. The constructors, setOwnerId and
// opening for write clear the static list cache of the working drawing, from which getAreas and
// getChangeStatus answer. Transforms and grips treat the display points of the directions along
// with the outline, and both do nothing while the application interface has no instance.
ACRX_DXF_DEFINE_MEMBERS(KRV_CReinfAreaObject, KRV_CAreaObject, 31, 81, 0, KRV_REINF_AREA_OBJECT, KRV_OMBRIX_DBX)

const Adesk::Int32 KRV_CReinfAreaObject::ms_dUzurOvede = static_cast<Adesk::Int32>(0x91F3AC98u);
// Static, so all objects of the class share it; get picks the cache that belongs to the drawing
// passed in.
KRV_CDocData<KRV_CRoreraRiduObjectCache> KRV_CReinfAreaObject::m_objCache{KRV_CRoreraRiduObjectCache()};

using krv::ombrix::check;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/ReinfAreaObject";

// Creating, opening for write and re-owning an object make the next list
// request of the working drawing collect its list anew.
void clearWorkingLists() { KRV_CReinfAreaObject::m_objCache.get(nullptr).clear(); }
}  // namespace

// ---- directions

void KRV_CReinfAreaObject::Direction::setReqAs(double reqAs)
{
  m_reqAs = reqAs;
  m_type = kReqAs;
}

// Leaves m_reqAs and m_count as they were; only m_type decides which values count. After
// setDiamDist(10, 150) and then setReqAs(5), the 10 and 150 are still stored but the kind is
// kReqAs.
void KRV_CReinfAreaObject::Direction::setDiamDist(double diameter, double distance)
{
  m_diameter = diameter;
  m_distance = distance;
  m_type = kDiamDist;
}

void KRV_CReinfAreaObject::Direction::setDiamCount(double diameter, int count)
{
  m_diameter = diameter;
  m_count = count;
  m_type = kDiamCount;
}

// Takes the kind from the caller instead of implying it, so values that the kind does not use can
// be filled as well.
void KRV_CReinfAreaObject::Direction::setAllParameters(double reqAs, double diameter, double distance, int count,
                                                       ReinfTypes type)
{
  m_reqAs = reqAs;
  m_diameter = diameter;
  m_distance = distance;
  m_count = count;
  m_type = type;
}

// ---- construction

KRV_CReinfAreaObject::KRV_CReinfAreaObject() { clearWorkingLists(); }

KRV_CReinfAreaObject::KRV_CReinfAreaObject(const AcDbPolyline& outline) : KRV_CAreaObject(outline)
{
  clearWorkingLists();
  AcDbExtents extents;
  check(getGeomExtents(extents), kSrc, __LINE__);
  const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  // The display point starts in the middle of the bounding box: an outline from (0, 0, 0) to (6,
  // 4, 0) gives (3, 2, 0) for both directions.
  const AcGePoint3d centre((lo.x + hi.x) / 2.0, (lo.y + hi.y) / 2.0, (lo.z + hi.z) / 2.0);
  m_xsiDirection.setParameterDisplay(centre, AcGeVector3d::kXAxis);
  m_etaDirection.setParameterDisplay(centre, AcGeVector3d::kYAxis);
}

KRV_CReinfAreaObject::~KRV_CReinfAreaObject()
{
  m_xsiDirection.active(false);
  m_etaDirection.active(false);
}

KRV_CAreaObject* KRV_CReinfAreaObject::makeNewObj(const AcDbPolyline& outline) const
{
  // The outline constructor also clears the working lists; the layer and both directions are then
  // taken over from this object. The caller gets a new object that is not yet in a database.
  auto* made = new KRV_CReinfAreaObject(outline);
  made->m_upperLayer = m_upperLayer;
  made->m_xsiDirection = m_xsiDirection;
  made->m_etaDirection = m_etaDirection;
  return made;
}

// ---- object lists

std::vector<AcDbObjectId> KRV_CReinfAreaObject::getAreas(const CString& listName, AcDbDatabase* db)
{
  // Callers of getAreas do not follow changes, so a throwaway counter starting at 0 is passed.
  unsigned long sequence = 0;
  return getObjects(desc(), listName, m_objCache.get(db), sequence, db);
}

bool KRV_CReinfAreaObject::getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids,
                                           unsigned long& sequence, AcDbDatabase* db)
{
  // Saved before getObjects is handed sequence, so that hasChanged compares with the state the
  // caller last saw even if the call moves sequence on. ids is filled whatever the result.
  const unsigned long remembered = sequence;
  KRV_CRoreraRiduObjectCache& cache = m_objCache.get(db);
  ids = getObjects(desc(), listName, cache, sequence, db);
  return cache.hasChanged(remembered);
}

// ---- setters

void KRV_CReinfAreaObject::setReqAs(bool upper, double reqAsXsi, double reqAsEta)
{
  // Has to come before the first change: with automatic undo on, it files the old state for undo
  // and marks the object as modified.
  assertWriteEnabled(true, true);
  m_upperLayer = upper;
  m_xsiDirection.setReqAs(reqAsXsi);
  m_xsiDirection.active(true);
  m_etaDirection.setReqAs(reqAsEta);
  m_etaDirection.active(true);
}

// The layer belongs to the whole object, not to one direction. Setting xsi with upper true and
// then eta with upper false leaves both directions in the lower layer.
void KRV_CReinfAreaObject::setDistDiam(bool upper, bool xsi, double diameter, double distance)
{
  assertWriteEnabled(true, true);
  m_upperLayer = upper;
  dir(xsi).setDiamDist(diameter, distance);
  dir(xsi).active(true);
}

void KRV_CReinfAreaObject::setDiamCount(bool upper, bool xsi, double diameter, int count)
{
  assertWriteEnabled(true, true);
  m_upperLayer = upper;
  dir(xsi).setDiamCount(diameter, count);
  dir(xsi).active(true);
}

void KRV_CReinfAreaObject::setActive(bool xsi, bool active) { dir(xsi).active(active); }

// Kind and steel values stay untouched, so a direction switched off and on again has its former
// steel.
void KRV_CReinfAreaObject::setFlags(bool xsi, bool active, bool anchorage, bool exclusive)
{
  assertWriteEnabled(true, true);
  dir(xsi).active(active);
  dir(xsi).includesAnchorage(anchorage);
  dir(xsi).exclusive(exclusive);
}

void KRV_CReinfAreaObject::setBarDirection(bool xsi, const AcGeVector3d& bar)
{
  assertWriteEnabled(true, true);
  const AcGeVector3d normal = polyline().normal().normal(AcGeContext::gTol);
  // Stores the direction across the bar in the plane of the outline. A bar along (1, 0, 0) with
  // the normal (0, 0, 1) gives (0, -1, 0).
  dir(xsi).m_displayDirection = bar.crossProduct(normal).normal(AcGeContext::gTol);
}

// ---- database notifications

Acad::ErrorStatus KRV_CReinfAreaObject::setOwnerId(AcDbObjectId owner)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::setOwnerId(owner);
  // Done after the base class has taken the owner, so that lists collected next see the new one,
  // and also when the base class reports an error.
  clearWorkingLists();
  return es;
}

Acad::ErrorStatus KRV_CReinfAreaObject::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::subOpen(mode);
  if (mode == AcDb::kForWrite) clearWorkingLists();
  return es;
}

// The carpet application decides about erasing; without it the object stays.
Acad::ErrorStatus KRV_CReinfAreaObject::subErase(Adesk::Boolean erasing)
{
  if (!KRV_COMBRIX_ARX_Interface::instance()) return Acad::eNotApplicable;
  return KRV_CAreaObject::subErase(erasing);
}

void KRV_CReinfAreaObject::setPropertiesToSubobjects() { KRV_CAreaObject::setPropertiesToSubobjects(); }

// ---- transforms and grips

// The display points go with the outline; their directions stay in the
// world, so arrows and texts keep their direction.
Acad::ErrorStatus KRV_CReinfAreaObject::subTransformBy(const AcGeMatrix3d& xform)
{
  // The object stays where it is although the status is eOk; a refused erase returns
  // eNotApplicable instead.
  if (!KRV_COMBRIX_ARX_Interface::instance()) return Acad::eOk;
  const Acad::ErrorStatus es = KRV_CAreaObject::subTransformBy(xform);
  // The display points move only if the outline did, so the two cannot drift apart.
  if (es == Acad::eOk) {
    m_xsiDirection.transformBy(xform);
    m_etaDirection.transformBy(xform);
  }
  return es;
}

// Grips of the active directions' display points first, xsi before eta,
// then those of the outline.
Acad::ErrorStatus KRV_CReinfAreaObject::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                         AcDbIntArray& geomIds) const
{
  KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance();
  if (!bridge) return Acad::eOk;
  assertReadEnabled();
  // This order and the test for active directions fix the grip indices that subMoveGripPointsAt
  // takes apart; change both together.
  for (const Direction* d : {&m_xsiDirection, &m_etaDirection})
    if (d->m_active) bridge->appendPointToArray(points, d->m_displayPoint);
  return KRV_CAreaObject::subGetGripPoints(points, osnapModes, geomIds);
}

// Clamps each coordinate to the bounding box, not to the outline: with x from 0 to 6, 8 becomes 6
// and -1 becomes 0. In an L-shaped outline the point may still lie in the notch. A flat box pins z
// to its plane.
void KRV_CReinfAreaObject::limitToInside(AcGePoint3d& point, const AcDbExtents& extents)
{
  const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  point.x = std::min(std::max(point.x, lo.x), hi.x);
  point.y = std::min(std::max(point.y, lo.y), hi.y);
  point.z = std::min(std::max(point.z, lo.z), hi.z);
}

Acad::ErrorStatus KRV_CReinfAreaObject::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!KRV_COMBRIX_ARX_Interface::instance()) return Acad::eOk;
  const bool xsi = m_xsiDirection.m_active, eta = m_etaDirection.m_active;
  // Without display grips the indices already are those of the outline.
  if (!xsi && !eta) return KRV_CAreaObject::subMoveGripPointsAt(indices, offset);
  assertWriteEnabled();
  // With both directions active, index 0 is xsi, 1 is eta, and 4 becomes outline grip 2. With eta
  // alone, index 0 is eta and 1 becomes outline grip 0.
  const int own = (xsi ? 1 : 0) + (eta ? 1 : 0);
  const int etaIndex = xsi ? 1 : 0;
  // Taken before the base class moves the outline, so the display points are held inside the box
  // as it was before this drag.
  AcDbExtents extents;
  check(getGeomExtents(extents), kSrc, __LINE__);
  auto drag = [&](Direction& d) {
    d.m_displayPoint += offset;
    limitToInside(d.m_displayPoint, extents);
  };
  AcDbIntArray outline;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (xsi && index == 0)
      drag(m_xsiDirection);
    else if (eta && index == etaIndex)
      drag(m_etaDirection);
    else
      outline.append(index - own);
  }
  return KRV_CAreaObject::subMoveGripPointsAt(outline, offset);
}
