// Geometry-library curves of drawing curves, and the normal of a polygon.
#include "geomConvert.h"

#include "geomCurve.h"
#include "krv_checkstatus.h"

#include "SmartAssert.h"
#include "db/dbcurveconv.h"

#include <memory>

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

#include "db/dbregion.h"

namespace krv {
namespace geom {

boost::shared_ptr<AcDbCurve> copyCurve(const AcDbCurve* origCurve)
{
  KRV_ASSERT(origCurve);
  if (!origCurve)
    return {};
  if (const KRV_GeomCurve* geom = KRV_GeomCurve::cast(origCurve)) {
    auto copy = boost::shared_ptr<KRV_GeomCurve>(new KRV_GeomCurve);
    if (geom->getCurve())
      copy->replaceCurve(copyCurve(geom->getCurve()));
    KRV_ASSERT(copy->getCurve());
    return copy;
  }
  AcGeCurve3d* gecrv = nullptr;
  arx::checkErrorStatusEqual(acdbConvertAcDbCurveToGelibCurve(origCurve, gecrv), Acad::eOk,
                             "acdbConvertAcDbCurveToGelibCurve(origCurve, gecrv)", __FILE__, __LINE__);
  const std::unique_ptr<AcGeCurve3d> owned(gecrv);
  KRV_ASSERT(gecrv);
  if (!gecrv)
    return {};
  AcDbCurve* dbcrv = nullptr;
  arx::checkErrorStatusEqual(acdbConvertGelibCurveToAcDbCurve(*gecrv, dbcrv), Acad::eOk,
                             "acdbConvertGelibCurveToAcDbCurve(*gecrv, dbcrv)", __FILE__, __LINE__);
  KRV_ASSERT(dbcrv);
  return boost::shared_ptr<AcDbCurve>(dbcrv);
}

AcDbRegion* createRegion(const AcDbEntity& entity)
{
  AcDbVoidPtrArray pieces;
  entity.explode(pieces);
  AcDbRegion* result = nullptr;
  if (!pieces.isEmpty()) {
    AcDbVoidPtrArray regions;
    AcDbRegion::createFromCurves(pieces, regions);
    for (int i = 0; i < regions.length(); ++i) {
      auto* region = static_cast<AcDbRegion*>(regions[i]);
      if (!result)
        result = region;
      else
        delete region;
    }
  }
  for (void* piece : pieces)
    delete static_cast<AcDbEntity*>(piece);
  return result;
}

}  // namespace geom
}  // namespace krv
