#pragma once
// The stations of a link drawn along lines: the symbols of elastic and
// constraint links and of the older constraint data run from evenly spaced
// points of one line to a point or to the matching points of another line.
#include "db/dbcurve.h"
#include "ge/gepnt3d.h"

#include <cmath>

namespace krv {
namespace be {

// The number of spacings for a drawn length at a spacing unit: the whole
// units it holds, at least 2; a unit that makes no sense gives 2, and a
// length of more than 100000 units is drawn with 100000.
inline unsigned int linkSpacings(double length, double unit)
{
  const double ratio = unit > 0.0 ? length / unit : 0.0;
  if (!(ratio >= 2.0))
    return 2;
  return ratio > 100000.0 ? 100000u : static_cast<unsigned int>(ratio);
}

// fn(S, target) for the points S at d0 + k * length / n (k = 0 .. n); a
// point the line cannot give is skipped.
template <class Fn>
void forEachStationTo(const AcDbCurve& from, double length, double d0, unsigned int n, const AcGePoint3d& target,
                      Fn fn)
{
  for (unsigned int k = 0; k <= n; ++k) {
    AcGePoint3d s;
    if (from.getPointAtDist(d0 + k * length / n, s) == Acad::eOk)
      fn(s, target);
  }
}

// fn(S, T) for the matching points of two lines.
template <class Fn>
void forEachStationBetween(const AcDbCurve& from, double length, double d0, const AcDbCurve& to, double length2,
                           double e0, unsigned int n, Fn fn)
{
  for (unsigned int k = 0; k <= n; ++k) {
    AcGePoint3d s, t;
    if (from.getPointAtDist(d0 + k * length / n, s) == Acad::eOk &&
        to.getPointAtDist(e0 + k * length2 / n, t) == Acad::eOk)
      fn(s, t);
  }
}

}  // namespace be
}  // namespace krv
