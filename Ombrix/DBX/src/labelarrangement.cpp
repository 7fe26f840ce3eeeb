// Where the position labels of a realisation stand: the label set of a plot
// scale (made and arranged on first use), the compaction of positions and
// labels, labels split into blocks of bars side by side, and their
// arrangement on the bars inside the carpet or in rows beside it.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_Properties.h"

#include "ge/geline2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>

namespace {
constexpr double kTol = 2.22e-10;
constexpr double kInfinity = 1e300;
using LabelMap = KRV_COMBRIX_CarpetRealisation::LabelMap;
using Label = KRV_COMBRIX_PositionLabel;

bool inBand(double x, double a, double f) { return x - a > -kTol && a * f - x > kTol; }

// A strip along D and across R that a label's centre keeps out of.
struct Blocked {
  AcGeInterval along;
  double acrossLow;  // -kInfinity for unbounded below
  double acrossHigh;
};

bool meets(const Blocked& b, double low, double high) { return !(b.acrossHigh < low || b.acrossLow > high); }
}  // namespace

// ---- label sets

LabelMap& KRV_COMBRIX_CarpetRealisation::getLabelsForScale(double scale) { return getLabelsForScale(scale, scale); }

LabelMap& KRV_COMBRIX_CarpetRealisation::getLabelsForScale(double x, double& setScale)
{
  return labelSetFor(x, setScale, false);
}

LabelMap& KRV_COMBRIX_CarpetRealisation::labelSetFor(double x, double& setScale, bool forDraw)
{
  if (x > 1e10 && !m_labelSets.empty()) return m_labelSets.front().second;
  const double f = getCarpet() ? getProperties().scaleFactor() : std::sqrt(2.0);
  for (LabelSet& set : m_labelSets)
    if (inBand(x, set.first, f)) {
      setScale = set.first;
      return set.second;
    }
  double b = getCarpet() ? getProperties().baseScale() : 0.02;
  const double q = x > b ? 1.0 / f : f;
  // The callers pass positive scales; a scale off the ladder's reach keeps
  // the base scale.
  for (int i = 0; i < 2000 && x > 0 && !inBand(x, b, f); ++i) b /= q;
  setScale = b;
  if (m_labelSets.empty()) {
    m_labelSets.emplace_back(b, LabelMap());
    return m_labelSets.back().second;
  }
  // A new set starts from the first filed one; there is one whenever a set
  // is, since drawn sets are only made beside filed ones.
  auto first = std::find_if(m_labelSets.begin(), m_labelSets.end(), [&](const LabelSet& s) { return isFiled(s); });
  if (first == m_labelSets.end()) first = m_labelSets.begin();
  m_labelSets.emplace_back(b, first->second);
  m_labelSets.sort([](const LabelSet& l, const LabelSet& r) { return l.first < r.first; });
  if (forDraw) m_drawnScales.insert(b);
  arrangeLabels(b, !forDraw);
  for (LabelSet& set : m_labelSets)
    if (set.first == b) return set.second;
  return m_labelSets.back().second;
}

LabelMap& KRV_COMBRIX_CarpetRealisation::labelsToDraw(double scale)
{
  if (!m_labelSets.empty()) return labelSetFor(scale, scale, true);
  static LabelMap none;
  none.clear();
  return none;
}

const KRV_COMBRIX_CarpetRealisation::LabelSet* KRV_COMBRIX_CarpetRealisation::findLabelSet(double scale) const
{
  if (m_labelSets.empty()) return nullptr;
  if (scale > 1e10) return &m_labelSets.front();
  const double f = getCarpet() ? getProperties().scaleFactor() : std::sqrt(2.0);
  for (const LabelSet& set : m_labelSets)
    if (inBand(scale, set.first, f)) return &set;
  return nullptr;
}

void KRV_COMBRIX_CarpetRealisation::keepLabelSet(double scale)
{
  if (const LabelSet* set = findLabelSet(scale)) m_drawnScales.erase(set->first);
}

void KRV_COMBRIX_CarpetRealisation::dropDrawnLabelSets()
{
  m_labelSets.remove_if([&](const LabelSet& set) { return !isFiled(set); });
  m_drawnScales.clear();
}

std::uint32_t KRV_COMBRIX_CarpetRealisation::filedLabelSetCount() const
{
  return static_cast<std::uint32_t>(
      std::count_if(m_labelSets.begin(), m_labelSets.end(), [&](const LabelSet& set) { return isFiled(set); }));
}

