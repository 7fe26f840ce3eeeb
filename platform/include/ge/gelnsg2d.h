#pragma once
// AcGeLineSeg2d: the straight segment from a start to an end point; its
// parameter runs from 0 at the start to 1 at the end.
#include "ge/gelent2d.h"

class AcGeLine2d;

class AcGeLineSeg2d : public AcGeLinearEnt2d
{
public:
  AcGeLineSeg2d();  // from the origin to (1, 0)
  AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
  // From pnt to pnt + vec.
  AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);

  AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeLineSeg2d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  // Swaps start and end.
  AcGeLineSeg2d& reverseParam() override;
  AcGeLineSeg2d& transformBy(const AcGeMatrix2d& xfm) override;
  // Exact at both ends.
  AcGePoint2d evalPoint(double param) const override;
  using AcGeLinearEnt2d::evalPoint;

  AcGeLineSeg2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
  AcGeLineSeg2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);

  AcGePoint2d startPoint() const { return mPoint; }
  AcGePoint2d endPoint() const { return mEnd; }
  AcGePoint2d midPoint() const;
  using AcGeLinearEnt2d::length;
  double length() const { return mVec.length(); }
  // The line through the midpoint perpendicular to the segment.
  void getBisector(AcGeLine2d& line) const;

private:
  AcGePoint2d mEnd = AcGePoint2d(1.0, 0.0);
};
