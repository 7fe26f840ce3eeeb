#pragma once
// AcGeRay2d: the half line from a base point along a vector, parameters
// [0, infinity). Reversing the parameter keeps the half line: the vector
// turns round and the parameters become (-infinity, 0].
#include "ge/gelent2d.h"

class AcGeRay2d : public AcGeLinearEnt2d
{
public:
  AcGeRay2d() = default;  // from the origin along X
  AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  // From pnt1 through pnt2 (parameter 1 there).
  AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kRay2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeRay2d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  AcGeRay2d& reverseParam() override;
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  AcGeRay2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
  AcGeRay2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

private:
  bool mReversed = false;
};
