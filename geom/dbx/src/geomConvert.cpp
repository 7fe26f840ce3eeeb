// Geometry-library curves of drawing curves, and the normal of a polygon.
#include "geomConvert.h"

#include "geomCurve.h"
#include "geomSegmentedCurve.h"
#include "geomTol.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbcurveconv.h"

#include "ge/geknotv.h"

#include <algorithm>
#include <memory>

namespace krv {
namespace geom {

// Works together with createGeCurveFromAcDbCurve, which calls back here for wrapped curves, so
// nested wrappers are peeled off one by one. An empty wrapper is reported and gives a null
// pointer.
boost::shared_ptr<AcGeCurve3d> createGeCurve(const KRV_GeomCurve& in)
{
  if (in.getCurve())
    return createGeCurveFromAcDbCurve(*in.getCurve());
  smartassert::createSmartAssert("false")
      .setFileContext(__FILE__, __LINE__)
      .printValue(static_cast<int>(in.getCurveType()), std::string("in.getCurveType()"))
      .debug("unsupported curve type");
  return {};
}

// The module's own classes are unwrapped first, so that the library converter at the end gets the
// plain curve inside. The shared pointer takes over the converted curve and is null if the
// conversion made none.
boost::shared_ptr<AcGeCurve3d> createGeCurveFromAcDbCurve(const AcDbCurve& in)
{
  if (const KRV_GeomCurve* geom = KRV_GeomCurve::cast(&in))
    return createGeCurve(*geom);
  if (const KRV_SegmentedCurve* segCrv = KRV_SegmentedCurve::cast(&in)) {
    // Just the first segment is converted, hence the assertion; an empty segmented curve gives
    // null with no report.
    KRV_ASSERT(segCrv->getSegmentCount() <= 1);
    if (segCrv->empty())
      return {};
    return createGeCurve(*segCrv->getSegmentAt(0));
  }
  AcGeCurve3d* gecrv = nullptr;
  const Acad::ErrorStatus es = acdbConvertAcDbCurveToGelibCurve(&in, gecrv, AcGeContext::gTol);
  arx::checkErrorStatusEqual(es, Acad::eOk, "acdbConvertAcDbCurveToGelibCurve(&in, gecrv)", __FILE__, __LINE__);
  if (!gecrv)
    smartassert::createSmartAssert("false").setFileContext(__FILE__, __LINE__).debug("unhandled curve type");
  return boost::shared_ptr<AcGeCurve3d>(gecrv);
}

boost::shared_ptr<AcGeCurve3d> createGeCurveFromAcDbCurve(const AcDbCurve* curve)
{
  if (!curve) {
    smartassert::createSmartAssert("false").setFileContext(__FILE__, __LINE__).debug("unhandled curve type");
    return {};
  }
  return createGeCurveFromAcDbCurve(*curve);
}

boost::shared_ptr<AcGeNurbCurve3d> toGeNurbCurve(const AcDbSpline& spline)
{
  int degree = 0;
  Adesk::Boolean rational = false, closed = false, periodic = false;
  AcGePoint3dArray controlPoints;
  AcGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
  spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
  const AcGeKnotVector knotVector(knots, globalKnotTolerance);
  // A spline without weights is non-rational and needs the constructor that takes none; the two
  // constructors are otherwise given the same data.
  if (weights.isEmpty())
    return boost::shared_ptr<AcGeNurbCurve3d>(new AcGeNurbCurve3d(degree, knotVector, controlPoints, periodic));
  return boost::shared_ptr<AcGeNurbCurve3d>(
      new AcGeNurbCurve3d(degree, knotVector, controlPoints, weights, periodic));
}

// Returns the piece that starts at p1 and ends at p2, or null if the split fails or no piece fits.
// The parameters may come in either order, but that order decides which piece fits.
boost::shared_ptr<AcDbCurve> splitCurve(const AcDbCurve& crv, double p1, double p2)
{
  AcGeDoubleArray params;
  // getSplitCurves expects rising parameters. The end points below are still taken from p1 and p2
  // as given.
  params.append(std::min(p1, p2));
  params.append(std::max(p1, p2));
  AcDbVoidPtrArray pieces;
  if (crv.getSplitCurves(params, pieces) != Acad::eOk)
    return {};
  AcGePoint3d from, to;
  arx::checkErrorStatusEqual(crv.getPointAtParam(p1, from), Acad::eOk, "crv.getPointAtParam( p1, from )", __FILE__,
                             __LINE__);
  arx::checkErrorStatusEqual(crv.getPointAtParam(p2, to), Acad::eOk, "crv.getPointAtParam( p2, to )", __FILE__,
                             __LINE__);
  const double eps = gTol().equalPoint();
  boost::shared_ptr<AcDbCurve> out;
  for (void* item : pieces) {
    auto* object = static_cast<AcRxObject*>(item);
    if (!object)
      continue;
    AcDbCurve* piece = AcDbCurve::cast(object);
    // Every piece belongs to this function after the split. Each one is either handed to out or
    // deleted, and once out is set the rest are deleted untested.
    if (!piece || out) {
      delete object;
      continue;
    }
    double param = 0.0;
    AcGePoint3d start, end;
    arx::checkErrorStatusEqual(piece->getStartParam(param), Acad::eOk, "crv.getStartParam(param)", __FILE__,
                               __LINE__);
    arx::checkErrorStatusEqual(piece->getPointAtParam(param, start), Acad::eOk, "crv.getPointAtParam(param,pt)",
                               __FILE__, __LINE__);
    arx::checkErrorStatusEqual(piece->getEndParam(param), Acad::eOk, "crv.getEndParam(param)", __FILE__, __LINE__);
    arx::checkErrorStatusEqual(piece->getPointAtParam(param, end), Acad::eOk, "crv.getPointAtParam(param,pt)",
                               __FILE__, __LINE__);
    // Both ends must lie within the module's point tolerance of 0.001; a piece matching at one end
    // alone is dropped.
    if (start.distanceTo(from) < eps && end.distanceTo(to) < eps)
      out.reset(piece);
    else
      delete piece;
  }
  KRV_ASSERT(out)(p1)(p2);
  return out;
}

// Newell's method: the edges are summed, so a concave or slightly uneven polygon still gives a
// usable normal, which three corner points might not. Fewer than three points give the zero
// vector.
AcGeVector3d calculateSurfaceNormal(const std::deque<AcGePoint3d>& points)
{
  const std::size_t numPoints = points.size();
  KRV_ASSERT(numPoints > 2);
  if (numPoints <= 2)
    return AcGeVector3d::kIdentity;
  AcGeVector3d normal;
  for (std::size_t i = 0; i < numPoints; ++i) {
    const AcGePoint3d& a = points[i];
    // The modulo joins the last point to the first, so the first point must not be repeated at the
    // end of the list.
    const AcGePoint3d& b = points[(i + 1) % numPoints];
    normal.x += (a.y - b.y) * (a.z + b.z);
    normal.y += (a.z - b.z) * (a.x + b.x);
    // For the unit square (0,0), (1,0), (1,1), (0,1) just the third edge adds to z: (1 - 0) * (1 +
    // 1) = 2, twice the area. Counterclockwise points seen from above thus give +z.
    normal.z += (a.x - b.x) * (a.y + b.y);
  }
  return normal.normal(AcGeContext::gTol);
}

}  // namespace geom
}  // namespace krv

