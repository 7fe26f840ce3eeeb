// Position labels as the bar layout uses them: their bar entries and the
// regular spacing of their bars, their measures, the blocks of bars that
// run side by side, their drawing and grips; and the compaction of the
// positions they show.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_Properties.h"

#include "dbextents.h"
#include "ge/geintrvl.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {
// Two diameters closer than this count as equal, and two bars closer than this as lying on one
// line. Bar lengths and bar gaps are compared with coarser limits of their own, 0.01 and 0.001.
constexpr double kTol = 2.22e-10;
}

// ---- positions

void KRV_COMBRIX_PositionManagement::getPositionParameters(int position, double& diameter, double& length) const
{
  // The lookup with at() throws for a number that is not in the map instead of adding an empty
  // position, so neither output is written in that case.
  const Position& p = m_positions.at(position);
  diameter = p.m_diameter;
  length = p.m_length;
}

std::vector<std::pair<int, int>> KRV_COMBRIX_PositionManagement::compact()
{
  std::vector<Position> ordered;
  for (const auto& entry : m_positions) ordered.push_back(entry.second);
  // New numbers follow this order, so the shortest position becomes 1. The stable sort keeps
  // positions of equal length in their map order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Position& a, const Position& b) { return a.m_length < b.m_length; });
  std::vector<std::pair<int, int>> pairs;
  std::vector<Position> kept;
  for (const Position& p : ordered) {
    // A position is compared with the first member of each kept group, not with the one merged
    // last. With equal diameters and matching numbers, lengths 5.000, 5.008 and 5.016 give two
    // groups: the second joins the first, but the third is 0.016 away from 5.000. A number of -1
    // on either side matches any number.
    auto match = std::find_if(kept.begin(), kept.end(), [&](const Position& k) {
      const bool numbers = k.m_number == p.m_number || k.m_number == -1 || p.m_number == -1;
      return numbers && std::fabs(k.m_diameter - p.m_diameter) <= kTol && std::fabs(k.m_length - p.m_length) <= 0.01;
    });
    if (match != kept.end()) {
      match->m_bars.insert(p.m_bars.begin(), p.m_bars.end());
      // Each pair holds the old number and the new one, which is the index in kept plus one.
      // Nothing is erased from kept or reordered later, so the number given here agrees with the
      // renumbering below.
      pairs.emplace_back(p.m_number, static_cast<int>(match - kept.begin()) + 1);
      continue;
    }
    kept.push_back(p);
    pairs.emplace_back(p.m_number, static_cast<int>(kept.size()));
  }
  // Runs while m_positions still holds the old entries. The kept positions are copies, so clearing
  // the map afterwards does not touch them.
  retractBPositions();
  m_positions.clear();
  for (size_t i = 0; i < kept.size(); ++i) {
    // Renumbering waits until all matching is done, because the comparison above needs the old
    // numbers.
    kept[i].m_number = static_cast<int>(i) + 1;
    m_positions[kept[i].m_number] = kept[i];
  }
  return pairs;
}

// ---- label entries

bool KRV_COMBRIX_PositionLabel::entryPoints(const Entry& entry, AcGePoint2d& start, AcGePoint2d& end) const
{
  // An entry is a bar index in the carpet's realisation plus a segment. On a false result start
  // and end are left as they were, so callers must check it before using them.
  if (!getCarpet()) return false;
  const auto& bars = getCarpet()->getRealisation().bars();
  if (entry.first >= bars.size()) return false;
  bars[entry.first].pointsRealisation(start, end, entry.second);
  return true;
}

void KRV_COMBRIX_PositionLabel::addSteelbar(unsigned long descriptor, unsigned long segment)
{
  m_bars.insert({descriptor, segment});
  // The spacing depends on the whole set of bars, so it is worked out afresh after each addition
  // or removal.
  recomputeSpacing();
}

void KRV_COMBRIX_PositionLabel::removeSteelbar(unsigned long descriptor, unsigned long segment)
{
  m_bars.erase({descriptor, segment});
  recomputeSpacing();
}

