#pragma once
// AcGeLine3d: an unbounded straight line, point + t vector for every t.
#include "ge/gelent3d.h"

class AcGeLine3d : public AcGeLinearEnt3d
{
public:
  AcGeLine3d() = default;  // the X axis
  AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  // Through both points: parameter 0 at pnt1, 1 at pnt2.
  AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kLine3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeLine3d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  AcGeLine3d& reverseParam() override;

  AcGeLine3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeLine3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
};
