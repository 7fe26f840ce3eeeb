// The label of a carpet position: its bar entries and their spacing, the
// queries on the bars that the arrangement of labels asks, the outline of
// the symbol, its extents and grips, and the inline record. The drawing is
// in positionlabeldraw.cpp.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_PositionManagement.h"
#include "KRV_COMBRIX_Properties.h"
#include "om_filing.h"

#include "db/dbmtext.h"
#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/gedxfio.h"
#include "ge/gearc2d.h"
#include "ge/gegbl.h"
#include "krvlabeltext.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using krv::ombrix::check;

namespace {
// Keeps a label's bar entries as ordered pairs of descriptor and subdescriptor and derives the
// even spacing m_distance from them, with -1 for none. The queries project bar segments onto the
// carpet's definition line or roll direction to get signed positions, ranges and blocks. Two
// segment forms run side by side: segmentOf gives a bar where it lies, pieceOf gives it shifted as
// the plan draws it. The outline functions rest on m_textSize and m_textDirection, so a measuring
// or drawing pass must have filled these first. The filing functions read back the fields in the
// order they were written.
constexpr const char* kSrcLabel = "Ombrix/DBX/src/PositionLabel";
constexpr double kEps = 2.220446049250313e-10;
// Upper limit for an entry count read from a record, 16777216. It is tested before the reading
// loop starts, so a damaged count cannot drive that loop.
constexpr std::uint32_t kMaxEntries = 1u << 24;

// Two segments that do not cross are nearest to each other at an end of one of them, so the four
// end distances are enough once a crossing is ruled out.
double segmentDistance(const AcGeLineSeg2d& a, const AcGeLineSeg2d& b)
{
  AcGePoint2d crossing;
  if (a.intersectWith(b, crossing)) return 0.0;
  return std::min({a.distanceTo(b.startPoint()), a.distanceTo(b.endPoint()), b.distanceTo(a.startPoint()),
                   b.distanceTo(a.endPoint())});
}

// Distance of a point from the unbounded line through base along direction.
double lineDistance(const AcGePoint2d& base, const AcGeVector2d& direction, const AcGePoint2d& point)
{
  // The result has no sign. Callers that need a side add it from a dot product with the direction
  // across the line.
  return AcGeLine2d(base, direction).distanceTo(point);
}

// The description beside the number: count, diameter and spacing.
CString description(std::size_t count, double diameter, double spacing, bool forExtents)
{
  CString text;
  const int n = static_cast<int>(count);
  // Spacings above 1 print unconverted, smaller ones times 100, and zero or a negative value drops
  // the spacing. Twelve bars of diameter 10 at 0.15 give "12%%c10-15", and for the extents
  // "12%%c10-15.0", the longer form that germanDescription uses at factor 100.
  if (spacing > 1)
    krv_labelFormat(text, forExtents ? L"%d%%%%c%.0f-%.3f" : L"%d%%%%c%.0f-%.2f", n, diameter, spacing);
  else if (spacing > 0)
    krv_labelFormat(text, forExtents ? L"%d%%%%c%.0f-%.1f" : L"%d%%%%c%.0f-%.0f", n, diameter, 100 * spacing);
  else
    krv_labelFormat(text, L"%d%%%%c%.0f", n, diameter);
  return text;
}
}  // namespace

// ---- bar entries

AcGeLineSeg2d KRV_COMBRIX_PositionLabel::segmentOf(const BarEntry& entry) const
{
  // The realisation belongs to the carpet, so an entry of a label without one cannot be resolved.
  // The exception leaves through whichever query asked for the segment.
  if (!getCarpet()) throw std::out_of_range("position label without carpet");
  return carpetRealisation().getBar(entry.first).realisationAsSegment(entry.second);
}

// Works on the bar and offset it is given, so drawCutMark can place its marks on the same shifted
// piece that pieceOf gives to the leader lines.
AcGeLineSeg2d KRV_COMBRIX_PositionLabel::drawnPiece(const KRV_COMBRIX_SteelbarRealisation& bar,
                                                    unsigned long subDescriptor, const AcGeVector2d& offset)
{
  const AcGeLineSeg2d segment = bar.realisationAsSegment(subDescriptor);
  // The plan draws a bar, and each segment of a segmented bar, shifted by
  // the visual offset from its points.
  return AcGeLineSeg2d(segment.startPoint() + offset, segment.endPoint() + offset);
}