void KRV_COMBRIX_CarpetRealisation::setLabelsForScale(const LabelMap& labels, double scale)
{
  for (LabelSet& set : m_labelSets)
    if (std::fabs(set.first - scale) < kTol && &set.second != &labels) set.second = labels;
}

void KRV_COMBRIX_CarpetRealisation::arrangeLabels(double scale, bool renumber)
{
  if (getCarpet() && getProperties().labelsInsideCarpet())
    arrangePositionLabelsInside(scale, renumber);
  else
    arrangePositionLabelsOutside(scale, renumber);
}

void KRV_COMBRIX_CarpetRealisation::arrangePositionLabels(double scale) { arrangeLabels(scale); }

void KRV_COMBRIX_CarpetRealisation::resetLabelPositions()
{
  dropDrawnLabelSets();
  if (m_labelSets.empty()) return;
  m_labelSets.resize(1);
  arrangeLabels(m_labelSets.front().first);
}

// ---- compaction and blocks

void KRV_COMBRIX_CarpetRealisation::joinLabels(double scale)
{
  LabelMap& labels = getLabelsForScale(scale);
  for (auto it = labels.begin(); it != labels.end(); ++it)
    for (auto next = std::next(it); next != labels.end() && next->first == it->first;) {
      for (const auto& entry : next->second.bars()) it->second.addSteelbar(entry.first, entry.second);
      next = labels.erase(next);
    }
}

void KRV_COMBRIX_CarpetRealisation::compactPositionLabels(double scale)
{
  // Arranged for good: the set is filed from now on.
  keepLabelSet(scale);
  const std::vector<std::pair<int, int>> pairs = m_positionManagement.compact();
  if (pairs.empty()) return;
  // Sets a draw made carry the numbers as they were; they are made anew
  // with the new ones when next drawn.
  if (std::any_of(pairs.begin(), pairs.end(), [](const std::pair<int, int>& p) { return p.first != p.second; }))
    dropDrawnLabelSets();
  joinLabels(scale);
  double setScale = scale;
  LabelMap& labels = getLabelsForScale(scale, setScale);
  LabelMap renumbered;
  for (const auto& pair : pairs) {
    auto old = labels.find(pair.first);
    if (old == labels.end()) continue;
    auto target = renumbered.find(pair.second);
    if (target == renumbered.end()) {
      Label label(old->second.insertPoint(), pair.second);
      label.setCarpet(getCarpet());
      target = renumbered.emplace(pair.second, label);
    }
    for (const auto& entry : old->second.bars()) target->second.addSteelbar(entry.first, entry.second);
  }
  for (LabelSet& set : m_labelSets)
    if (std::fabs(set.first - setScale) < kTol) set.second = renumbered;
}

void KRV_COMBRIX_CarpetRealisation::createLabelGroups(LabelMap& labels)
{
  for (auto it = labels.begin(); it != labels.end(); ++it) {
    std::list<Label::Block> blocks;
    it->second.getMoveableBlocks(blocks);
    for (auto block = std::next(blocks.begin(), blocks.empty() ? 0 : 1); block != blocks.end(); ++block) {
      Label split(it->second.insertPoint(), it->second.position());
      split.setCarpet(getCarpet());
      for (const auto& entry : *block) {
        split.addSteelbar(entry.first, entry.second);
        it->second.removeSteelbar(entry.first, entry.second);
      }
      labels.emplace_hint(labels.upper_bound(it->first), it->first, split);
    }
  }
}

// ---- inside the carpet

void KRV_COMBRIX_CarpetRealisation::arrangePositionLabelsInside(double scale, bool renumber)
{
  if (renumber)
    compactPositionLabels(scale);
  else if (!m_labelSets.empty())
    joinLabels(scale);
  if (m_labelSets.empty() || !getCarpet()) return;
  LabelMap& labels = getLabelsForScale(scale);
  createLabelGroups(labels);
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const AcGeVector2d D = definition.definitionDirection(), R = definition.rollDirection();
  for (auto& entry : labels) {
    double lo = 0.0, hi = 0.0, across = 0.0;
    // A label without bars has no range and keeps its place.
    if (!entry.second.getMoveableArea(lo, hi, across)) continue;
    entry.second.insertPoint(definition.definitionPoint() + D * ((lo + hi) / 2.0) + R * across);
  }
}

// ---- beside the carpet

namespace {

struct Side {
  std::vector<AcGeInterval> occupied;
  std::vector<AcGeInterval> level1;
  std::vector<Label*> level2;
};

}  // namespace