void KRV_COMBRIX_PositionLabel::removeSteelbarFirst(unsigned long descriptor)
{
  // Entries are ordered by descriptor, then segment, and 0 is the lowest segment, so this lands on
  // the descriptor's first entry if there is one. With (4,1), (4,3) and (7,0), descriptor 4 loses
  // (4,1), while 5 lands on (7,0) and nothing is removed.
  auto it = m_bars.lower_bound({descriptor, 0ul});
  if (it == m_bars.end() || it->first != descriptor) return;
  m_bars.erase(it);
  recomputeSpacing();
}

void KRV_COMBRIX_PositionLabel::exchangeDescriptor(unsigned long fromDescriptor, unsigned long fromSegment,
                                                   unsigned long toDescriptor, unsigned long toSegment)
{
  m_bars.erase({fromDescriptor, fromSegment});
  m_bars.insert({toDescriptor, toSegment});
}

bool KRV_COMBRIX_PositionLabel::containsAny(unsigned long descriptor) const
{
  auto it = m_bars.lower_bound({descriptor, 0ul});
  return it != m_bars.end() && it->first == descriptor;
}

std::set<unsigned long> KRV_COMBRIX_PositionLabel::containedSubDesc(unsigned long descriptor) const
{
  std::set<unsigned long> segments;
  // The entries of one descriptor lie side by side in the set, so the walk can stop at the first
  // different descriptor.
  for (auto it = m_bars.lower_bound({descriptor, 0ul}); it != m_bars.end() && it->first == descriptor; ++it)
    segments.insert(it->second);
  return segments;
}

void KRV_COMBRIX_PositionLabel::recomputeSpacing()
{
  // -1 stands for no regular spacing and stays in place on every early return below. Fewer than
  // three bars have at most one gap, which cannot show regularity.
  m_distance = -1.0;
  if (m_bars.size() < 3 || !getCarpet()) return;
  const AcGeVector2d roll = getCarpet()->getDefinition().rollDirection();
  AcGePoint2d a, b;
  if (!entryPoints(*m_bars.begin(), a, b)) return;
  const AcGeLine2d first(a, b);
  std::vector<double> across{0.0};
  for (auto it = std::next(m_bars.begin()); it != m_bars.end(); ++it) {
    AcGePoint2d s, e;
    if (!entryPoints(*it, s, e)) return;
    const double d = first.distanceTo(s);
    // A bar on the same line as the first one, such as a further segment of it, rules out a
    // regular spacing.
    if (d < kTol) return;
    // The first entry in set order need not be the outermost bar, so the others get a sign along
    // the roll direction. Offsets 0, -0.15 and 0.15 sort to -0.15, 0 and 0.15 and give 0.15.
    across.push_back((s - a).dotProduct(roll) < 0 ? -d : d);
  }
  std::sort(across.begin(), across.end());
  const double d = across[1] - across[0];
  if (d < kTol) return;
  // Each gap is held against the first one, not against its neighbour, so small deviations cannot
  // add up unnoticed. Offsets 0, 0.15 and 0.32 have gaps 0.15 and 0.17 and leave the result at -1.
  for (size_t i = 2; i < across.size(); ++i)
    if (std::fabs(across[i] - across[i - 1] - d) > 0.001) return;
  m_distance = d;
}

// ---- geometry of the label's bars

void KRV_COMBRIX_PositionLabel::distancesFrom(const AcGeLine2d& line, double& minimum, double& maximum) const
{
  minimum = getCarpet() ? getCarpet()->getDefinition().carpetLength() : 0.0;
  maximum = -1.0;
  for (const Entry& entry : m_bars) {
    AcGePoint2d s, e;
    if (!entryPoints(entry, s, e)) continue;
    double d = line.distanceTo(s);
    if ((s - line.pointOnLine()).dotProduct(line.direction()) < 0) d = -d;
    minimum = std::min(minimum, d);
    maximum = std::max(maximum, d);
  }
}

