// Hatch loops from boundary objects.
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "dbextents.h"
#include "ge/genurb3d.h"
#include "ge/gemat3d.h"
#include "hatchloop.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace plat::db::hatch {
namespace {

// Dropping z projects the point along the hatch normal, so boundary objects at other heights still
// give flat pieces.
AcGePoint2d inPlane(const AcGeMatrix3d& toOcs, const AcGePoint3d& p)
{
  const AcGePoint3d q = AcGePoint3d(p).transformBy(toOcs);
  return AcGePoint2d(q.x, q.y);
}

// Whether a curve's normal is the hatch's (1), the opposite (-1) or
// neither (0).
int sameSense(const AcGeVector3d& a, const AcGeVector3d& b)
{
  // The dot product of unit vectors is the cosine of their angle; the tolerance admits a tilt of
  // about 0.000014 radians.
  const double d = a.normal().dotProduct(b.normal());
  return d > 1.0 - 1e-10 ? 1 : (d < -1.0 + 1e-10 ? -1 : 0);
}

// Pieces along a curve without an exact form here: along its spline in
// straight steps within a ten-millionth of its size, or (for a curve that
// answers no spline) its parameter range in even steps.
constexpr int kSamples = 64;

Acad::ErrorStatus sampledPieces(const AcDbCurve* curve, const AcGeMatrix3d& toOcs, chain::Chain& pieces)
{
  AcDbSpline* spline = nullptr;
  if (curve->getSpline(spline) == Acad::eOk && spline != nullptr) {
    // The caller owns the spline that getSpline() returns, so it is freed on each way out.
    const std::unique_ptr<AcDbSpline> owned(spline);
    const AcGeNurbCurve3d c = owned->geCurve();
    AcGeInterval iv;
    c.getInterval(iv);
    AcDbExtents ext;
    // Stands in as the size when the spline has no extents. The lower limit below keeps the
    // tolerance above zero for a curve shrunk to a point.
    double size = 1.0;
    if (owned->getGeomExtents(ext) == Acad::eOk)
      size = std::max(ext.minPoint().distanceTo(ext.maxPoint()), 1e-300);
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    c.getSamplePoints(iv.lowerBound(), iv.upperBound(), size * 1e-7, pts, params);
    for (int i = 0; i + 1 < pts.length(); ++i) {
      const AcGePoint2d a = inPlane(toOcs, pts[i]), b = inPlane(toOcs, pts[i + 1]);
      // Points apart in space can fall together once projected, as along a line parallel to the
      // normal.
      if (a != b)
        pieces.push_back({a, b, 0.0});
    }
    return pieces.empty() ? Acad::eDegenerateGeometry : Acad::eOk;
  }
  double start = 0.0, end = 0.0;
  Acad::ErrorStatus es = curve->getStartParam(start);
  if (es == Acad::eOk)
    es = curve->getEndParam(end);
  if (es != Acad::eOk)
    return es;
  if (!(end > start))
    return Acad::eInvalidInput;
  AcGePoint3d p;
  if ((es = curve->getPointAtParam(start, p)) != Acad::eOk)
    return es;
  AcGePoint2d previous = inPlane(toOcs, p);
  for (int i = 1; i <= kSamples; ++i) {
    // The last step takes the end itself, since rounding could land just beside it.
    const double t = i == kSamples ? end : start + (end - start) * i / kSamples;
    if ((es = curve->getPointAtParam(t, p)) != Acad::eOk)
      return es;
    const AcGePoint2d next = inPlane(toOcs, p);
    pieces.push_back({previous, next, 0.0});
    previous = next;
  }
  return Acad::eOk;
}

}  // namespace

// The pieces are meant for use only on eOk: sampling can fail midway with some already added.
Acad::ErrorStatus curvePieces(const AcDbEntity* entity, const AcGeVector3d& normal, chain::Chain& pieces,
                              bool& isPolyline)
{
  isPolyline = false;
  pieces.clear();
  const AcDbCurve* curve = AcDbCurve::cast(entity);
  if (curve == nullptr)
    return Acad::eInvalidInput;
  AcGeMatrix3d toOcs;
  toOcs.setToWorldToPlane(normal);
  if (const auto* line = AcDbLine::cast(curve)) {
    pieces.push_back({inPlane(toOcs, line->startPoint()), inPlane(toOcs, line->endPoint()), 0.0});
    return Acad::eOk;
  }
  if (const auto* circle = AcDbCircle::cast(curve)) {
    // A circle tilted against the hatch plane projects to an ellipse, so it falls through to
    // sampling at the end. Tilted arcs and polylines go the same way.
    if (const int sense = sameSense(circle->normal(), normal)) {
      AcGePoint3d a, b;
      circle->getPointAtParam(0.0, a);
      circle->getPointAtParam(M_PI, b);
      // A bulge is the tangent of a quarter of the arc's angle, so a half circle has 1, negative
      // when the normals are opposed. Two halves are needed because a full circle starts and ends
      // at one point and has no finite bulge.
      pieces.push_back({inPlane(toOcs, a), inPlane(toOcs, b), static_cast<double>(sense)});
      pieces.push_back({inPlane(toOcs, b), inPlane(toOcs, a), static_cast<double>(sense)});
      return Acad::eOk;
    }
  } else if (const auto* arc = AcDbArc::cast(curve)) {
    if (const int sense = sameSense(arc->normal(), normal)) {
      AcGePoint3d a, b;
      arc->getStartPoint(a);
      arc->getEndPoint(b);
      // A quarter circle gives tan(22.5 degrees), about 0.414.
      pieces.push_back({inPlane(toOcs, a), inPlane(toOcs, b), sense * std::tan(arc->totalAngle() / 4.0)});
      return Acad::eOk;
    }
  } else if (const auto* pline = AcDbPolyline::cast(curve)) {
    if (const int sense = sameSense(pline->normal(), normal)) {
      const unsigned int n = pline->numVerts();
      // Five vertices make five segments when closed and four when open. The test for n > 0 keeps
      // the unsigned subtraction from wrapping.
      const unsigned int segments = pline->isClosed() ? n : (n > 0 ? n - 1 : 0);
      for (unsigned int i = 0; i < segments; ++i) {
        AcGePoint3d a, b;
        double bulge = 0.0;
        pline->getPointAt(i, a);
        // The remainder leads the closing segment back to vertex 0.
        pline->getPointAt((i + 1) % n, b);
        pline->getBulgeAt(i, bulge);
        if (!a.isEqualTo(b))
          pieces.push_back({inPlane(toOcs, a), inPlane(toOcs, b), sense * bulge});
      }
      if (pieces.empty())
        return Acad::eInvalidInput;
      // Set only for a closed polyline taken over exactly; open or sampled ones leave it false.
      isPolyline = pline->isClosed() != 0;
      return Acad::eOk;
    }
  }
  return sampledPieces(curve, toOcs, pieces);
}

}  // namespace plat::db::hatch
