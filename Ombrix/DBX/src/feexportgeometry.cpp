// The geometric core of the carpet's finite-element export: one region
// polygon around a set of realised bars, the edge bars of a laying's area
// along the bar direction, and the outward extension of a straight region.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_Output.h"
#include "KRV_COMBRIX_Properties.h"

#include "ge/geline2d.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZero = 2.22e-10;
constexpr double kPi = 3.14159265358979323846;
// Below this angle a kink of a start or end outline is a small step.
constexpr double kSmallStep = 0.08726646259971647;  // 5 degrees

using Segment = std::pair<AcGePoint2d, AcGePoint2d>;
using Segments = std::vector<Segment>;

// The segments ordered by their first points, the one furthest along v from
// the line first; equal distances keep no particular order.
void sortFurthestFirst(Segments& segments, const AcGeLinearEnt2d& line, const AcGeVector2d& v)
{
  const KRV_COMBRIX_Carpet::LineDistanceLess less(line, v);
  std::sort(segments.begin(), segments.end(),
            [&less](const Segment& a, const Segment& b) { return less(a.first, b.first); });
}

// Joins the pieces of one bar line: neighbours in the list whose starts lie
// on one line along b become one piece spanning both.
void mergeBarLines(std::vector<AcGePoint2d>& starts, std::vector<AcGePoint2d>& ends, const AcGeVector2d& b,
                   const AcGeVector2d& n)
{
  for (;;) {
    std::size_t i = 1;
    while (i < starts.size() && std::fabs(n.dotProduct(starts[i - 1] - starts[i])) >= kZero) ++i;
    if (i >= starts.size()) return;
    const AcGePoint2d base = starts[i - 1];
    const double positions[] = {0.0, b.dotProduct(starts[i] - base), b.dotProduct(ends[i - 1] - base),
                                b.dotProduct(ends[i] - base)};
    const auto range = std::minmax_element(std::begin(positions), std::end(positions));
    starts[i - 1] = base + b * *range.first;
    ends[i - 1] = base + b * *range.second;
    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(i));
    ends.erase(ends.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Drops the points of a start or end outline that add nothing: the middle
// of three in a straight run, and the corner of a small step back that
// leaves the outline less than two spacings off its line. inward is +1 for
// the start outline and -1 for the end outline: the side along b on which
// a step back lies.
void simplifyOutline(std::vector<AcGePoint2d>& points, const AcGeVector2d& b, const AcGeVector2d& n,
                     double spacing, double inward)
{
  const auto at = [&points](std::ptrdiff_t i) { return points.begin() + i; };
  for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(points.size()) - 2; j >= 1; --j) {
    const AcGeVector2d s = *at(j) - *at(j + 1);
    const AcGeVector2d t = *at(j - 1) - *at(j);
    if (s.isCodirectionalTo(t)) {
      points.erase(at(j));
    } else if (j > 1 && s.angleTo(t) > kPi / 4 && inward * t.dotProduct(b) > 0) {
      const AcGeVector2d w = *at(j - 2) - *at(j);
      if (s.angleTo(w) < kSmallStep && std::fabs(n.dotProduct(w)) < 2.0 * spacing) {
        points.erase(at(j - 1));
        --j;
      }
    }
  }
}

}  // namespace

void KRV_COMBRIX_Carpet::exportFEAAreaFromBars(KRV_COMBRIX_FEA_Output& output, const KRV_COMBRIX_BarSet& bars,
                                               double diameter, double spacing, ExportType type,
                                               const std::vector<AcGePoint2d>& areaPolygon) const
{
  if (bars.empty()) return;
  if (bars.size() == 1) {
    m_realisation.exportFEASingleBars(output, bars);
    return;
  }
  if (type != kExportBoundary && type != kExportArea) return;

  Segments segments;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : bars) {
    AcGePoint2d start, end;
    bar->pointsAnchorage(start, end);
    segments.emplace_back(start, end);
  }
  if (type == kExportArea) {
    Segments edgeBars;
    exportFEATurnAreaIntoBars(areaPolygon, m_definition.definitionDirection(), segments, edgeBars);
    segments.insert(segments.end(), edgeBars.begin(), edgeBars.end());
  }

  const AcGeLineSeg2d first = (*bars.begin())->anchorageAsSegment();
  const AcGeLine2d reference(first.startPoint(), first.endPoint());
  sortFurthestFirst(segments, reference, m_definition.rollDirection());

  const AcGeVector2d b = (segments.front().second - segments.front().first).normal();
  const AcGeVector2d n(-b.y, b.x);
  std::vector<AcGePoint2d> starts, ends;
  for (Segment& segment : segments) {
    if ((segment.second - segment.first).dotProduct(b) < 0) std::swap(segment.first, segment.second);
    starts.push_back(segment.first);
    ends.push_back(segment.second);
  }
  mergeBarLines(starts, ends, b, n);
  simplifyOutline(starts, b, n, spacing, 1.0);
  simplifyOutline(ends, b, n, spacing, -1.0);

  std::vector<AcGePoint2d> polygon(starts);
  polygon.insert(polygon.end(), ends.rbegin(), ends.rend());
  const std::vector<double> bulges(polygon.size(), 0.0);
  const double anchorage = KRV_COMBRIX_Properties::instance().anchorageLength(
      onLowerLayer(), diameter / 1000.0, getArea().concreteMaterial(), steelMaterial(), slabWidth());
  if (type == kExportBoundary)
    output.addBoundary(diameter, spacing, anchorage, polygon, bulges);
  else
    output.addArea(diameter, spacing, anchorage, polygon, bulges);
}

