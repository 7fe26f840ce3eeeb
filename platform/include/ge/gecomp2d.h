#pragma once
// AcGeCompositeCurve2d: bounded curves in the plane run one after the
// other. The composite's parameter starts at 0 and runs through the
// sub-curves in turn, each taking the length of its own parameter interval:
// sub-curve i covers [s_i, s_i + (upper_i - lower_i)] with s_0 = 0, and the
// composite parameter g there is the local parameter lower_i + (g - s_i).
// At a parameter where two sub-curves meet, the later one answers.
// Evaluation is limited to the composite's interval. An empty composite
// answers the origin and the interval [0, 0].
#include "ge/gecurv2d.h"

class AcGeCompositeCurve2d : public AcGeCurve2d
{
public:
  AcGeCompositeCurve2d() = default;
  // Copies of the curves (AcGeCurve2d*).
  explicit AcGeCompositeCurve2d(const AcGeVoidPointerArray& curveList);
  AcGeCompositeCurve2d(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves);
  AcGeCompositeCurve2d(const AcGeCompositeCurve2d& src);
  AcGeCompositeCurve2d& operator=(const AcGeCompositeCurve2d& src);
  ~AcGeCompositeCurve2d() override;

  AcGe::EntityId type() const override { return AcGe::kCompositeCrv2d; }
  bool isKindOf(AcGe::EntityId entType) const override;
  AcGeEntity2d* copy() const override { return new AcGeCompositeCurve2d(*this); }
  AcGeCompositeCurve2d& transformBy(const AcGeMatrix2d& xfm) override;
  // Same number of sub-curves, each equal to its counterpart.
  bool isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol = AcGeContext::gTol) const override;

  // The composite's own sub-curves, in order; they stay owned by it.
  void getCurveList(AcGeVoidPointerArray& curveList) const;
  int numCurves() const { return mCurves.length(); }
  // Replaces the sub-curves. Without flags, or where a flag is 0, the
  // composite takes a copy of the curve; where it is non-zero the composite
  // takes the curve itself and deletes it when done. Null entries and
  // curves with an unbounded interval make the whole list unusable: the
  // composite is then empty (curves handed over are still deleted).
  AcGeCompositeCurve2d& setCurveList(const AcGeVoidPointerArray& curveList);
  AcGeCompositeCurve2d& setCurveList(const AcGeVoidPointerArray& curveList, const AcGeIntArray& isOwnerOfCurves);

  // The sub-curve index and the local parameter of a composite parameter
  // (clamped to the composite's interval); -1 and 0 for an empty composite.
  double globalToLocalParam(double param, int& segNum) const;
  // The composite parameter of a local parameter of sub-curve segNum; an
  // index outside the range answers 0.
  double localToGlobalParam(double param, int segNum) const;

  // Curve protocol.
  void getInterval(AcGeInterval& intrvl) const override;
  using AcGeCurve2d::getInterval;
  // The sub-curves in reverse order, each reversed.
  AcGeCompositeCurve2d& reverseParam() override;
  AcGePoint2d evalPoint(double param) const override;
  AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;
  // The parameter of the closest point over all sub-curves.
  double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
  double length(double fromParam, double toParam, double tol = AcGeContext::gTol.equalPoint()) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = AcGeContext::gTol.equalPoint()) const override;

private:
  void clear();
  // Start of sub-curve i in the composite parameter, and its local lower bound.
  double start(int i) const { return mStarts[i]; }

  AcArray<AcGeCurve2d*> mCurves;
  AcGeDoubleArray mStarts;  // numCurves + 1 values: the last is the end
  AcGeDoubleArray mLowers;
};
