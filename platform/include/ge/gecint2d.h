#pragma once
// AcGeCurveCurveInt2d: the common points and common stretches of two
// curves in the plane. Straight curves (lines, rays, segments), circular
// arcs and composites of them are intersected in closed form; other bounded
// curves (elliptical arcs, NURBS curves) numerically, by their chord
// polygons refined with Newton's method, finding single points only (no
// overlaps). The intersection refers to the two curves, which
// the caller keeps alive and unchanged while asking it.
//
// Points are sorted by their parameter on the first curve; a point met by
// several sub-curves of a composite (where two of them join) is reported
// once. Stretches along which the curves run together (colinear straight
// pieces, arcs on one circle) are overlaps, reported with the parameter
// range on each curve; where another piece meets an overlap's end, that
// end is also an intersection point. Indices outside the range answer the
// origin, 0 or an empty interval.
#include "ge/gearrays.h"
#include "ge/geintrvl.h"
#include "ge/getol.h"
#include "ge/gegbl.h"

#include <vector>

class AcGeCurve2d;
class AcGePointOnCurve2d;

class AcGeCurveCurveInt2d
{
public:
  AcGeCurveCurveInt2d() = default;
  AcGeCurveCurveInt2d(const AcGeCurve2d& curve1, const AcGeCurve2d& curve2, const AcGeTol& tol = AcGeContext::gTol);

  AcGeCurveCurveInt2d& set(const AcGeCurve2d& curve1, const AcGeCurve2d& curve2,
                           const AcGeTol& tol = AcGeContext::gTol);

  const AcGeCurve2d* curve1() const { return mCurve1; }
  const AcGeCurve2d* curve2() const { return mCurve2; }
  AcGeTol tolerance() const { return mTol; }

  int numIntPoints() const { return static_cast<int>(mPoints.size()); }
  AcGePoint2d intPoint(int intNum) const;
  void getIntParams(int intNum, double& param1, double& param2) const;
  void getPointOnCurve1(int intNum, AcGePointOnCurve2d& pntOnCrv) const;
  void getPointOnCurve2(int intNum, AcGePointOnCurve2d& pntOnCrv) const;

  int overlapCount() const { return static_cast<int>(mOverlaps.size()); }
  void getOverlapRanges(int overlapNum, AcGeInterval& range1, AcGeInterval& range2) const;

  struct IntPoint
  {
    AcGePoint2d point;
    double param1, param2;
  };
  struct Overlap
  {
    AcGeInterval range1, range2;
  };

private:
  const AcGeCurve2d* mCurve1 = nullptr;
  const AcGeCurve2d* mCurve2 = nullptr;
  AcGeTol mTol;
  std::vector<IntPoint> mPoints;
  std::vector<Overlap> mOverlaps;
};
