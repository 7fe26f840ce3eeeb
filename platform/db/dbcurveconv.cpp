// Conversion of the standard curve entities to geometry-library curves and
// back (see db/dbcurveconv.h).
#include "db/dbcurveconv.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbcurve.h"
#include "db/dbellipse.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbspline.h"
#include "dbcurvehelp.h"
#include "ge/gearc3d.h"
#include "ge/gecomp3d.h"
#include "ge/geell3d.h"
#include "ge/geknotv.h"
#include "ge/gelnsg3d.h"
#include "ge/genurb3d.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using plat::db::curve::kPi;
using plat::db::curve::kTwoPi;

AcGeCurve3d* toGe(const AcDbLine& line)
{
  return new AcGeLineSeg3d(line.startPoint(), line.endPoint());
}

AcGeCurve3d* toGe(const AcDbArc& arc)
{
  double end = arc.endAngle();
  if (end <= arc.startAngle())
    end += kTwoPi;
  return new AcGeCircArc3d(arc.center(), arc.normal(), plat::db::curve::ecsXAxis(arc.normal()), arc.radius(),
                           arc.startAngle(), end);
}

AcGeCurve3d* toGe(const AcDbCircle& circle)
{
  return new AcGeCircArc3d(circle.center(), circle.normal(), plat::db::curve::ecsXAxis(circle.normal()),
                           circle.radius(), 0.0, kTwoPi);
}

Acad::ErrorStatus toGe(const AcDbEllipse& ellipse, AcGeCurve3d*& result)
{
  double start = 0.0;
  double end = 0.0;
  Acad::ErrorStatus es = ellipse.getStartParam(start);
  if (es == Acad::eOk)
    es = ellipse.getEndParam(end);
  if (es != Acad::eOk)
    return es;
  result = new AcGeEllipArc3d(ellipse.center(), ellipse.majorAxis().normal(), ellipse.minorAxis().normal(),
                              ellipse.majorRadius(), ellipse.minorRadius(), start, end);
  return Acad::eOk;
}

Acad::ErrorStatus toGe(const AcDbSpline& spline, AcGeCurve3d*& result)
{
  if (spline.isNull())
    return Acad::eDegenerateGeometry;
  result = new AcGeNurbCurve3d(spline.geCurve());
  return Acad::eOk;
}

// One sub-curve per segment of the polyline that has a length.
Acad::ErrorStatus toGe(const AcDbPolyline& pline, AcGeCurve3d*& result)
{
  AcGeVoidPointerArray pieces;
  AcGeIntArray owned;
  const unsigned int n = pline.numVerts();
  const unsigned int segments = pline.isClosed() ? n : (n > 0 ? n - 1 : 0);
  for (unsigned int i = 0; i < segments; ++i) {
    AcGeCurve3d* piece = nullptr;
    if (pline.segType(i) == AcDbPolyline::kLine) {
      auto* seg = new AcGeLineSeg3d;
      pline.getLineSegAt(i, *seg);
      piece = seg;
    } else if (pline.segType(i) == AcDbPolyline::kArc) {
      auto* arc = new AcGeCircArc3d;
      pline.getArcSegAt(i, *arc);
      piece = arc;
    } else {
      continue;
    }
    pieces.append(piece);
    owned.append(1);
  }
  if (pieces.isEmpty())
    return Acad::eDegenerateGeometry;
  result = new AcGeCompositeCurve3d(pieces, owned);
  return Acad::eOk;
}

bool isFullTurn(double sweep, const AcGeTol& tol)
{
  return sweep >= kTwoPi - tol.equalVector();
}

AcDbCurve* toDb(const AcGeCircArc3d& arc, const AcGeTol& tol)
{
  const double sweep = arc.endAng() - arc.startAng();
  if (isFullTurn(sweep, tol))
    return new AcDbCircle(arc.center(), arc.normal(), arc.radius());
  const plat::db::curve::Circle frame{arc.center(), arc.normal(), arc.radius()};
  const double start = frame.angleOf(arc.startPoint());
  return new AcDbArc(arc.center(), arc.normal(), arc.radius(), start,
                     plat::db::curve::normalizeAngle(start + sweep));
}

