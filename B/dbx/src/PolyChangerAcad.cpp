// The editing side of the polyline views.
#include "KRV_CPolyChangerAcad.h"
#include "PolyChangerAcadViews.h"

#include "krv_basecheck.h"

#include "db/dbpline.h"

namespace pv = krv::reinf::polyview;

namespace {

// The line comes from the caller, so a failed check reports the edit that was attempted and not
// this helper.
void checkIndex(const AcDbPolyline& poly, std::size_t index, int line)
{
  KRV_BASE_CHECK(index < poly.numVerts(), "index < m_poly.numVerts()", pv::kSrcPolyChanger, line);
}

}  // namespace

// ---- KRV_CPolyChangerAcad

AcGePoint2d KRV_CPolyChangerAcad::to2d(const AcGePoint3d& point, const AcGeMatrix3d& matrix)
{
  // The matrix must lead into the plane's own system. Dropping z then projects a point that lies
  // off the plane along the normal.
  const AcGePoint3d p = matrix * point;
  return AcGePoint2d(p.x, p.y);
}

AcGePoint3d KRV_CPolyChangerAcad::to3d(const AcGePoint2d& point, const AcGeMatrix3d& matrix)
{
  return matrix * AcGePoint3d(point.x, point.y, 0.0);
}

AcGeVector3d KRV_CPolyChangerAcad::to3d(const AcGeVector2d& vector, const AcGeMatrix3d& matrix)
{
  // A vector takes only the rotation of the matrix; the translation that moves points does not
  // affect it.
  return matrix * AcGeVector3d(vector.x, vector.y, 0.0);
}

AcGePoint2d KRV_CPolyChangerAcad::toPlane(const AcGePoint3d& point) const
{
  // The plane system is read from the polyline on each call, so the result follows a polyline
  // whose plane has changed.
  return to2d(point, pv::ecs(m_poly).inverse());
}

AcGeVector3d KRV_CPolyChangerAcad::normal() const { return m_poly.normal(); }

std::size_t KRV_CPolyChangerAcad::count() const { return m_poly.numVerts(); }

AcGeVector3d KRV_CPolyChangerAcad::convertTo3d(const AcGeVector2d& vector) const
{
  return to3d(vector, pv::ecs(m_poly));
}

AcGePoint3d KRV_CPolyChangerAcad::convertTo3d(const AcGePoint2d& point) const
{
  return to3d(point, pv::ecs(m_poly));
}

void KRV_CPolyChangerAcad::segment(std::size_t i, AcGePoint3d& start, AcGePoint3d& end, double& bulge) const
{
  AcGePoint2d s(0.0, 0.0);
  AcGePoint2d e(0.0, 0.0);
  // The two-dimensional overload comes from the front or back view, so direction and bulge sign
  // are settled there. Only the points need converting, because the bulge is measured within the
  // plane.
  segment(i, s, e, bulge);
  start = convertTo3d(s);
  end = convertTo3d(e);
}

void KRV_CPolyChangerAcad::addPoint(const AcGePoint3d& point) { addPoint(toPlane(point)); }

void KRV_CPolyChangerAcad::addSegment(const AcGePoint3d& point, double bulge) { addSegment(toPlane(point), bulge); }

void KRV_CPolyChangerAcad::addPointFront(const AcGePoint3d& point) { addPointFront(toPlane(point)); }

void KRV_CPolyChangerAcad::addSegmentFront(const AcGePoint3d& point, double bulge)
{
  addSegmentFront(toPlane(point), bulge);
}

void KRV_CPolyChangerAcad::changePoint(std::size_t i, const AcGePoint3d& point) { changePoint(i, toPlane(point)); }

void KRV_CPolyChangerAcad::changeStartPtSeg(std::size_t i, const AcGePoint3d& point)
{
  changeStartPtSeg(i, toPlane(point));
}

// ---- front view: view index = polyline index

AcGePoint2d KRV_CPolyChangerFrontAcad::vertex(std::size_t i) const { return pv::vertex(m_poly, false, i); }

