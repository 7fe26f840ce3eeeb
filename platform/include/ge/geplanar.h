#pragma once
// AcGePlanarEnt: base of the flat surfaces. The surface is spanned by an
// origin and two axes: evalPoint(u, v) = origin + u uAxis + v vAxis; its
// normal is the unit vector of uAxis x vAxis. Bounded kinds limit (u, v).
#include "ge/gesurf.h"

class AcGeLinearEnt3d;

class AcGePlanarEnt : public AcGeSurface
{
public:
  bool isKindOf(AcGe::EntityId entType) const override;

  AcGePoint3d pointOnPlane() const { return mOrigin; }
  AcGeVector3d normal() const;
  // a x + b y + c z + d = 0 with (a, b, c) the unit normal.
  void getCoefficients(double& a, double& b, double& c, double& d) const;
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
  void get(AcGePoint3d& origin, AcGeVector3d& uAxis, AcGeVector3d& vAxis) const;
  void get(AcGePoint3d& uPnt, AcGePoint3d& origin, AcGePoint3d& vPnt) const;

  AcGePoint3d evalPoint(const AcGePoint2d& param) const override;
  // The parameters of the point's orthogonal projection onto the plane.
  AcGePoint2d paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  // Distances to the unbounded plane; signed positive on the normal's side.
  double signedDistanceTo(const AcGePoint3d& pnt) const;
  virtual double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  virtual bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // The point of the surface closest to pnt.
  virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // Moves pnt along projectDir onto the surface; false when the direction is
  // parallel to the plane (or the result leaves a bounded surface).
  bool project(const AcGePoint3d& pnt, const AcGeVector3d& projectDir, AcGePoint3d& projPnt,
               const AcGeTol& tol = AcGeContext::gTol) const;

  // The one common point with a line, ray or segment; false when they are
  // parallel (also when the line lies in the plane) or do not meet.
  bool intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  bool isParallelTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt3d& linEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // The two unbounded planes are one.
  bool isCoplanarTo(const AcGePlanarEnt& otherPlnEnt, const AcGeTol& tol = AcGeContext::gTol) const;

protected:
  AcGePlanarEnt();
  AcGePlanarEnt(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  AcGePlanarEnt(const AcGePlanarEnt&) = default;
  AcGePlanarEnt& operator=(const AcGePlanarEnt&) = default;

  // Whether the parameters lie on the surface (bounded kinds limit them);
  // tolerance in model units.
  virtual bool withinBounds(const AcGePoint2d& param, const AcGeTol& tol) const;
  void setAxes(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);
  void transformAxes(const AcGeMatrix3d& xfm);
  bool axesEqual(const AcGePlanarEnt& other, const AcGeTol& tol) const;

  AcGePoint3d mOrigin;
  AcGeVector3d mUAxis;
  AcGeVector3d mVAxis;
};
