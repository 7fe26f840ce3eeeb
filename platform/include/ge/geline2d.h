#pragma once
// AcGeLine2d: an unbounded straight line, point + t vector for every t.
#include "ge/gelent2d.h"

class AcGeLine2d : public AcGeLinearEnt2d
{
public:
  AcGeLine2d() = default;  // the X axis
  AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  // Through both points: parameter 0 at pnt1, 1 at pnt2.
  AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kLine2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeLine2d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  AcGeLine2d& reverseParam() override;

  AcGeLine2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeLine2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
};
