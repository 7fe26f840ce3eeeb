#pragma once
// Geometry-library curves of drawing curves, and the normal of a polygon.
#include "geomExport.h"

#include "db/dbcurve.h"
#include "db/dbspline.h"
#include "ge/gecurv3d.h"
#include "ge/genurb3d.h"

#include <boost/shared_ptr.hpp>

#include <deque>

class AcDbRegion;

namespace krv {
namespace geom {

class KRV_GeomCurve;

// The geometry curve of the curve a geometry curve wraps; empty, with an
// assertion, when it wraps none.
KRVGEOM_EXPORT boost::shared_ptr<AcGeCurve3d> createGeCurve(const KRV_GeomCurve& in);
// The geometry curve of a drawing curve: for a geometry curve that of the
// curve it wraps, for a segmented curve that of its first segment, for
// other curves the host's conversion; empty (with an assertion) when
// nothing results.
KRVGEOM_EXPORT boost::shared_ptr<AcGeCurve3d> createGeCurveFromAcDbCurve(const AcDbCurve& in);
KRVGEOM_EXPORT boost::shared_ptr<AcGeCurve3d> createGeCurveFromAcDbCurve(const AcDbCurve* curve);
// The spline's NURBS form.
KRVGEOM_EXPORT boost::shared_ptr<AcGeNurbCurve3d> toGeNurbCurve(const AcDbSpline& spline);
// The piece of the curve from parameter p1 to p2 in the curve's direction
// (across the seam of a closed curve for p1 > p2); empty when none.
KRVGEOM_EXPORT boost::shared_ptr<AcDbCurve> splitCurve(const AcDbCurve& crv, double p1, double p2);

// The unit normal of the closed polygon through the points (right-hand
// rule); the zero vector, with an assertion, for two points or fewer.
KRVGEOM_EXPORT AcGeVector3d calculateSurfaceNormal(const std::deque<AcGePoint3d>& points);

}  // namespace geom
}  // namespace krv

namespace krv {
namespace geom {

// A copy of a curve: a geometry curve gives a new geometry curve holding a
// copy of its wrapped curve; other curves go through their geometry-library
// form and back. Empty (with an assertion) when a step gives nothing.
KRVGEOM_EXPORT boost::shared_ptr<AcDbCurve> copyCurve(const AcDbCurve* curve);
KRVGEOM_EXPORT boost::shared_ptr<AcDbCurve> copyCurve(const AcDbCurve& in);

// The first region built from the entity's exploded pieces, owned by the
// caller; null when none results.
KRVGEOM_EXPORT AcDbRegion* createRegion(const AcDbEntity& entity);

}  // namespace geom
}  // namespace krv
