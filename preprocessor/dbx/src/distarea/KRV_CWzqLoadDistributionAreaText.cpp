// The centred text that the protocol extension writes into an area: a
// temporary multi-line text at the polygon's centroid, its box grown by a
// margin and cut out of the area's hatch as a text-box loop.
#include "KRV_CWzqLoadDistributionArea.h"

#include "loadbase/loadhelpers.h"

#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "db/dbhatch.h"
#include "db/dbmtext.h"
#include "gi/acgi.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr const char* kSrc = "KRV_CWzqLoadDistributionAreaText";
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kShortestNormal = 1e-6;
constexpr double kFallbackTextHeight = 0.2;
constexpr double kBoxMargin = 0.15;  // of the text box's height, on every side

void st(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrc, line);
}

// The reading direction of a text on the plane of `normal`.
AcGeVector3d calcTextDirection(const AcGeVector3d& normal, const AcGePoint3d&)
{
  AcGeVector3d r = AcGeVector3d::kYAxis;
  if (!normal.isParallelTo(AcGeVector3d::kZAxis)) r = AcGeVector3d::kZAxis.orthoProject(normal).normal();
  AcGeVector3d direction = r.crossProduct(normal);
  if (direction.dotProduct(AcGeVector3d::kXAxis) <= 0) direction.negate();
  return direction;
}

// The coordinates of `point` along b (u) and along a (v) from `origin`.
void project2HatchPlane(const AcGePoint3d& point, const AcGePoint3d& origin, const AcGeVector3d& a,
                        const AcGeVector3d& b, double& u, double& v)
{
  const AcGeVector3d d = point - origin;
  const AcGeVector3d alongB = d.orthoProject(a);
  u = alongB.length();
  if (alongB.dotProduct(b) < kEpsilon) u = -u;
  const AcGeVector3d alongA = d.orthoProject(b);
  v = alongA.length();
  if (alongA.dotProduct(a) < kEpsilon) v = -v;
}

// The centroid of the polygon in plane coordinates; the origin for fewer
// than two points.
AcGePoint2d centroidOf(const std::vector<AcGePoint2d>& polygon)
{
  if (polygon.size() < 2) return AcGePoint2d(0, 0);
  // Entry 0 is not read; the first point is repeated at the end.
  std::vector<std::array<double, 3>> triples(polygon.size() + 2, {0.0, 0.0, 0.0});
  for (std::size_t i = 0; i < polygon.size(); ++i) triples[i + 1] = {polygon[i].x, polygon[i].y, 0.0};
  triples.back() = triples[1];
  double area = 0, perimeter = 0, centroid[3] = {0, 0, 0};
  krv_gl_area2(reinterpret_cast<const double(*)[3]>(triples.data()), static_cast<int>(polygon.size() + 1), &area,
               &perimeter, centroid);
  return AcGePoint2d(centroid[0], centroid[1]);
}

}  // namespace

AcDbObjectId KRV_CWzqLoadDistributionArea::getTextStyle() const
{
  assertReadEnabled();
  return krv::preproc::standardTextStyle(kSrc);
}

Acad::ErrorStatus KRV_CWzqLoadDistributionArea::drawCenteredText(
    const wchar_t* text, double height, Adesk::UInt16 colourIndex, AcGiWorldDraw* draw, AcDbHatch* hatch,
    const AcGeVector3d& normal, const AcGePoint3d& origin, const std::vector<AcGePoint2d>& polygon,
    const AcGeVector3d& xAxis, const AcGeVector3d& yAxis) const
{
  if (normal.length() < kShortestNormal) return Acad::eOk;

  AcDbMText mtext;
  mtext.setContents(text ? text : L"");
  st(mtext.setTextStyle(getTextStyle()), __LINE__);
  st(mtext.setColorIndex(colourIndex, Adesk::kTrue), __LINE__);
  st(mtext.setTextHeight(height < 2.220446049250313e-10 ? kFallbackTextHeight : height), __LINE__);
  st(mtext.setNormal(normal), __LINE__);
  st(mtext.setAttachment(AcDbMText::kMiddleCenter), __LINE__);
  st(mtext.setDirection(calcTextDirection(normal, origin)), __LINE__);

  const AcGePoint2d centroid = centroidOf(polygon);
  st(mtext.setLocation(origin + centroid.x * xAxis.normal() + centroid.y * yAxis.normal()), __LINE__);

  AcGePoint3dArray box;
  mtext.getBoundingPoints(box);
  if (box.length() < 4) {
    krv::base::raiseAssert("pts3d.length() >= 4", kSrc, __LINE__);
  } else {
    const double p = kBoxMargin * std::fabs(box[0].y - box[2].y);
    const double shift[4][2] = {{-p, p}, {p, p}, {-p, -p}, {p, -p}};
    for (int k = 0; k < 4; ++k) {
      box[k].x += shift[k][0];
      box[k].y += shift[k][1];
    }
    AcGePoint2dArray loop;
    AcGeDoubleArray bulges;
    for (int k : {0, 2, 3, 1, 0}) {
      double u = 0, v = 0;
      project2HatchPlane(box[k], origin, yAxis, xAxis, u, v);
      loop.append(AcGePoint2d(u, v));
      bulges.append(0.0);
    }
    if (hatch) st(hatch->appendLoop(AcDbHatch::kTextbox, loop, bulges), __LINE__);
  }
  if (draw) draw->geometry().draw(&mtext);
  return Acad::eOk;
}
