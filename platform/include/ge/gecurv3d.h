#pragma once
// AcGeCurve3d: base of the curves in space. A curve maps a parameter range
// (getInterval) to points (evalPoint). Every curve class gives its interval,
// its points and derivatives and its reversal; the other queries have
// numeric defaults here (closest points by sampling and refinement, length
// by adaptive Gauss-Legendre integration, parameters at a length by a
// safeguarded Newton iteration) that curve classes replace with exact
// versions where they have them. On an unbounded side the numeric defaults
// search at most 1e6 parameter units beyond the finite bound (or zero).
#include "ge/gearrays.h"
#include "ge/gebbox3d.h"
#include "ge/geent3d.h"
#include "ge/geintrvl.h"

class AcGePlane;
class AcGePointOnCurve3d;

class AcGeCurve3d : public AcGeEntity3d
{
public:
  bool isKindOf(AcGe::EntityId entType) const override;

  // Parameters. (A class that overrides one form of an overloaded query
  // brings the others back with a using-declaration, as the straight
  // entities do for getInterval.)
  virtual void getInterval(AcGeInterval& intrvl) const = 0;
  void getInterval(AcGeInterval& intrvl, AcGePoint3d& start, AcGePoint3d& end) const;
  // Reverses the direction of the parameter; the point set stays.
  virtual AcGeCurve3d& reverseParam() = 0;

  // Evaluation. derivArray receives the derivatives 1 .. numDeriv at
  // indices 0 .. numDeriv - 1.
  virtual AcGePoint3d evalPoint(double param) const = 0;
  virtual AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const = 0;

  // The parameter of the curve point closest to pnt.
  virtual double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  // On the curve: within tol.equalPoint() of it.
  virtual bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  virtual bool isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const;
  virtual AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
  virtual void getClosestPointTo(const AcGePoint3d& pnt, AcGePointOnCurve3d& pntOnCrv,
                                 const AcGeTol& tol = AcGeContext::gTol) const;
  virtual double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;

  // Arc length between two parameters, given in either order.
  virtual double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const;
  // The parameter at arc length `length` from datumParam, forwards
  // (posParamDir) or backwards; a bounded side stops at its bound.
  virtual double paramAtLength(double datumParam, double length, bool posParamDir = true,
                               double tol = AcGeContext::gTol.equalPoint()) const;

  // Shape.
  virtual bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  // A plane holding the curve (a line lies in many; one of them is given).
  virtual bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  virtual bool hasStartPoint(AcGePoint3d& startPnt) const;
  virtual bool hasEndPoint(AcGePoint3d& endPnt) const;

  // Sampling. numSample points at equal parameter steps over a bounded
  // interval, both ends included (none for an unbounded curve); or, between
  // two parameters, enough points that the polygon through them stays within
  // approxEps of the curve.
  virtual void getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const;
  virtual void getSamplePoints(int numSample, AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const;
  virtual void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                               AcGeDoubleArray& paramArray) const;

  // Bounds: a block around the curve (boundBlock, by default the box) and
  // the box along the world axes (orthoBoundBlock), over the whole interval
  // or over a part of it.
  virtual AcGeBoundBlock3d boundBlock() const;
  virtual AcGeBoundBlock3d boundBlock(const AcGeInterval& range) const;
  virtual AcGeBoundBlock3d orthoBoundBlock() const;
  virtual AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const;

protected:
  AcGeCurve3d() = default;
  AcGeCurve3d(const AcGeCurve3d&) = default;
  AcGeCurve3d& operator=(const AcGeCurve3d&) = default;
};