bool KRV_COMBRIX_CarpetRealisation::arrangeLevel2Labels(std::vector<Label*> labels, const AcGeInterval& span,
                                                       double& level, const AcGeVector2d& outward, double scale)
{
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const double u = 0.0005 / scale;
  struct Item {
    Label* label;
    double t, w, h, r;
  };
  std::vector<Item> items;
  for (Label* label : labels) {
    double r = 0.0;
    const AcGePoint2d m = label->extents(true, r, scale);
    items.push_back({label, definition.pointToRelPos(label->insertPoint()), m.x, m.y, r});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.t < b.t; });
  double leftTop = level, rightTop = level;
  while (!items.empty()) {
    bool placed = false;
    double i0 = span.lowerBound(), i1 = span.upperBound();
    if (items.size() > 1) i1 = items[1].t - 4 * u;
    double a = items.size() == 1 ? std::max(leftTop, rightTop) : leftTop;
    while (!items.empty() && i1 - i0 > items.front().w) {
      Item& it = items.front();
      const AcGePoint2d old = it.label->insertPoint();
      it.label->insertPoint(definition.relPosToPoint(i0 + it.w / 2) + outward * (a + it.r), old);
      leftTop = std::max(leftTop, a + it.h + 2 * u);
      a = a + 2 * u + it.r;
      i0 = i0 + it.w + 4 * u;
      items.erase(items.begin());
      placed = true;
      if (items.empty()) i0 = i1 = 0.0;
      else if (items.size() > 1) i1 = items[1].t - u;
    }
    if (!items.empty()) {
      i0 = span.lowerBound();
      i1 = span.upperBound();
      double c = rightTop;
      if (items.size() == 1) c = std::max(leftTop, rightTop);
      else i0 = items[items.size() - 2].t + 4 * u;
      while (!items.empty() && i1 - i0 > items.back().w) {
        Item& it = items.back();
        const AcGePoint2d old = it.label->insertPoint();
        it.label->insertPoint(definition.relPosToPoint(i1 - it.w / 2) + outward * (c + it.r), old);
        rightTop = std::max(rightTop, c + it.h + 2 * u);
        c = c + 2 * u + it.r;
        i1 = i1 - it.w - 4 * u;
        items.pop_back();
        placed = true;
        if (items.empty()) i0 = i1 = 0.0;
        else if (items.size() > 1) i0 = items[items.size() - 2].t + 4 * u;
      }
    }
    if (!placed) return false;
  }
  level = std::max(leftTop, rightTop);
  return true;
}

std::vector<KRV_COMBRIX_CarpetRealisation::Level2Group> KRV_COMBRIX_CarpetRealisation::findGroupedLabels(
    std::vector<AcGeInterval> level1, const std::vector<Label*>& level2) const
{
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  std::vector<Level2Group> groups;
  if (level1.empty()) return groups;
  std::sort(level1.begin(), level1.end(),
            [](const AcGeInterval& a, const AcGeInterval& b) { return a.lowerBound() < b.lowerBound(); });
  for (std::size_t i = 0; i + 1 < level1.size(); ++i)
    if (std::fabs(level1[i].upperBound() - level1[i + 1].lowerBound()) > kTol)
      groups.push_back({AcGeInterval(level1[i].upperBound(), level1[i + 1].lowerBound()), {}});
  std::vector<Label*> left, right;
  double mlLow = 0, mlHigh = 0, mrLow = 0, mrHigh = 0;
  for (Label* label : level2) {
    const double t = definition.pointToRelPos(label->insertPoint());
    if (groups.empty() || t <= groups.front().interval.lowerBound()) {
      mlLow = left.empty() ? t : std::min(mlLow, t);
      mlHigh = left.empty() ? t : std::max(mlHigh, t);
      left.push_back(label);
    } else if (t >= groups.back().interval.upperBound()) {
      mrLow = right.empty() ? t : std::min(mrLow, t);
      mrHigh = right.empty() ? t : std::max(mrHigh, t);
      right.push_back(label);
    } else {
      for (Level2Group& group : groups)
        if (group.interval.contains(t)) {
          group.labels.push_back(label);
          break;
        }
    }
  }
  if (!left.empty()) groups.insert(groups.begin(), {AcGeInterval(mlLow, mlHigh), left});
  if (!right.empty()) groups.push_back({AcGeInterval(mrLow, mrHigh), right});
  return groups;
}

