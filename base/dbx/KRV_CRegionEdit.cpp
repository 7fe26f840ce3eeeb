// Editing a region: rectangles, stretching, and the operations that go to
// the region bridge.
#include "KRV_CRegion.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "dbextents.h"
#include "ge/geline2d.h"
#include "ge/gemat3d.h"

#include <set>

using krv::base::guardCritical;
using krv::base::kSrcSsc;
using krv::base::statusCheck;

namespace {

// The line through a point with a direction meets the other in one point.
bool meet(const AcGePoint2d& a, const AcGeVector2d& da, const AcGePoint2d& b, const AcGeVector2d& db,
          AcGePoint2d& where)
{
  if (da.isZeroLength() || db.isZeroLength()) return false;
  return AcGeLine2d(a, da).intersectWith(AcGeLine2d(b, db), where);
}

}  // namespace

// ---- rectangles

void KRV_CRegion::createRectangle(const AcGePoint2d& p0, const AcGePoint2d& p1, const AcGePoint2d& p2,
                                  const AcGePoint2d& p3, int ucs)
{
  m_rectangle = 1;
  const AcGePoint2d corners[4] = {p0, p1, p2, p3};
  if (numVerts() == 0) {
    for (unsigned int k = 0; k < 4; ++k) addVertex(k, corners[k]);
    setClosed(Adesk::kTrue);
    if (ucs) transformByUcs();
    return;
  }
  const AcGeVector3d n = normal();
  const double normalArray[3] = {n.x, n.y, n.z};
  for (unsigned int k = 0; k < 4; ++k) {
    AcGePoint2d point = corners[k];
    if (ucs) {
      double p[3] = {point.x, point.y, 0.0};
      acdbUcs2Ecs(p, p, normalArray, false);
      point.set(p[0], p[1]);
    }
    removeVertexAt(k);
    addVertex(k, point);
  }
  setClosed(Adesk::kTrue);
}

int KRV_CRegion::set3pDir(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int ucs)
{
  const AcGeVector2d d = p1 - p2;
  const AcGeVector2d n(-d.y, d.x);
  AcGePoint2d x1, x2;
  if (!meet(p1, d, p3, n, x1)) return 0;
  if (!meet(p3, d, p1, n, x2)) return 0;
  createRectangle(p1, x1, p3, x2, ucs);
  calcTextPt();
  return 1;
}

// ---- stretching

Acad::ErrorStatus KRV_CRegion::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertReadEnabled();
    Acad::ErrorStatus es = Acad::eOk;
    if (m_rectangle)
      getEdgePoints3d(stretchPoints);
    else
      es = AcDbPolyline::subGetStretchPoints(stretchPoints);
    stretchPoints.append(m_textPt);
    return es;
  });
}

void KRV_CRegion::stretchEdge(int edge, const AcGeVector3d& offset)
{
  const AcGeVector3d n = normal();
  const double normalArray[3] = {n.x, n.y, n.z};
  double d[3] = {offset.x, offset.y, offset.z};
  acdbWcs2Ecs(d, d, normalArray, true);

  AcArray<AcGePoint3d> midpoints;
  getEdgePoints3d(midpoints);
  double m[3] = {midpoints[edge].x, midpoints[edge].y, midpoints[edge].z};
  acdbWcs2Ecs(m, m, normalArray, false);
  const AcGePoint2d moved(m[0] + d[0], m[1] + d[1]);

  static const int kLines[4][3] = {{752, 753, 754}, {756, 757, 758}, {760, 761, 762}, {764, 765, 766}};
  AcGePoint2d a, b, c;
  statusCheck(getPointAt(static_cast<unsigned int>(edge), a), kSrcSsc, kLines[edge][0]);
  statusCheck(getPointAt(static_cast<unsigned int>((edge + 3) % 4), b), kSrcSsc, kLines[edge][1]);
  statusCheck(getPointAt(static_cast<unsigned int>((edge + 2) % 4), c), kSrcSsc, kLines[edge][2]);

  AcGePoint2d x;
  if (!meet(b, a - b, moved, b - c, x)) x = moved;
  set3pDir(c, b, x, 0);
}

Acad::ErrorStatus KRV_CRegion::stretchRectangle(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  std::set<int> edges;
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] >= 0 && indices[i] <= 3) edges.insert(indices[i]);
  // Each step renumbers the edges: the moved edge j becomes edge 2, and
  // edge c becomes (c - j - 2) mod 4.
  int current[4] = {0, 1, 2, 3};
  for (int edge : edges) {
    const int j = current[edge];
    stretchEdge(j, offset);
    for (int& c : current) c = ((c - j - 2) % 4 + 4) % 4;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CRegion::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertWriteEnabled();
    if (m_rectangle && numVerts() == 4) return stretchRectangle(indices, offset);
    AcDbExtents before;
    statusCheck(AcDbEntity::getGeomExtents(before), kSrcSsc, 783);
    const Acad::ErrorStatus es = AcDbPolyline::subMoveStretchPointsAt(indices, offset);
    setPtOffset(before);
    return es;
  });
}

// ---- bridge operations

Acad::ErrorStatus KRV_CRegion::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    if (KRV_CRegion2ARX* bridge = getProtExt()) return bridge->subErase(this, erasing);
    return Acad::eCannotBeErasedByCaller;
  });
}

Acad::ErrorStatus KRV_CRegion::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    if (KRV_CRegion2ARX* bridge = getProtExt()) return bridge->transformBy(this, xform);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRegion::transformby(const AcGeMatrix3d& xform) { return AcDbPolyline::subTransformBy(xform); }

Acad::ErrorStatus KRV_CRegion::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    if (KRV_CRegion2ARX* bridge = getProtExt()) return bridge->explode(this, entitySet);
    return Acad::eCannotExplodeEntity;
  });
}

Acad::ErrorStatus KRV_CRegion::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                const int gripSize, const AcGeVector3d& curViewDir,
                                                const int bitflags) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertReadEnabled();
    if (KRV_CRegion2ARX* bridge = getProtExt())
      return bridge->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
    return Acad::eNotApplicable;
  });
}

Acad::ErrorStatus KRV_CRegion::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                   const int bitflags)
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertWriteEnabled();
    KRV_CRegion2ARX* bridge = getProtExt();
    if (!bridge) return Acad::eNotApplicable;
    AcDbIntArray indices;
    krvCopyAppData2IntArray(gripAppData, indices);
    return bridge->moveGripPointsAt(this, indices, offset, bitflags, gripAppData);
  });
}

// ---- queries the polyline answers

Acad::ErrorStatus KRV_CRegion::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                 const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertReadEnabled();
    if (gsSelectionMark == 0) return Acad::eOk;
    return AcDbPolyline::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                           geomIds);
  });
}

Acad::ErrorStatus KRV_CRegion::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                Adesk::GsMarker otherGsMarker) const
{
  static bool reported = false;
  return guardCritical(reported, [&] {
    assertReadEnabled();
    return AcDbPolyline::subIntersectWith(other, intType, points, thisGsMarker, otherGsMarker);
  });
}
