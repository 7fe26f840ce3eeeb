// The reading side of the polyline views.
#include "KRV_CPolyChangerAcad.h"
#include "PolyChangerAcadViews.h"

#include "db/dbpline.h"

namespace pv = krv::reinf::polyview;

void KRV_CPolyAccessor::lastSegment(AcGePoint2d& start, AcGePoint2d& end, double& bulge) const
{
  // This test must come before count() - 2, which is unsigned and would wrap for fewer than two
  // vertices. Such a polyline yields a zero-length straight segment at the origin.
  if (count() < 2) {
    start = end = AcGePoint2d(0.0, 0.0);
    bulge = 0.0;
    return;
  }
  segment(count() - 2, start, end, bulge);
}

void KRV_CPolyAccessor::lastSegment(AcGePoint3d& start, AcGePoint3d& end, double& bulge) const
{
  if (count() < 2) {
    start = end = AcGePoint3d(0.0, 0.0, 0.0);
    bulge = 0.0;
    return;
  }
  // With four vertices this is segment 2, from vertex 2 to vertex 3. In a back view it is the
  // polyline's first segment, walked backwards.
  segment(count() - 2, start, end, bulge);
}

// ---- KRV_CPolyAccessorAcad

AcGePoint2d KRV_CPolyAccessorAcad::to2d(const AcGePoint3d& point, const AcGeMatrix3d& matrix)
{
  const AcGePoint3d p = matrix * point;
  return AcGePoint2d(p.x, p.y);
}

AcGePoint3d KRV_CPolyAccessorAcad::to3d(const AcGePoint2d& point, const AcGeMatrix3d& matrix)
{
  return matrix * AcGePoint3d(point.x, point.y, 0.0);
}

AcGeVector3d KRV_CPolyAccessorAcad::to3d(const AcGeVector2d& vector, const AcGeMatrix3d& matrix)
{
  return matrix * AcGeVector3d(vector.x, vector.y, 0.0);
}

AcGeVector3d KRV_CPolyAccessorAcad::normal() const { return m_poly.normal(); }

std::size_t KRV_CPolyAccessorAcad::count() const { return m_poly.numVerts(); }

AcGeVector3d KRV_CPolyAccessorAcad::convertTo3d(const AcGeVector2d& vector) const
{
  return to3d(vector, pv::ecs(m_poly));
}

AcGePoint3d KRV_CPolyAccessorAcad::convertTo3d(const AcGePoint2d& point) const
{
  return to3d(point, pv::ecs(m_poly));
}

void KRV_CPolyAccessorAcad::segment(std::size_t i, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const
{
  AcGePoint2d s(0.0, 0.0);
  AcGePoint2d e(0.0, 0.0);
  // Reads through the view's own two-dimensional overload, so front and back views share this
  // conversion and differ only in index order and bulge sign.
  segment(i, s, e, bulge);
  start = convertTo3d(s);
  end = convertTo3d(e);
}

AcGePoint2d KRV_CPolyAccessorFrontAcad::vertex(std::size_t i) const { return pv::vertex(m_poly, false, i); }

void KRV_CPolyAccessorFrontAcad::segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const
{
  pv::segment(m_poly, false, i, start, end, bulge);
}

// Uses the same helper as the editing back view, so one index names the same vertex in both. An
// index past the end gives the origin.
AcGePoint2d KRV_CPolyAccessorBackAcad::vertex(std::size_t i) const { return pv::vertex(m_poly, true, i); }

void KRV_CPolyAccessorBackAcad::segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const
{
  pv::segment(m_poly, true, i, start, end, bulge);
}
