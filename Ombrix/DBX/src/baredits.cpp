// The position list of a realisation: bars entering and leaving positions
// and labels, positions dropped with contiguous numbers, descriptors moved
// when the bar list is compacted, the audit of a label set, the search for
// a slot for a piece; and the bar-number commands built on them.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Reinforcement.h"

#include "db/dbaudit.h"
#include "om_audit.h"
#include "ge/geline2d.h"

#include <algorithm>
#include <cmath>

namespace {
// Distance from a bar's outer end to its label, measured along the bar and away from it, in the
// unit of the bar's points.
constexpr double kLabelOffset = 0.75;
using Entry = KRV_COMBRIX_PositionManagement::BarEntry;
using LabelMap = KRV_COMBRIX_CarpetRealisation::LabelMap;

// The first label of the map that holds the entry, or the end.
LabelMap::iterator holding(LabelMap& labels, const Entry& entry)
{
  // An entry is a descriptor with a sub number: 0 stands for an unsegmented bar, 1 and up for the
  // segments of a segmented one.
  return std::find_if(labels.begin(), labels.end(),
                      [&](const auto& l) { return l.second.contains(entry.first, entry.second); });
}

LabelMap::iterator holdingAny(LabelMap& labels, unsigned long descriptor)
{
  // The sub number is ignored here, so this also finds a bar that is listed only by its segments.
  return std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.second.containsAny(descriptor); });
}

// The first slot of the layout listing the descriptor loses it.
std::vector<std::uint32_t>* removeFromFirstSlot(std::vector<std::vector<std::uint32_t>>& layout,
                                                unsigned long descriptor)
{
  // The returned pointer leads into the layout itself, so that eraseDescriptor can put a new
  // number into the same slot. It holds only until the layout changes, and is null when no slot
  // lists the descriptor.
  for (std::vector<std::uint32_t>& slot : layout) {
    auto it = std::find(slot.begin(), slot.end(), static_cast<std::uint32_t>(descriptor));
    if (it == slot.end()) continue;
    slot.erase(it);
    return &slot;
  }
  return nullptr;
}
}  // namespace

// ---- the realised bar

void KRV_COMBRIX_SteelbarRealisation::eraseContainedBars()
{
  // Owners are told while the holders still keep the pieces; clearing the list first would leave
  // nothing to hand to eraseBar.
  for (BarHolder& holder : m_pieces)
    if (holder.isValid() && holder->owner()) holder->owner()->eraseBar(holder.get());
  m_pieces.clear();
}

// ---- the realisation: bar numbers

void KRV_COMBRIX_CarpetRealisation::getBarParameters(int number, double& diameter, double& length) const
{
  // Bar numbers are descriptors plus 100, so number 103 is m_bars[3]. For an invalid number both
  // outputs keep what the caller put in them.
  if (!validNumber(number)) return;
  const KRV_COMBRIX_SteelbarRealisation& bar = m_bars[static_cast<std::size_t>(number - 100)];
  diameter = bar.diameter();
  length = bar.realisationAsSegment().length();
}

void KRV_COMBRIX_CarpetRealisation::deleteBar(int number)
{
  if (validNumber(number)) deleteBarDescriptor(static_cast<unsigned long>(number - 100));
}

void KRV_COMBRIX_CarpetRealisation::deleteBarDescriptor(unsigned long descriptor)
{
  // The order matters: retractBar looks the bar up by its descriptor, and eraseDescriptor then
  // gives that descriptor to the last bar. Swapped, the wrong bar would leave the position list.
  if (descriptor >= m_bars.size()) return;
  retractBar(descriptor);
  eraseDescriptor(descriptor);
  adjustWeight();
}

// ---- taking bars out and putting them back

void KRV_COMBRIX_CarpetRealisation::retractBar(unsigned long descriptor)
{
  // While the count is above 1 the position stays and only this descriptor leaves it; otherwise
  // the whole position goes and another may take over its number. The bar itself remains in
  // m_bars, which lets blockBarsInternal retract it, change its length and reinsert it.
  if (m_positionManagement.numberOfBarsForDescriptor(descriptor) > 1) {
    m_positionManagement.removeDescriptor(descriptor);
    removeBarFromPositionList(descriptor);
    return;
  }
  const int position = m_positionManagement.findPositionOfBar(descriptor);
  if (position >= 0) removePosition(position);
}

