#pragma once
// AcGeRay3d: the half line from a base point along a vector, parameters
// [0, infinity). Reversing the parameter keeps the half line: the vector
// turns round and the parameters become (-infinity, 0].
#include "ge/gelent3d.h"

class AcGeRay3d : public AcGeLinearEnt3d
{
public:
  AcGeRay3d() = default;  // from the origin along X
  AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  // From pnt1 through pnt2 (parameter 1 there).
  AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

  AcGe::EntityId type() const override { return AcGe::kRay3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeRay3d(*this); }
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  AcGeRay3d& reverseParam() override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  AcGeRay3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
  AcGeRay3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

private:
  bool mReversed = false;
};