AcGeLineSeg2d KRV_COMBRIX_PositionLabel::pieceOf(const BarEntry& entry) const
{
  if (!getCarpet()) throw std::out_of_range("position label without carpet");
  return drawnPiece(carpetRealisation().getBar(entry.first), entry.second,
                    carpetDefinition().visualBarOffsetVector());
}

AcGePoint2d KRV_COMBRIX_PositionLabel::startOf(const BarEntry& entry) const { return segmentOf(entry).startPoint(); }

void KRV_COMBRIX_PositionLabel::addSteelbar(unsigned long descriptor, unsigned long subDescriptor)
{
  m_bars.insert({descriptor, subDescriptor});
  // The spacing depends on the whole set of bars, so it is worked out anew after a change. From
  // three entries on this needs the carpet; below that calculateDistance returns before it asks
  // for it.
  calculateDistance();
}

void KRV_COMBRIX_PositionLabel::removeSteelbar(unsigned long descriptor, unsigned long subDescriptor)
{
  m_bars.erase({descriptor, subDescriptor});
  calculateDistance();
}

// Takes out the entry with the lowest subdescriptor of this bar and leaves its other segments.
// With entries (4,1), (7,0) and (7,2), a call for 7 removes (7,0) and keeps (7,2).
void KRV_COMBRIX_PositionLabel::removeSteelbarFirst(unsigned long descriptor)
{
  const auto it = m_bars.lower_bound({descriptor, 0ul});
  if (it != m_bars.end() && it->first == descriptor) m_bars.erase(it);
  calculateDistance();
}

// Changes the key under which a bar is known. Unlike adding and removing, it leaves m_distance as
// it was, so it suits a renumbering in which the bars keep their places.
void KRV_COMBRIX_PositionLabel::exchangeDescriptor(unsigned long oldDescriptor, unsigned long oldSubDescriptor,
                                                   unsigned long newDescriptor, unsigned long newSubDescriptor)
{
  m_bars.erase({oldDescriptor, oldSubDescriptor});
  m_bars.insert({newDescriptor, newSubDescriptor});
}

bool KRV_COMBRIX_PositionLabel::containsAny(unsigned long descriptor) const
{
  const auto it = m_bars.lower_bound({descriptor, 0ul});
  // The search gives the first entry not below (descriptor, 0), which may already belong to a
  // higher descriptor or be the end, hence both tests.
  return it != m_bars.end() && it->first == descriptor;
}

std::set<unsigned long> KRV_COMBRIX_PositionLabel::containedSubDesc(unsigned long descriptor) const
{
  std::set<unsigned long> subs;
  // Entries of one descriptor stand together in the ordering, so the walk can stop at the first
  // entry of another.
  for (auto it = m_bars.lower_bound({descriptor, 0ul}); it != m_bars.end() && it->first == descriptor; ++it)
    subs.insert(it->second);
  return subs;
}

// Finds the common gap of the bars from their signed distances to the first entry. Distances 0,
// -0.15 and 0.15 sort to -0.15, 0 and 0.15 and give 0.15; with 0, 0.15 and 0.31 the second gap is
// off by 0.01 and the result stays -1.
void KRV_COMBRIX_PositionLabel::calculateDistance()
{
  // Set before any test, so that each early return below leaves the mark for "no even spacing".
  // The drawing chooses its leader style by the sign of this value.
  m_distance = -1.0;
  if (m_bars.size() < 3) return;
  const AcGeVector2d r = carpetDefinition().rollDirection();
  const AcGeLineSeg2d first = segmentOf(*m_bars.begin());
  std::vector<double> offsets{0.0};
  for (auto it = std::next(m_bars.begin()); it != m_bars.end(); ++it) {
    const AcGeLineSeg2d other = segmentOf(*it);
    double g = segmentDistance(first, other);
    if (std::fabs(g) < kEps) return;  // two bars in one place
    // The distance itself has no sign. Without this, bars on opposite sides of the first would
    // fall on the same offset.
    if (r.dotProduct(other.startPoint() - first.startPoint()) < 0) g = -g;
    offsets.push_back(g);
  }
  // Entries are ordered by descriptor, not by place, so neighbouring offsets are neighbouring bars
  // only after sorting.
  std::sort(offsets.begin(), offsets.end());
  const double e = std::fabs(offsets[1] - offsets[0]);
  if (e < kEps) return;
  // Each gap is held against the first one, not against its predecessor, so small differences
  // cannot add up along a long row.
  for (std::size_t i = 1; i < offsets.size(); ++i)
    if (std::fabs(std::fabs(offsets[i] - offsets[i - 1]) - e) > 0.001) return;
  m_distance = e;
}