void KRV_COMBRIX_CarpetRealisation::reinsertBar(unsigned long descriptor)
{
  if (descriptor >= m_bars.size()) return;
  // The insertions below write labels only into sets that are already in m_labelSets.
  if (m_labelSets.empty()) getLabelsForScale(0.02);
  const KRV_COMBRIX_SteelbarRealisation& bar = m_bars[descriptor];
  // An unsegmented bar takes one position under sub number 0 with its realised length. A segmented
  // one is passed on as its first piece, which gets a position for each segment; a null piece adds
  // nothing.
  if (!bar.isSegmented()) {
    insertBarIntoPositionList(m_positionManagement.addPosition(bar.diameter(), bar.lengthRealisation(), descriptor, 0),
                              descriptor);
  } else if (const KRV_COMBRIX_Steelbar* piece = bar.containedBars().front().get()) {
    addSegmentedBarToPositionList(*static_cast<const KRV_COMBRIX_SegmentedSteelbar*>(piece));
  }
}

void KRV_COMBRIX_CarpetRealisation::insertBarIntoPositionList(int position, unsigned long descriptor)
{
  if (descriptor >= m_bars.size()) return;
  const AcGeLineSeg2d segment = m_bars[descriptor].pureAsSegment();
  // The outer end is the one farther from the carpet's central axis, taken as an endless line.
  // Without a carpet the start point serves as outer end.
  AcGePoint2d outer = segment.startPoint(), inner = segment.endPoint();
  if (getCarpet()) {
    const AcGeLineSeg2d axis = carpetDefinition().getCentralAxis(true);
    const AcGeLine2d line(axis.startPoint(), axis.endPoint());
    if (line.distanceTo(inner) > line.distanceTo(outer)) std::swap(outer, inner);
  }
  const AcGeVector2d towards = inner - outer;
  // With the outer end at x = 10 and the inner at x = 4, the label lands at x = 10.75. A bar of no
  // length has no direction, so its label stays on the point itself.
  const AcGePoint2d point = outer - (towards.length() > 0 ? towards.normal() : AcGeVector2d()) * kLabelOffset;
  for (LabelSet& set : m_labelSets) {
    // A set that already labels this position gets no second label; the bar joins the one found,
    // and the new insertion point is not used for that set.
    auto it = set.second.find(position);
    if (it != set.second.end()) {
      it->second.addSteelbar(descriptor, 0);
      continue;
    }
    KRV_COMBRIX_PositionLabel label(point, position);
    label.setCarpet(getCarpet());
    label.addSteelbar(descriptor, 0);
    set.second.emplace(position, label);
  }
}

void KRV_COMBRIX_CarpetRealisation::addSegmentedBarToPositionList(const KRV_COMBRIX_SegmentedSteelbar& bar)
{
  AcGePoint2d start, end;
  bar.points(start, end);
  // The outer side is decided once for the whole bar, so that the labels of its segments all stand
  // on the same side of them.
  bool endOuter = false;
  if (getCarpet()) {
    const AcGeLineSeg2d axis = carpetDefinition().getCentralAxis(true);
    const AcGeLine2d line(axis.startPoint(), axis.endPoint());
    endOuter = line.distanceTo(end) > line.distanceTo(start);
  }
  const std::vector<AcGePoint2d> points = bar.pointsForSegments(false);
  std::vector<std::pair<int, AcGePoint2d>> segments;
  // Points come in pairs, one pair for each segment, so k = 0, 2, 4 give sub numbers 1, 2, 3. The
  // second loop counts segments instead and reaches the same sub numbers with k + 1.
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    AcGePoint2d s = points[k], e = points[k + 1];
    if (endOuter) std::swap(s, e);
    const AcGeVector2d towards = e - s;
    const AcGePoint2d point = s - (towards.length() > 0 ? towards.normal() : AcGeVector2d()) * kLabelOffset;
    const int number =
        m_positionManagement.addPosition(bar.diameter(), s.distanceTo(e), bar.descriptor(), k / 2 + 1);
    segments.emplace_back(number, point);
  }
  for (LabelSet& set : m_labelSets)
    for (std::size_t k = 0; k < segments.size(); ++k) {
      // Unlike insertBarIntoPositionList, this builds a label for each segment without looking for
      // one the position already has.
      KRV_COMBRIX_PositionLabel label(segments[k].second, segments[k].first);
      label.setCarpet(getCarpet());
      label.addSteelbar(bar.descriptor(), k + 1);
      set.second.emplace(segments[k].first, label);
    }
}

