// Approximation of curves by point lists.
#include "approximate_curve.h"

#include "geomConvert.h"
#include "geomSegmentedCurve.h"

#include "SmartAssert.h"
#include "ge/gepoly3d.h"

#include <algorithm>

namespace krv {

ApproximateCurve::ApproximateCurve(double eps) : m_eps(eps)
{
  if (!(m_eps >= 0.))
    smartassert::createSmartAssert("m_eps >= 0.").setFileContext(__FILE__, __LINE__).printValue(m_eps,
                                                                                                std::string("m_eps"));
}

AcArray<AcGePoint3d> ApproximateCurve::create(const AcGeCurve3d& curve) const
{
  AcArray<AcGePoint3d> points;
  const AcGePolyline3d polyline(curve, m_eps);
  if (polyline.numFitPoints() > 1)
    for (int i = 0; i < polyline.numFitPoints(); ++i)
      points.append(polyline.fitPointAt(i));
  return points;
}

AcArray<AcGePoint3d> ApproximateCurve::create(const AcDbCurve& curve) const
{
  // A segmented curve segment by segment, joints and a closing point once.
  if (const geom::KRV_SegmentedCurve* segmented = geom::KRV_SegmentedCurve::cast(&curve)) {
    AcArray<AcGePoint3d> points;
    for (size_t i = 0; i < segmented->getSegmentCount(); ++i) {
      const AcArray<AcGePoint3d> piece = create(*segmented->getSegmentAt(i));
      for (int k = 0; k < piece.length(); ++k)
        if (k > 0 || points.isEmpty() || points.last().distanceTo(piece[k]) >= m_eps)
          points.append(piece[k]);
    }
    if (points.length() > 2 && points.last().distanceTo(points.first()) < m_eps)
      points.removeLast();
    return points;
  }
  const boost::shared_ptr<AcGeCurve3d> geCurve = geom::createGeCurveFromAcDbCurve(&curve);
  KRV_ASSERT(geCurve.get());
  if (!geCurve)
    return AcGePoint3dArray();
  return create(*geCurve);
}

AcArray<AcGePoint3d> ApproximateCurve::createNumSegments(const AcDbCurve& curve, std::size_t numSegments) const
{
  AcArray<AcGePoint3d> points;
  if (numSegments == 0) {
    smartassert::createSmartAssert("numSegments >= 1")
        .setFileContext(__FILE__, __LINE__)
        .printValue(numSegments, std::string("numSegments"));
    return points;
  }
  double ps = 0.0, pe = 0.0, d0 = 0.0, d1 = 0.0;
  if (curve.getStartParam(ps) == Acad::eOk && curve.getEndParam(pe) == Acad::eOk &&
      curve.getDistAtParam(ps, d0) == Acad::eOk)
    curve.getDistAtParam(pe, d1);
  for (std::size_t i = 0; i <= numSegments; ++i) {
    const double t = std::clamp(static_cast<double>(i) / static_cast<double>(numSegments), 0.0, 1.0);
    AcGePoint3d pt = AcGePoint3d::kOrigin;
    curve.getPointAtDist(d0 + (d1 - d0) * t, pt);
    points.append(pt);
  }
  return points;
}

}  // namespace krv