namespace {
// Signed distance of a point from the line through the origin along `along`,
// negative against `side`.
double signedFrom(const AcGePoint2d& origin, const AcGeVector2d& along, const AcGeVector2d& side, const AcGePoint2d& p)
{
  // distanceTo is unsigned, so the side vector supplies the sign. With the origin at (0,0), along
  // (0,1) and side (1,0), the point (-2,5) gives -2.
  const AcGeLine2d line(origin, along);
  const double d = line.distanceTo(p);
  return (p - origin).dotProduct(side) < 0 ? -d : d;
}
}  // namespace

void KRV_COMBRIX_PositionLabel::getMoveableBlocks(std::vector<Block>& blocks) const
{
  blocks.clear();
  if (!getCarpet()) return;
  const KRV_COMBRIX_CarpetDefinition& definition = getCarpet()->getDefinition();
  const AcGePoint2d o = definition.definitionPoint();
  const AcGeVector2d d = definition.definitionDirection();
  const AcGeVector2d across(-d.y, d.x);
  std::vector<AcGeInterval> ranges;
  for (const Entry& entry : m_bars) {
    AcGePoint2d s, e;
    if (!entryPoints(entry, s, e)) continue;
    // The reference line runs across the definition direction, so these values are the bar ends'
    // positions along that direction. A bar may be stored in either sense, hence the ordering by
    // min and max.
    const double a = signedFrom(o, across, d, s), b = signedFrom(o, across, d, e);
    const AcGeInterval range(std::min(a, b), std::max(a, b));
    bool joined = false;
    for (size_t i = 0; i < blocks.size(); ++i) {
      AcGeInterval common;
      // ranges[i] is the stretch shared by all bars of blocks[i] and shrinks with each one that
      // joins. Ranges 0 to 4 and 3 to 8 share 3 to 4, so a third bar from 5 to 9 opens a second
      // block although it overlaps the second bar. There is no break: a fourth bar from 3.5 to 6
      // joins both blocks. The result therefore depends on the order of the entries.
      if (!ranges[i].intersectWith(range, common)) continue;
      blocks[i].insert(entry);
      ranges[i] = common;
      joined = true;
    }
    if (!joined) {
      blocks.push_back({entry});
      ranges.push_back(range);
    }
  }
}

void KRV_COMBRIX_PositionLabel::getMoveableArea(double& low, double& high) const
{
  // Given a start value because the full overload returns without writing its outputs when there
  // are no blocks.
  double across = 0.0;
  getMoveableArea(low, high, across);
}

void KRV_COMBRIX_PositionLabel::getMoveableArea(double& low, double& high, double& across) const
{
  std::vector<Block> blocks;
  getMoveableBlocks(blocks);
  if (blocks.empty() || !getCarpet()) return;
  const KRV_COMBRIX_CarpetDefinition& definition = getCarpet()->getDefinition();
  const AcGePoint2d o = definition.definitionPoint();
  const AcGeVector2d d = definition.definitionDirection();
  const AcGeVector2d across2(-d.y, d.x);
  const AcGeVector2d roll = definition.rollDirection();
  double lo = std::numeric_limits<double>::max(), hi = -lo, aLo = lo, aHi = -lo;
  // Only the first block counts, the one opened by the first readable entry. The result of
  // entryPoints needs no check here, since getMoveableBlocks admits only entries whose points it
  // could read.
  for (const Entry& entry : blocks.front()) {
    AcGePoint2d s, e;
    entryPoints(entry, s, e);
    const double a = signedFrom(o, across2, d, s), b = signedFrom(o, across2, d, e);
    lo = std::min(lo, std::min(a, b));
    hi = std::max(hi, std::max(a, b));
    for (const AcGePoint2d& p : {s, e}) {
      const double t = signedFrom(o, d, roll, p);
      aLo = std::min(aLo, t);
      aHi = std::max(aHi, t);
    }
  }
  // The block's common range: the intersection of its bars' ranges.
  double cLo = -std::numeric_limits<double>::max(), cHi = -cLo;
  for (const Entry& entry : blocks.front()) {
    AcGePoint2d s, e;
    entryPoints(entry, s, e);
    const double a = signedFrom(o, across2, d, s), b = signedFrom(o, across2, d, e);
    cLo = std::max(cLo, std::min(a, b));
    cHi = std::min(cHi, std::max(a, b));
  }
  // Within the common range the label stays beside every bar of the block: bars from 0 to 4 and
  // from 3 to 8 give 3 to 4. If no common range is left, the full extent of the block is used,
  // here 0 to 8.
  low = cLo <= cHi ? cLo : lo;
  high = cLo <= cHi ? cHi : hi;
  // This is the middle between the outermost bar ends, not the average: bars at 1, 2 and 6 give
  // 3.5.
  across = (aLo + aHi) / 2.0;
}

