// Placing bars on the slots of a carpet: collisions and overlaps on a slot,
// the clamp to the stretch of the area a bar belongs to, the clear gap to the
// neighbouring slots and the gap slots, the blocking of bars to one length,
// the layings along a stretch, the crossings of a line with the bars, and
// the population of the stretches with positions and the room for labels.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Properties.h"

#include "ge/geline2d.h"
#include "ge/gelnsg2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {
// Slack for comparing positions along a stretch, diameters and slot counts.
constexpr double kTol = 2.220446049250313e-10;

// Callers may pass the ends in either order; a carpet's direction can run against that of a bar.
AcGeInterval interval(double a, double b) { return AcGeInterval(std::min(a, b), std::max(a, b), 1e-12); }

// A vector of no length gives the zero vector instead of a division by zero, so a point shifted
// along it stays where it is.
AcGeVector2d unit(const AcGeVector2d& v) { return v.length() > 0.0 ? v / v.length() : AcGeVector2d(); }
}  // namespace

bool KRV_COMBRIX_CarpetRealisation::collides(const BarHolder& piece, int slot) const
{
  // An empty slot collides with nothing, and this is decided before the basic period is looked at.
  if (!slotIsInside(slot) || m_rawLayout[slot].empty() || !piece.get() || !getCarpet()) return false;
  const KRV_COMBRIX_BasicReinforcement& basic = getCarpet()->getBasicReinforcement();
  // With basic bars on and a period of 3, slots 0, 3, 6 and so on count as taken over their whole
  // length once they hold a bar, wherever the piece lies.
  const int e = basic.slots();
  // A basic period of 0 (a file may hold it) names no basic slot.
  if (basic.createBars() && e != 0 && slot % e == 0) return true;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  AcGePoint2d a, b;
  piece->points(a, b);
  // The slot already fixes the place across the carpet, so comparing relative positions along it
  // is enough.
  const AcGeInterval I = interval(definition.pointToRelPos(a), definition.pointToRelPos(b));
  for (std::uint32_t d : m_rawLayout[slot]) {
    if (d >= m_bars.size()) continue;
    AcGePoint2d p, q;
    // The laid bars count without their anchorage here; findBarOverlapping can include it, so the
    // two may answer differently for the same slot.
    m_bars[d].pointsPure(p, q);
    if (I.overlaps(interval(definition.pointToRelPos(p), definition.pointToRelPos(q)))) return true;
  }
  return false;
}

int KRV_COMBRIX_CarpetRealisation::findBarOverlapping(const BarHolder& piece, int slot, bool withAnchorage) const
{
  // The basic period plays no part here, so -1 can come back for a slot on which collides is true.
  // With several overlapping bars, the first in the slot's list is returned.
  if (!slotIsInside(slot) || !piece.get() || !getCarpet()) return -1;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  AcGePoint2d a, b;
  piece->points(a, b);
  const AcGeInterval I = interval(definition.pointToRelPos(a), definition.pointToRelPos(b));
  for (std::uint32_t d : m_rawLayout[slot]) {
    if (d >= m_bars.size()) continue;
    AcGePoint2d p, q;
    // The flag concerns the laid bars only; the piece is compared by the points it has.
    if (withAnchorage)
      m_bars[d].pointsRealisation(p, q);
    else
      m_bars[d].pointsPure(p, q);
    if (I.overlaps(interval(definition.pointToRelPos(p), definition.pointToRelPos(q)))) return static_cast<int>(d);
  }
  return -1;
}

