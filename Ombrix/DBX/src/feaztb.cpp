// The finite-element regions kept in memory and the reinforcement that
// holds at a point.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_ExportInterface.h"

#include "ge/gearc2d.h"
#include "ge/gebbox2d.h"
#include "ge/gecint2d.h"
#include "ge/gegbl.h"
#include "ge/gelnsg2d.h"
#include "ge/geray2d.h"

#include <algorithm>

namespace {
constexpr double kStraight = 2.22e-10;
}

KRV_COMBRIX_FEA_ZTB_Export::Region::Region(double diameter, double spacing, const std::vector<AcGePoint2d>& points,
                                           const std::vector<double>& bulges)
    : diameter(diameter), spacing(spacing)
{
  // Without points the region gets no bounds from here and no curve segments, so the code below
  // may rely on points[0].
  if (points.empty()) return;
  minX = maxX = points[0].x;
  minY = maxY = points[0].y;
  auto grow = [this](const AcGePoint2d& p) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  AcGeVoidPointerArray segments;
  AcGeIntArray owned;
  // The modulo closes the outline: with four points, i = 3 joins points[3] back to points[0]. A
  // point with no matching bulge counts as having bulge 0.
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const AcGePoint2d& from = points[i];
    const AcGePoint2d& to = points[(i + 1) % n];
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    if (bulge < kStraight) {
      grow(from);
      // A repeated point, such as a closing copy of the first one, would give a segment of zero
      // length. The skip also passes over owned.append, so both arrays stay the same length.
      if (from.isEqualTo(to)) continue;
      segments.append(new AcGeLineSeg2d(from, to));
    } else {
      auto* arc = new AcGeCircArc2d(from, to, bulge, Adesk::kFalse);
      // An arc can reach beyond its two end points, so the box grows by the arc's own bounds. A
      // bulge of 1 from (0,0) to (2,0) is a half circle that reaches 1 away from the chord.
      AcGePoint2d low, high;
      arc->boundBlock().getMinMaxPoints(low, high);
      grow(low);
      grow(high);
      segments.append(arc);
    }
    // The flag hands the segment allocated above to the composite curve, which then deletes it.
    // Nothing here may free it as well.
    owned.append(1);
  }
  curve.setCurveList(segments, owned);
}

bool KRV_COMBRIX_FEA_ZTB_Export::Region::holds(const AcGePoint2d& point) const
{
  if (point.x < minX || point.x > maxX || point.y < minY || point.y > maxY) return false;
  // A point on the outline counts as held. This has to be settled before the ray test, because a
  // ray starting on the curve has no clear crossing count.
  if (curve.isOn(point, AcGeContext::gTol)) return true;
  // The ray is parallel to neither axis, so it can't run along an axis-parallel side. From (5,5)
  // in a square from 0 to 10 it leaves at (10, 8.65): one crossing, odd, so inside.
  const AcGeRay2d ray(point, AcGeVector2d(1.0, 0.73));
  const AcGeCurveCurveInt2d crossings(ray, curve, AcGeContext::gTol);
  return (crossings.numIntPoints() - crossings.overlapCount()) % 2 == 1;
}

KRV_COMBRIX_FEA_ZTB_Export::KRV_COMBRIX_FEA_ZTB_Export(const CString& steelMaterial, const CString& concreteMaterial,
                                                       bool upperLayer, const AcGeVector2d& barDirection,
                                                       const AcGeMatrix3d& transform)
    : KRV_COMBRIX_FEA_Output(steelMaterial, concreteMaterial, upperLayer, barDirection, transform),
      m_inverseTransform(transform.inverse())
{
}

void KRV_COMBRIX_FEA_ZTB_Export::addHole(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges)
{
  // A hole is asked for its outline alone, so diameter and spacing stay 0.
  m_holes.emplace_back(0.0, 0.0, points, bulges);
}

void KRV_COMBRIX_FEA_ZTB_Export::addBoundary(double diameter, double spacing, double,
                                             const std::vector<AcGePoint2d>& points,
                                             const std::vector<double>& bulges)
{
  m_boundaries.emplace_back(diameter, spacing, points, bulges);
}

void KRV_COMBRIX_FEA_ZTB_Export::addArea(double diameter, double spacing, double,
                                         const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges)
{
  m_areas.emplace_back(diameter, spacing, points, bulges);
}

void KRV_COMBRIX_FEA_ZTB_Export::addSingleBar(double diameter, double width, double, const AcGePoint2d& start,
                                              const AcGePoint2d& end, const AcGeVector2d& direction)
{
  // The bar becomes a four-sided area whose width also serves as its spacing when getAsAtPt works
  // out the steel area.
  const std::array<AcGePoint2d, 4> c = barCorners(width, start, end, direction);
  m_areas.emplace_back(diameter, width, std::vector<AcGePoint2d>(c.begin(), c.end()),
                       std::vector<double>(4, 0.0));
}

void KRV_COMBRIX_FEA_ZTB_Export::getAsAtPt(const AcGePoint3d& point, std::vector<double>& steelAreas,
                                           std::vector<double>& diameters,
                                           std::vector<AcGeVector3d>& directions) const
{
  const AcGePoint3d local = m_inverseTransform * point;
  const AcGePoint2d at(local.x, local.y);
  const AcGeVector3d direction = to3D(barDirection()).normal(AcGeContext::gTol);
  // Holes are tested first because one hit outweighs every region: the three vectors then stay as
  // the caller passed them.
  for (const Region& hole : m_holes)
    if (hole.holds(at)) return;
  for (const std::vector<Region>* regions : {&m_boundaries, &m_areas})
    for (const Region& region : *regions)
      if (region.holds(at)) {
        // The three vectors grow together, so equal indices belong to one region. Regions may
        // overlap: a point in one boundary and one area gets two entries in each vector, the
        // boundary's first.
        steelAreas.push_back(KRV_COMBRIX_Carpet::getAs(region.diameter, region.spacing));
        diameters.push_back(region.diameter);
        directions.push_back(direction);
      }
}
