#pragma once
// AcGePlane: an unbounded plane. Made from a point and a normal (or from the
// coefficients a, b, c, d) it takes the axes of the normal's plane system:
// u = the normal's perpVector (the arbitrary-axis rule by default),
// v = normal x u, both of unit length.
#include "ge/geplanar.h"

class AcGeLine3d;

class AcGePlane : public AcGePlanarEnt
{
public:
  AcGePlane();  // the XY plane
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  AcGePlane(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV);
  AcGePlane(double a, double b, double c, double d);

  static const AcGePlane kXYPlane;
  static const AcGePlane kYZPlane;
  static const AcGePlane kZXPlane;

  AcGe::EntityId type() const override { return AcGe::kPlane; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGePlane(*this); }
  AcGePlane& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  AcGePlane& set(const AcGePoint3d& pntU, const AcGePoint3d& origin, const AcGePoint3d& pntV);
  AcGePlane& set(double a, double b, double c, double d);

  using AcGePlanarEnt::intersectWith;
  // The common line of two planes; false when they are parallel.
  bool intersectWith(const AcGePlane& otherPln, AcGeLine3d& resultLine, const AcGeTol& tol = AcGeContext::gTol) const;
};
