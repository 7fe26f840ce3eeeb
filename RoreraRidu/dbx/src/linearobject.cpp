// The linear object: its runtime class, its record and the containment
// questions: whether a segment is one of its own, and which part of a
// segment runs along one of its segments.
#include "KRV_CLinearObject.h"
#include "rr_filing.h"

#include "krv_setupaccess.h"

#include <algorithm>
#include <cmath>

// Answers whether a given segment matches a segment of the polyline, or overlaps one and over
// which part. Both questions walk the stored segments in order and stop at the first hit. Straight
// pieces are compared by their positions along the line, arcs by their angles about the centre.
// Distances are mostly judged by a tolerance taken from the setup's scale factor, bulges and
// angles by the fixed kEps.
ACRX_DXF_DEFINE_MEMBERS(KRV_CLinearObject, AcDbCurve, 31, 81, 0, KRV_LINEAR_OBJECT, KRV_SLAB_ELEMENTS_DBX)

const Adesk::Int32 KRV_CLinearObject::ms_dUzurOvede = static_cast<Adesk::Int32>(0xFE4567A1u);

namespace {

constexpr const char* kSrc = "LinearObject";
constexpr double kEps = 2.220446049250313e-10;
constexpr double kTwoPi = 6.283185307179586;
const KRV_CPolyCurve::Record kRecord{L"KRV_CLinearObject", static_cast<Adesk::Int32>(0xFE4567A1u), kSrc, false};

// The full circle about a centre with its normal and reference direction,
// parameterised by the angle counter-clockwise about the normal.
struct Circle {
  AcGePoint3d centre;
  AcGeVector3d normal;  // unit
  AcGeVector3d ref;     // unit, in the plane
  double radius;

  // Combines the height above the plane with the distance from the rim within it: with radius 5, a
  // point 8 out from the axis and 4 above the plane gives hypot(3, 4) = 5.
  double distanceTo(const AcGePoint3d& x) const
  {
    const AcGeVector3d d = x - centre;
    const double h = d.dotProduct(normal);
    const AcGeVector3d inPlane = d - normal * h;
    return std::hypot(inPlane.length() - radius, h);
  }
  double paramOf(const AcGePoint3d& x) const
  {
    const AcGeVector3d d = x - centre;
    double a = std::atan2(normal.crossProduct(ref).dotProduct(d), ref.dotProduct(d));
    // atan2 answers between minus pi and pi; negative angles get a full turn added, so a quarter
    // turn clockwise from ref becomes 3/2 pi and parameters can be ordered by size.
    if (a < 0.0) a += kTwoPi;
    return a;
  }
  // Inverse of paramOf for points on the circle.
  AcGePoint3d at(double a) const
  {
    return centre + ref * (radius * std::cos(a)) + normal.crossProduct(ref) * (radius * std::sin(a));
  }
};

// The centre of the arc from p to q with the bulge, about the normal.
AcGePoint3d arcCentre(const AcGePoint3d& p, const AcGePoint3d& q, double bulge, const AcGeVector3d& normal)
{
  // A bulge is the tangent of a quarter of the sweep, so the sweep is 4 * theta. For p (0,0), q
  // (2,0), normal +z and bulge 0.4142, a quarter circle, h is 1 and the centre is (1,1); with the
  // sign reversed it is (1,-1). Bulge 1 gives h = 0, the middle of the chord. A bulge of 0 has no
  // centre, so callers sort out straight segments first.
  const double theta = std::atan(bulge);
  const double d = (q - p).length();
  const double h = (d / 2.0) * std::tan((3.141592653589793 - 4.0 * theta) / 2.0);
  const AcGeVector3d w = (q - p).crossProduct(normal).normal();
  return p + (q - p) / 2.0 - w * h;
}

double angleAt(const AcGePoint3d& c, const AcGePoint3d& x, const AcGePoint3d& y)
{
  const double cosine = (x - c).normal().dotProduct((y - c).normal());
  // Rounding can push the cosine slightly past 1, where acos gives no number, hence the clamp. The
  // angle has no sign and is at most pi.
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

}  // namespace

KRV_CLinearObject::KRV_CLinearObject(const AcDbPolyline& polyline) : KRV_CPolyCurve(polyline) {}

KRV_CLinearObject* KRV_CLinearObject::makeNewObj(const AcDbPolyline& polyline) const
{
  return new KRV_CLinearObject(polyline);
}

Acad::ErrorStatus KRV_CLinearObject::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgInRecord(filer, kRecord); });
}

Acad::ErrorStatus KRV_CLinearObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgOutRecord(filer, kRecord); });
}

Acad::ErrorStatus KRV_CLinearObject::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfInRecord(filer, kRecord); });
}

Acad::ErrorStatus KRV_CLinearObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfOutRecord(filer, kRecord); });
}

// A thousandth of the scale factor: a factor of 10 gives 0.01.
double KRV_CLinearObject::containmentTolerance() const { return krv_getScaleFacFromSetup(nullptr) * 0.001; }

void KRV_CLinearObject::segment(unsigned int i, AcGePoint3d& a, AcGePoint3d& b, double& bulge) const
{
  // Presets keep the outputs defined if a read does not fill them. Vertex i + 1 must exist.
  a = b = AcGePoint3d::kOrigin;
  bulge = 0.0;
  krv::rr::check(m_polyline.getPointAt(i, a), kSrc, __LINE__);
  krv::rr::check(m_polyline.getPointAt(i + 1, b), kSrc, __LINE__);
  krv::rr::check(m_polyline.getBulgeAt(i, bulge), kSrc, __LINE__);
}

