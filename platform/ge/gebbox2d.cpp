/*
 * Implements a 2D bounding block held in one of two forms: an axis-aligned box between two
 * corners, or a parallelogram made of a base point and two edge vectors. The mIsBox flag tells
 * which set of fields counts, so it is tested before either set is read. Containment and overlap
 * are both decided by projecting blocks onto directions from edgeNormals and comparing the ranges
 * that support returns. Growing or mapping a block keeps its form where that is exact, and
 * otherwise ends in an enclosing box.
 */
#include "ge/gebbox2d.h"

#include "ge/gemat2d.h"
#include "gelinalg.h"

#include <cmath>
#include <vector>

namespace {

struct Range {
  double lo;
  double hi;
};

Range scaled(double n, double lo, double hi)
{
  // Box corners may be infinite, and 0 * infinity is NaN, so a zero factor must give an exact 0. A
  // negative factor swaps the ends: n = -2 over [1, 3] gives [-6, -2].
  if (n == 0.0)
    return {0.0, 0.0};
  return n > 0.0 ? Range{n * lo, n * hi} : Range{n * hi, n * lo};
}

bool isFinite(const AcGePoint2d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y);
}

AcGeVector2d unit(const AcGeVector2d& v)
{
  const double len = v.length();
  return len > 0.0 ? v / len : v;
}

// Drops edges that are negligible next to the longer one. The comparison is strict, so two zero
// edges give an empty result rather than two useless directions.
std::vector<AcGeVector2d> edges(const AcGeVector2d (&dir)[2])
{
  const double big = std::fmax(dir[0].length(), dir[1].length());
  std::vector<AcGeVector2d> out;
  for (const auto& d : dir)
    if (d.length() > big * 1e-14)
      out.push_back(d);
  return out;
}

bool independent(const std::vector<AcGeVector2d>& e)
{
  // The cross product of unit vectors is the sine of the angle between them, so this test does not
  // depend on the size of the block.
  return e.size() == 2 && std::fabs(unit(e[0]).crossProduct(unit(e[1]))) > 1e-12;
}

// Directions across every edge of the block (also across a linear block).
std::vector<AcGeVector2d> edgeNormals(bool isBox, const AcGeVector2d (&dir)[2])
{
  if (isBox)
    return {AcGeVector2d::kXAxis, AcGeVector2d::kYAxis};
  const auto e = edges(dir);
  if (e.empty())
    return {AcGeVector2d::kXAxis, AcGeVector2d::kYAxis};
  if (independent(e))
    return {e[0].perpVector(), e[1].perpVector()};
  // For a linear block, one direction measures along the line and the other across it. As the
  // directions are not normalised, callers must scale distance tolerances by their length.
  return {e[0], e[0].perpVector()};
}

Range support(bool isBox, const AcGePoint2d& mn, const AcGePoint2d& mx, const AcGePoint2d& base,
              const AcGeVector2d (&dir)[2], const AcGeVector2d& n)
{
  if (isBox) {
    const Range a = scaled(n.x, mn.x, mx.x);
    const Range b = scaled(n.y, mn.y, mx.y);
    return {a.lo + b.lo, a.hi + b.hi};
  }
  // Both ends start at the projection of the base, and each edge then pushes just one of them.
  // With c = 5 and edge projections 2 and -3 the range is [2, 7].
  const double c = n.dotProduct(base.asVector());
  Range r{c, c};
  for (const auto& d : dir) {
    const double s = n.dotProduct(d);
    (s < 0.0 ? r.lo : r.hi) += s;
  }
  return r;
}

bool near(double a, double b, double tol)
{
  // The equality test comes first because two equal infinities differ by NaN, which would fail the
  // tolerance test.
  return a == b || std::fabs(a - b) <= tol;
}

bool near(const AcGeVector2d& a, const AcGeVector2d& b, double tol)
{
  return near(a.x, b.x, tol) && near(a.y, b.y, tol);
}

}  // namespace

AcGeBoundBlock2d::AcGeBoundBlock2d() = default;