void KRV_COMBRIX_CarpetRealisation::removeBarFromPositionList(unsigned long descriptor)
{
  for (LabelSet& set : m_labelSets) {
    LabelMap& labels = set.second;
    // A bar is listed either whole under 0 or by its segments. The whole entry is tried first, and
    // finding it settles the set.
    auto whole = holding(labels, {descriptor, 0ul});
    if (whole != labels.end()) {
      whole->second.removeSteelbar(descriptor, 0);
      if (whole->second.isEmpty()) labels.erase(whole);
      continue;
    }
    // The search starts afresh each round, because erasing an emptied label invalidates its
    // iterator and the bar's other segments may sit under other labels.
    for (auto it = holdingAny(labels, descriptor); it != labels.end(); it = holdingAny(labels, descriptor)) {
      it->second.removeSteelbarFirst(descriptor);
      if (it->second.isEmpty()) labels.erase(it);
    }
  }
}

void KRV_COMBRIX_CarpetRealisation::removePosition(int position)
{
  // The position management returns the old number of the position that moved into the freed one,
  // or -1 if none moved; the labels must follow in the same step.
  removePositionFromLabels(position, m_positionManagement.removePosition(position));
}

void KRV_COMBRIX_CarpetRealisation::removePositionFromLabels(int position, int moved)
{
  for (LabelSet& set : m_labelSets) {
    LabelMap& labels = set.second;
    // The labels of the dropped position have to go before others arrive under its number. With
    // position = 2 and moved = 5, the labels under 2 vanish and those under 5 come back under 2.
    labels.erase(position);
    if (moved == -1) continue;
    auto range = labels.equal_range(moved);
    std::vector<KRV_COMBRIX_PositionLabel> renumbered;
    for (auto it = range.first; it != range.second; ++it) {
      renumbered.push_back(it->second);
      // The number is kept twice, in the label and as the map's key, and both must agree. A key
      // cannot be changed in place, hence the copies.
      renumbered.back().position(position);
    }
    labels.erase(range.first, range.second);
    for (const KRV_COMBRIX_PositionLabel& label : renumbered) labels.emplace(position, label);
  }
}

void KRV_COMBRIX_CarpetRealisation::exchangeDescriptorInPositionList(unsigned long from, unsigned long to)
{
  for (LabelSet& set : m_labelSets) {
    LabelMap& labels = set.second;
    // These loops run until no label holds the old descriptor, so from and to must differ; with
    // equal values they would not end. Segments keep their sub numbers.
    if (holding(labels, {from, 0ul}) != labels.end()) {
      for (auto it = holding(labels, {from, 0ul}); it != labels.end(); it = holding(labels, {from, 0ul}))
        it->second.exchangeDescriptor(from, 0, to, 0);
      continue;
    }
    for (auto it = holdingAny(labels, from); it != labels.end(); it = holdingAny(labels, from))
      for (unsigned long k : it->second.containedSubDesc(from)) it->second.exchangeDescriptor(from, k, to, k);
  }
}

void KRV_COMBRIX_CarpetRealisation::eraseDescriptor(unsigned long descriptor)
{
  // Descriptors are indexes into m_bars and stay dense: the last bar fills the hole. Erasing 1 of
  // five bars turns bar 4 into bar 1 in the array, its slot, the positions and the labels.
  // Descriptors kept elsewhere can go stale, so a caller erasing several should go from the
  // highest down.
  if (descriptor >= m_bars.size()) return;
  const unsigned long last = static_cast<unsigned long>(m_bars.size()) - 1;
  // The erased number must leave the layout before the moved bar is entered under it, or the later
  // search could not tell the two apart.
  removeFromFirstSlot(m_rawLayout, descriptor);
  m_bars[descriptor].eraseContainedBars();
  if (descriptor != last) {
    m_bars[descriptor] = m_bars[last];
    m_bars[descriptor].descriptor(descriptor);
    if (std::vector<std::uint32_t>* slot = removeFromFirstSlot(m_rawLayout, last))
      slot->push_back(static_cast<std::uint32_t>(descriptor));
    m_positionManagement.exchangeDescriptor(last, descriptor);
    exchangeDescriptorInPositionList(last, descriptor);
  }
  m_bars.pop_back();
  if (KRV_COMBRIX_ARX_Interface::instance()) m_weight = calculateWeight();
}

