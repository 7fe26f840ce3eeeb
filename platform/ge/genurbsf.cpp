/*
 * Stores a tensor-product NURBS surface and evaluates points on it. set and transformBy finish
 * with validate, which condenses the checks on knots, grid size, weights and coordinates into
 * mValid. evalPoint relies on that flag: it gets the basis values of each direction from basisAt,
 * combines them over the patch of control points that matter, and divides by the summed weight.
 * Bad data is kept and can be read back through getDefinition, but evaluates to the origin.
 */
#include "ge/genurbsf.h"

#include "ge/gemat3d.h"
#include "genurbsmath.h"

#include <algorithm>
#include <cmath>

namespace {

// The knots fit `count` control points of degree `deg`; sizes from a file
// may be as large as their integers, so they are added in 64 bits.
bool knotsFit(const AcGeKnotVector& k, int count, int deg)
{
  // Degree 3 with 4 control points, for example, needs exactly 4 + 3 + 1 = 8 knots. Once this test
  // has passed, the indices used below are within the vector.
  const long long n = count, p = deg;
  if (p < 1 || n < p + 1 || k.length() != n + p + 1)
    return false;
  for (int i = 0; i < k.length(); ++i)
    if (!std::isfinite(k[i]) || (i > 0 && k[i] < k[i - 1]))
      return false;
  // The usable parameter interval runs from k[deg] to k[count] and must not be empty; repeated
  // knots elsewhere are allowed.
  return k[count] > k[deg];
}

// The place of control point (iU, iV) in the row-major grid, in 64 bits;
// -1 outside the grid.
long long gridIndex(int iU, int iV, int numU, int numV)
{
  if (iU < 0 || iV < 0 || iU >= numU || iV >= numV)
    return -1;
  // V runs fastest: with numV = 4, point (2, 1) is at 2 * 4 + 1 = 9.
  return static_cast<long long>(iU) * numV + iV;
}

std::vector<double> toVector(const AcGeKnotVector& k)
{
  return std::vector<double>(k.asArrayPtr(), k.asArrayPtr() + k.length());
}

// The span and the deg + 1 basis values at u (held to the interval).
int basisAt(const AcGeKnotVector& k, int count, int deg, double u, std::vector<double>& n)
{
  // A throwaway one-dimensional spline lets the curve routines serve one surface direction. Its
  // zero control points are never evaluated; they only give the spline the right count for
  // findSpan and the interval ends.
  plat::ge::nurbs::Spline s;
  s.degree = deg;
  s.dim = 1;
  s.knots = toVector(k);
  s.ctrl.assign(static_cast<std::size_t>(count), 0.0);
  u = std::clamp(u, s.startParam(), s.endParam());
  const int span = plat::ge::nurbs::findSpan(s, u);
  plat::ge::nurbs::basisDerivs(s.knots, span, u, deg, 0, n);
  return span;
}

}  // namespace

AcGeNurbSurface::AcGeNurbSurface(int degreeInU, int degreeInV, int propsInU, int propsInV, int numControlPointsInU,
                                 int numControlPointsInV, const AcGePoint3dArray& controlPoints,
                                 const AcGeDoubleArray& weights, const AcGeKnotVector& uKnots,
                                 const AcGeKnotVector& vKnots, const AcGeTol& tol)
{
  set(degreeInU, degreeInV, propsInU, propsInV, numControlPointsInU, numControlPointsInV, controlPoints, weights,
      uKnots, vKnots, tol);
}

AcGeNurbSurface& AcGeNurbSurface::set(int degreeInU, int degreeInV, int propsInU, int propsInV,
                                      int numControlPointsInU, int numControlPointsInV,
                                      const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& weights,
                                      const AcGeKnotVector& uKnots, const AcGeKnotVector& vKnots, const AcGeTol&)
{
  mDegU = degreeInU;
  mDegV = degreeInV;
  mPropsU = propsInU;
  mPropsV = propsInV;
  mNumU = numControlPointsInU;
  mNumV = numControlPointsInV;
  mCtrl = controlPoints;
  mWeights = weights;
  mUKnots = uKnots;
  mVKnots = vKnots;
  validate();
  return *this;
}