#include "db/dbregion.h"

namespace krv {
namespace geom {

boost::shared_ptr<AcDbCurve> copyCurve(const AcDbCurve* origCurve)
{
  KRV_ASSERT(origCurve);
  if (!origCurve)
    return {};
  return copyCurve(*origCurve);
}

// A wrapper is copied as a new wrapper around a copy of its inner curve. Other curves go through
// the geometry library and back, which carries the shape but not entity properties such as layer
// or colour.
boost::shared_ptr<AcDbCurve> copyCurve(const AcDbCurve& in)
{
  if (const KRV_GeomCurve* geom = KRV_GeomCurve::cast(&in)) {
    auto copy = boost::shared_ptr<KRV_GeomCurve>(new KRV_GeomCurve);
    if (geom->getCurve())
      copy->replaceCurve(copyCurve(geom->getCurve()));
    // Fails for an empty wrapper, which is still returned as an empty copy.
    KRV_ASSERT(copy->getCurve());
    return copy;
  }
  const boost::shared_ptr<AcGeCurve3d> gecrv = createGeCurveFromAcDbCurve(in);
  KRV_ASSERT(gecrv);
  if (!gecrv)
    return {};
  AcDbCurve* dbcrv = nullptr;
  arx::checkErrorStatusEqual(acdbConvertGelibCurveToAcDbCurve(*gecrv, dbcrv), Acad::eOk,
                             "acdbConvertGelibCurveToAcDbCurve(*gecrv, dbcrv)", __FILE__, __LINE__);
  KRV_ASSERT(dbcrv);
  return boost::shared_ptr<AcDbCurve>(dbcrv);
}

// Explodes the entity and builds regions from the parts. The caller owns the returned region,
// which is null if there were no parts or they enclosed nothing.
AcDbRegion* createRegion(const AcDbEntity& entity)
{
  AcDbVoidPtrArray pieces;
  entity.explode(pieces);
  AcDbRegion* result = nullptr;
  if (!pieces.isEmpty()) {
    AcDbVoidPtrArray regions;
    AcDbRegion::createFromCurves(pieces, regions);
    for (int i = 0; i < regions.length(); ++i) {
      auto* region = static_cast<AcDbRegion*>(regions[i]);
      // One region is returned, so the ones after the first are deleted.
      if (!result)
        result = region;
      else
        delete region;
    }
  }
  // The exploded parts are freed after the regions have been built from them; createFromCurves
  // does not take them over.
  for (void* piece : pieces)
    delete static_cast<AcDbEntity*>(piece);
  return result;
}

}  // namespace geom
}  // namespace krv
