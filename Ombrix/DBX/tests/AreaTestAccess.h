/*
 * Static functions pass calls on to members of KRV_COMBRIX_Area that tests cannot call themselves,
 * which compiles only as long as that class makes AreaTestAccess a friend. They keep no state and
 * check nothing, so the preconditions of the called member apply unchanged. The helpers in
 * areatest build small outlines, and areas from them, to feed these calls.
 */
#pragma once
// Reaches the private geometry of a carpet's area from the tests.
#include "KRV_COMBRIX_Area.h"

#include "ge/gearc2d.h"
#include "ge/gecomp2d.h"

struct AreaTestAccess {
  using CP = KRV_COMBRIX_Area::ControlPoint;
  static std::vector<CP> convertPointVector(const KRV_COMBRIX_Area& a, const std::vector<AcGePoint2d>& points)
  {
    return a.convertPointVector(points);
  }
  static std::vector<CP> convertPolyline(const KRV_COMBRIX_Area& a, const AcDbPolyline& p, const AcGeMatrix2d& m)
  {
    return a.convertPolyline(&p, m);
  }
  static double calcBulge(const KRV_COMBRIX_Area& a, const AcGeCircArc2d& arc, const AcGePoint2d& from,
                          const AcGePoint2d& to)
  {
    return a.calcBulge(arc, from, to);
  }
  // p and r are passed on as modifiable references, so callers should hand in copies if they need
  // the old points afterwards.
  static bool intersect(const KRV_COMBRIX_Area& a, CP& p, const CP& q, CP& r, const CP& s)
  {
    return a.intersect(p, q, r, s);
  }
  static void removeIsolatedAreas(const KRV_COMBRIX_Area& a, std::vector<CP>& points)
  {
    a.removeIsolatedAreas(points);
  }
  static AcGePoint2d constrainPoint(const KRV_COMBRIX_Area& a, const AcGePoint2d& point, const AcGeVector2d& move,
                                    const KRV_COMBRIX_Area::Polygon& region, const AcGeVector2d& shift,
                                    bool& constrained)
  {
    AcGeCompositeCurve2d curve;
    a.curveFromBoundary(region, true, curve);
    std::vector<AcGePoint2d> vertices;
    std::vector<double> bulges;
    // Both lists come from the same region as the curve and in the same order, so one index means
    // the same control point in each.
    for (const CP& cp : region) {
      vertices.push_back(cp.point);
      bulges.push_back(cp.bulge);
    }
    return a.constrainPoint(point, move, curve, vertices, bulges, shift, constrained);
  }
  static std::vector<double> cutBarsAtHole(const KRV_COMBRIX_Area& a, const std::vector<double>& hole,
                                           const std::vector<double>& parameters, const std::vector<double>& in,
                                           std::vector<double>& out)
  {
    return a.cutBarsAtHole(hole, parameters, in, out);
  }
  static std::vector<double> cutBarsAtArea(const KRV_COMBRIX_Area& a, const std::vector<double>& outline,
                                           const std::vector<double>& staggering, const std::vector<double>& inner,
                                           std::vector<double>& out)
  {
    return a.cutBarsAtArea(outline, staggering, inner, out);
  }
  static AcGeTol tol()
  {
    // Only the point tolerance is set; the one for vectors keeps its default.
    AcGeTol t;
    t.setEqualPoint(1e-9);
    return t;
  }
  static std::vector<AcGePoint2d> crossingsOfCurve(const KRV_COMBRIX_Area& a, const AcGeCompositeCurve2d& curve)
  {
    std::vector<AcGePoint2d> points;
    // Works on the area's stored outline, so the boundary has to be set beforehand.
    a.getIntersectionPointsOfArea(a.m_boundary, curve, points);
    return points;
  }
  static AcDbObjectId boundaryLinetype(const KRV_COMBRIX_Area& a) { return a.m_boundaryLinetypeId; }
  static void setLinetypes(KRV_COMBRIX_Area& a, AcDbObjectId id)
  {
    // All three linetypes get the same id, though boundaryLinetype() reads back only the first.
    a.m_boundaryLinetypeId = a.m_areaLinetypeId = a.m_holeLinetypeId = id;
  }
};

namespace areatest {
using CP = KRV_COMBRIX_Area::ControlPoint;

inline KRV_COMBRIX_Area::Polygon polygon(std::initializer_list<AcGePoint2d> points)
{
  KRV_COMBRIX_Area::Polygon result;
  // The zero bulge makes every edge straight.
  for (const AcGePoint2d& p : points) result.push_back({p, 0.0, 0.0});
  return result;
}

inline KRV_COMBRIX_Area::Polygon square(double x0, double y0, double size)
{
  // Runs counter-clockwise from the lower left corner for a positive size, without repeating the
  // first point: square(1, 2, 3) gives (1, 2), (4, 2), (4, 5), (1, 5).
  return polygon({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
}

inline KRV_COMBRIX_Area areaOf(const KRV_COMBRIX_Area::Polygon& outline)
{
  // The null id means that no area entity stands behind this area.
  KRV_COMBRIX_Area area(L"C30/37", AcDbObjectId());
  area.setBoundary(outline);
  return area;
}
}  // namespace areatest