int KRV_COMBRIX_CarpetRealisation::findBarOverlapping(const KRV_COMBRIX_SteelbarRealisation* bar,
                                                      bool withAnchorage) const
{
  if (!bar || !getCarpet() || !(m_grid > 0.0)) return -1;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  AcGePoint2d P1, P2;
  if (withAnchorage)
    bar->pointsRealisation(P1, P2);
  else
    bar->pointsPure(P1, P2);
  // The slot is the distance from the definition line rounded to the nearest: 0.26 on a grid of
  // 0.1 gives 2.6 + 0.5, cut to 3.
  const double across = definition.definitionLine().distanceTo(P1) / m_grid + 0.5;
  // Checked before the cast, because converting a double that does not fit an int is undefined.
  if (across > 16777216.0) return -1;
  const int k = static_cast<int>(across);
  if (!slotIsInside(k) || m_rawLayout[k].empty()) return -1;
  double c = definition.pointToRelPos(P1), d = definition.pointToRelPos(P2);
  if (c > d) std::swap(c, d);
  const KRV_COMBRIX_Properties& properties = getProperties();
  const double s = properties.joinDistanceSameDiameter(), t = properties.joinDistanceDifferingDiameter();
  const double m = std::max(s, t);
  // The reach is extended by the larger join distance and then clamped to the stretch holding P1,
  // so that no join is found across an edge or a hole.
  AcGePoint2d Q1 = P1 + unit(P1 - P2) * m, Q2 = P2 + unit(P2 - P1) * m;
  constrainBar(Q1, Q2, P1, true);
  double u = definition.pointToRelPos(Q1), v = definition.pointToRelPos(Q2);
  if (u > v) std::swap(u, v);
  // Each diameter case has its own reach within the clamped stretch. For a bar from 2 to 5, s =
  // 0.5, t = 0.2 and a stretch ending at 5.1, same runs from 1.5 to 5.1 and different from 1.8 to
  // 5.1.
  const AcGeInterval same = interval(std::max(u, c - s), std::min(v, d + s));
  const AcGeInterval different = interval(std::max(u, c - t), std::min(v, d + t));
  for (std::uint32_t e : m_rawLayout[k]) {
    // The bar is normally listed in this very slot and would otherwise find itself.
    if (e == bar->descriptor() || e >= m_bars.size()) continue;
    AcGePoint2d p, q;
    if (withAnchorage)
      m_bars[e].pointsRealisation(p, q);
    else
      m_bars[e].pointsPure(p, q);
    const AcGeInterval J = interval(definition.pointToRelPos(p), definition.pointToRelPos(q));
    const bool sameDiameter = std::fabs(m_bars[e].diameter() - bar->diameter()) < kTol;
    if (J.overlaps(sameDiameter ? same : different)) return static_cast<int>(e);
  }
  return -1;
}

void KRV_COMBRIX_CarpetRealisation::constrainBar(AcGePoint2d& start, AcGePoint2d& end, const AcGePoint2d& reference,
                                                 bool withHoles) const
{
  // Cuts the line from start to end down to the area, and to the one inside stretch that holds the
  // reference. A line of no length has no direction to intersect with and is left as it is.
  if (!getCarpet() || start.distanceTo(end) <= 0.0) return;
  AcGePoint2d origin;
  AcGeVector2d direction;
  std::vector<double> p;
  carpetArea().getIntersectionPoints(AcGeLine2d(start, end), origin, direction, p, withHoles);
  // Once sorted, the crossings alternate: from p[0] to p[1] is inside, from p[1] to p[2] outside,
  // and so on. An even index therefore begins an inside stretch.
  std::sort(p.begin(), p.end());
  const AcGeVector2d u = unit(direction);
  // Gives the signed distance from origin, the same measure as the crossings in p.
  auto position = [&](const AcGePoint2d& x) {
    const double d = x.distanceTo(origin);
    return (x - origin).dotProduct(u) < 0 ? -d : d;
  };
  double F = position(start), G = position(end);
  if (F > G) std::swap(F, G);
  const double N = position(reference);
  const std::size_t n = p.size();
  if (n > 0) {
    F = std::max(F, p[0]);
    G = std::min(G, p[n - 1]);
    // K walks along the crossings from the bar's lower end. With crossings 0, 4, 6, 10, a bar from
    // 1 to 9 and the reference at 7, K goes 1, 4, then jumps the hole to 6; the reference lies
    // between 6 and 10, so the bar becomes 6 to 9. With the reference at 2 it becomes 1 to 4.
    double K = F;
    auto within = [&](double x, std::size_t i) { return p[i] - x < kTol && p[i + 1] - x > -kTol; };
    for (std::size_t i = 0; i + 1 < n; ++i) {
      if (!within(K, i)) continue;
      std::size_t e = i;
      if (i % 2 == 1) {
        e = i + 1;
        K = p[i + 1];
      }
      // A reference that lies in none of the inside stretches, say in a hole, leaves only the
      // clamp to the outermost crossings.
      if (e + 1 < n && within(N, e)) {
        F = std::max(p[e], K);
        G = std::min(p[e + 1], G);
        break;
      }
      K = p[i + 1];
    }
  }
  // The ends are written in ascending order along the line's direction, so start and end may come
  // back exchanged. Callers must not rely on which end is which.
  start = origin + u * F;
  end = origin + u * G;
}