void KRV_COMBRIX_CarpetRealisation::distributeGroups(std::vector<Level2Group> groups, double start,
                                                    const AcGeVector2d& outward, double scale)
{
  const double g = 2 * 0.0005 / scale;
  if (groups.empty()) return;
  double e = groups.front().interval.lowerBound(), fl = groups.back().interval.upperBound();
  std::vector<std::pair<AcGeInterval, double>> front, back;
  auto place = [&](const std::vector<Label*>& labels, const AcGeInterval& span,
                   std::vector<std::pair<AcGeInterval, double>>& done, bool fromFront) {
    double level = start;
    if (arrangeLevel2Labels(labels, span, level, outward, scale)) {
      done.emplace_back(span, level);
      return;
    }
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      const AcGeInterval wider = fromFront ? AcGeInterval(it->first.lowerBound(), span.upperBound())
                                           : AcGeInterval(span.lowerBound(), it->first.upperBound());
      // The level a retry starts from carries on to the next one.
      level = std::max(level, it->second);
      if (arrangeLevel2Labels(labels, wider, level, outward, scale)) {
        done.emplace_back(wider, level);
        return;
      }
    }
  };
  auto dropEmpty = [&](bool atFront) {
    while (!groups.empty() && (atFront ? groups.front() : groups.back()).labels.empty())
      if (atFront)
        groups.erase(groups.begin());
      else
        groups.pop_back();
  };
  for (;;) {
    dropEmpty(true);
    if (groups.empty()) return;
    double hb = fl;
    for (std::size_t j = 1; j < groups.size(); ++j)
      if (!groups[j].labels.empty()) {
        const double upper = groups.front().interval.upperBound();
        hb = (groups[j].interval.lowerBound() - upper) / 2 + upper - g;
        break;
      }
    place(groups.front().labels, AcGeInterval(e, std::max(e, hb)), front, true);
    groups.erase(groups.begin());
    e = hb + g;
    dropEmpty(false);
    if (groups.empty()) return;
    double ua = e;
    for (std::size_t j = groups.size() - 1; j-- > 0;)
      if (!groups[j].labels.empty()) {
        const double upper = groups[j].interval.upperBound();
        ua = (groups.back().interval.lowerBound() - upper) / 2 + upper + g;
        break;
      }
    place(groups.back().labels, AcGeInterval(std::min(ua, fl), fl), back, false);
    groups.pop_back();
    fl = ua - g;
  }
}

