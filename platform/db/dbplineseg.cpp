/*
 * Works out the geometry of one polyline segment from its two end points and bulge. Straight
 * segments are evaluated linearly; for arcs the centre, radius and start angle are derived anew on
 * each call, so nothing goes stale when the fields change. closestU() is the inverse of point(),
 * and isOn() runs one after the other to measure how far a point lies from the segment.
 */
#include "dbplineseg.h"

#include <algorithm>

namespace plat::db::pline {

namespace {

constexpr double kPi = 3.14159265358979323846;

double wrapFrom(double start, double a)
{
  double d = std::fmod(a - start, 2.0 * kPi);
  if (d < 0.0)
    d += 2.0 * kPi;
  return d;
}

}  // namespace

AcGePoint2d Seg::center() const
{
  const AcGeVector2d chord = b - a;
  const AcGeVector2d left(-chord.y, chord.x);
  const AcGePoint2d mid = a + chord * 0.5;
  // Divides by the bulge, so the segment must be an arc. From (0, 0) to (2, 0) with bulge 0.5 the
  // factor is 0.75 / 2 = 0.375 and left is (0, 2), which puts the centre at (1, 0.75).
  return mid + left * ((1.0 - bulge * bulge) / (4.0 * bulge));
}

double Seg::radius() const
{
  return a.distanceTo(b) * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
}

double Seg::startAngle() const
{
  const AcGeVector2d v = a - center();
  return std::atan2(v.y, v.x);
}

double Seg::length() const
{
  if (!isArc())
    return a.distanceTo(b);
  return radius() * std::fabs(sweep());
}

AcGePoint2d Seg::point(double u) const
{
  if (!isArc())
    return a + (b - a) * u;
  // The ends are returned exactly, without the rounding of cosine and sine.
  if (u == 0.0)
    return a;
  if (u == 1.0)
    return b;
  const double t = startAngle() + u * sweep();
  const double r = radius();
  const AcGePoint2d c = center();
  return AcGePoint2d(c.x + r * std::cos(t), c.y + r * std::sin(t));
}

AcGeVector2d Seg::firstDeriv(double u) const
{
  if (!isArc())
    return b - a;
  const double s = sweep();
  const double t = startAngle() + u * s;
  const double r = radius();
  // The factor s is the chain rule: u runs over 1 while the angle runs over s.
  return AcGeVector2d(-r * std::sin(t), r * std::cos(t)) * s;
}

AcGeVector2d Seg::secondDeriv(double u) const
{
  if (!isArc())
    return AcGeVector2d(0.0, 0.0);
  const double s = sweep();
  const double t = startAngle() + u * s;
  const double r = radius();
  return AcGeVector2d(-r * std::cos(t), -r * std::sin(t)) * (s * s);
}

double Seg::closestU(const AcGePoint2d& p, bool extend) const
{
  if (!isArc()) {
    const AcGeVector2d d = b - a;
    const double l2 = d.dotProduct(d);
    if (l2 <= 0.0)
      return 0.0;
    const double u = (p - a).dotProduct(d) / l2;
    return extend ? u : std::min(std::max(u, 0.0), 1.0);
  }
  const AcGePoint2d c = center();
  const AcGeVector2d v = p - c;
  // From the centre all points of the arc are equally near; the start is chosen.
  if (v.x == 0.0 && v.y == 0.0)
    return 0.0;
  const double s = sweep();
  const double angle = std::atan2(v.y, v.x);
  // The angle travelled from the start in the arc's own sense.
  const double along = s > 0.0 ? wrapFrom(startAngle(), angle) : wrapFrom(angle, startAngle());
  const double u = along / std::fabs(s);
  if (u <= 1.0)
    return u;
  if (extend) {
    // Beyond the end, or (nearer) before the start.
    const double before = (2.0 * kPi - along) / std::fabs(s);
    // For a quarter arc from 0 degrees and a point at 350 degrees, u is 3.89 and before is 0.11,
    // so the result is -0.11.
    return u - 1.0 <= before ? u : -before;
  }
  return p.distanceTo(a) <= p.distanceTo(b) ? 0.0 : 1.0;
}

void explodedArcAngles(const Seg& seg, double& start, double& end)
{
  const AcGePoint2d c = seg.center();
  const AcGeVector2d sa = seg.a - c;
  const AcGeVector2d sb = seg.b - c;
  start = std::atan2(sa.y, sa.x);
  end = std::atan2(sb.y, sb.x);
  if (seg.bulge < 0.0)
    std::swap(start, end);
}

bool Seg::isOn(const AcGePoint2d& p, double tol, double& u) const
{
  if (a.isEqualTo(b)) {
    u = 0.0;
    return p.distanceTo(a) <= tol;
  }
  u = closestU(p, false);
  return point(u).distanceTo(p) <= tol;
}

double Seg::arcArea() const
{
  if (!isArc())
    return 0.0;
  const double s = std::fabs(sweep());
  const double r = radius();
  const double area = 0.5 * r * r * (s - std::sin(s));
  return bulge > 0.0 ? area : -area;
}

}  // namespace plat::db::pline