void KRV_CPolyChangerFrontAcad::segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const
{
  pv::segment(m_poly, false, i, start, end, bulge);
}

void KRV_CPolyChangerFrontAcad::addPoint(const AcGePoint2d& point)
{
  // The new vertex gets bulge 0, but the segment leading to it is shaped by the bulge already
  // stored at the former last vertex, which stays as it is.
  pv::insertVertex(m_poly, m_poly.numVerts(), point, 0.0);
}

void KRV_CPolyChangerFrontAcad::addSegment(const AcGePoint2d& point, double bulge)
{
  pv::appendSegment(m_poly, point, bulge);
}

void KRV_CPolyChangerFrontAcad::addPointFront(const AcGePoint2d& point) { pv::insertVertex(m_poly, 0, point, 0.0); }

void KRV_CPolyChangerFrontAcad::addSegmentFront(const AcGePoint2d& point, double bulge)
{
  // A bulge belongs to the vertex where its segment starts. Inserting P before A and B therefore
  // makes this the bulge of P to A, and all later view indices move up by one.
  pv::insertVertex(m_poly, 0, point, bulge);
}

void KRV_CPolyChangerFrontAcad::changePoint(std::size_t i, const AcGePoint2d& point)
{
  checkIndex(m_poly, i, __LINE__);
  // Only the position changes. Arcs next to the vertex keep their bulge, hence their included
  // angle, and get a new radius.
  pv::setPoint(m_poly, pv::polyIndex(m_poly, false, i), point);
}

void KRV_CPolyChangerFrontAcad::changeStartPtSeg(std::size_t i, const AcGePoint2d& point)
{
  pv::moveSegmentEndOnArc(m_poly, pv::polyIndex(m_poly, false, i), false, point);
}

// ---- back view: view index i = polyline index n - 1 - i, bulges negated

AcGePoint2d KRV_CPolyChangerBackAcad::vertex(std::size_t i) const { return pv::vertex(m_poly, true, i); }

void KRV_CPolyChangerBackAcad::segment(std::size_t i, AcGePoint2d& start, AcGePoint2d& end, double& bulge) const
{
  pv::segment(m_poly, true, i, start, end, bulge);
}

// The view's end is the polyline's start, so adding a point here shifts every stored index while
// the existing view indices stay valid.
void KRV_CPolyChangerBackAcad::addPoint(const AcGePoint2d& point) { pv::insertVertex(m_poly, 0, point, 0.0); }

void KRV_CPolyChangerBackAcad::addSegment(const AcGePoint2d& point, double bulge)
{
  // The stored segment runs from the new vertex to the old first one, against the view. A view
  // bulge of 0.5 is stored as -0.5, and segment() negates it again on reading.
  pv::insertVertex(m_poly, 0, point, -bulge);
}

void KRV_CPolyChangerBackAcad::addPointFront(const AcGePoint2d& point)
{
  pv::insertVertex(m_poly, m_poly.numVerts(), point, 0.0);
}

void KRV_CPolyChangerBackAcad::addSegmentFront(const AcGePoint2d& point, double bulge)
{
  // The view's front is the polyline's end, so the negated bulge has to go to the former last
  // vertex, which appendSegment takes care of.
  pv::appendSegment(m_poly, point, -bulge);
}

void KRV_CPolyChangerBackAcad::changePoint(std::size_t i, const AcGePoint2d& point)
{
  checkIndex(m_poly, i, __LINE__);
  pv::setPoint(m_poly, pv::polyIndex(m_poly, true, i), point);
}

// With four vertices, view segment 0 starts at polyline vertex 3, so stored segment 2 is changed
// at its end.
void KRV_CPolyChangerBackAcad::changeStartPtSeg(std::size_t i, const AcGePoint2d& point)
{
  // View segment i is polyline segment n - 2 - i walked backwards: its
  // view start is the stored segment's end.
  pv::moveSegmentEndOnArc(m_poly, pv::polyIndex(m_poly, true, i) - 1, true, point);
}