// Mirrors both points and both directions by changing the sign of x. The filed direction has to
// turn with the current one, because the DXF record writes the filed one. Text size and spacing do
// not change under a mirroring.
void KRV_COMBRIX_PositionLabel::mirrorXDirections()
{
  m_insertPoint.x = -m_insertPoint.x;
  m_anchorPoint.x = -m_anchorPoint.x;
  m_textDirection.x = -m_textDirection.x;
  m_filedTextDirection.x = -m_filedTextDirection.x;
}

// ---- queries of the arrangement

void KRV_COMBRIX_PositionLabel::distancesFrom(const AcGeLine2d& line, double& minimum, double& maximum) const
{
  // With no bars these starting values are the answer: the carpet length as minimum and -1 as
  // maximum.
  minimum = carpetDefinition().carpetLength();
  maximum = -1.0;
  const AcGePoint2d p = line.pointOnLine();
  const AcGeVector2d u = line.direction();
  for (const BarEntry& entry : m_bars) {
    const AcGePoint2d s = startOf(entry);
    double e = line.distanceTo(s);
    if (u.dotProduct(s - p) < 0) e = -e;
    minimum = std::min(minimum, e);
    maximum = std::max(maximum, e);
  }
}

// Mean signed position of the bar starts along the roll direction, measured from the middle of the
// carpet. Bars at -2, 1 and 4 give 1. Without bars the answer is 0, which also keeps the division
// from having a zero divisor.
double KRV_COMBRIX_PositionLabel::getWeight() const
{
  if (m_bars.empty()) return 0.0;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  AcGePoint2d p0;
  AcGeVector2d d;
  definition.definitionLine(p0, d);
  const AcGeVector2d r = definition.rollDirection();
  // Half the carpet length from the definition line along the roll direction gives the centre;
  // distances are then taken to the line through it parallel to the definition line.
  const AcGePoint2d c = p0 + r * (0.5 * definition.carpetLength());
  double sum = 0.0;
  for (const BarEntry& entry : m_bars) {
    const AcGePoint2d s = startOf(entry);
    const double e = lineDistance(c, d, s);
    sum += r.dotProduct(s - c) < 0 ? -e : e;
  }
  return sum / static_cast<double>(m_bars.size());
}

bool KRV_COMBRIX_PositionLabel::extendingOverCenter() const
{
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  AcGePoint2d p0;
  AcGeVector2d d;
  definition.definitionLine(p0, d);
  const AcGeVector2d r = definition.rollDirection();
  const AcGePoint2d c = p0 + r * (0.5 * definition.carpetLength());
  int reference = 0;
  for (const BarEntry& entry : m_bars) {
    const double along = r.dotProduct(startOf(entry) - c);
    // A start within kEps of the centre counts as lying on it, so rounding does not put it on one
    // side.
    const int side = along < -kEps ? -1 : along > kEps ? 1 : 0;
    if (reference == 0) {
      reference = side;
      continue;
    }
    if (side != reference) return true;
  }
  return false;
}

