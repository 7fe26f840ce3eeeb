#pragma once
// Spline data of AcDbSpline and its conversions (private to db).
#include "../ge/genurbsmath.h"
#include "db/dbspline.h"
#include "ge/genurb3d.h"

#include <vector>

class AcGePlane;

namespace plat::db::spline {

plat::ge::nurbs::Spline toMath(const AcDbSpline::Nurbs& n);
// The data of s with the tolerances of `like` (flags cleared).
AcDbSpline::Nurbs fromMath(const plat::ge::nurbs::Spline& s, const AcDbSpline::Nurbs& like);
bool valid(const AcDbSpline::Nurbs& n);
// A new spline of the data; null when they do not fit together.
AcDbSpline* fromNurbs(const AcDbSpline::Nurbs& n);

// The cubic through the fit points (see AcDbSpline); false for unusable
// points (fewer than two, or equal neighbours).
bool interpolate(const AcDbSpline::Fit& fit, AcDbSpline::Nurbs& out);

AcGeNurbCurve3d geCurve(const AcDbSpline::Nurbs& n);

// Points along the curve for drawing and extents: 16 steps per knot span.
std::vector<AcGePoint3d> drawPoints(const AcDbSpline::Nurbs& n);

// A cubic spline through the points of the curve at parameters `params`
// moved by `distance` along (tangent x normal), with the unit tangents at
// its ends; null when the points do not make a curve.
AcDbSpline* offsetSpline(const AcGeCurve3d& curve, const std::vector<double>& params, const AcGeVector3d& normal,
                         double distance);

// The area between a planar curve and the chord from its end back to its
// start.
double enclosedArea(const AcGeCurve3d& curve, const AcGePlane& plane);

}  // namespace plat::db::spline