// Has to run after every change to the stored data, since evalPoint indexes the arrays on the
// strength of mValid. An empty weight array is accepted and means a non-rational surface;
// otherwise there must be one positive, finite weight per control point.
void AcGeNurbSurface::validate()
{
  mValid = knotsFit(mUKnots, mNumU, mDegU) && knotsFit(mVKnots, mNumV, mDegV)
           && static_cast<long long>(mNumU) * mNumV == mCtrl.length()
           && (mWeights.isEmpty() || mWeights.length() == mCtrl.length());
  for (double w : mWeights)
    mValid = mValid && w > 0.0 && std::isfinite(w);
  for (const AcGePoint3d& p : mCtrl)
    mValid = mValid && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void AcGeNurbSurface::getDefinition(int& degreeInU, int& degreeInV, int& propsInU, int& propsInV,
                                    int& numControlPointsInU, int& numControlPointsInV,
                                    AcGePoint3dArray& controlPoints, AcGeDoubleArray& weights,
                                    AcGeKnotVector& uKnots, AcGeKnotVector& vKnots) const
{
  degreeInU = mDegU;
  degreeInV = mDegV;
  propsInU = mPropsU;
  propsInV = mPropsV;
  numControlPointsInU = mNumU;
  numControlPointsInV = mNumV;
  controlPoints = mCtrl;
  weights = mWeights;
  uKnots = mUKnots;
  vKnots = mVKnots;
}

bool AcGeNurbSurface::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kNurbSurface || AcGeSurface::isKindOf(entType);
}

AcGeNurbSurface& AcGeNurbSurface::transformBy(const AcGeMatrix3d& xfm)
{
  for (auto& p : mCtrl)
    p.transformBy(xfm);
  // A transform can push coordinates to infinity or NaN, so validity is decided again.
  validate();
  return *this;
}

bool AcGeNurbSurface::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  if (ent.type() != AcGe::kNurbSurface)
    return false;
  const auto& o = static_cast<const AcGeNurbSurface&>(ent);
  if (o.mDegU != mDegU || o.mDegV != mDegV || o.mPropsU != mPropsU || o.mPropsV != mPropsV || o.mNumU != mNumU
      || o.mNumV != mNumV || o.mCtrl.length() != mCtrl.length() || o.mWeights.length() != mWeights.length()
      || !(o.mUKnots == mUKnots) || !(o.mVKnots == mVKnots))
    return false;
  for (int i = 0; i < mCtrl.length(); ++i)
    if (!mCtrl[i].isEqualTo(o.mCtrl[i], tol))
      return false;
  // Weights are compared with the point tolerance. The negated form also treats a NaN difference
  // as unequal.
  for (int i = 0; i < mWeights.length(); ++i)
    if (!(std::fabs(mWeights[i] - o.mWeights[i]) <= tol.equalPoint()))
      return false;
  return true;
}

AcGePoint3d AcGeNurbSurface::controlPointAt(int iU, int iV) const
{
  // The second bound is needed because an invalid surface may hold fewer points than its declared
  // grid.
  const long long at = gridIndex(iU, iV, mNumU, mNumV);
  if (at < 0 || at >= mCtrl.length())
    return AcGePoint3d::kOrigin;
  return mCtrl[static_cast<int>(at)];
}

double AcGeNurbSurface::weightAt(int iU, int iV) const
{
  const long long at = gridIndex(iU, iV, mNumU, mNumV);
  if (at < 0 || at >= mWeights.length())
    return 1.0;
  return mWeights[static_cast<int>(at)];
}

AcGePoint3d AcGeNurbSurface::evalPoint(const AcGePoint2d& param) const
{
  if (!mValid || !std::isfinite(param.x) || !std::isfinite(param.y))
    return AcGePoint3d::kOrigin;
  std::vector<double> nu, nv;
  const int su = basisAt(mUKnots, mNumU, mDegU, param.x, nu);
  const int sv = basisAt(mVKnots, mNumV, mDegV, param.y, nv);
  double x = 0.0, y = 0.0, z = 0.0, wsum = 0.0;
  for (int a = 0; a <= mDegU; ++a)
    for (int b = 0; b <= mDegV; ++b) {
      // Only deg + 1 basis functions are nonzero in a span, belonging to points span - deg to
      // span. With degree 3 and su = 5, i runs from 2 to 5.
      const int i = su - mDegU + a, j = sv - mDegV + b;
      // weightAt gives 1.0 when there are no weights, so one formula covers rational and
      // non-rational surfaces.
      const double w = nu[static_cast<std::size_t>(a)] * nv[static_cast<std::size_t>(b)] * weightAt(i, j);
      const AcGePoint3d& p = mCtrl[static_cast<int>(gridIndex(i, j, mNumU, mNumV))];
      x += w * p.x;
      y += w * p.y;
      z += w * p.z;
      wsum += w;
    }
  if (!(wsum > 0.0))
    return AcGePoint3d::kOrigin;
  return AcGePoint3d(x / wsum, y / wsum, z / wsum);
}
