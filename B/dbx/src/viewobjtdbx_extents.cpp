// The extents of view objects and the test whether a view meets a window.
#include "KRV_CViewObject.h"

#include "KRV_CRcBMView.h"

#include "viewobjtdbx.h"
#include "krvb_cmdqueries.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiCommonGeometry.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvgeomqueries.h"

#include "db/dbhostapp.h"
#include "dbextents.h"
#include "ge/gelnsg3d.h"

#include <climits>
#include <cmath>
#include <vector>

using krv::reinf::kSrcViewObject;

namespace {

constexpr double kEps = 2.220446049250313e-10;

// The four corners of a box's rectangle at the height of its lower corner,
// in order round it.
std::vector<AcGePoint3d> corners(const AcDbExtents& box)
{
  const AcGePoint3d& lo = box.minPoint();
  const AcGePoint3d& hi = box.maxPoint();
  return {lo, AcGePoint3d(hi.x, lo.y, lo.z), AcGePoint3d(hi.x, hi.y, lo.z), AcGePoint3d(lo.x, hi.y, lo.z)};
}

// Whether an edge of one rectangle meets an edge of the other, as segments
// in space: rectangles at different heights never cross.
bool edgesCross(const AcDbExtents& a, const AcDbExtents& b)
{
  const std::vector<AcGePoint3d> ca = corners(a);
  const std::vector<AcGePoint3d> cb = corners(b);
  for (std::size_t i = 0; i < 4; ++i) {
    const AcGeLineSeg3d ea(ca[i], ca[(i + 1) % 4]);
    for (std::size_t j = 0; j < 4; ++j) {
      AcGePoint3d crossing;
      if (ea.intersectWith(AcGeLineSeg3d(cb[j], cb[(j + 1) % 4]), crossing)) return true;
    }
  }
  return false;
}

}  // namespace

Acad::ErrorStatus KRV_CViewObject::subGetGeomExtents(AcDbExtents& ext) const
{
  AcGePoint3d basePt;
  return getGeomExtents(ext, 0.0, basePt, 0);
}

Acad::ErrorStatus KRV_CViewObject::getGeomExtents(AcDbExtents& ext, double angle, AcGePoint3d& basePt,
                                                  int flag) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, [&] {
    if (krv::reinf::currentCommandIs(L"3DORBIT")) return Acad::eOk;
    KRV_VUVTransactionManager trans(database());
    assertReadEnabled();
    const KRV_CSimpleDocLockDBX lock(database());
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (database() != working) return Acad::eOk;
    if (std::fabs(angle) <= kEps && flag == 0) return krv_getGeomExtents(this, ext, nullptr);

    KRV_CGiWorldDraw worldDraw(kAcGiRegenForExtents, 1, INT_MIN);
    krv_recordDraw(this, worldDraw, kAcGiRegenForExtents, INT_MIN, nullptr);
    // A text records the four corners of its box in order round it, so
    // every second point gives two opposite corners of each box; seen from
    // the first point they span the turned extents.
    const std::vector<AcGePoint3d>& points = worldDraw.myGeometry().getPoints3d();
    if (points.empty()) return Acad::eOk;
    basePt = points.front();
    const AcGeVector3d axis = normal();
    for (std::size_t i = 0; i < points.size(); i += 2) {
      const AcGeVector3d v = (points[i] - basePt).rotateBy(-angle, axis);
      ext.addPoint(AcGePoint3d::kOrigin + v);
    }
    return Acad::eOk;
  });
}

int KRV_CViewObject::isInExtents(const AcDbExtents& ext) const
{
  // A bending-shape view is measured by its bar alone: its next draw shows
  // only the outline, and all its next-draw switches are cleared after.
  auto* shapeView = const_cast<KRV_CRcBMView*>(dynamic_cast<const KRV_CRcBMView*>(this));
  if (shapeView) shapeView->nextWdOutLine();
  AcDbExtents own;
  krv::base::statusCheck(subGetGeomExtents(own), kSrcViewObject, __LINE__);
  own.transformBy(KRV_CDrawScaler::getScaleMatrixInverse());
  if (shapeView) shapeView->nextWdReset();

  AcGePoint3d lo = own.minPoint();
  AcGePoint3d hi = own.maxPoint();
  if (std::fabs(lo.z - hi.z) > kEps && lo.z <= ext.maxPoint().z && hi.z >= ext.minPoint().z) {
    lo.z = ext.minPoint().z;
    hi.z = ext.minPoint().z;
  }
  hi.z = lo.z;
  AcDbExtents flat(lo, hi);
  if (edgesCross(flat, ext)) return 1;
  for (const AcGePoint3d& corner : corners(flat)) {
    AcDbExtents grown = ext;
    grown.addPoint(corner);
    if (grown.minPoint().isEqualTo(ext.minPoint()) && grown.maxPoint().isEqualTo(ext.maxPoint())) return 1;
  }
  return 0;
}
