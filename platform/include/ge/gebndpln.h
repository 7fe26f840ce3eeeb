#pragma once
// AcGeBoundedPlane: the parallelogram origin + u uAxis + v vAxis with u and
// v in [0, 1].
#include "ge/geplanar.h"

class AcGeBoundedPlane : public AcGePlanarEnt
{
public:
  AcGeBoundedPlane();  // the unit square of the XY plane
  AcGeBoundedPlane(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec);
  AcGeBoundedPlane(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2);

  AcGe::EntityId type() const override { return AcGe::kBoundedPlane; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeBoundedPlane(*this); }
  AcGeBoundedPlane& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  AcGeBoundedPlane& set(const AcGePoint3d& origin, const AcGeVector3d& uVec, const AcGeVector3d& vVec);
  AcGeBoundedPlane& set(const AcGePoint3d& p1, const AcGePoint3d& origin, const AcGePoint3d& p2);

  // Within the parallelogram: the projection when it falls inside, else the
  // closest point of its border.
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
  bool withinBounds(const AcGePoint2d& param, const AcGeTol& tol) const override;
};