bool KRV_COMBRIX_CarpetRealisation::gapIsOk(const AcGePoint2d& start, const AcGePoint2d& end, double diameter,
                                            unsigned long slot, int skipDescriptor) const
{
  // Tells whether a bar from start to end keeps its clear distance to the bars of one neighbouring
  // slot. An empty or nonexistent slot has nothing to keep clear of.
  if (slot >= m_rawLayout.size() || m_rawLayout[slot].empty() || !getCarpet()) return true;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const AcGeVector2d D = unit(definition.definitionDirection()), R = unit(definition.rollDirection());
  // Everything is measured from start, so the bar runs from 0 to b; b is negative when it points
  // against the definition direction, hence the min and max with 0 below.
  const double b = (end - start).dotProduct(D);
  for (std::uint32_t e : m_rawLayout[slot]) {
    if (static_cast<int>(e) == skipDescriptor || e >= m_bars.size()) continue;
    AcGePoint2d Q1, Q2;
    m_bars[e].pointsRealisation(Q1, Q2);
    const double d1 = (Q1 - start).dotProduct(D), d2 = (Q2 - start).dotProduct(D);
    // Bars that do not lie beside each other along the carpet need no clear distance.
    if (std::min(d1, d2) > std::max(b, 0.0) || std::min(b, 0.0) > std::max(d1, d2)) continue;
    // The factor 1000 brings the distance to the scale of the diameters. At 0.05 apart with
    // diameters 16 and 14, the gap is 50 - 15 = 35, enough for a new bar of 14; at 0.025 it is 10
    // and fails. A gap equal to the diameter passes.
    const double gap = std::fabs((Q1 - start).dotProduct(R)) * 1000.0 - (m_bars[e].diameter() + diameter) * 0.5;
    if (diameter > gap) return false;
  }
  return true;
}

bool KRV_COMBRIX_CarpetRealisation::isGapBetweenBarsOk(unsigned long descriptor) const
{
  if (descriptor >= m_bars.size()) return true;
  const int k = getSlotOfBar(descriptor);
  AcGePoint2d P1, P2;
  m_bars[descriptor].pointsRealisation(P1, P2);
  const double x = m_bars[descriptor].diameter();
  const int slots = static_cast<int>(m_rawLayout.size());
  // Only the two neighbouring slots are examined; -1 means that no bar is left out. At the first
  // and last slot the missing neighbour is skipped.
  if (k > 0 && !gapIsOk(P1, P2, x, static_cast<unsigned long>(k - 1), -1)) return false;
  if (k < slots - 1 && !gapIsOk(P1, P2, x, static_cast<unsigned long>(k + 1), -1)) return false;
  return true;
}

