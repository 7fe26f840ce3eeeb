#pragma once
// AcGeCompositeCurve3d: bounded curves in space run one after the
// other. The composite's parameter starts at 0 and runs through the
// sub-curves in turn, each taking the length of its own parameter interval:
// sub-curve i covers [s_i, s_i + (upper_i - lower_i)] with s_0 = 0, and the
// composite parameter g there is the local parameter lower_i + (g - s_i).
// At a parameter where two sub-curves meet, the later one answers.
// Evaluation is limited to the composite's interval. An empty composite
// answers the origin and the interval [0, 0].
#include "ge/gecurv3d.h"

class AcGeCompositeCurve3d : public AcGeCurve3d
{
public:
  AcGeCompositeCurve3d() = default;
  // Copies of the curves (AcGeCurve3d*).
  explicit AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList);
  AcGeCompositeCurve3d(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves);
  AcGeCompositeCurve3d(const AcGeCompositeCurve3d& src);
  AcGeCompositeCurve3d& operator=(const AcGeCompositeCurve3d& src);
  ~AcGeCompositeCurve3d() override;

  AcGe::EntityId type() const override { return AcGe::kCompositeCrv3d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity3d* copy() const override { return new AcGeCompositeCurve3d(*this); }
  AcGeCompositeCurve3d& transformBy(const AcGeMatrix3d& xfm) override;
  // Same number of sub-curves, each equal to its counterpart.
  bool isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // The composite's own sub-curves, in order; they stay owned by it.
  void getCurveList(AcGeVoidPointerArray& curveList) const;
  int numCurves() const { return mCurves.length(); }
  // Replaces the sub-curves. Without flags, or where a flag is 0, the
  // composite takes a copy of the curve; where it is non-zero the composite
  // takes the curve itself and deletes it when done. Null entries and
  // curves with an unbounded interval make the whole list unusable: the
  // composite is then empty (curves handed over are still deleted).
  AcGeCompositeCurve3d& setCurveList(const AcGeVoidPointerArray& curveList);
  AcGeCompositeCurve3d& setCurveList(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves);

  // The sub-curve index and the local parameter of a composite parameter
  // (clamped to the composite's interval); -1 and 0 for an empty composite.
  double globalToLocalParam(double param, int& segNum) const;
  // The composite parameter of a local parameter of sub-curve segNum; an
  // index outside the range answers 0.
  double localToGlobalParam(double param, int segNum) const;

  // Curve protocol.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve3d::getInterval;
  // The sub-curves in reverse order, each reversed.
  AcGeCompositeCurve3d& reverseParam() override;
  AcGePoint3d evalPoint(double param) const override;
  AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;
  // The parameter of the closest point over all sub-curves.
  double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;

private:
  void clear();
  // Start of sub-curve i in the composite parameter, and its local lower bound.
  double start(int i) const { return mStarts[i]; }

  AcArray<AcGeCurve3d*> mCurves;
  AcGeDoubleArray mStarts;  // numCurves + 1 values: the last is the end
  AcGeDoubleArray mLowers;
};
