// The multiplier and secondary scale at a point, and points tested against
// paper-space viewports.
#include "KRV_CMultiplArea.h"
#include "KRV_CProtExt.h"
#include "KRV_CSScale.h"
#include "KRV_CSecondaryScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvregion_curve.h"
#include "krvsecscale_records.h"

#include "db/dbcurve.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbregion.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"
#include "dbextents.h"

#include <cmath>
#include <stdexcept>

namespace {

// True within t, or within t percent of a, which matters for large values: with a = 1e10 and t =
// 1e-4 a difference of up to 1e4 passes. The share is taken of a alone, so the order of the
// arguments counts.
bool equalWithin(double a, double b, double t)
{
  const double d = std::fabs(a - b);
  return d <= t || (a != 0.0 && std::fabs(a) * t * 0.01 >= d);
}

AcGePoint3d ucsToWorld(const double point[3])
{
  double world[3] = {point[0], point[1], point[2]};
  // The false marks the value as a point, so the origin of the user system is applied and not just
  // its rotation.
  acdbUcs2Wcs(world, world, false);
  return AcGePoint3d(world[0], world[1], world[2]);
}

bool within(double value, double lo, double hi) { return value >= lo && value <= hi; }

// The block a record must lie in to hold the point: the entity's, or without
// one the active layout's (null without a layout manager: isPointInside then
// answers 0 by itself).
AcDbObjectId blockOfQuery(const AcDbEntity* entity)
{
  if (entity) return entity->blockId();
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  if (!layouts) return AcDbObjectId::kNull;
  return layouts->getActiveLayoutBTRId(acdbHostApplicationServices()->workingDatabase());
}

}  // namespace

// Multiplier at a point given in user coordinates, 1 when no area holds it. The visit goes on
// after a match, so the last area in list order wins: areas with 2 and then 3 over the same point
// give 3.
int PvmuChkEnt(const double point[3], const AcDbEntity* entity)
{
  const AcGePoint3d world = ucsToWorld(point);
  const AcDbObjectId block = blockOfQuery(entity);
  int result = 1;
  krv::base::visitScaleRecordsAt(get_MultiplList(), krv::base::ScaleList::kMultipliers, world,
                                 [&](const KRV_CSScale& record) {
                                   if (record.mayHold(world, block) && record.isPointInside(world, entity) == 1)
                                     result = record.getMultiplier();
                                   return true;
                                 });
  return result;
}

int PvmuChk(const double point[3]) { return PvmuChkEnt(point, nullptr); }

// Secondary scale at a point relative to the drawing's scale, 1 when no region holds it. Unlike
// the multiplier search, this one stops at the first match. The integer argument is not used.
double krv_nm_checkEnt(const double point[3], int, const AcDbEntity* entity)
{
  const AcGePoint3d world = ucsToWorld(point);
  const AcDbObjectId block = blockOfQuery(entity);
  double s = 1e10;
  bool found = false;
  krv::base::visitScaleRecordsAt(get_SecScaleList(), krv::base::ScaleList::kSecondaryScales, world,
                                 [&](const KRV_CSScale& record) {
                                   if (!record.mayHold(world, block) || record.isPointInside(world, entity) != 1)
                                     return true;
                                   s = record.nmst();
                                   found = true;
                                   return false;
                                 });
  // With a region scale of 50 and a drawing scale of 100, s becomes 0.5. The start value 1e10 must
  // not be divided, or the last test would no longer recognise it.
  if (found) s /= krv_getDwgScaleFromSetup(acdbHostApplicationServices()->workingDatabase());
  // The order of these two tests matters. A scale near 1, such as 1.00005, goes to 1e10 and then
  // back to exactly 1, and so does the 1e10 of a search without a match; swapped, both would end
  // as 1e10.
  if (equalWithin(s, 1.0, 1e-4)) s = 1e10;
  if (equalWithin(s, 1e10, 1e-4)) s = 1.0;
  return s;
}

// Answers 1 inside, 0 outside and -1 when the clip object cannot be used, so test for 1 and not
// for non-zero. Without a clip object the viewport's extents decide, in x and y and with their
// edges included.
int krv_isPointInsideViewPort(const AcGePoint3d& point, const AcDbViewport* viewport)
{
  if (!viewport->isNonRectClipOn()) {
    AcDbExtents extents;
    viewport->getGeomExtents(extents);
    return within(point.x, extents.minPoint().x, extents.maxPoint().x) &&
                   within(point.y, extents.minPoint().y, extents.maxPoint().y)
               ? 1
               : 0;
  }
  const AcDbObjectId clipId = viewport->nonRectClipEntityId();
  if (!clipId.isValid()) return -1;
  try {
    KRV_VUVTransactionManager manager(clipId.database(), true);
    AcDbObject* clip = nullptr;
    if (manager->getObject(clip, clipId, AcDb::kForRead, false, false) != Acad::eOk || !clip) return -1;
    // An open or non-planar clip curve answers 0 here, not -1.
    if (const AcDbCurve* curve = AcDbCurve::cast(clip)) return krv_isPointInsideCurve(curve, point) == 1 ? 1 : 0;
    if (AcDbRegion* region = AcDbRegion::cast(clip)) {
      KRV_CSimpleDocLock2ARX* bridge = KRV_CProtExtBase::getProtExt();
      // Without the bridge a region cannot be tested, and the point then counts as inside.
      if (!bridge) return 1;
      return bridge->isPointInRegion(region, point) == 1 ? 1 : 0;
    }
    return -1;
  } catch (const std::runtime_error&) {
    return -1;
  }
}

bool krv_arePointsInsideViewPort(std::vector<AcGePoint3d> points, const AcDbViewport* viewport)
{
  AcDbExtents v;
  viewport->getGeomExtents(v);
  AcDbExtents b;
  // From here on the points are represented only by their common box, so no single point is
  // tested.
  for (const AcGePoint3d& p : points) b.addPoint(p);
  const AcGePoint3d &vMin = v.minPoint(), &vMax = v.maxPoint();
  const AcGePoint3d &bMin = b.minPoint(), &bMax = b.maxPoint();
  if (within(bMin.x, vMin.x, vMax.x) && within(bMin.y, vMin.y, vMax.y)) return true;
  if (within(bMax.x, vMin.x, vMax.x) && within(bMax.y, vMin.y, vMax.y)) return true;
  if (bMin.x <= vMin.x) return true;
  if (bMin.y <= vMin.y) return true;
  if (within(bMax.x, vMin.x, vMax.x)) return true;
  return within(bMax.y, vMin.y, vMax.y);
}