bool KRV_CLinearObject::isOnEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge) const
{
  const double t = containmentTolerance();
  const unsigned int n = m_polyline.numVerts();
  // Written as i + 1 < n because n - 1 would wrap around for an empty polyline.
  for (unsigned int i = 0; i + 1 < n; ++i) {
    AcGePoint3d a, b;
    double bi = 0.0;
    segment(i, a, b, bi);
    // Both ends must meet the ends of one stored segment; a mere part of a segment does not count
    // here.
    const bool same = p.distanceTo(a) < t && q.distanceTo(b) < t;
    const bool reversed = p.distanceTo(b) < t && q.distanceTo(a) < t;
    if ((same || reversed) && std::fabs(bulge - bi) < kEps) return true;
  }
  return false;
}

bool KRV_CLinearObject::isContainedInEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge,
                                          const AcGeVector3d& normal, AcGePoint3d& s, AcGePoint3d& t,
                                          double& b1, double& b2, double& b3) const
{
  if (std::fabs(bulge) > kEps) return arcIsContainedInEdge(p, q, bulge, normal, s, t, b1, b2, b3);
  // Straight pieces have no bulge, and the normal is not needed for them.
  b1 = b2 = b3 = 0.0;
  return lineIsContainedInEdge(p, q, s, t);
}

bool KRV_CLinearObject::lineIsContainedInEdge(const AcGePoint3d& p, const AcGePoint3d& q, AcGePoint3d& s,
                                              AcGePoint3d& t) const
{
  const double tol = containmentTolerance();
  const AcGeVector3d u = (q - p).normal();
  const double length = u.dotProduct(q - p);
  // Removes the component along u, which leaves the perpendicular distance from the line through p
  // and q.
  auto offLine = [&](const AcGePoint3d& x) {
    const AcGeVector3d d = x - p;
    return (d - u * u.dotProduct(d)).length() > tol;
  };
  const unsigned int n = m_polyline.numVerts();
  for (unsigned int i = 0; i + 1 < n; ++i) {
    AcGePoint3d a, b;
    double bi = 0.0;
    segment(i, a, b, bi);
    if (std::fabs(bi) > kEps) continue;
    if (offLine(a) || offLine(b)) continue;
    // Positions along the line, with p at 0 and q at length. For p (0,0), q (10,0) and a stored
    // segment from (12,0) to (4,0), they are 12 and 4; the overlap is cut to 4 to 10 and then
    // swapped, so s is (10,0) and t is (4,0), in the direction of the stored segment.
    const double sa = u.dotProduct(a - p);
    const double sb = u.dotProduct(b - p);
    double lo = std::min(sa, sb);
    double hi = std::max(sa, sb);
    if (lo < 0.0 && hi < 0.0) continue;
    if (lo > length - tol && hi > length - tol) continue;
    if (std::fabs(lo - hi) < kEps) continue;
    if (lo < 0.0) lo = 0.0;
    if (!(hi < length)) hi = length;
    // Cutting can shrink the overlap to a point: a segment from -5 to 0 only touches p and becomes
    // 0 to 0.
    if (std::fabs(lo - hi) < kEps) continue;
    if (sa > sb) std::swap(lo, hi);
    s = p + u * lo;
    t = p + u * hi;
    return true;
  }
  return false;
}

bool KRV_CLinearObject::arcIsContainedInEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge,
                                             const AcGeVector3d& normal, AcGePoint3d& s, AcGePoint3d& t,
                                             double& b1, double& b2, double& b3) const
{
  const double tol = containmentTolerance();
  if (!normal.isParallelTo(m_polyline.normal())) return false;
  const AcGePoint3d c = arcCentre(p, q, bulge, normal);
  // The reference direction points to p, so angles are counted from p.
  const Circle circle{c, normal.normal(), (p - c).normal(), (p - c).length()};
  const double pp = circle.paramOf(p);
  double pq = circle.paramOf(q);
  const double lo0 = std::min(pp, pq);
  const double hi0 = std::max(pp, pq);
  const unsigned int n = m_polyline.numVerts();
  for (unsigned int i = 0; i + 1 < n; ++i) {
    AcGePoint3d a, b;
    double bi = 0.0;
    segment(i, a, b, bi);
    if (std::fabs(bi) < kEps) continue;
    if (circle.distanceTo(a) > kEps || circle.distanceTo(b) > kEps) continue;
    const double pa = circle.paramOf(a);
    const double pb = circle.paramOf(b);
    double lo = std::min(pa, pb);
    double hi = std::max(pa, pb);
    if (lo0 > hi || lo > hi0) continue;
    // Two points on the circle are not enough, since arcs of other radii pass through the same two
    // points; the centres must agree as well.
    if (arcCentre(a, b, bi, normal).distanceTo(c) > tol) continue;
    lo = std::max(lo, lo0);
    hi = std::min(hi, hi0);
    // Arcs that only meet at an end, such as 0 to 1.2 and 1.2 to 2, share no length.
    if (std::fabs(lo - hi) < kEps) continue;
    if (pp > pq) std::swap(lo, hi);
    s = circle.at(lo);
    t = circle.at(hi);
    // Bulges of the three pieces p to s, s to t and t to q. An empty piece gives 0, a quarter
    // circle -0.4142. Like s and t, they are written only when the answer is true.
    b1 = -std::tan(angleAt(c, s, p) / 4.0);
    b2 = -std::tan(angleAt(c, t, s) / 4.0);
    b3 = -std::tan(angleAt(c, q, t) / 4.0);
    return true;
  }
  return false;
}