void KRV_COMBRIX_Carpet::exportFEATurnAreaIntoBars(const std::vector<AcGePoint2d>& areaPolygon,
                                                   const AcGeVector2d& barDirection, const BarSegments& segments,
                                                   BarSegments& edgeBars) const
{
  edgeBars.clear();
  if (areaPolygon.size() != 4 || segments.empty()) return;
  const AcGeVector2d u = barDirection.normal();
  const AcGeVector2d n(-u.y, u.x);
  const AcGePoint2d p0 = areaPolygon.front();
  // (across, along) of each corner, ordered across first.
  std::vector<std::pair<double, double>> corners;
  for (const AcGePoint2d& p : areaPolygon) corners.emplace_back((p - p0).dotProduct(n), (p - p0).dotProduct(u));
  std::sort(corners.begin(), corners.end());
  // Two edges along the bars: the first two and the last two corners each
  // share their across value.
  if (std::fabs(corners[0].first - corners[1].first) >= kZero ||
      std::fabs(corners[2].first - corners[3].first) >= kZero)
    return;

  Segments sorted(segments);
  sortFurthestFirst(sorted, AcGeLine2d(sorted.front().first, u), n);
  const auto across = [&](const AcGePoint2d& p) { return (p - p0).dotProduct(n); };
  const auto edgeBar = [&](double from, double to, const Segment& span) {
    const double a = (span.first - p0).dotProduct(u), b = (span.second - p0).dotProduct(u);
    edgeBars.emplace_back(p0 + n * from + u * std::min(a, b), p0 + n * to + u * std::max(a, b));
  };
  if (corners[0].first < across(sorted.back().first)) edgeBar(corners[0].first, corners[1].first, sorted.back());
  if (across(sorted.front().first) < corners[2].first) edgeBar(corners[2].first, corners[3].first, sorted.front());
}

void KRV_COMBRIX_Carpet::exportFEAExtendAreas(std::vector<AcGePoint2d>& points, std::vector<double>& bulges,
                                              double extension, const AcGeVector2d& barDirection) const
{
  if (std::any_of(bulges.begin(), bulges.end(), [](double bulge) { return std::fabs(bulge) > kZero; })) return;
  const double nearlyAcross = std::cos(89.0 * kPi / 180.0);
  const double nearlyAlong = std::cos(1.0 * kPi / 180.0);
  const AcGeVector2d along = barDirection.normal();
  const std::size_t count = points.size();
  std::vector<AcGePoint2d> moved;
  for (std::size_t i = 0; i < count; ++i) {
    const AcGePoint2d& p = points[i];
    const double g = along.dotProduct((p - points[(i + count - 1) % count]).normal());
    const double h = along.dotProduct((points[(i + 1) % count] - p).normal());
    if (std::fabs(g) < nearlyAcross && std::fabs(h) < nearlyAcross) {
      moved.push_back(p);
      continue;
    }
    const double f = std::fabs(g) >= nearlyAcross ? g : h;
    const AcGeVector2d outwards = f > 0 ? -along : along;
    if (std::fabs(g) < nearlyAlong) moved.push_back(p + outwards * extension);
    if (std::fabs(h) < nearlyAlong) moved.push_back(p - outwards * extension);
  }
  points = moved;
  bulges.assign(points.size(), 0.0);
}