double KRV_COMBRIX_PositionLabel::getWeight() const
{
  if (m_bars.empty() || !getCarpet()) return 0.0;
  const KRV_COMBRIX_CarpetDefinition& definition = getCarpet()->getDefinition();
  const AcGeVector2d roll = definition.rollDirection();
  // The result is a mean offset from the carpet's middle along the roll direction, not a mass. On
  // a carpet of length 10, bars at 2, 3 and 7 lie at -3, -2 and 2 from the middle and give -1.
  const AcGePoint2d middle = definition.definitionPoint() + roll * (definition.carpetLength() / 2.0);
  double sum = 0.0;
  for (const Entry& entry : m_bars) {
    AcGePoint2d s, e;
    if (entryPoints(entry, s, e)) sum += signedFrom(middle, definition.definitionDirection(), roll, s);
  }
  return sum / static_cast<double>(m_bars.size());
}

// ---- measures and drawing

namespace {
double textHeight(const KRV_COMBRIX_Properties& properties, double scale)
{
  // A scale that is zero or negative would give a useless height, so 0.02 takes its place. A
  // property value of 2.5 then becomes 2.5 / 20 = 0.125.
  return properties.labelTextHeight() / ((scale > 0 ? scale : 0.02) * 1000.0);
}

AcGiTextStyle labelStyle(double height)
{
  AcGiTextStyle style;
  style.setTextSize(height);
  // The style must be loaded after its size is set and before it is used for measuring or drawing.
  style.loadStyleRec();
  return style;
}
}  // namespace

AcGePoint2d KRV_COMBRIX_PositionLabel::extents(bool turned, double& radius, double scale) const
{
  const double height = textHeight(KRV_COMBRIX_Properties::instance(), scale);
  const std::wstring number = std::to_wstring(m_position);
  const AcGePoint2d measured = labelStyle(height).extents(number.c_str(), false, -1, true);
  const double t = measured.x, h = measured.y > 0 ? measured.y : height;
  const AcGeVector2d dir = m_textDirection.length() > 0 ? m_textDirection.normal() : AcGeVector2d(1, 0);
  double x = 2.4 * h, y = 2.4 * h;
  // A number narrower than it is high keeps the square of 2.4 times the text height. A wider one
  // grows along the text direction: with h = 1, t = 2 and horizontal text, x becomes 4.4 and y
  // stays 2.4.
  if (t >= h) {
    x = std::fabs(t * dir.x) + 2.4 * h;
    y = std::fabs(t * dir.y) + 2.4 * h;
  }
  // Taken before the gap beside the label is added, and the same whether turned or not. With h = 1
  // and t = 0.6 the radius is 1.2 and the size 2.6 by 2.4, or 2.4 by 2.6 when turned.
  radius = x / 2.0;
  const double beside = 0.2 * h;
  if (turned) return AcGePoint2d(y, x + beside);
  return AcGePoint2d(x + beside, y);
}

