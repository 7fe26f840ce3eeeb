#pragma once
// AcGeLinearEnt2d: base of the straight curves in the plane (line, segment,
// ray). A linear entity is a point and a vector: evalPoint(t) = point + t
// vector. Its parameter interval depends on the kind: a line is unbounded,
// a segment runs over [0, 1] from its start to its end point, a ray over
// [0, infinity) from its base point. Parameters of points on the extension
// beyond a bound are answered as they are (paramOf does not clamp); closest
// points on bounded kinds are clamped to the entity; getLine gives the
// unbounded carrier line with the same parameterisation for the extension.
#include "ge/gecurv2d.h"

class AcGeLine2d;

class AcGeLinearEnt2d : public AcGeCurve2d
{
public:
  bool isKindOf(AcGe::EntityId entType) const override;

  AcGePoint2d pointOnLine() const { return mPoint; }
  // The unit direction (zero for a degenerate entity).
  AcGeVector2d direction() const;
  // The unbounded line carrying this entity.
  void getLine(AcGeLine2d& line) const;
  // The line through pnt perpendicular to this one (direction turned by +pi/2).
  void getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const;

  // The one common point; false for parallel (also colinear) entities and
  // when the point lies outside a bounded entity.
  bool intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // The common part of two colinear entities as a new line, ray or segment
  // (owned by the caller, directed along this entity); false when they are
  // not colinear or share no more than a point.
  bool overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap, const AcGeTol& tol = AcGeContext::gTol) const;

  bool isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
  // On one unbounded line.
  bool isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

  // Curve protocol, exact for straight entities.
  AcGePoint2d evalPoint(double param) const override;
  AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
  double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve2d::isOn;
  AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  // Not limited to the interval: the extension is part of the carrier line.
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;
  bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;
  using AcGeCurve2d::getSamplePoints;
  void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                       AcGeDoubleArray& paramArray) const override;
  // The segment itself (a block with one edge) over the range; an unbounded
  // range gives the box reaching to infinity.
  AcGeBoundBlock2d boundBlock(const AcGeInterval& range) const override;
  AcGeBoundBlock2d orthoBoundBlock(const AcGeInterval& range) const override;
  using AcGeCurve2d::boundBlock;
  using AcGeCurve2d::orthoBoundBlock;

  AcGeLinearEnt2d& transformBy(const AcGeMatrix2d& xfm) override;
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

protected:
  AcGeLinearEnt2d() = default;
  AcGeLinearEnt2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : mPoint(pnt), mVec(vec) {}
  AcGeLinearEnt2d(const AcGeLinearEnt2d&) = default;
  AcGeLinearEnt2d& operator=(const AcGeLinearEnt2d&) = default;

  // The parameter lies on the entity, within tol.equalPoint() as a distance.
  bool withinInterval(double param, const AcGeTol& tol) const;
  double clampToInterval(double param) const;

  AcGePoint2d mPoint;
  AcGeVector2d mVec = AcGeVector2d::kXAxis;
};