void KRV_COMBRIX_CarpetRealisation::arrangePositionLabelsOutside(double x, bool renumber)
{
  if (renumber)
    compactPositionLabels(x);
  else if (!m_labelSets.empty())
    joinLabels(x);
  if (m_labelSets.empty() || !getCarpet()) return;
  LabelMap& labels = getLabelsForScale(x);
  createLabelGroups(labels);
  const KRV_COMBRIX_CarpetDefinition& definition = carpetDefinition();
  const AcGePoint2d O = definition.definitionPoint();
  const AcGeVector2d D = definition.definitionDirection();
  const AcGeVector2d R = m_rollDirection.length() > 0 ? m_rollDirection : definition.rollDirection();
  const double L = definition.carpetLength();
  const double u = 0.0005 / x;
  const double middle = (definition.leftEdge() + definition.rightEdge()) / 2.0;
  const AcGeLine2d defLine = definition.definitionLine();

  struct Work {
    Label* label;
    double lo, hi;
  };
  std::vector<Work> work;
  for (auto& entry : labels) {
    double lo = 0, hi = 0;
    if (!entry.second.getMoveableArea(lo, hi)) continue;
    work.push_back({&entry.second, lo, hi});
  }
  std::stable_sort(work.begin(), work.end(), [](const Work& a, const Work& b) { return a.hi - a.lo < b.hi - b.lo; });

  std::vector<Blocked> blocked;
  const double arrow = definition.relPosOfArrow();
  blocked.push_back({AcGeInterval(arrow - 2 * u, arrow + 2 * u), -kInfinity, L});
  for (double p : definition.positionOfInterconnects()) blocked.push_back({AcGeInterval(p - 2 * u, p + 2 * u), -kInfinity, L});
  if (definition.leftOverlapLength() > kTol)
    blocked.push_back({AcGeInterval(definition.leftEdge(), definition.leftEdge() + definition.leftOverlapLength()),
                       -kInfinity, L});
  if (definition.rightOverlapLength() > kTol)
    blocked.push_back({AcGeInterval(definition.rightEdge() - definition.rightOverlapLength(), definition.rightEdge()),
                       -kInfinity, L});
  const std::vector<IntervalPopulation> population = calculatePopulation();
  Side sideA, sideB;
  double levelA = 0.0, levelB = 0.0;
  for (const Work& item : work) {
    double r = 0.0;
    const AcGePoint2d measures = item.label->extents(true, r, x);
    const double w = measures.x, h = measures.y;
    const AcGeInterval range(item.lo, item.hi);
    std::vector<AllowedInterval> A, B;
    findAllowedPosition(sideA.occupied, A, range, w + 4 * u);
    findAllowedPosition(sideB.occupied, B, range, w + 4 * u);
    for (std::vector<AllowedInterval>* list : {&A, &B})
      for (AllowedInterval& allowed : *list)
        for (const IntervalPopulation& p : population)
          if (!allowed.interval.isDisjoint(p.interval)) allowed.population = std::max(allowed.population, p.population);
    double dmin = 0, dmax = 0;
    item.label->distancesFrom(defLine, dmin, dmax);
    double b = (item.lo + item.hi) / 2.0;
    bool onB = false, tooShort = true;
    if (!A.empty() || !B.empty()) {
      auto order = [](const AllowedInterval& p, const AllowedInterval& q) {
        if (p.tooShort != q.tooShort) return p.tooShort;
        if (std::fabs(p.interval.length() - q.interval.length()) > kTol) return p.interval.length() < q.interval.length();
        return p.population < q.population;
      };
      std::stable_sort(A.begin(), A.end(), order);
      std::stable_sort(B.begin(), B.end(), order);
      onB = !B.empty() && (A.empty() || item.label->getWeight() > 0);
      const AllowedInterval& chosen = onB ? B.back() : A.back();
      tooShort = chosen.tooShort;
      const double c0 = chosen.interval.lowerBound(), c1 = chosen.interval.upperBound();
      if (c1 - c0 < w + u - kTol) {
        b = (c0 + c1) / 2.0;
      } else {
        const double hLow = onB ? dmin : -kInfinity, hHigh = onB ? L : dmax;
        const double k = w / 2 + u / 2;
        auto isBlocked = [&](double t) {
          for (const Blocked& bl : blocked)
            if (bl.along.contains(t) && meets(bl, hLow, hHigh)) return true;
          return false;
        };
        if (middle > (c0 + c1) / 2.0) {
          double t = c0 + k;
          while (isBlocked(t) && t < c1 - k) t += 2 * u;
          b = t > c1 - k ? (c0 + c1) / 2.0 : t;
        } else {
          double t = c1 - k;
          while (isBlocked(t) && t > c0 + k) t -= 2 * u;
          b = t < c0 + k ? (c0 + c1) / 2.0 : t;
        }
      }
    }
    Side& side = onB ? sideB : sideA;
    if (tooShort) {
      side.occupied.emplace_back(b - 4 * u, b + 4 * u);
    } else {
      side.occupied.emplace_back(b - w / 2 - u / 2, b + w / 2 + u / 2);
      side.level1.emplace_back(b - w / 2 - u / 2, b + w / 2 + u / 2);
    }
    if (onB) {
      blocked.push_back({AcGeInterval(b - u, b + u), dmin - 0.1 * L, L});
      if (tooShort) {
        item.label->insertPoint(O + D * b + R * (L + 1 + r));
        side.level2.push_back(item.label);
      } else {
        const AcGePoint2d p1 = O + D * b + R * (L + 0.01 / x);
        item.label->insertPoint(p1 + R * r);
        levelB = std::max(levelB, defLine.distanceTo(p1) + h + 2 * u);
      }
    } else {
      blocked.push_back({AcGeInterval(b - 2 * u, b + 2 * u), -kInfinity, dmax + 0.1 * L});
      if (tooShort) {
        item.label->insertPoint(O + D * b - R * (1 + r));
        side.level2.push_back(item.label);
      } else {
        const AcGePoint2d p1 = O + D * b - R * (0.01 / x);
        item.label->insertPoint(p1 - R * r);
        levelA = std::max(levelA, defLine.distanceTo(p1) + h + 2 * u);
      }
    }
  }
  distributeGroups(findGroupedLabels(sideA.level1, sideA.level2), levelA, -R, x);
  distributeGroups(findGroupedLabels(sideB.level1, sideB.level2), levelB, R, x);
}
