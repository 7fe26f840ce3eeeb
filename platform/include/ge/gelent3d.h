#pragma once
// AcGeLinearEnt3d: base of the straight curves in space (line, segment,
// ray). A linear entity is a point and a vector: evalPoint(t) = point + t
// vector. Its parameter interval depends on the kind: a line is unbounded,
// a segment runs over [0, 1] from its start to its end point, a ray over
// [0, infinity) from its base point. Parameters of points on the extension
// beyond a bound are answered as they are (paramOf does not clamp); closest
// points on bounded kinds are clamped to the entity; getLine gives the
// unbounded carrier line with the same parameterisation for the extension.
#include "ge/gecurv3d.h"

class AcGeLine3d;
class AcGePlanarEnt;

class AcGeLinearEnt3d : public AcGeCurve3d
{
public:
  bool isKindOf(AcGe::EntityId entType) const override;

  AcGePoint3d pointOnLine() const { return mPoint; }
  // The unit direction (zero for a degenerate entity).
  AcGeVector3d direction() const;
  // The unbounded line carrying this entity.
  void getLine(AcGeLine3d& line) const;

  // The one common point; false for parallel (also colinear) or skew
  // entities and when the point lies outside a bounded entity.
  bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt, const AcGeTol& tol = AcGeContext::gTol) const;
  bool intersectWith(const AcGePlanarEnt& plane, AcGePoint3d& intPnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // The common part of two colinear entities as a new line, ray or segment
  // (owned by the caller, directed along this entity); false when they are
  // not colinear or share no more than a point.
  bool overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap, const AcGeTol& tol = AcGeContext::gTol) const;

  bool isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isParallelTo(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGePlanarEnt& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  // On one unbounded line.
  bool isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

  // Curve protocol, exact for straight entities.
  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::isOn;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  // Not limited to the interval: the extension is part of the carrier line.
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve3d::getSamplePoints;
  void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                       AcGeDoubleArray& paramArray) const override;
  // The segment itself (a block with one edge) over the range; an unbounded
  // range gives the box reaching to infinity.
  AcGeBoundBlock3d boundBlock(const AcGeInterval& range) const override;
  AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const override;
  using AcGeCurve3d::boundBlock;
  using AcGeCurve3d::orthoBoundBlock;

  AcGeLinearEnt3d& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
  AcGeLinearEnt3d() = default;
  AcGeLinearEnt3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : mPoint(pnt), mVec(vec) {}
  AcGeLinearEnt3d(const AcGeLinearEnt3d&) = default;
  AcGeLinearEnt3d& operator=(const AcGeLinearEnt3d&) = default;

  // The parameter lies on the entity, within tol.equalPoint() as a distance.
  bool withinInterval(double param, const AcGeTol& tol) const;
  double clampToInterval(double param) const;

  AcGePoint3d mPoint;
  AcGeVector3d mVec = AcGeVector3d::kXAxis;
};
