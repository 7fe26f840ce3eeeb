// Sampling along an element's curve and the length of a host curve.
#include "beBeam.h"

#include "krv_checkstatus.h"

#include "db/dbcurve.h"

#include <cmath>

namespace krv {
namespace be {

namespace {

constexpr const char* kSrc = "dorvane/dbx/beBeam";

}  // namespace

std::deque<krv::geom::EvalAtPt> evaluateAlongElement(const krv::geom::KRV_SegmentedCurve& elem,
                                                     const AcGeVector3d& up, size_t count, double step,
                                                     double margin)
{
  const double length = elem.length();
  std::deque<krv::geom::EvalAtPt> result;
  for (size_t i = 0; i <= count; ++i) {
    double dist = static_cast<double>(i) * step;
    if (dist < margin)
      dist = margin;
    else if (dist > length - margin)
      dist = length - margin;
    krv::geom::EvalAtPt atPt;
    krv::arx::checkErrorStatusEqual(elem.getPointAtDist(dist, atPt.point), Acad::eOk,
                                    "elem.getPointAtDist(dist,atPt.point)", kSrc, __LINE__);
    krv::arx::checkErrorStatusEqual(elem.getFirstDeriv(atPt.point, atPt.localX), Acad::eOk,
                                    "elem.getFirstDeriv(atPt.point,atPt.localX)", kSrc, __LINE__);
    atPt.localX.normalize();
    atPt.localY = up.crossProduct(atPt.localX).normalize();
    atPt.localZ = atPt.localX.crossProduct(atPt.localY).normalize();
    result.push_back(atPt);
  }
  return result;
}

double getCurveLength(const AcDbCurve& curve)
{
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  if (curve.getStartParam(startParam) != Acad::eOk || curve.getEndParam(endParam) != Acad::eOk ||
      curve.getDistAtParam(startParam, startDist) != Acad::eOk ||
      curve.getDistAtParam(endParam, endDist) != Acad::eOk)
    return 0.0;
  return std::fabs(endDist - startDist);
}

double getCurveLengthAndDistances(const AcDbCurve& curve, double& startDistance, double& endDistance)
{
  double startParam = 0.0, endParam = 0.0, startDist = 0.0, endDist = 0.0;
  if (curve.getStartParam(startParam) != Acad::eOk || curve.getEndParam(endParam) != Acad::eOk ||
      curve.getDistAtParam(startParam, startDist) != Acad::eOk ||
      curve.getDistAtParam(endParam, endDist) != Acad::eOk)
    return 0.0;
  startDistance = startDist;
  endDistance = endDist;
  return std::fabs(endDist - startDist);
}

}  // namespace be
}  // namespace krv
