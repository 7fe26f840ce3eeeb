#pragma once
// Geometry-library curves of drawing curves, and the normal of a polygon.
#include "geomExport.h"

#include "db/dbcurve.h"
#include "ge/gecurv3d.h"

#include <boost/shared_ptr.hpp>

#include <deque>

class AcDbRegion;

namespace krv {
namespace geom {

// The geometry curve of a drawing curve: for a geometry curve that of the
// curve it wraps, for other curves the host's conversion; null (with an
// assertion) when nothing results.
KRVGEOM_EXPORT boost::shared_ptr<AcGeCurve3d> createGeCurveFromAcDbCurve(const AcDbCurve* curve);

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

// The first region built from the entity's exploded pieces, owned by the
// caller; null when none results.
KRVGEOM_EXPORT AcDbRegion* createRegion(const AcDbEntity& entity);

}  // namespace geom
}  // namespace krv
