// Shared geometry of the area's polygons.
#include "om_polygon.h"

#include <cmath>

namespace krv {
namespace ombrix {

// Builds tolerance objects and turns one polygon edge, given as two points and a bulge, into an
// arc or a straight segment.
AcGeTol tolerance(double point, bool vectorToo)
{
  AcGeTol tol;
  tol.setEqualPoint(point);
  if (vectorToo) tol.setEqualVector(point);
  return tol;
}

std::unique_ptr<AcGeCurve2d> segmentCurve(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double arcFrom)
{
  // Coinciding ends fall to the straight segment, since no arc can be laid through a chord of zero
  // length.
  if (std::fabs(bulge) >= arcFrom && !a.isEqualTo(b))
    return std::make_unique<AcGeCircArc2d>(a, b, bulge, Adesk::kFalse);
  return std::make_unique<AcGeLineSeg2d>(a, b);
}

}  // namespace ombrix
}  // namespace krv