// Groups the bars by their ranges along the definition line and keeps for each group the stretch
// all its bars share. Bars over 0 to 5 and 3 to 8 form one block with the common stretch 3 to 5. A
// third bar over 6 to 9 misses that stretch and opens a new block, though it overlaps the second
// bar.
void KRV_COMBRIX_PositionLabel::findBlocks(std::list<Block>& blocks, std::list<AcGeInterval>& common) const
{
  blocks.clear();
  common.clear();
  AcGePoint2d p0;
  AcGeVector2d d;
  carpetDefinition().definitionLine(p0, d);
  const AcGeVector2d across(-d.y, d.x);
  auto along = [&](const AcGePoint2d& point) {
    // The distance to the line through p0 at right angles to d is the coordinate along d, up to
    // the sign added below.
    const double a = lineDistance(p0, across, point);
    return d.dotProduct(point - p0) < 0 ? -a : a;
  };
  for (const BarEntry& entry : m_bars) {
    const AcGeLineSeg2d segment = segmentOf(entry);
    const double a = along(segment.startPoint()), b = along(segment.endPoint());
    // A bar may run against d, so its ends are ordered first; the interval needs its lower bound
    // first.
    const AcGeInterval range(std::min(a, b), std::max(a, b), 1e-12);
    bool joined = false;
    auto block = blocks.begin();
    // Both lists grow together, so block and interval at the same place belong together and must
    // advance together. The loop does not stop at a match: a bar that overlaps several blocks
    // joins each of them.
    for (auto interval = common.begin(); interval != common.end(); ++interval, ++block) {
      if (interval->isEqualTo(range)) {
        block->insert(entry);
        joined = true;
      } else if (interval->overlaps(range)) {
        AcGeInterval overlap(1e-12);
        // The shared stretch can only shrink here. What remains is reached by every bar that has
        // joined the block so far.
        interval->intersectWith(range, overlap);
        *interval = overlap;
        block->insert(entry);
        joined = true;
      }
    }
    if (!joined) {
      blocks.push_back(Block{entry});
      common.push_back(range);
    }
  }
}

// Adds the extent of each block across the bars. The spans are appended in the order of the
// blocks, so the three lists can be read side by side.
void KRV_COMBRIX_PositionLabel::findBlocks(std::list<Block>& blocks, std::list<AcGeInterval>& common,
                                           std::list<AcGeInterval>& spans) const
{
  spans.clear();
  findBlocks(blocks, common);
  AcGePoint2d p0;
  AcGeVector2d d;
  carpetDefinition().definitionLine(p0, d);
  const AcGeVector2d r = carpetDefinition().rollDirection();
  for (const Block& block : blocks) {
    double low = 0.0, high = 0.0;
    bool first = true;
    for (const BarEntry& entry : block) {
      const AcGeLineSeg2d segment = segmentOf(entry);
      for (const AcGePoint2d& point : {segment.startPoint(), segment.endPoint()}) {
        double e = lineDistance(p0, d, point);
        if (r.dotProduct(point - p0) < 0) e = -e;
        // The first point replaces the starting zeros, which would otherwise count as a position.
        // A block is created with an entry in it, so low and high are always set.
        low = first ? e : std::min(low, e);
        high = first ? e : std::max(high, e);
        first = false;
      }
    }
    spans.emplace_back(low, high, 1e-12);
  }
}

// Range along the bars in which the label can move, taken from the first block alone. Without bars
// the answer is false and the arguments keep their values.
bool KRV_COMBRIX_PositionLabel::getMoveableArea(double& lower, double& upper) const
{
  std::list<Block> blocks;
  std::list<AcGeInterval> common;
  findBlocks(blocks, common);
  if (common.empty()) return false;
  lower = common.front().lowerBound();
  upper = common.front().upperBound();
  return true;
}

bool KRV_COMBRIX_PositionLabel::getMoveableArea(double& lower, double& upper, double& middle) const
{
  std::list<Block> blocks;
  std::list<AcGeInterval> common, spans;
  findBlocks(blocks, common, spans);
  if (common.empty()) return false;
  lower = common.front().lowerBound();
  upper = common.front().upperBound();
  // Midpoint of the first block in the roll direction, while lower and upper run along the bars. A
  // span of 2 to 6 gives 4.
  middle = 0.5 * (spans.front().lowerBound() + spans.front().upperBound());
  return true;
}

void KRV_COMBRIX_PositionLabel::getMoveableBlocks(std::list<Block>& blocks) const
{
  std::list<AcGeInterval> common;
  findBlocks(blocks, common);
}

// ---- outline and geometry of the drawing