AcGeBoundBlock2d::AcGeBoundBlock2d(const AcGePoint2d& point1, const AcGePoint2d& point2)
{
  set(point1, point2);
}

AcGeBoundBlock2d::AcGeBoundBlock2d(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2)
{
  set(base, dir1, dir2);
}

bool AcGeBoundBlock2d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kBoundBlock2d || AcGeEntity2d::isKindOf(entType);
}

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& point1, const AcGePoint2d& point2)
{
  mIsBox = true;
  // The two points may be any opposite corners: (5, 1) and (2, 7) are stored as (2, 1) and (5, 7).
  mMin.set(std::fmin(point1.x, point2.x), std::fmin(point1.y, point2.y));
  mMax.set(std::fmax(point1.x, point2.x), std::fmax(point1.y, point2.y));
  return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2)
{
  mIsBox = false;
  mBase = base;
  mDir[0] = dir1;
  mDir[1] = dir2;
  return *this;
}

void AcGeBoundBlock2d::getMinMaxPoints(AcGePoint2d& point1, AcGePoint2d& point2) const
{
  if (mIsBox) {
    point1 = mMin;
    point2 = mMax;
    return;
  }
  // Negative edge components lower point1 and the others raise point2. Edges (3, 1) and (-1, 2)
  // from base (0, 0) give the corners (-1, 0) and (3, 3).
  point1 = point2 = mBase;
  for (const auto& d : mDir)
    for (unsigned i = 0; i < 2; ++i)
      (d[i] < 0.0 ? point1[i] : point2[i]) += d[i];
}

void AcGeBoundBlock2d::getBasePoint(AcGePoint2d& base, AcGeVector2d& dir1, AcGeVector2d& dir2) const
{
  if (!mIsBox) {
    base = mBase;
    dir1 = mDir[0];
    dir2 = mDir[1];
    return;
  }
  base = mMin;
  dir1.set(mMax.x - mMin.x, 0.0);
  dir2.set(0.0, mMax.y - mMin.y);
}

AcGeBoundBlock2d& AcGeBoundBlock2d::setToBox(bool toBox)
{
  // Going to a box loses the slanted edges, so converting back gives the box's rectangle and not
  // the former parallelogram. An unbounded box stays a box, since its edges would be infinite.
  if (toBox && !mIsBox) {
    AcGePoint2d a, b;
    getMinMaxPoints(a, b);
    set(a, b);
  } else if (!toBox && mIsBox && isFinite(mMin) && isFinite(mMax)) {
    AcGePoint2d base;
    AcGeVector2d d1, d2;
    getBasePoint(base, d1, d2);
    set(base, d1, d2);
  }
  return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGePoint2d& point)
{
  if (!mIsBox) {
    const double m[2][2] = {{mDir[0].x, mDir[1].x}, {mDir[0].y, mDir[1].y}};
    double inv[2][2];
    // The inverse turns an offset from the base into multiples of the two edges, in which the
    // block is the unit square. This needs edges that are not parallel.
    if (independent(edges(mDir)) && plat::ge::gaussJordanInverse<2>(m, inv)) {
      const AcGeVector2d r = point - mBase;
      for (int k = 0; k < 2; ++k) {
        const double a = inv[k][0] * r.x + inv[k][1] * r.y;
        // A multiple of 1.5 stretches the edge by 1.5; one of -0.5 moves the base back half an
        // edge and also stretches by 1.5. The base must move before the edge is scaled, as lo
        // counts in old edge lengths.
        const double lo = std::fmin(a, 0.0), hi = std::fmax(a, 1.0);
        mBase += mDir[k] * lo;
        mDir[k] *= hi - lo;
      }
      return *this;
    }
    setToBox(true);
  }
  for (unsigned i = 0; i < 2; ++i) {
    mMin[i] = std::fmin(mMin[i], point[i]);
    mMax[i] = std::fmax(mMax[i], point[i]);
  }
  return *this;
}

