#pragma once
// krv::ApproximateCurve: a curve as an ordered list of points, either a
// polyline within a tolerance or points at equal fractions of its length.
#include "geomExport.h"

#include "db/dbcurve.h"
#include "ge/gecurv3d.h"

#include <cstddef>

namespace krv {

struct KRVGEOM_EXPORT ApproximateCurve {
  // The tolerance, in drawing units; a negative one is reported and kept.
  explicit ApproximateCurve(double eps);

  // The fit points of the host's polyline approximation within m_eps
  // (empty when it has fewer than two).
  AcArray<AcGePoint3d> create(const AcGeCurve3d& curve) const;
  // The same for a drawing curve, through its geometry-library curve.
  AcArray<AcGePoint3d> create(const AcDbCurve& curve) const;
  // numSegments + 1 points at equal fractions of the curve's length.
  AcArray<AcGePoint3d> createNumSegments(const AcDbCurve& curve, std::size_t numSegments) const;

  double m_eps;
};

}  // namespace krv
