/*
 * Implements the 3D bounding block, either an axis-aligned box between two corners or a
 * parallelepiped with a base point and three edge vectors, as mIsBox tells. Point and block tests
 * share one scheme: faceNormals and edgeDirections supply directions, support gives a block's
 * range along one of them, and the ranges are compared with a tolerance scaled to the direction's
 * length. Blocks that are flat, linear or a single point are told apart by the rank that spanBasis
 * finds. Extending or mapping a block keeps its form where it can and otherwise leaves a box.
 */
#include "ge/gebbox3d.h"

#include "ge/gemat3d.h"
#include "gelinalg.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct Range {
  double lo;
  double hi;
};

// n * [lo, hi] with a zero factor giving 0 even for an infinite range.
Range scaled(double n, double lo, double hi)
{
  if (n == 0.0)
    return {0.0, 0.0};
  // A negative factor reverses the range: n = -1 turns [2, infinity] into [-infinity, -2].
  return n > 0.0 ? Range{n * lo, n * hi} : Range{n * hi, n * lo};
}

bool isFinite(const AcGePoint3d& p)
{
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

AcGeVector3d unit(const AcGeVector3d& v)
{
  const double len = v.length();
  return len > 0.0 ? v / len : v;
}

// The edge vectors of a parallelepiped that are not negligible.
std::vector<AcGeVector3d> edges(const AcGeVector3d (&dir)[3])
{
  // Negligible is measured against the longest edge, so lengths 1, 1 and 1e-15 leave two edges. If
  // all three are zero the result is empty.
  double big = 0.0;
  for (const auto& d : dir)
    big = std::fmax(big, d.length());
  std::vector<AcGeVector3d> out;
  for (const auto& d : dir)
    if (d.length() > big * 1e-14)
      out.push_back(d);
  return out;
}

// Orthonormal basis of the span of the vectors (Gram-Schmidt).
std::vector<AcGeVector3d> spanBasis(const std::vector<AcGeVector3d>& vecs)
{
  std::vector<AcGeVector3d> basis;
  for (const auto& v : vecs) {
    // Each vector is scaled to unit length first, so the 1e-12 limit below judges its direction
    // and not its size. The number of basis vectors is the rank, from 0 for a point to 3 for a
    // solid block.
    AcGeVector3d w = unit(v);
    for (const auto& e : basis)
      w -= e * w.dotProduct(e);
    if (w.length() > 1e-12)
      basis.push_back(unit(w));
  }
  return basis;
}

// A vector perpendicular to u: u crossed with the axis it is least along.
AcGeVector3d anyPerpendicular(const AcGeVector3d& u)
{
  // The axis least along u is never close to parallel to it, so the cross product cannot vanish
  // for a nonzero u. For u = (0, 0, 5) the X axis is taken and the result is (0, 5, 0).
  const double ax = std::fabs(u.x), ay = std::fabs(u.y), az = std::fabs(u.z);
  const AcGeVector3d axis = (ax <= ay && ax <= az) ? AcGeVector3d::kXAxis
                            : (ay <= az)             ? AcGeVector3d::kYAxis
                                                     : AcGeVector3d::kZAxis;
  return u.crossProduct(axis);
}

// Directions across every face of the block (also across a flat or linear
// block): the point lies in the block when its projection onto each of them
// lies within the block's projection. They are built from the edges without
// normalising, so that blocks with simple numbers compare exactly.
std::vector<AcGeVector3d> faceNormals(bool isBox, const AcGeVector3d (&dir)[3])
{
  if (isBox)
    return {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
  const auto e = edges(dir);
  std::vector<AcGeVector3d> normals;
  switch (spanBasis(e).size()) {
  case 3:
    // Rank 3 means that all three edges survived, so the pairs give the three face normals.
    for (size_t i = 0; i < e.size(); ++i)
      for (size_t j = i + 1; j < e.size(); ++j)
        normals.push_back(e[i].crossProduct(e[j]));
    break;
  case 2: {
    // The plane's normal from the two edges spanning it best.
    AcGeVector3d m;
    // Two of three coplanar edges may be parallel and give a zero cross product, so the longest
    // product is kept as the plane's normal.
    for (size_t i = 0; i < e.size(); ++i)
      for (size_t j = i + 1; j < e.size(); ++j) {
        const AcGeVector3d n = e[i].crossProduct(e[j]);
        if (n.length() > m.length())
          m = n;
      }
    // The normal itself rejects points off the plane. Crossing it with each edge gives the
    // in-plane direction across that edge, which bounds the outline, including the hexagon made by
    // three coplanar edges.
    normals.push_back(m);
    for (const auto& d : e)
      normals.push_back(m.crossProduct(d));
    break;
  }
  case 1: {
    // The edge direction bounds the length of the line, and the two directions across it hold
    // points to the line.
    const AcGeVector3d p = anyPerpendicular(e[0]);
    normals.push_back(e[0]);
    normals.push_back(p);
    normals.push_back(e[0].crossProduct(p));
    break;
  }
  default:
    // With no usable edge the block is a point, and the three axes are enough to compare
    // positions.
    normals = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
  }
  return normals;
}

std::vector<AcGeVector3d> edgeDirections(bool isBox, const AcGeVector3d (&dir)[3])
{
  if (isBox)
    return {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
  return edges(dir);
}

// The projection of the block onto the direction n.
Range support(bool isBox, const AcGePoint3d& mn, const AcGePoint3d& mx, const AcGePoint3d& base,
                     const AcGeVector3d (&dir)[3], const AcGeVector3d& n)
{
  if (isBox) {
    Range r{0.0, 0.0};
    for (unsigned i = 0; i < 3; ++i) {
      const Range t = scaled(n[i], mn[i], mx[i]);
      r.lo += t.lo;
      r.hi += t.hi;
    }
    return r;
  }
  const double c = n.dotProduct(base.asVector());
  Range r{c, c};
  // The lowest projection adds just the edges that point against n and the highest adds the rest,
  // so the eight corners need not be visited.
  for (const auto& d : dir) {
    const double s = n.dotProduct(d);
    (s < 0.0 ? r.lo : r.hi) += s;
  }
  return r;
}

}  // namespace

AcGeBoundBlock3d::AcGeBoundBlock3d() = default;

AcGeBoundBlock3d::AcGeBoundBlock3d(const AcGePoint3d& point1, const AcGePoint3d& point2)
{
  set(point1, point2);
}

AcGeBoundBlock3d::AcGeBoundBlock3d(const AcGePoint3d& base, const AcGeVector3d& dir1, const AcGeVector3d& dir2,
                                   const AcGeVector3d& dir3)
{
  set(base, dir1, dir2, dir3);
}

bool AcGeBoundBlock3d::isKindOf(AcGe::EntityId entType) const
{
  return entType == AcGe::kBoundBlock3d || AcGeEntity3d::isKindOf(entType);
}

AcGeBoundBlock3d& AcGeBoundBlock3d::set(const AcGePoint3d& point1, const AcGePoint3d& point2)
{
  mIsBox = true;
  mMin.set(std::fmin(point1.x, point2.x), std::fmin(point1.y, point2.y), std::fmin(point1.z, point2.z));
  mMax.set(std::fmax(point1.x, point2.x), std::fmax(point1.y, point2.y), std::fmax(point1.z, point2.z));
  return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::set(const AcGePoint3d& base, const AcGeVector3d& dir1, const AcGeVector3d& dir2,
                                        const AcGeVector3d& dir3)
{
  // mMin and mMax are left as they were, so they must not be read while mIsBox is false.
  mIsBox = false;
  mBase = base;
  mDir[0] = dir1;
  mDir[1] = dir2;
  mDir[2] = dir3;
  return *this;
}

void AcGeBoundBlock3d::getMinMaxPoints(AcGePoint3d& point1, AcGePoint3d& point2) const
{
  if (mIsBox) {
    point1 = mMin;
    point2 = mMax;
    return;
  }
  // Base (1, 1, 1) with edges (2, 0, 0), (0, -3, 0) and (0, 0, 4) gives the corners (1, -2, 1) and
  // (3, 1, 5).
  point1 = point2 = mBase;
  for (const auto& d : mDir)
    for (unsigned i = 0; i < 3; ++i)
      (d[i] < 0.0 ? point1[i] : point2[i]) += d[i];
}

void AcGeBoundBlock3d::getBasePoint(AcGePoint3d& base, AcGeVector3d& dir1, AcGeVector3d& dir2,
                                    AcGeVector3d& dir3) const
{
  if (!mIsBox) {
    base = mBase;
    dir1 = mDir[0];
    dir2 = mDir[1];
    dir3 = mDir[2];
    return;
  }
  // An unbounded box would give infinite edges here, which is why setToBox and transformBy test
  // the corners with isFinite before they call this.
  base = mMin;
  dir1.set(mMax.x - mMin.x, 0.0, 0.0);
  dir2.set(0.0, mMax.y - mMin.y, 0.0);
  dir3.set(0.0, 0.0, mMax.z - mMin.z);
}

AcGeBoundBlock3d& AcGeBoundBlock3d::setToBox(bool toBox)
{
  if (toBox && !mIsBox) {
    AcGePoint3d a, b;
    getMinMaxPoints(a, b);
    set(a, b);
  } else if (!toBox && mIsBox && isFinite(mMin) && isFinite(mMax)) {
    AcGePoint3d base;
    AcGeVector3d d1, d2, d3;
    getBasePoint(base, d1, d2, d3);
    set(base, d1, d2, d3);
  }
  return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::extend(const AcGePoint3d& point)
{
  if (!mIsBox) {
    double m[3][3], inv[3][3];
    // The edges form the columns of m, so its inverse turns an offset from the base into multiples
    // of the edges.
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k)
        m[i][k] = mDir[k][i];
    // The inverse is tried only for three independent edges. A flat or linear block has no such
    // coordinates and is turned into its box before it grows.
    if (edges(mDir).size() == 3 && spanBasis(edges(mDir)).size() == 3 && plat::ge::gaussJordanInverse<3>(m, inv)) {
      const AcGeVector3d r = point - mBase;
      for (int k = 0; k < 3; ++k) {
        const double a = inv[k][0] * r.x + inv[k][1] * r.y + inv[k][2] * r.z;
        // Inside the block each multiple lies in [0, 1], so 0.4 changes nothing. A value of 3
        // makes the edge three times as long, while -1 moves the base back by one edge and doubles
        // it.
        const double lo = std::fmin(a, 0.0), hi = std::fmax(a, 1.0);
        // This must come before the scaling below, because lo is counted in lengths of the old
        // edge.
        mBase += mDir[k] * lo;
        mDir[k] *= hi - lo;
      }
      return *this;
    }
    setToBox(true);
  }
  for (unsigned i = 0; i < 3; ++i) {
    mMin[i] = std::fmin(mMin[i], point[i]);
    mMax[i] = std::fmax(mMax[i], point[i]);
  }
  return *this;
}

bool AcGeBoundBlock3d::contains(const AcGePoint3d& point, const AcGeTol& tol) const
{
  for (const auto& n : faceNormals(mIsBox, mDir)) {
    const Range r = support(mIsBox, mMin, mMax, mBase, mDir, n);
    const double s = n.dotProduct(point.asVector());
    // The directions are not unit vectors, so projected distances grow with their length and the
    // tolerance must grow alike.
    const double e = tol.equalPoint() * n.length();
    if (!(s >= r.lo - e && s <= r.hi + e))
      return false;
  }
  return true;
}

bool AcGeBoundBlock3d::isDisjoint(const AcGeBoundBlock3d& block) const
{
  std::vector<AcGeVector3d> axes = faceNormals(mIsBox, mDir);
  const auto other = faceNormals(block.mIsBox, block.mDir);
  axes.insert(axes.end(), other.begin(), other.end());
  // In space the face normals alone are not enough: two blocks crossing edge to edge may be
  // separated only along a direction perpendicular to an edge of each.
  for (const auto& a : edgeDirections(mIsBox, mDir))
    for (const auto& b : edgeDirections(block.mIsBox, block.mDir)) {
      const AcGeVector3d n = a.crossProduct(b);
      // Nearly parallel edges give a product that is mostly rounding noise, so it is left out. The
      // limit is relative to both lengths and works at any scale.
      if (n.length() > 1e-12 * a.length() * b.length())
        axes.push_back(n);
    }
  // Separated along some direction by more than the global point tolerance.
  for (const auto& n : axes) {
    const Range r1 = support(mIsBox, mMin, mMax, mBase, mDir, n);
    const Range r2 = support(block.mIsBox, block.mMin, block.mMax, block.mBase, block.mDir, n);
    const double gap = AcGeContext::gTol.equalPoint() * n.length();
    if (r1.hi + gap < r2.lo || r2.hi + gap < r1.lo)
      return true;
  }
  return false;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::transformBy(const AcGeMatrix3d& xfm)
{
  const auto& e = xfm.entry;
  const bool affine = e[3][0] == 0.0 && e[3][1] == 0.0 && e[3][2] == 0.0 && e[3][3] == 1.0;
  // An affine map takes a parallelepiped to a parallelepiped, so mapping the base and the edges is
  // exact and the form is kept.
  if (!mIsBox && affine) {
    mBase.transformBy(xfm);
    for (auto& d : mDir)
      d.transformBy(xfm);
    return *this;
  }
  if (mIsBox && (affine || !isFinite(mMin) || !isFinite(mMax))) {
    AcGePoint3d mn, mx;
    for (unsigned i = 0; i < 3; ++i) {
      // Starts at the translation and adds the range of each term. A row (-1, 0, 0) with
      // translation 10 takes x in [2, 4] to [6, 8].
      Range r{e[i][3], e[i][3]};
      for (unsigned j = 0; j < 3; ++j) {
        const Range t = scaled(e[i][j], mMin[j], mMax[j]);
        r.lo += t.lo;
        r.hi += t.hi;
      }
      mn[i] = r.lo;
      mx[i] = r.hi;
    }
    // The corners are replaced only now because each of the three rows reads the old ones.
    mMin = mn;
    mMax = mx;
    return *this;
  }
  // A projective map: the box around the images of the eight corners.
  AcGePoint3d base;
  AcGeVector3d d[3];
  getBasePoint(base, d[0], d[1], d[2]);
  AcGePoint3d mn, mx;
  // Each bit of c adds one edge: c = 5 is binary 101 and adds the first and third.
  for (int c = 0; c < 8; ++c) {
    AcGePoint3d p = base;
    for (int k = 0; k < 3; ++k)
      if (c & (1 << k))
        p += d[k];
    p.transformBy(xfm);
    // The first image seeds both corners, so that their initial values do not enter the box.
    if (c == 0)
      mn = mx = p;
    for (unsigned i = 0; i < 3; ++i) {
      mn[i] = std::fmin(mn[i], p[i]);
      mx[i] = std::fmax(mx[i], p[i]);
    }
  }
  return set(mn, mx);
}

namespace {
bool near(double a, double b, double tol)
{
  // Equal infinite coordinates must match, yet their difference is NaN, hence the separate
  // equality test.
  return a == b || std::fabs(a - b) <= tol;
}
bool near(const AcGeVector3d& a, const AcGeVector3d& b, double tol)
{
  return near(a.x, b.x, tol) && near(a.y, b.y, tol) && near(a.z, b.z, tol);
}
}  // namespace

bool AcGeBoundBlock3d::isEqualTo(const AcGeEntity3d& ent, const AcGeTol& tol) const
{
  // The type must match before the cast below, which is unchecked.
  if (ent.type() != type())
    return false;
  const auto& b = static_cast<const AcGeBoundBlock3d&>(ent);
  if (b.mIsBox != mIsBox)
    return false;
  const double e = tol.equalPoint();
  if (mIsBox)
    return near(mMin.asVector(), b.mMin.asVector(), e) && near(mMax.asVector(), b.mMax.asVector(), e);
  return near(mBase.asVector(), b.mBase.asVector(), e) && near(mDir[0], b.mDir[0], e) && near(mDir[1], b.mDir[1], e)
         && near(mDir[2], b.mDir[2], e);
}
