/*
 * Translates view indices into polyline indices and carries out the reads and edits that the front
 * and back views build on. A back view walks the same vertices from the last to the first, so
 * reading a segment swaps its ends and negates its bulge. The insert, append and move functions
 * know nothing of views: they take polyline indices and stored bulge signs, and the caller
 * converts beforehand. Host status codes go through one check that receives the calling line.
 */
#include "PolyChangerAcadViews.h"

#include "krv_basecheck.h"

#include "db/dbpline.h"
#include "ge/gevec2d.h"

#include <cmath>

namespace krv {
namespace reinf {
namespace polyview {

namespace {

constexpr double kStraightBulge = 2.220446049250313e-10;

void check(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrcPolyChanger, line);
}

}  // namespace

unsigned int polyIndex(const AcDbPolyline& poly, bool back, std::size_t i)
{
  if (!back) return static_cast<unsigned int>(i);
  return static_cast<unsigned int>(static_cast<std::size_t>(poly.numVerts()) - 1 - i);
}

AcGeMatrix3d ecs(const AcDbPolyline& poly)
{
  AcGeMatrix3d matrix;
  poly.getEcs(matrix);
  return matrix;
}

AcGePoint2d vertex(const AcDbPolyline& poly, bool back, std::size_t i)
{
  AcGePoint2d point(0.0, 0.0);
  // Tested before the index is converted, so a position outside the polyline gives the origin
  // without a host call or a failed status.
  if (i >= poly.numVerts()) return point;
  check(poly.getPointAt(polyIndex(poly, back, i), point), __LINE__);
  return point;
}

void segment(const AcDbPolyline& poly, bool back, std::size_t i, AcGePoint2d& start, AcGePoint2d& end,
             double& bulge)
{
  if (!back) {
    const unsigned int at = static_cast<unsigned int>(i);
    check(poly.getPointAt(at, start), __LINE__);
    check(poly.getPointAt(at + 1, end), __LINE__);
    check(poly.getBulgeAt(at, bulge), __LINE__);
    return;
  }
  // With four vertices, back segment 0 has from = 3: it runs from vertex 3 to vertex 2, and its
  // bulge is stored at vertex 2.
  const unsigned int from = polyIndex(poly, true, i);
  check(poly.getPointAt(from, start), __LINE__);
  check(poly.getPointAt(from - 1, end), __LINE__);
  // Walked backwards, the arc turns the other way.
  double stored = 0.0;
  const Acad::ErrorStatus status = poly.getBulgeAt(from - 1, stored);
  check(status, __LINE__);
  if (status == Acad::eOk) bulge = -stored;
}

void insertVertex(AcDbPolyline& poly, unsigned int index, const AcGePoint2d& point, double bulge)
{
  check(poly.addVertexAt(index, point, bulge, -1.0, -1.0, 0), __LINE__);
}

void appendSegment(AcDbPolyline& poly, const AcGePoint2d& point, double bulge)
{
  // The count is taken before the insertion, so n - 1 is the old last vertex, where the new
  // segment starts. On an empty polyline there is no such segment and the bulge is dropped.
  const unsigned int n = poly.numVerts();
  insertVertex(poly, n, point, 0.0);
  if (n > 0) check(poly.setBulgeAt(n - 1, bulge), __LINE__);
}

void setPoint(AcDbPolyline& poly, unsigned int index, const AcGePoint2d& point)
{
  check(poly.setPointAt(index, point), __LINE__);
}

void moveSegmentEndOnArc(AcDbPolyline& poly, unsigned int segIndex, bool moveEnd, const AcGePoint2d& point)
{
  AcGePoint2d a(0.0, 0.0);
  AcGePoint2d b(0.0, 0.0);
  double bulge = 0.0;
  check(poly.getPointAt(segIndex, a), __LINE__);
  check(poly.getPointAt(segIndex + 1, b), __LINE__);
  check(poly.getBulgeAt(segIndex, bulge), __LINE__);
  // Both ends and the bulge have been read before the point is moved, because the centre must come
  // from the old arc.
  const AcGePoint2d old = moveEnd ? b : a;
  setPoint(poly, moveEnd ? segIndex + 1 : segIndex, point);
  // A straight segment is finished once its point has moved; the centre formula below would divide
  // by a tangent near zero.
  if (std::fabs(bulge) <= kStraightBulge) return;

  // The arc's centre from its chord and included angle.
  const double theta = 4.0 * std::atan(bulge);
  const AcGeVector2d chord = b - a;
  const double c = chord.length();
  AcGeVector2d u(-chord.y, chord.x);
  if (c > 0.0) u /= c;
  // u points left of the chord, and a negative bulge makes the tangent negative, which puts the
  // centre on the right. For a = (0,0), b = (2,0) and bulge 0.4142, theta is 90 degrees and the
  // centre is (1,1).
  const AcGePoint2d centre = a + chord * 0.5 + u * ((c / 2.0) / std::tan(theta / 2.0));

  // The unsigned angle swept between the old and the new position.
  const AcGeVector2d toNew = point - centre;
  const AcGeVector2d toOld = old - centre;
  const double lambda = std::atan2(std::fabs(toNew.x * toOld.y - toNew.y * toOld.x), toNew.x * toOld.x + toNew.y * toOld.y);
  const double sigma = bulge < 0.0 ? -1.0 : 1.0;
  // sigma makes the reduction work for both turning directions. A half circle of bulge 1 whose end
  // moves by 90 degrees keeps 90 degrees, giving tan(22.5°) = 0.414.
  check(poly.setBulgeAt(segIndex, std::tan((theta - sigma * lambda) / 4.0)), __LINE__);
}

}  // namespace polyview
}  // namespace reinf
}  // namespace krv
