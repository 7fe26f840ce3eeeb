#pragma once
// Sampling along an element's curve: stations with a local frame each, and
// the length of a host curve.
#include "geomSegmentedCurve.h"
#include "krvidorvane_export.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cstddef>
#include <deque>

class AcDbCurve;

namespace krv {
namespace geom {

// One station: the point, the unit tangent there and the frame around it.
struct EvalAtPt {
  AcGePoint3d point;
  AcGeVector3d localX;  // unit tangent
  AcGeVector3d localY;  // up x localX, unit
  AcGeVector3d localZ;  // localX x localY, unit
};

}  // namespace geom

namespace be {

// count + 1 stations at i * step (i = 0 .. count), kept within `margin` of
// both ends (the start end wins when the two overlap). A failing curve query
// is reported and its station kept with what was obtained.
KRVIDORVANE_EXPORT std::deque<krv::geom::EvalAtPt> evaluateAlongElement(const krv::geom::KRV_SegmentedCurve& elem,
                                                                        const AcGeVector3d& up, size_t count,
                                                                        double step, double margin);

// The distance from the curve's start to its end; 0 when the curve cannot
// tell its parameters or distances.
KRVIDORVANE_EXPORT double getCurveLength(const AcDbCurve& curve);
// The distances at the curve's start and end parameter and the length
// between them; 0 (distances untouched) when a curve query fails.
KRVIDORVANE_EXPORT double getCurveLengthAndDistances(const AcDbCurve& curve, double& startDistance,
                                                     double& endDistance);

}  // namespace be
}  // namespace krv
