#pragma once
// AcGeLineSeg3d: the straight segment from a start to an end point; its
// parameter runs from 0 at the start to 1 at the end.
#include "ge/gelent3d.h"

class AcGeLineSeg3d : public AcGeLinearEnt3d
{
public:
  AcGeLineSeg3d();  // from the origin to (1, 0, 0)
  AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
  // From pnt to pnt + vec.
  AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);

  AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeLineSeg3d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  // Swaps start and end.
  AcGeLineSeg3d& reverseParam() override;
  AcGeLineSeg3d& transformBy(const AcGeMatrix3d& xfm) override;
  // Exact at both ends.
  AcGePoint3d evalPoint(double param) const override;
  using AcGeLinearEnt3d::evalPoint;

  AcGeLineSeg3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
  AcGeLineSeg3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);

  AcGePoint3d startPoint() const { return mPoint; }
  AcGePoint3d endPoint() const { return mEnd; }
  AcGePoint3d midPoint() const;
  using AcGeLinearEnt3d::length;
  double length() const { return mVec.length(); }
  // The plane through the midpoint perpendicular to the segment.
  void getBisector(AcGePlane& plane) const;

private:
  AcGePoint3d mEnd = AcGePoint3d(1.0, 0.0, 0.0);
};