bool AcGeBoundBlock2d::contains(const AcGePoint2d& point, const AcGeTol& tol) const
{
  for (const auto& n : edgeNormals(mIsBox, mDir)) {
    const Range r = support(mIsBox, mMin, mMax, mBase, mDir, n);
    const double s = n.dotProduct(point.asVector());
    const double e = tol.equalPoint() * n.length();
    // Written as a negated test so that a NaN projection counts as outside.
    if (!(s >= r.lo - e && s <= r.hi + e))
      return false;
  }
  return true;
}

bool AcGeBoundBlock2d::isDisjoint(const AcGeBoundBlock2d& block) const
{
  // Two convex shapes in the plane are apart exactly when a normal to an edge of one of them
  // separates their projections, so these directions are enough. Blocks that touch, or lie within
  // the tolerance of each other, are not disjoint.
  std::vector<AcGeVector2d> axes = edgeNormals(mIsBox, mDir);
  const auto other = edgeNormals(block.mIsBox, block.mDir);
  axes.insert(axes.end(), other.begin(), other.end());
  for (const auto& n : axes) {
    const Range r1 = support(mIsBox, mMin, mMax, mBase, mDir, n);
    const Range r2 = support(block.mIsBox, block.mMin, block.mMax, block.mBase, block.mDir, n);
    const double gap = AcGeContext::gTol.equalPoint() * n.length();
    if (r1.hi + gap < r2.lo || r2.hi + gap < r1.lo)
      return true;
  }
  return false;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::transformBy(const AcGeMatrix2d& xfm)
{
  const auto& e = xfm.entry;
  const bool affine = e[2][0] == 0.0 && e[2][1] == 0.0 && e[2][2] == 1.0;
  if (!mIsBox && affine) {
    mBase.transformBy(xfm);
    for (auto& d : mDir)
      d.transformBy(xfm);
    return *this;
  }
  if (mIsBox && (affine || !isFinite(mMin) || !isFinite(mMax))) {
    AcGePoint2d mn, mx;
    for (unsigned i = 0; i < 2; ++i) {
      // Each output coordinate is bounded term by term, which gives the tightest box around the
      // mapped one. A unit square turned by 45 degrees becomes a box with sides of about 1.414.
      const Range a = scaled(e[i][0], mMin.x, mMax.x);
      const Range b = scaled(e[i][1], mMin.y, mMax.y);
      mn[i] = e[i][2] + a.lo + b.lo;
      mx[i] = e[i][2] + a.hi + b.hi;
    }
    mMin = mn;
    mMax = mx;
    return *this;
  }
  AcGePoint2d base;
  AcGeVector2d d[2];
  getBasePoint(base, d[0], d[1]);
  AcGePoint2d mn, mx;
  // The bits of c choose which edges to add to the base: 0 is the base itself and 3 the opposite
  // corner.
  for (int c = 0; c < 4; ++c) {
    AcGePoint2d p = base;
    for (int k = 0; k < 2; ++k)
      if (c & (1 << k))
        p += d[k];
    p.transformBy(xfm);
    if (c == 0)
      mn = mx = p;
    for (unsigned i = 0; i < 2; ++i) {
      mn[i] = std::fmin(mn[i], p[i]);
      mx[i] = std::fmax(mx[i], p[i]);
    }
  }
  return set(mn, mx);
}

bool AcGeBoundBlock2d::isEqualTo(const AcGeEntity2d& ent, const AcGeTol& tol) const
{
  if (ent.type() != type())
    return false;
  const auto& b = static_cast<const AcGeBoundBlock2d&>(ent);
  // The two forms never compare equal, even when they cover the same area, and swapping a
  // parallelogram's two edges also makes it unequal.
  if (b.mIsBox != mIsBox)
    return false;
  const double e = tol.equalPoint();
  if (mIsBox)
    return near(mMin.asVector(), b.mMin.asVector(), e) && near(mMax.asVector(), b.mMax.asVector(), e);
  return near(mBase.asVector(), b.mBase.asVector(), e) && near(mDir[0], b.mDir[0], e) && near(mDir[1], b.mDir[1], e);
}