Acad::ErrorStatus KRV_COMBRIX_CarpetRealisation::auditLabelSet(LabelMap& labels, AcDbAuditInfo* info)
{
  AcGeVector2d step(0.1, 0.0);
  if (getCarpet()) step = carpetDefinition().definitionDirection().normal() * 0.1;
  // Places are recorded as they are after a move, so later labels also avoid those. Three labels
  // at 0 end at 0, 0.1 and 0.2 if the repairs are carried out.
  std::vector<AcGePoint2d> visited;
  for (auto& entry : labels) {
    AcGePoint2d q = entry.second.insertPoint();
    for (const AcGePoint2d& p : visited) {
      // A step that does not move it (far out, or no step at all) is no
      // repair to make.
      const AcGePoint2d shifted = q + step;
      if (!(p.distanceTo(q) < 2.22e-10) || (shifted.x == q.x && shifted.y == q.y)) continue;
      CString value;
      value.Format(L"label of position %d on another at %g, %g", entry.first, q.x, q.y);
      // The change sits in the callback, so the label and q stay as they are when auditDefect does
      // not call it.
      krv::ombrix::auditDefect(info, getCarpet(), value, L"a place of its own", [&] {
        q = shifted;
        entry.second.insertPoint(q);
        return CString(L"moved aside");
      });
    }
    visited.push_back(q);
  }
  return Acad::eOk;
}

int KRV_COMBRIX_CarpetRealisation::searchPositionOfBar(const BarHolder& bar, int start, bool ignoreGaps) const
{
  // Tries the slots around start and returns the cheapest, the cost being the steel weight plus
  // large penalties. Without a piece, a carpet or a positive grid, start comes back unchanged.
  if (!bar.get() || !(m_grid > 0.0) || !getCarpet()) return start;
  // A grid of 0.05 gives 2 * 2 + 1 = 5 trials, in the order start, -1, +1, -2, +2. A grid above
  // 0.1 leaves start alone.
  const int n = 2 * static_cast<int>(std::floor(0.1 / m_grid)) + 1;
  const int slots = static_cast<int>(m_rawLayout.size());
  AcGePoint2d p1, p2;
  bar->points(p1, p2);
  const double a = bar->anchorageLength();
  const AcGeVector2d u = p1.distanceTo(p2) > 0 ? (p1 - p2).normal() : AcGeVector2d();
  // Each end is pushed outwards by half the anchorage length, then cut back to the stretch of the
  // area that holds p1.
  AcGePoint2d q1 = p1 + u * (a / 2.0), q2 = p2 - u * (a / 2.0);
  constrainBar(q1, q2, p1, true);
  KRV_COMBRIX_Steelbar copyPiece(*bar.get());
  copyPiece.setPoints(q1, q2);
  KRV_CRefCountPtr<KRV_COMBRIX_Steelbar> copy(new KRV_COMBRIX_Steelbar(copyPiece));
  // Joining a bar on trial gives the piece that bar's descriptor: the trial
  // takes a copy, so that the caller's piece keeps its own.
  const BarHolder trial(new KRV_COMBRIX_Steelbar(*bar.get()));
  const double w = KRV_COMBRIX_SteelbarRealisation::weight(bar->diameter(), q1.distanceTo(q2));
  const AcGeVector2d roll = carpetDefinition().rollDirection();
  int best = start;
  double bestCost = 0.0;
  for (int i = 0; i < n; ++i) {
    const int slot = (i % 2 == 0) ? start + (i + 1) / 2 : start - (i + 1) / 2;
    double cost = 0.0;
    const bool inside = slot >= 0 && slot < slots;
    // The penalties are tiers: 1e60 for a gap slot or one outside, 1e20 for a failed join or too
    // small a clear gap. Each dwarfs the weights, so weight decides only between slots without a
    // penalty.
    if (!ignoreGaps && (!inside || m_gaps.count(static_cast<std::uint32_t>(slot)))) cost = 1e60;
    int overlapping = -1;
    if (inside) {
      // A collision need not name a bar, since collides also reports basic slots; the piece then
      // costs its own weight. With a bar found, the cost is that of overlapping with it.
      if (collides(copy, slot)) {
        overlapping = findBarOverlapping(copy, slot, true);
        if (overlapping < 0) {
          cost += w;
        } else {
          bool ok = true;
          cost += m_bars[static_cast<std::size_t>(overlapping)].weightOverlappingWith(trial, ok);
          if (!ok) cost += 1e20;
        }
      } else {
        cost += w;
      }
      const AcGeVector2d shift = roll * (slot * m_grid);
      // The bar the piece would join is left out of the gap check, as it would become part of the
      // same bar.
      if (slot > 0 && !gapIsOk(q1 + shift, q2 + shift, bar->diameter(), slot - 1, overlapping)) cost += 1e20;
      if (slot < slots - 1 && !gapIsOk(q1 + shift, q2 + shift, bar->diameter(), slot + 1, overlapping)) cost += 1e20;
    }
    // The first trial sets the mark even when start lies outside. Later slots must be inside and
    // strictly cheaper, so on equal cost the slot tried earlier wins.
    if (i == 0) {
      bestCost = cost;
    } else if (inside && cost < bestCost) {
      bestCost = cost;
      best = slot;
    }
  }
  return best;
}