void KRV_COMBRIX_CarpetRealisation::calculateGaps()
{
  // A grid of 0 or below has no slots to keep free.
  if (!(m_grid > 0.0)) return;
  // The spacing counted in slots, which need not be whole. The negated test below also turns away
  // a value that is not a number.
  const double x = getProperties().distanceBetweenGapsForSonicPileDriver() / m_grid;
  if (!(x >= kTol)) return;
  const std::size_t slots = m_rawLayout.size();
  const double last = std::floor(slots / x);
  for (double i = 0; i <= last; ++i) {
    // Truncated within the length tolerance: a spacing of 3.5 slots reaches
    // slot 4, whatever the rounding of the division.
    const auto a = static_cast<std::size_t>(i * x + 0.5 + kTol);
    if (a >= slots) break;
    // A gap goes on the wanted slot if that is empty, else on the one below, else on the one
    // above. With all three occupied, this gap is left out. Entries already in m_gaps stay.
    if (m_rawLayout[a].empty())
      m_gaps.insert(static_cast<std::uint32_t>(a));
    else if (a > 0 && m_rawLayout[a - 1].empty())
      m_gaps.insert(static_cast<std::uint32_t>(a - 1));
    else if (a + 1 < slots && m_rawLayout[a + 1].empty())
      m_gaps.insert(static_cast<std::uint32_t>(a + 1));
  }
}

void KRV_COMBRIX_CarpetRealisation::blockBarsInternal(bool basic, std::vector<std::set<unsigned long>>& groups)
{
  for (std::set<unsigned long>& group : groups) {
    unsigned long shortest = 0, longest = 0;
    double shortLength = std::numeric_limits<double>::max(), longLength = -1.0;
    std::set<unsigned long> taking;
    for (unsigned long d : group) {
      // Bars of the other kind and unknown descriptors drop out, and the caller's group is
      // replaced by what remains.
      if (d >= m_bars.size() || m_bars[d].containsBasicBars() != basic) continue;
      taking.insert(d);
      const double length = m_bars[d].lengthRealisation();
      if (length < shortLength) {
        shortLength = length;
        shortest = d;
      }
      if (length > longLength) {
        longLength = length;
        longest = d;
      }
    }
    group = taking;
    if (group.empty()) continue;
    // Basic bars are brought to the shortest length of the group, the others to the longest.
    const double target = basic ? shortLength : longLength;
    const int targetPosition = m_positionManagement.findPositionOfBar(basic ? shortest : longest);
    for (unsigned long r : group) {
      if (m_positionManagement.findPositionOfBar(r) == targetPosition) continue;
      KRV_COMBRIX_SteelbarRealisation& bar = m_bars[r];
      // Positions are assigned by diameter and length, so the bar has to leave the list before its
      // length changes and come back afterwards.
      retractBar(r);
      AcGePoint2d P1, P2;
      bar.pointsRealisation(P1, P2);
      // The weight is taken off before each change and added after it, which keeps m_weight in
      // step without a new sum over all bars.
      m_weight -= bar.weight(true);
      bar.setLengthRealisation(target);
      m_weight += bar.weight(true);
      AcGePoint2d Q1, Q2;
      bar.pointsRealisation(Q1, Q2);
      AcGePoint2d c1 = Q1, c2 = Q2;
      constrainBar(c1, c2, P1, true);
      // The new length fits if clamping moves neither end by more than 0.01. Both pairings are
      // tried because constrainBar may exchange the ends.
      const bool fits = (c1.distanceTo(Q1) <= 0.01 && c2.distanceTo(Q2) <= 0.01) ||
                        (c1.distanceTo(Q2) <= 0.01 && c2.distanceTo(Q1) <= 0.01);
      // The bar goes back to its old points and is reinserted with its old length. Stretched from
      // 4.0 to 5.0 where only 4.6 fits, an end would move by more than 0.01, so it stays at 4.0.
      if (!fits) {
        m_weight -= bar.weight(true);
        bar.setPointsRealisation(P1, P2);
        m_weight += bar.weight(true);
      }
      reinsertBar(r);
    }
  }
}