// The longer axis becomes the major one: with a longer minor axis the
// parameter moves back by a quarter turn.
AcDbCurve* toDb(const AcGeEllipArc3d& ell)
{
  AcGeVector3d major = ell.majorAxis() * ell.majorRadius();
  double ratio = ell.minorRadius() / ell.majorRadius();
  double start = ell.startAng();
  double end = ell.endAng();
  if (ratio > 1.0) {
    major = ell.minorAxis() * ell.minorRadius();
    ratio = 1.0 / ratio;
    start -= kPi / 2.0;
    end -= kPi / 2.0;
  }
  auto ellipse = std::make_unique<AcDbEllipse>(ell.center(), ell.normal().normal(), major, ratio);
  if (ellipse->isNull())
    return nullptr;
  if (end - start < kTwoPi) {
    ellipse->setStartParam(start);
    ellipse->setEndParam(end);
  }
  return ellipse.release();
}

AcDbCurve* toDb(const AcGeNurbCurve3d& nurb)
{
  int degree = 0;
  Adesk::Boolean rational = false;
  Adesk::Boolean periodic = false;
  AcGeKnotVector knots;
  AcGePoint3dArray points;
  AcGeDoubleArray weights;
  nurb.getDefinitionData(degree, rational, periodic, knots, points, weights);
  AcGeDoubleArray knotValues;
  for (int i = 0; i < knots.length(); ++i)
    knotValues.append(knots[i]);
  auto spline = std::make_unique<AcDbSpline>(degree, rational, nurb.isClosed(), periodic, points, knotValues, weights);
  return spline->isNull() ? nullptr : spline.release();
}

// The plane of a chain of lines and arcs: that of its first arc, else the
// one given, else one through its points (the world z axis where it holds
// them all).
AcGeVector3d chainNormal(const std::vector<const AcGeCurve3d*>& pieces, const AcGeVector3d* given,
                         const AcGeTol& tol)
{
  for (const AcGeCurve3d* c : pieces)
    if (c->type() == AcGe::kCircArc3d)
      return static_cast<const AcGeCircArc3d*>(c)->normal().normal();
  if (given && !given->isZeroLength(tol))
    return given->normal();
  AcGePoint3dArray points;
  for (const AcGeCurve3d* c : pieces) {
    const auto* seg = static_cast<const AcGeLineSeg3d*>(c);
    points.append(seg->startPoint());
    points.append(seg->endPoint());
  }
  const AcGeVector3d dir = points[1] - points[0];
  for (int i = 2; i < points.length(); ++i) {
    const AcGeVector3d n = dir.crossProduct(points[i] - points[0]);
    if (!n.isZeroLength(tol))
      return n.normal();
  }
  if (dir.isZeroLength(tol) || dir.isPerpendicularTo(AcGeVector3d::kZAxis, tol))
    return AcGeVector3d::kZAxis;
  return dir.perpVector().normal();
}

