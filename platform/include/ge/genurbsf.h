#pragma once
// AcGeNurbSurface: a NURBS surface in space, carried with its definition
// data: degrees, property flags (AcGe::NurbSurfaceProperties) and control
// point counts in u and v, the control points (index i * numControlPointsInV
// + j for the i-th in u and j-th in v), one weight per control point for a
// rational surface (none otherwise) and the two knot vectors. Data that do
// not fit together (knot counts other than count + degree + 1, decreasing
// knots, weights that are not positive) make an invalid surface, which
// evaluates to the origin.
#include "ge/gearrays.h"
#include "ge/geknotv.h"
#include "ge/gesurf.h"

class AcGeNurbSurface : public AcGeSurface
{
public:
  // Invalid until defined.
  AcGeNurbSurface() = default;
  AcGeNurbSurface(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                  int numControlPointsInV, const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& weights,
                  const AcGeKnotVector& uKnots, const AcGeKnotVector& vKnots,
                  const AcGeTol& tol = AcGeContext::gTol);

  AcGe::EntityId type() const override { return AcGe::kNurbSurface; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeNurbSurface(*this); }
  // Affine maps move the control points.
  AcGeNurbSurface& transformBy(const AcGeMatrix3d& xfm) override;
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  bool isValid() const { return mValid; }
  AcGeNurbSurface& set(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                       int numControlPointsInV, const AcGePoint3dArray& controlPoints,
                       const AcGeDoubleArray& weights, const AcGeKnotVector& uKnots, const AcGeKnotVector& vKnots,
                       const AcGeTol& tol = AcGeContext::gTol);
  void getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV, int& numControlPointsInU,
                     int& numControlPointsInV, AcGePoint3dArray& controlPoints, AcGeDoubleArray& weights,
                     AcGeKnotVector& uKnots, AcGeKnotVector& vKnots) const;

  int degreeInU() const { return mDegU; }
  int degreeInV() const { return mDegV; }
  int propertiesInU() const { return mPropsU; }
  int propertiesInV() const { return mPropsV; }
  int numControlPointsInU() const { return mNumU; }
  int numControlPointsInV() const { return mNumV; }
  bool isRational() const { return !mWeights.isEmpty(); }
  const AcGeKnotVector& uKnots() const { return mUKnots; }
  const AcGeKnotVector& vKnots() const { return mVKnots; }
  // The origin for indices outside the range.
  AcGePoint3d controlPointAt(int iU, int iV) const;
  // 1 for a polynomial surface or indices outside the range.
  double weightAt(int iU, int iV) const;

  // The point at (u, v), each held to its interval.
  AcGePoint3d evalPoint(const AcGePoint2d& param) const override;

private:
  void validate();

  int mDegU = 0, mDegV = 0, mPropsU = 0, mPropsV = 0, mNumU = 0, mNumV = 0;
  AcGePoint3dArray mCtrl;
  AcGeDoubleArray mWeights;
  AcGeKnotVector mUKnots, mVKnots;
  bool mValid = false;
};
