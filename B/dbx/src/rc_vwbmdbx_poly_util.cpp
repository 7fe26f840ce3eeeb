// Small geometric queries on bar polylines and arcs used by the outline of
// a bent bar.
#include "KRV_CRcBMView.h"

#include "KRV_CHookValues.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"

#include "ge/gearc3d.h"

#include <cmath>

namespace {

// Measures the opening of an arc from its turned reference vector and recognises a five-leg bar
// shape from its four inner angles.
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 2.220446049250313e-10;

bool angleMatches(double angle, double pattern)
{
  const double diff = std::fabs(angle - pattern);
  return diff <= kEps || diff <= pattern * kEps * 0.01;
}

}  // namespace

double getOpenAngle(const AcGeCircArc3d& arc, int complement)
{
  AcGeVector3d start = arc.refVec();
  AcGeVector3d end = arc.refVec();
  start.rotateBy(arc.startAng(), arc.normal());
  end.rotateBy(arc.endAng(), arc.normal());
  // angleTo without a reference direction gives 0 to pi. An arc of 270 degrees yields 90, and its
  // complement yields 270.
  const double angle = start.angleTo(end);
  return complement ? 2.0 * kPi - angle : angle;
}

int isItASaucePan(const AcDbPolyline& poly, int start)
{
  if (poly.numVerts() != 6) return 0;
  for (unsigned int seg = 0; seg <= 4; ++seg)
    if (poly.segType(seg) != AcDbPolyline::kLine) return 0;
  // The shape turns 90, 270, 270, 90 degrees, or 270, 90, 90, 270 when run the other way round.
  // The first angle decides which of the two the rest must match.
  double pattern[4] = {kPi / 2.0, 3.0 * kPi / 2.0, 3.0 * kPi / 2.0, kPi / 2.0};
  const double first = getAngleAtVertex(poly, start);
  if (!angleMatches(first, pattern[0])) {
    if (!angleMatches(first, pattern[1])) return 0;
    for (double& p : pattern) p = 2.0 * kPi - p;
  }
  for (int k = 1; k < 4; ++k)
    if (!angleMatches(getAngleAtVertex(poly, start + k), pattern[k])) return 0;
  return 1;
}
