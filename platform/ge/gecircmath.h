#pragma once
// Circle and line formulas in the plane shared by the arc classes, the fillet
// and the curve-curve intersection (private to ge). Distances are compared
// with a point tolerance `tol`; two curves that come within it of touching
// count as touching in one point.
#include "ge/gepnt2d.h"
#include "gelinalg.h"

#include <algorithm>
#include <cmath>

namespace plat::ge {

// An angle `raw` (any value) as a parameter of the arc [start, end]: the
// value in [start, start + 2pi), moved down a turn when it lies in the gap
// after end and nearer the start than the end.
inline double arcParam(double raw, double start, double end)
{
  double a = start + normalizeAngle(raw - start);
  if (a > end && (a - end) > (start + kTwoPi - a))
    a -= kTwoPi;
  return a;
}

// Whether the arc parameter lies on [start, end] within the angle tolerance.
inline bool onArcInterval(double param, double start, double end, double angTol)
{
  return param >= start - angTol && param <= end + angTol;
}

// Points of the line P + t V (V not zero) on the circle (C, R): the count
// (0, 1 when the line touches the circle within tol, 2) and the line
// parameters in increasing order.
inline int lineCircle(const AcGePoint2d& P, const AcGeVector2d& V, const AcGePoint2d& C, double R, double tol,
                      double t[2])
{
  const double vv = V.lengthSqrd();
  if (!(vv > 0.0))
    return 0;
  const double len = std::sqrt(vv);
  const double tf = (C - P).dotProduct(V) / vv;  // foot of the perpendicular
  const AcGePoint2d F = P + V * tf;
  const double d = F.distanceTo(C);
  if (d > R + tol)
    return 0;
  if (std::fabs(d - R) <= tol) {
    t[0] = tf;
    return 1;
  }
  const double h = std::sqrt(std::max(R * R - d * d, 0.0)) / len;
  t[0] = tf - h;
  t[1] = tf + h;
  return 2;
}

// Points common to the circles (C1, R1) and (C2, R2); concentric circles
// answer 0 (equal ones overlap, which the caller decides).
inline int circleCircle(const AcGePoint2d& C1, double R1, const AcGePoint2d& C2, double R2, double tol,
                        AcGePoint2d out[2])
{
  const AcGeVector2d w = C2 - C1;
  const double d = w.length();
  if (!(d > tol))
    return 0;
  const AcGeVector2d u = w / d;
  if (d > R1 + R2 + tol || d < std::fabs(R1 - R2) - tol)
    return 0;
  const double a = std::clamp((d * d + R1 * R1 - R2 * R2) / (2.0 * d), -R1, R1);
  if (std::fabs(d - (R1 + R2)) <= tol || std::fabs(d - std::fabs(R1 - R2)) <= tol) {
    out[0] = C1 + u * a;
    return 1;
  }
  const double h = std::sqrt(std::max(R1 * R1 - a * a, 0.0));
  out[0] = C1 + u * a + u.perpVector() * h;
  out[1] = C1 + u * a - u.perpVector() * h;
  return 2;
}

// The parameters of the common point of P1 + s V1 and P2 + t V2; false for
// parallel lines.
inline bool lineLine(const AcGePoint2d& P1, const AcGeVector2d& V1, const AcGePoint2d& P2, const AcGeVector2d& V2,
                     double& s, double& t)
{
  const double cross = V1.crossProduct(V2);
  const double scale = V1.length() * V2.length();
  if (!(std::fabs(cross) > 1e-14 * scale))
    return false;
  const AcGeVector2d w = P2 - P1;
  s = w.crossProduct(V2) / cross;
  t = w.crossProduct(V1) / cross;
  return true;
}

}  // namespace plat::ge