void KRV_COMBRIX_PositionLabel::controllPointsNonCircularLabel(AcGePoint2d& c1, AcGePoint2d& c2) const
{
  c1 = m_insertPoint - m_textDirection * (0.5 * m_textSize.x);
  c2 = m_insertPoint + m_textDirection * (0.5 * m_textSize.x);
}

// Moves p to where the segment from p to q crosses the label's outline. False means there is no
// crossing and p is unchanged; with p at the insertion point, the leader functions read this as a
// target lying inside the outline.
bool KRV_COMBRIX_PositionLabel::clipLine(AcGePoint2d& p, const AcGePoint2d& q) const
{
  if (p.isEqualTo(q)) return false;
  const AcGeLineSeg2d segment(p, q);
  const double radius = radiusLabel();
  int count = 0;
  AcGePoint2d first, second;
  if (circularLabel()) {
    if (!AcGeCircArc2d(m_insertPoint, radius).intersectWith(segment, count, first, second) || count == 0)
      return false;
    p = first;
    return true;
  }
  AcGePoint2d c1, c2;
  controllPointsNonCircularLabel(c1, c2);
  const AcGeVector2d n(-m_textDirection.y, m_textDirection.x);
  const AcGeVector2d side = n * radius;
  for (const AcGeLineSeg2d& edge : {AcGeLineSeg2d(c1 + side, c2 + side), AcGeLineSeg2d(c1 - side, c2 - side)}) {
    AcGePoint2d crossing;
    // With no text width the two centres coincide and the straight edges have no length, so the
    // arcs decide alone.
    if (!c1.isEqualTo(c2) && edge.intersectWith(segment, crossing)) {
      p = crossing;
      return true;
    }
  }
  // The arcs start from the normal of the text. For a text along (1, 0) this is 90 degrees: the
  // arc at c1 covers 90 to 270 degrees, its outer left half, and the one at c2 covers -90 to 90.
  const double start = std::atan2(n.y, n.x);
  const AcGeCircArc2d arcs[] = {AcGeCircArc2d(c1, radius, start, start + M_PI, AcGeVector2d::kXAxis, false),
                                AcGeCircArc2d(c2, radius, start - M_PI, start, AcGeVector2d::kXAxis, false)};
  for (const AcGeCircArc2d& arc : arcs)
    if (arc.intersectWith(segment, count, first, second) && count > 0) {
      p = first;
      return true;
    }
  return false;
}

// Signed distances along v from the label's reference point to the lines of the bars. The bars are
// taken as unbounded, so one that ends short of the line counts too. The line argument is not
// read; the line is built again from the anchor or insertion point. Callers multiply roll by the
// results, so v must have unit length for them to find the points again. The order is that of the
// entries, not sorted.
std::list<double> KRV_COMBRIX_PositionLabel::getIntersectionPoints(const AcGeLinearEnt2d&,
                                                                   const AcGeVector2d& v) const
{
  std::list<double> result;
  const AcGePoint2d a = m_anchored ? m_anchorPoint : m_insertPoint;
  const AcGeLine2d through(a, v);
  for (const BarEntry& entry : m_bars) {
    const AcGeLineSeg2d piece = pieceOf(entry);
    const AcGeVector2d along = piece.endPoint() - piece.startPoint();
    // A piece without length has no direction to extend, and a bar parallel to v has no meeting
    // point; both are left out of the result.
    if (along.isZeroLength()) continue;
    AcGePoint2d x;
    if (!AcGeLine2d(piece.startPoint(), along).intersectWith(through, x)) continue;
    double t = (x - a).length();
    if ((x - a).dotProduct(v) < kEps) t = -t;
    result.push_back(t);
  }
  return result;
}

// True for evenly spaced bars of which at least one, within its real ends, does not reach the
// label's line. Such bars get the laying-range symbol instead of a line cutting through them.
bool KRV_COMBRIX_PositionLabel::isLinearLaying(const AcGeVector2d& v) const
{
  if (m_distance < 0) return false;
  const AcGePoint2d a = m_anchored ? m_anchorPoint : m_insertPoint;
  const AcGeLine2d through(a, v);
  for (const BarEntry& entry : m_bars) {
    AcGePoint2d x;
    if (!pieceOf(entry).intersectWith(through, x)) return true;
  }
  return false;
}