std::vector<KRV_COMBRIX_Reinforcement*> KRV_COMBRIX_CarpetRealisation::getAvailReinforcement(const AcGePoint2d& start,
                                                                                             const AcGePoint2d& end) const
{
  std::vector<KRV_COMBRIX_Reinforcement*> result;
  if (!getCarpet() || !(m_grid > 0.0) || m_rawLayout.empty()) return result;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const AcGeLine2d line = definition.definitionLine();
  const double a1 = line.distanceTo(start), a2 = line.distanceTo(end);
  // The range is rounded outwards and then widened by one slot on each side: distances 0.5 and 1.0
  // on a grid of 0.1 give 4 to 10, then 3 to 11, cut to the slots that exist.
  long lo = static_cast<long>(std::min(a1, a2) / m_grid - 0.5), hi = static_cast<long>(std::max(a1, a2) / m_grid + 0.5);
  if (lo > hi) std::swap(lo, hi);
  const long first = std::max(lo - 1, 0L), last = std::min(static_cast<long>(m_rawLayout.size()) - 1, hi + 1);
  double g = definition.pointToRelPos(start), u = definition.pointToRelPos(end);
  if (g > u) std::swap(g, u);
  for (long k = first; k <= last; ++k)
    for (std::uint32_t d : m_rawLayout[static_cast<std::size_t>(k)]) {
      if (d >= m_bars.size()) continue;
      AcGePoint2d p, q;
      m_bars[d].pointsPure(p, q);
      double v = definition.pointToRelPos(p), w = definition.pointToRelPos(q);
      if (v > w) std::swap(v, w);
      // The bar must share more than a touch with the stretch: ends that just meet do not count.
      if (!(w - g >= kTol && u - v >= kTol)) continue;
      // A bar can have several owners and an owner several bars, so each is entered once from this
      // loop.
      for (KRV_COMBRIX_Reinforcement* owner : m_bars[d].owners())
        if (owner && std::find(result.begin(), result.end(), owner) == result.end()) result.push_back(owner);
    }
  for (KRV_COMBRIX_AdditionalReinforcement* laying : getCarpet()->additionalReinforcementAreas()) {
    if (!laying->isExclusive()) continue;
    // The box of the area as it is now, its arcs included; a laying whose
    // area is gone counts for nothing.
    AcGePoint2d low, high;
    try {
      carpetArea().getInnerExtents(laying->areaDescriptor(), low, high);
    } catch (const std::out_of_range&) {
      continue;
    }
    // The boxes are compared with start as the lower corner and end as the upper one; touching
    // counts.
    if (low.x <= end.x && start.x <= high.x && low.y <= end.y && start.y <= high.y) result.push_back(laying);
  }
  return result;
}

void KRV_COMBRIX_CarpetRealisation::getIntersectionPoints(const AcGeLinearEnt2d& line, AcGePoint2d& origin,
                                                          AcGeVector2d& direction,
                                                          std::vector<double>& parameters) const
{
  parameters.clear();
  std::vector<AcGePoint2d> collected;
  // Only the line's point and direction are used, so bars beyond the ends of a segment passed in
  // are hit as well.
  const AcGeLine2d through(line.pointOnLine(), line.direction());
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    AcGePoint2d p;
    if (through.intersectWith(bar.realisationAsSegment(), p)) collected.push_back(p);
  }
  // Without bars, the crossings with the area's outline and holes stand in for them.
  if (m_bars.empty() && getCarpet()) {
    std::vector<double> t;
    carpetArea().getIntersectionPoints(through, origin, direction, t, true);
    for (double v : t) collected.push_back(origin + unit(direction) * v);
  }
  // With bars present but none hit, parameters is empty and origin and direction keep the caller's
  // values.
  if (collected.empty()) return;
  // The first hit in bar order becomes the origin, with parameter 0. Hits at 3, 1 and 7 along the
  // line give 0, -2 and 4, sorted to -2, 0, 4; negative values are thus normal.
  origin = collected.front();
  direction = unit(line.direction());
  for (const AcGePoint2d& q : collected) {
    const double d = q.distanceTo(origin);
    parameters.push_back(d > 0 && unit(q - origin).isEqualTo(-direction) ? -d : d);
  }
  std::sort(parameters.begin(), parameters.end());
}

// ---- population and room for labels

