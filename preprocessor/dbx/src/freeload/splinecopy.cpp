// Copying the NURBS data of a spline, or of a NURBS curve of the geometry
// library, onto a host spline.
#include "KRV_CFreeLineLoad.h"

#include "krv_basecheck.h"

#include "db/dbspline.h"
#include "ge/genurb3d.h"

namespace {
constexpr const char* kSrc = "splinecopy";
constexpr double kTolerance = 2.220446049250313e-10;
}  // namespace

void krv_copySplineData(const AcDbSpline& from, AcDbSpline& to)
{
  int degree = 0;
  Adesk::Boolean rational = Adesk::kFalse, closed = Adesk::kFalse, periodic = Adesk::kFalse;
  AcGePoint3dArray controlPoints;
  AcGeDoubleArray knots, weights;
  double controlPtTol = 0.0, knotTol = 0.0;
  krv::base::statusCheck(
      from.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol), kSrc,
      __LINE__);
  krv::base::statusCheck(
      to.setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol), kSrc,
      __LINE__);
}

void krv_copySplineData(const AcGeNurbCurve3d& from, AcDbSpline& to)
{
  int degree = 0;
  Adesk::Boolean rational = Adesk::kFalse, periodic = Adesk::kFalse;
  AcGeKnotVector knotVector;
  AcGePoint3dArray controlPoints;
  AcGeDoubleArray weights;
  from.getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weights);
  AcGeDoubleArray knots;
  for (int i = 0; i < knotVector.length(); ++i) knots.append(knotVector[i]);
  krv::base::statusCheck(to.setNurbsData(degree, rational, Adesk::kFalse, periodic, controlPoints, knots, weights,
                                         kTolerance, kTolerance),
                         kSrc, __LINE__);
}