// Prepares half a cut mark and the shift of the drawn bars. The mark lies 45 degrees clockwise
// from v, so (1, 0) turns to about (0.71, -0.71). drawCutMark adds and subtracts it at the
// crossing, so the full stroke is layingCutMarks divided by the scale.
void KRV_COMBRIX_PositionLabel::initializeCutMarkData(const AcGeVector2d& v, double scale, AcGeVector2d& cutVector,
                                                      AcGeVector2d& offset) const
{
  cutVector = v;
  cutVector.rotateBy(-M_PI / 4);
  if (!cutVector.isZeroLength()) cutVector.normalize();
  cutVector *= 0.5 * getProperties().layingCutMarks() / scale;
  offset = carpetDefinition().visualBarOffsetVector();
}

// ---- measuring, extents and grips

AcGePoint2d KRV_COMBRIX_PositionLabel::extents(bool rotated, double& halfWidth, double scale) const
{
  const KRV_COMBRIX_Properties& properties = getProperties();
  AcDbMText text;
  CString number;
  number.Format(L"%d", m_position);
  text.setContents(static_cast<const wchar_t*>(number));
  check(text.setTextStyle(properties.labelTextStyle()), kSrcLabel, __LINE__);
  check(text.setTextHeight(properties.labelTextHeight() / (scale * 1000.0)), kSrcLabel, __LINE__);
  check(text.setNormal(AcGeVector3d::kZAxis), kSrcLabel, __LINE__);
  check(text.setDirection(rewriteVector(m_textDirection)), kSrcLabel, __LINE__);
  check(text.setAttachment(AcDbMText::kMiddleCenter), kSrcLabel, __LINE__);
  // The number's size must be taken here, before the same object receives the description. The
  // outline functions and getGeomExtents read it later.
  m_textSize = AcGePoint2d(text.actualWidth(), text.actualHeight());
  // The diameter of the first entry stands for the whole label; an empty label shows 0.
  const double dia = m_bars.empty() ? 0.0 : carpetRealisation().getBar(m_bars.begin()->first).diameter();
  text.setContents(static_cast<const wchar_t*>(description(m_bars.size(), dia, m_distance, false)));
  check(text.setAttachment(AcDbMText::kMiddleLeft), kSrcLabel, __LINE__);
  const double tw = text.actualWidth();
  const double w = m_textSize.x, h = m_textSize.y;
  // The side 2.4 h is twice the outline radius 1.2 h. A slot adds the number's width, split over x
  // and y by the direction of the text.
  const AcGePoint2d box = circularLabel() ? AcGePoint2d(2.4 * h, 2.4 * h)
                                          : AcGePoint2d(std::fabs(w * m_textDirection.x) + 2.4 * h,
                                                        std::fabs(w * m_textDirection.y) + 2.4 * h);
  // Half the outline alone, without the description, so the caller can tell where the insertion
  // point lies in the longer box.
  halfWidth = 0.5 * box.x;
  return rotated ? AcGePoint2d(box.y, box.x + 0.2 * h + tw) : AcGePoint2d(box.x + 0.2 * h + tw, box.y);
}

