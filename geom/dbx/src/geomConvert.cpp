// Geometry-library curves of drawing curves, and the normal of a polygon.
#include "geomConvert.h"

#include "geomCurve.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbcurveconv.h"

namespace krv {
namespace geom {

boost::shared_ptr<AcGeCurve3d> createGeCurveFromAcDbCurve(const AcDbCurve* curve)
{
  const AcDbCurve* in = curve;
  if (const KRV_GeomCurve* geom = KRV_GeomCurve::cast(curve))
    in = geom->getCurve();
  AcGeCurve3d* gecrv = nullptr;
  if (in) {
    const Acad::ErrorStatus es = acdbConvertAcDbCurveToGelibCurve(in, gecrv, AcGeContext::gTol);
    arx::checkErrorStatusEqual(es, Acad::eOk, "acdbConvertAcDbCurveToGelibCurve(&in, gecrv)", __FILE__, __LINE__);
  }
  if (!gecrv)
    smartassert::createSmartAssert("false").setFileContext(__FILE__, __LINE__).debug("unhandled curve type");
  return boost::shared_ptr<AcGeCurve3d>(gecrv);
}

AcGeVector3d calculateSurfaceNormal(const std::deque<AcGePoint3d>& points)
{
  const std::size_t numPoints = points.size();
  KRV_ASSERT(numPoints > 2);
  if (numPoints <= 2)
    return AcGeVector3d::kIdentity;
  AcGeVector3d normal;
  for (std::size_t i = 0; i < numPoints; ++i) {
    const AcGePoint3d& a = points[i];
    const AcGePoint3d& b = points[(i + 1) % numPoints];
    normal.x += (a.y - b.y) * (a.z + b.z);
    normal.y += (a.z - b.z) * (a.x + b.x);
    normal.z += (a.x - b.x) * (a.y + b.y);
  }
  return normal.normal(AcGeContext::gTol);
}

}  // namespace geom
}  // namespace krv