bool KRV_COMBRIX_PositionLabel::worldDraw(AcGiViewportDraw* draw, bool, double, const KRV_COMBRIX_PaperSpaceDefinition::Def&,
                                          double scale)
{
  double radius = 0.0;
  extents(false, radius, scale);
  const double height = textHeight(KRV_COMBRIX_Properties::instance(), scale);
  const AcGePoint3d centre = rewritePoint(m_insertPoint);
  const AcGeVector3d normal(0, 0, 1);
  // A true result from a geometry call asks for drawing to stop, so it is passed on at once and
  // the rest of the label is skipped.
  if (draw->geometry().circle(centre, radius, normal)) return true;
  const std::wstring number = std::to_wstring(m_position);
  const AcGiTextStyle style = labelStyle(height);
  const AcGePoint2d measured = style.extents(number.c_str(), false, -1, true);
  const AcGeVector2d dir = m_textDirection.length() > 0 ? m_textDirection.normal() : AcGeVector2d(1, 0);
  // Text is placed by its lower left corner, so the base goes back half the width along the text
  // and half the height across it. For an insert point (5,5), horizontal text, width 2 and height
  // 1 it is (4,4.5).
  const AcGePoint2d base = m_insertPoint - dir * (measured.x / 2.0) - AcGeVector2d(-dir.y, dir.x) * (height / 2.0);
  if (draw->geometry().text(rewritePoint(base), normal, rewriteVector(dir), number.c_str(), -1, true, style))
    return true;
  // The leader starts at the rim so that it does not run through the number. An anchor inside the
  // circle needs none, and the test also keeps the normal() below from getting a zero vector.
  if (m_anchored && m_anchorPoint.distanceTo(m_insertPoint) > radius) {
    const AcGePoint2d rim = m_insertPoint + (m_anchorPoint - m_insertPoint).normal() * radius;
    const AcGePoint3d leader[2] = {rewritePoint(rim), rewritePoint(m_anchorPoint)};
    if (draw->geometry().polyline(2, leader)) return true;
  }
  return false;
}

void KRV_COMBRIX_PositionLabel::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                               const KRV_COMBRIX_PaperSpaceDefinition::Def&, double scale) const
{
  double radius = 0.0;
  // The qualifier is needed because the parameter named extents hides the method. Only the radius
  // is wanted from this call.
  this->extents(false, radius, scale);
  const AcGeVector2d r(radius, radius);
  extents.addPoint(matrix * rewritePoint(m_insertPoint - r));
  extents.addPoint(matrix * rewritePoint(m_insertPoint + r));
  if (m_anchored) extents.addPoint(matrix * rewritePoint(m_anchorPoint));
}

void KRV_COMBRIX_PositionLabel::getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>&, AcArray<int>&,
                                              const AcGeMatrix3d& matrix, double, int& count) const
{
  // The label offers its insert point as its one grip. moveGripPointsAt uses up one index per
  // label, so the two must stay in step when grips are added.
  count += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(m_insertPoint));
}

void KRV_COMBRIX_PositionLabel::getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, double,
                                                 int& count) const
{
  count += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(m_insertPoint));
}

void KRV_COMBRIX_PositionLabel::moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                 const AcGeMatrix3d& matrix, double, bool, int& count)
{
  const AcGeVector3d moved = matrix * offset;
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] == count) {
      m_insertPoint += AcGeVector2d(moved.x, moved.y);
      // A label moved by hand gives up its anchor, so worldDraw draws no leader and getGeomExtents
      // leaves the anchor point out.
      m_anchored = false;
      // Stops after the first hit, so an index listed twice does not move the label twice.
      break;
    }
  // Advances even when the label was not moved, so that whatever is handled next with this counter
  // compares against its own index.
  ++count;
}

void KRV_COMBRIX_PositionLabel::moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                    const AcGeMatrix3d& matrix, double scale, bool viaCarpet,
                                                    int& count)
{
  moveGripPointsAt(indices, offset, matrix, scale, viaCarpet, count);
}