AcDbCurve* toDb(const AcGeCompositeCurve3d& comp, const AcGeVector3d* given, const AcGeTol& tol)
{
  AcGeVoidPointerArray list;
  comp.getCurveList(list);
  std::vector<const AcGeCurve3d*> pieces;
  for (int i = 0; i < list.length(); ++i) {
    const auto* c = static_cast<const AcGeCurve3d*>(list[i]);
    if (c->type() != AcGe::kLineSeg3d && c->type() != AcGe::kCircArc3d)
      return nullptr;
    pieces.push_back(c);
  }
  if (pieces.empty())
    return nullptr;
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    AcGePoint3d end;
    AcGePoint3d next;
    pieces[i]->hasEndPoint(end);
    pieces[i + 1]->hasStartPoint(next);
    if (!end.isEqualTo(next, tol))
      return nullptr;
  }
  const AcGeVector3d normal = chainNormal(pieces, given, tol);
  const AcGeMatrix3d toEcs = plat::db::curve::wcsToEcs(normal);
  AcGePoint3d first;
  AcGePoint3d last;
  pieces.front()->hasStartPoint(first);
  pieces.back()->hasEndPoint(last);
  const bool closed = pieces.size() > 1 && first.isEqualTo(last, tol);
  const double elevation = AcGePoint3d(first).transformBy(toEcs).z;

  auto pline = std::make_unique<AcDbPolyline>();
  pline->setNormal(normal);
  pline->setElevation(elevation);
  auto addVertex = [&](const AcGePoint3d& p, double bulge) {
    const AcGePoint3d q = AcGePoint3d(p).transformBy(toEcs);
    if (std::fabs(q.z - elevation) > tol.equalPoint())
      return false;
    pline->addVertexAt(pline->numVerts(), AcGePoint2d(q.x, q.y), bulge);
    return true;
  };
  for (const AcGeCurve3d* c : pieces) {
    double bulge = 0.0;
    if (c->type() == AcGe::kCircArc3d) {
      const auto* arc = static_cast<const AcGeCircArc3d*>(c);
      if (!arc->normal().isParallelTo(normal, tol) || isFullTurn(arc->endAng() - arc->startAng(), tol))
        return nullptr;
      bulge = std::tan((arc->endAng() - arc->startAng()) / 4.0);
      if (arc->normal().dotProduct(normal) < 0.0)
        bulge = -bulge;
    }
    AcGePoint3d start;
    c->hasStartPoint(start);
    if (!addVertex(start, bulge))
      return nullptr;
  }
  if (closed)
    pline->setClosed(true);
  else if (!addVertex(last, 0.0))
    return nullptr;
  return pline.release();
}

}  // namespace

Acad::ErrorStatus acdbConvertAcDbCurveToGelibCurve(const AcDbCurve* dbCurve, AcGeCurve3d*& geCurve, const AcGeTol&)
{
  geCurve = nullptr;
  if (!dbCurve)
    return Acad::eNullObjectPointer;
  if (const auto* line = AcDbLine::cast(dbCurve)) {
    geCurve = toGe(*line);
    return Acad::eOk;
  }
  if (const auto* arc = AcDbArc::cast(dbCurve)) {
    geCurve = toGe(*arc);
    return Acad::eOk;
  }
  if (const auto* circle = AcDbCircle::cast(dbCurve)) {
    geCurve = toGe(*circle);
    return Acad::eOk;
  }
  if (const auto* ellipse = AcDbEllipse::cast(dbCurve))
    return toGe(*ellipse, geCurve);
  if (const auto* spline = AcDbSpline::cast(dbCurve))
    return toGe(*spline, geCurve);
  if (const auto* pline = AcDbPolyline::cast(dbCurve))
    return toGe(*pline, geCurve);
  return Acad::eInvalidInput;
}

Acad::ErrorStatus acdbConvertGelibCurveToAcDbCurve(const AcGeCurve3d& geCurve, AcDbCurve*& dbCurve,
                                                   AcGeVector3d* normal, const AcGeTol& tol)
{
  dbCurve = nullptr;
  switch (geCurve.type()) {
  case AcGe::kLineSeg3d: {
    const auto& seg = static_cast<const AcGeLineSeg3d&>(geCurve);
    dbCurve = new AcDbLine(seg.startPoint(), seg.endPoint());
    break;
  }
  case AcGe::kCircArc3d:
    dbCurve = toDb(static_cast<const AcGeCircArc3d&>(geCurve), tol);
    break;
  case AcGe::kEllipArc3d:
    dbCurve = toDb(static_cast<const AcGeEllipArc3d&>(geCurve));
    break;
  case AcGe::kNurbCurve3d:
    dbCurve = toDb(static_cast<const AcGeNurbCurve3d&>(geCurve));
    break;
  case AcGe::kCompositeCrv3d:
    dbCurve = toDb(static_cast<const AcGeCompositeCurve3d&>(geCurve), normal, tol);
    break;
  default:
    break;
  }
  return dbCurve ? Acad::eOk : Acad::eInvalidInput;
}