std::vector<KRV_COMBRIX_CarpetRealisation::IntervalPopulation> KRV_COMBRIX_CarpetRealisation::calculatePopulation()
    const
{
  std::vector<IntervalPopulation> intervals;
  // Runs parallel to intervals: the same index holds the position numbers found there, so the two
  // must grow together.
  std::vector<std::set<int>> positions;
  if (!getCarpet()) return intervals;
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  for (const KRV_COMBRIX_SteelbarRealisation& bar : m_bars) {
    const KRV_COMBRIX_Steelbar* piece = bar.containedBars().empty() ? nullptr : bar.containedBars().front().get();
    // The segments of such a bar have positions of their own, so they are counted one by one, with
    // the position looked up by diameter and segment length.
    if (bar.numberOfContainedBars() == 1 && bar.isBasicBar() && piece && piece->isSegmented()) {
      const std::vector<AcGePoint2d> points =
          static_cast<const KRV_COMBRIX_SegmentedSteelbar*>(piece)->pointsForSegments(false);
      for (std::size_t k = 0; k + 1 < points.size(); k += 2)
        calculatePopulationForBar(definition.pointToRelPos(points[k]), definition.pointToRelPos(points[k + 1]),
                                  m_positionManagement.getPosition(piece->diameter(), points[k].distanceTo(points[k + 1])),
                                  intervals, positions);
      continue;
    }
    AcGePoint2d a, b;
    bar.pointsRealisation(a, b);
    calculatePopulationForBar(definition.pointToRelPos(a), definition.pointToRelPos(b),
                              m_positionManagement.findPositionOfBar(bar.descriptor()), intervals, positions);
  }
  // The population is the number of different positions, not of bars, and can be filled in only
  // once the sets are complete.
  for (std::size_t i = 0; i < intervals.size(); ++i)
    intervals[i].population = static_cast<std::uint32_t>(positions[i].size());
  return intervals;
}

void KRV_COMBRIX_CarpetRealisation::calculatePopulationForBar(double a, double b, int position,
                                                              std::vector<IntervalPopulation>& intervals,
                                                              std::vector<std::set<int>>& positions) const
{
  const AcGeInterval c = interval(a, b);
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    AcGeInterval& I = intervals[i].interval;
    // An interval already held just takes the position; a repeated number does not count twice.
    if (I.isEqualTo(c)) {
      positions[i].insert(position);
      return;
    }
    AcGeInterval common;
    if (!I.intersectWith(c, common)) continue;
    const AcGeInterval old = I;
    I = common;
    positions[i].insert(position);
    AcGeInterval left, right;
    const int rests = old.subtract(c, left, right);
    if (rests >= 1) {
      intervals.push_back({left, 0});
      positions.push_back({position});
    }
    if (rests == 2) {
      intervals.push_back({right, 0});
      positions.push_back({position});
    }
    return;
  }
  intervals.push_back({c, 0});
  positions.push_back({position});
}

void KRV_COMBRIX_CarpetRealisation::findAllowedPosition(std::vector<AcGeInterval>& occupied,
                                                        std::vector<AllowedInterval>& allowed,
                                                        const AcGeInterval& range, double minimalLength) const
{
  // Starts from the whole range and cuts the occupied intervals out of it one after the other.
  // Entries the caller left in allowed are cut as well.
  allowed.push_back({range, 0, false});
  for (const AcGeInterval& O : occupied) {
    if (O.isDisjoint(range)) continue;
    for (std::size_t i = 0; i < allowed.size();) {
      AcGeInterval left, right;
      const int rests = allowed[i].interval.subtract(O, left, right);
      // Wholly covered: the entry goes, and i stays put because the next entry has moved into its
      // place.
      if (rests == 0) {
        allowed.erase(allowed.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      // The flag marks a rest shorter than minimalLength; it is kept in the list, not dropped. For
      // a range of 0 to 10, an occupied 3 to 4 and a minimum of 3.5, 0 to 3 is flagged and 4 to 10
      // is not.
      allowed[i] = {left, 0, minimalLength > left.length()};
      if (rests == 2) allowed.push_back({right, 0, minimalLength > right.length()});
      ++i;
    }
  }
}