void KRV_COMBRIX_PositionLabel::getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                                               const KRV_COMBRIX_PaperSpaceDefinition::Def&, double scale) const
{
  const KRV_COMBRIX_Properties& properties = getProperties();
  // Uses the size left by the last measuring or drawing and does not measure the number again.
  // Only the description is measured here.
  const double w = m_textSize.x, h = m_textSize.y;
  AcDbMText text;
  const double dia = m_bars.empty() ? 0.0 : carpetRealisation().getBar(m_bars.begin()->first).diameter();
  text.setContents(static_cast<const wchar_t*>(description(m_bars.size(), dia, m_distance, true)));
  check(text.setTextStyle(properties.labelTextStyle()), kSrcLabel, __LINE__);
  check(text.setTextHeight(properties.labelTextHeight() / (scale * 1000.0)), kSrcLabel, __LINE__);
  check(text.setNormal(AcGeVector3d::kZAxis), kSrcLabel, __LINE__);
  check(text.setDirection(rewriteVector(m_textDirection)), kSrcLabel, __LINE__);
  const double tw = text.actualWidth();
  std::vector<AcGePoint2d> points;
  const double r = 1.2 * h;
  if (circularLabel()) {
    // Far end of the description: the outline radius, a gap of 0.2 h and the text width, counted
    // from the insertion point.
    points.push_back(m_insertPoint + m_textDirection * (tw + 0.2 * h + r));
    const AcGePoint2d base = m_insertPoint - AcGeVector2d(r, r);
    const AcGeVector2d side1(2 * r, 0), side2(0, 2 * r);
    points.insert(points.end(), {base, base + side1, base + side2, base + side1 + side2});
  } else {
    points.push_back(m_insertPoint + m_textDirection * (tw + 0.5 * w + r + 0.2 * h));
    AcGePoint2d c1, c2;
    controllPointsNonCircularLabel(c1, c2);
    const AcGeVector2d n = AcGeVector2d(-m_textDirection.y, m_textDirection.x) * r;
    points.insert(points.end(), {c1 + n, c2 + n, c1 - n, c2 - n});
  }
  // The anchor point has a meaning only while the label is anchored; otherwise it would stretch
  // the extents to a place that draws nothing.
  if (m_anchored) points.push_back(m_anchorPoint);
  for (const AcGePoint2d& point : points) extents.addPoint(matrix * rewritePoint(point));
}

// Offers the insertion point as the label's one grip. The counter runs on through the labels, and
// movePoint has to count in the same way for an index to find its label again.
void KRV_COMBRIX_PositionLabel::offerPoint(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix,
                                           int& counter) const
{
  counter += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(m_insertPoint));
}

void KRV_COMBRIX_PositionLabel::movePoint(const AcArray<int>& indices, const AcGeVector3d& offset,
                                          const AcGeMatrix3d& matrix, int& counter)
{
  const AcGeVector3d t = matrix * offset;
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] == counter) {
      m_insertPoint += AcGeVector2d(t.x, t.y);
      // A label moved by hand gives up its anchor, and its leaders then start from the insertion
      // point without the bend.
      m_anchored = false;
    }
  // Counts the label's point whether or not it was moved; otherwise the indices of whatever
  // follows would shift.
  ++counter;
}

void KRV_COMBRIX_PositionLabel::getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>&, AcArray<int>&,
                                              const AcGeMatrix3d& matrix, double, int& counter) const
{
  offerPoint(points, matrix, counter);
}

// Stretching uses the same single point as the grips, so both ways of moving end in movePoint.
void KRV_COMBRIX_PositionLabel::getStretchPoints(AcArray<AcGePoint3d>& points, const AcGeMatrix3d& matrix, double,
                                                 int& counter) const
{
  offerPoint(points, matrix, counter);
}

void KRV_COMBRIX_PositionLabel::moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                 const AcGeMatrix3d& matrix, double, bool, int& counter)
{
  movePoint(indices, offset, matrix, counter);
}

void KRV_COMBRIX_PositionLabel::moveStretchPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                                    const AcGeMatrix3d& matrix, double, bool, int& counter)
{
  movePoint(indices, offset, matrix, counter);
}

// ---- the record

void KRV_COMBRIX_PositionLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
  check(AcGeDwgIO::outFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDwgIO::outFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  check(filer->writeBool(m_anchored), kSrcLabel, __LINE__);
  check(filer->writeInt32(m_position), kSrcLabel, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_bars.size())), kSrcLabel, __LINE__);
  for (const auto& bar : m_bars) {
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.first)), kSrcLabel, __LINE__);
    check(filer->writeUInt32(static_cast<Adesk::UInt32>(bar.second)), kSrcLabel, __LINE__);
  }
  check(filer->writeDouble(m_distance), kSrcLabel, __LINE__);
  // A drawing file does not carry the direction and size of the text, as drawing works them out
  // again. Other filers, such as those for undo or copying, take them along so the label keeps its
  // state. The reading side has to test the same condition.
  if (filer->filerType() != AcDb::kFileFiler) {
    check(AcGeDwgIO::outFields(filer, m_textDirection), kSrcLabel, __LINE__);
    check(AcGeDwgIO::outFields(filer, m_textSize), kSrcLabel, __LINE__);
  }
}

void KRV_COMBRIX_PositionLabel::dwgInFields(AcDbDwgFiler* filer, int version)
{
  krv::ombrix::DwgReader in(filer, kSrcLabel);
  check(AcGeDwgIO::inFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDwgIO::inFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  m_anchored = in.byteBool(__LINE__);
  m_position = in.int32(__LINE__);
  m_bars.clear();
  const std::uint32_t n = in.uint32(__LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more bar entries than a record holds");
    // Leaves with the bars already cleared and the spacing not read, so a refused record gives a
    // label without entries.
    return;
  }
  // The status test ends the loop at the first failed read instead of filling the set with
  // meaningless entries.
  for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
    const unsigned long descriptor = in.uint32(__LINE__);
    // Records up to version 31 hold one number per bar. Reading a second one there would take the
    // next bar's descriptor, so the subdescriptor becomes 0.
    const unsigned long sub = version > 31 ? in.uint32(__LINE__) : 0;
    // Entries were written in ascending order, so the end is the right hint. An unordered record
    // still lands correctly, just more slowly.
    m_bars.emplace_hint(m_bars.end(), descriptor, sub);
  }
  m_distance = in.real(__LINE__);
  if (filer->filerType() != AcDb::kFileFiler) {
    check(AcGeDwgIO::inFields(filer, m_textDirection), kSrcLabel, __LINE__);
    check(AcGeDwgIO::inFields(filer, m_textSize), kSrcLabel, __LINE__);
  }
}

// The order differs from the DWG record: the text direction is always written, and the spacing
// stands before the bar count.
void KRV_COMBRIX_PositionLabel::dxfOutFields(AcDbDxfFiler* filer) const
{
  check(AcGeDxfIO::outFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDxfIO::outFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  check(filer->writeBool(AcDb::kDxfBool, m_anchored), kSrcLabel, __LINE__);
  // Writes the filed direction, not m_textDirection, which drawing changes to suit the bars.
  check(AcGeDxfIO::outFields(filer, m_filedTextDirection), kSrcLabel, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, m_position), kSrcLabel, __LINE__);
  check(filer->writeDouble(AcDb::kDxfReal, m_distance), kSrcLabel, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_bars.size())), kSrcLabel, __LINE__);
  for (const auto& bar : m_bars) {
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.first)), kSrcLabel, __LINE__);
    check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(bar.second)), kSrcLabel, __LINE__);
  }
}

void KRV_COMBRIX_PositionLabel::dxfInFields(AcDbDxfFiler* filer, int version)
{
  krv::ombrix::DxfItems in(filer, kSrcLabel);
  check(AcGeDxfIO::inFields(filer, m_insertPoint), kSrcLabel, __LINE__);
  check(AcGeDxfIO::inFields(filer, m_anchorPoint), kSrcLabel, __LINE__);
  m_anchored = in.boolean(AcDb::kDxfBool, __LINE__);
  check(AcGeDxfIO::inFields(filer, m_textDirection), kSrcLabel, __LINE__);
  // Keeps the direction as read, so that writing the label again gives the same value even after a
  // drawing has changed the current one.
  m_filedTextDirection = m_textDirection;
  m_position = in.int32(AcDb::kDxfInt32, __LINE__);
  m_distance = in.real(AcDb::kDxfReal, __LINE__);
  m_bars.clear();
  const std::uint32_t n = in.uint32(AcDb::kDxfInt32, __LINE__);
  if (n > kMaxEntries) {
    krv::ombrix::failRead(filer, L"more bar entries than a record holds");
    return;
  }
  in.entries(n, AcDb::kDxfInt32, __LINE__, [&](Adesk::Int64) {
    const unsigned long descriptor = in.uint32(AcDb::kDxfInt32, __LINE__);
    // As in the DWG record, versions up to 31 have no subdescriptor and the entry takes 0.
    const unsigned long sub = version > 31 ? in.uint32(AcDb::kDxfInt32, __LINE__) : 0;
    m_bars.emplace_hint(m_bars.end(), descriptor, sub);
  });
}
