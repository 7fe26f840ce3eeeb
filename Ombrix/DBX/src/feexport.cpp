// The finite-element export of a carpet's bars: areas made from groups of
// realised bars, the additional layings' areas in their passes, and the
// bars left over as single bars; and the carpet's bar commands that go to
// its realisation.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_ExportInterface.h"
#include "KRV_COMBRIX_Reinforcement.h"
#include "om_polygonquery.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr double kTol = 2.220446049250313e-10;
using Group = std::set<const KRV_COMBRIX_AdditionalReinforcement*>;
}  // namespace

// ---- the carpet

double KRV_COMBRIX_Carpet::changeDiameter(int number, double diameter)
{
  return m_realisation.changeDiameter(number, diameter);
}

void KRV_COMBRIX_Carpet::describeDefect(int number) const { m_realisation.describeDefect(number); }

void KRV_COMBRIX_Carpet::exportFEAAreaFromBars(KRV_COMBRIX_FEA_Output& out,
                                               const std::set<const KRV_COMBRIX_SteelbarRealisation*>& bars,
                                               double diameter, double distance, ExportType type,
                                               const std::vector<AcGePoint2d>& outline) const
{
  if (bars.empty()) return;
  if (bars.size() == 1) {
    m_realisation.exportFEASingleBars(out, bars);
    return;
  }
  if (type != 0 && type != 1) return;
  std::vector<AcGePoint2d> points = outline;
  if (points.empty() || type == 0) {
    // Around the bars: their starts along the roll direction, then their
    // ends back.
    AcGeVector2d roll = m_definition.rollDirection();
    if (roll.length() > 0) roll.normalize();
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> ends;
    for (const KRV_COMBRIX_SteelbarRealisation* bar : bars) {
      AcGePoint2d a, b;
      bar->pointsAnchorage(a, b);
      if (m_definition.pointToRelPos(a) > m_definition.pointToRelPos(b)) std::swap(a, b);
      ends.emplace_back(a, b);
    }
    const AcGePoint2d origin = ends.front().first;
    std::stable_sort(ends.begin(), ends.end(), [&](const auto& x, const auto& y) {
      return (x.first - origin).dotProduct(roll) < (y.first - origin).dotProduct(roll);
    });
    points.clear();
    for (const auto& e : ends) points.push_back(e.first);
    for (auto it = ends.rbegin(); it != ends.rend(); ++it) points.push_back(it->second);
  }
  const std::vector<double> bulges(points.size(), 0.0);
  const double anchorage = anchorageLength(diameter / 1000.0);
  if (type == 0)
    out.addBoundary(diameter, distance, anchorage, points, bulges);
  else
    out.addArea(diameter, distance, anchorage, points, bulges);
}

void KRV_COMBRIX_Carpet::exportFEABrokenAreaFromBars(KRV_COMBRIX_FEA_Output& out,
                                                     const std::set<unsigned long>& allPieces,
                                                     const std::set<unsigned long>& ownBars,
                                                     std::set<const KRV_COMBRIX_SteelbarRealisation*>& remaining,
                                                     double diameter, double distance, ExportType type) const
{
  std::vector<std::set<const KRV_COMBRIX_SteelbarRealisation*>> groups;
  auto flush = [&]() {
    for (const auto& group : groups)
      if (group.size() > 1) {
        exportFEAAreaFromBars(out, group, diameter, distance, type, {});
        for (const KRV_COMBRIX_SteelbarRealisation* bar : group) remaining.erase(bar);
      }
    groups.clear();
  };
  for (const std::vector<std::uint32_t>& slot : m_realisation.getRawLayout()) {
    const bool foreign = std::any_of(slot.begin(), slot.end(),
                                     [&](std::uint32_t d) { return allPieces.count(d) && !ownBars.count(d); });
    if (foreign) {
      flush();
      continue;
    }
    std::size_t k = 0;
    for (std::uint32_t d : slot) {
      if (!ownBars.count(d)) continue;
      if (groups.size() <= k) groups.resize(k + 1);
      groups[k++].insert(&m_realisation.getBar(d));
    }
  }
  flush();
}

void KRV_COMBRIX_Carpet::exportFEAAdditionalAreas(KRV_COMBRIX_FEA_Output& out,
                                                  std::set<const KRV_COMBRIX_SteelbarRealisation*>& remaining) const
{
  std::set<const KRV_COMBRIX_AdditionalReinforcement*> done, grouped;
  const std::vector<KRV_COMBRIX_AdditionalReinforcement*> layings = additionalReinforcementAreas();
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (laying->exportFEASimpleArea(out, remaining)) done.insert(laying);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!done.count(laying) && laying->exportFEABrokenSimpleArea(out, remaining)) done.insert(laying);
  std::vector<Group> groups;
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings) {
    if (done.count(laying) || grouped.count(laying)) continue;
    Group group;
    laying->getAreasWithSharedBars(group);
    if (group.size() <= 1) continue;
    grouped.insert(group.begin(), group.end());
    groups.push_back(group);
  }
  for (const Group& group : groups) {
    const KRV_COMBRIX_AdditionalReinforcement* representative = *group.begin();
    if (representative->barDiameter() > 1.0 && representative->exportFEACompoundArea(out, remaining, group))
      done.insert(group.begin(), group.end());
  }
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!done.count(laying)) laying->exportFEASharedArea(out, remaining);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!done.count(laying)) laying->exportFEAMultiDiameter(out, remaining);
  for (const KRV_COMBRIX_AdditionalReinforcement* laying : layings)
    if (!done.count(laying)) laying->exportFEABreakArea(out, remaining);
}

void KRV_COMBRIX_Carpet::exportFEA(KRV_COMBRIX_FEA_Output& out) const
{
  for (const KRV_COMBRIX_Area::Polygon& hole : getArea().holes()) {
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    for (const KRV_COMBRIX_Area::ControlPoint& cp : hole) {
      points.push_back(cp.point);
      bulges.push_back(cp.bulge);
    }
    out.addHole(points, bulges);
  }
  std::set<const KRV_COMBRIX_SteelbarRealisation*> remaining;
  m_realisation.getBarsSet(remaining);
  std::set<const KRV_COMBRIX_SteelbarRealisation*> exported;
  m_basicReinforcement.exportFEA(out, exported);
  for (const KRV_COMBRIX_SteelbarRealisation* bar : exported) remaining.erase(bar);
  exportFEAAdditionalAreas(out, remaining);
  m_realisation.exportFEASingleBars(out, remaining);
}

KRV_COMBRIX_FEA_ZTB_Export* KRV_COMBRIX_Carpet::exportZTB() const
{
  auto* regions = new KRV_COMBRIX_FEA_ZTB_Export(steelMaterial(), getArea().concreteMaterial(), !onLowerLayer(),
                                                 m_definition.definitionDirection(), getCoordSystem());
  exportFEA(*regions);
  return regions;
}

// ---- the additional layings

std::vector<const KRV_COMBRIX_SteelbarRealisation*> KRV_COMBRIX_AdditionalReinforcement::realisedBars() const
{
  std::vector<const KRV_COMBRIX_SteelbarRealisation*> bars;
  if (!getCarpet()) return bars;
  for (const BarHolder& piece : containedBars())
    if (piece.get()) bars.push_back(&carpetRealisation().getBar(piece->descriptor()));
  return bars;
}

bool KRV_COMBRIX_AdditionalReinforcement::isOwnBar(const KRV_COMBRIX_SteelbarRealisation& bar) const
{
  const std::vector<KRV_COMBRIX_Reinforcement*> owners = bar.owners();
  return owners.size() == 1 && owners.front() == this &&
         std::fabs(std::fabs(bar.storedDiameter()) - m_barDiameter) <= kTol;
}

std::vector<AcGePoint2d> KRV_COMBRIX_AdditionalReinforcement::areaOutline() const
{
  return getCarpet() ? krv::ombrix::areaPoints(carpetArea(), m_areaDescriptor) : std::vector<AcGePoint2d>();
}

bool KRV_COMBRIX_AdditionalReinforcement::exportFEASimpleArea(KRV_COMBRIX_FEA_Output& output,
                                                              KRV_COMBRIX_BarSet& remaining) const
{
  const auto bars = realisedBars();
  for (const KRV_COMBRIX_SteelbarRealisation* bar : bars)
    if (!isOwnBar(*bar)) return false;
  KRV_COMBRIX_BarSet set(bars.begin(), bars.end());
  for (const KRV_COMBRIX_SteelbarRealisation* bar : set) remaining.erase(bar);
  if (getCarpet()) getCarpet()->exportFEAAreaFromBars(output, set, m_barDiameter, m_barDistance, 1, areaOutline());
  return true;
}

bool KRV_COMBRIX_AdditionalReinforcement::exportFEABrokenSimpleArea(KRV_COMBRIX_FEA_Output& output,
                                                                    KRV_COMBRIX_BarSet& remaining) const
{
  const auto bars = realisedBars();
  std::vector<std::pair<const KRV_COMBRIX_SteelbarRealisation*, bool>> pairs;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : bars) {
    const auto owners = bar->owners();
    if (std::find(owners.begin(), owners.end(), this) == owners.end()) return false;
    pairs.emplace_back(bar, isOwnBar(*bar));
  }
  if (pairs.empty() || !getCarpet()) return false;
  AcGeVector2d dir = carpetDefinition().rollDirection();
  if (dir.length() > 0) dir.normalize();
  auto start = [](const KRV_COMBRIX_SteelbarRealisation* bar) {
    AcGePoint2d a, b;
    bar->pointsAnchorage(a, b);
    return a;
  };
  auto end = [](const KRV_COMBRIX_SteelbarRealisation* bar) {
    AcGePoint2d a, b;
    bar->pointsAnchorage(a, b);
    return b;
  };
  const AcGePoint2d base = start(pairs.front().first);
  std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& a, const auto& b) {
    return (start(a.first) - base).dotProduct(dir) < (start(b.first) - base).dotProduct(dir);
  });
  const std::vector<AcGePoint2d> outline = areaOutline();
  if (!pairs.front().second || outline.empty()) return false;
  const double a = getCarpet()->anchorageLength(m_barDiameter / 1000.0);
  const double c = 0.5 * m_barDistance + 3.0 * carpetRealisation().grid();
  // The leading run of own bars, closed by the area's back edge.
  const std::size_t n = outline.size();
  std::size_t b = 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((outline[k] - outline[0]).dotProduct(dir) < (outline[b] - outline[0]).dotProduct(dir)) b = k;
  std::vector<AcGePoint2d> item;
  if (c > std::fabs(dir.dotProduct(start(pairs.front().first) - outline[b]))) {
    const std::size_t next = (b + 1) % n, previous = (b + n - 1) % n;
    if ((outline[next] - outline[0]).dotProduct(dir) > (outline[previous] - outline[0]).dotProduct(dir)) b = previous;
    item.push_back(outline[b]);
    item.push_back(outline[(b + 1) % n]);
  }
  KRV_COMBRIX_BarSet run;
  AcGePoint2d S, E, N;
  bool ended = false;
  for (const auto& pair : pairs) {
    if (!pair.second) {
      N = start(pair.first);
      ended = true;
      break;
    }
    remaining.erase(pair.first);
    run.insert(pair.first);
    S = start(pair.first);
    E = end(pair.first);
  }
  AcGeVector2d u = E - S;
  if (u.length() > 0) u.normalize();
  const AcGeVector2d e = item.size() == 2 ? item[1] - item[0] : u;
  const double M = ended ? dir.dotProduct(N - S) : 0.0;
  const AcGeVector2d o = c > std::fabs(M / 2.0) ? dir * (M / 2.0) : dir * 0.01;
  if (e.dotProduct(u) < 0) {
    item.push_back(S + o + u * a);
    item.push_back(E + o - u * a);
  } else {
    item.push_back(E + o - u * a);
    item.push_back(S + o + u * a);
  }
  getCarpet()->exportFEAAreaFromBars(output, run, m_barDiameter, m_barDistance, 1, item);
  return false;
}

void KRV_COMBRIX_AdditionalReinforcement::getAreasWithSharedBars(Group& group) const
{
  if (group.count(this)) return;
  group.insert(this);
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    if (bar->containsBasicBars()) continue;
    for (const KRV_COMBRIX_Reinforcement* owner : bar->owners()) {
      const auto* other = dynamic_cast<const KRV_COMBRIX_AdditionalReinforcement*>(owner);
      if (other && std::fabs(other->barDiameter() - m_barDiameter) < kTol) other->getAreasWithSharedBars(group);
    }
  }
}

bool KRV_COMBRIX_AdditionalReinforcement::exportFEACompoundArea(KRV_COMBRIX_FEA_Output& output,
                                                                KRV_COMBRIX_BarSet& remaining, const Group& group) const
{
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    const auto owners = bar->owners();
    for (const KRV_COMBRIX_Reinforcement* owner : owners) {
      const auto* other = dynamic_cast<const KRV_COMBRIX_AdditionalReinforcement*>(owner);
      if (!other || !group.count(other)) return false;
    }
    if (std::find(owners.begin(), owners.end(), this) == owners.end()) return false;
    if (std::fabs(std::fabs(bar->storedDiameter()) - m_barDiameter) > kTol) return false;
  }
  KRV_COMBRIX_BarSet set;
  for (const KRV_COMBRIX_AdditionalReinforcement* member : group)
    for (const KRV_COMBRIX_SteelbarRealisation* bar : member->realisedBars()) {
      remaining.erase(bar);
      set.insert(bar);
    }
  if (getCarpet()) getCarpet()->exportFEAAreaFromBars(output, set, m_barDiameter, m_barDistance, 1, areaOutline());
  return true;
}

void KRV_COMBRIX_AdditionalReinforcement::exportFEASharedArea(KRV_COMBRIX_FEA_Output& output,
                                                              KRV_COMBRIX_BarSet& remaining) const
{
  KRV_COMBRIX_BarSet set;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    if (std::fabs(bar->storedDiameter() - m_barDiameter) > kTol || !remaining.count(bar)) return;
    set.insert(bar);
  }
  for (const KRV_COMBRIX_SteelbarRealisation* bar : set) remaining.erase(bar);
  if (getCarpet()) getCarpet()->exportFEAAreaFromBars(output, set, m_barDiameter, m_barDistance, 1, {});
}

void KRV_COMBRIX_AdditionalReinforcement::exportFEAMultiDiameter(KRV_COMBRIX_FEA_Output& output,
                                                                 KRV_COMBRIX_BarSet& remaining) const
{
  std::vector<std::vector<const KRV_COMBRIX_SteelbarRealisation*>> groups;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    if (!remaining.count(bar)) continue;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
      return std::fabs(std::fabs(g.front()->storedDiameter()) - std::fabs(bar->storedDiameter())) < kTol;
    });
    if (group == groups.end())
      groups.push_back({bar});
    else if (std::find(group->begin(), group->end(), bar) == group->end())
      group->push_back(bar);
  }
  for (const auto& group : groups) {
    if (group.size() <= 1) continue;
    const KRV_COMBRIX_BarSet set(group.begin(), group.end());
    for (const KRV_COMBRIX_SteelbarRealisation* bar : set) remaining.erase(bar);
    if (getCarpet())
      getCarpet()->exportFEAAreaFromBars(output, set, std::fabs(group.front()->storedDiameter()), 3.0 * m_barDistance,
                                         1, areaOutline());
  }
}

void KRV_COMBRIX_AdditionalReinforcement::exportFEABreakArea(KRV_COMBRIX_FEA_Output& output,
                                                             KRV_COMBRIX_BarSet& remaining) const
{
  if (!getCarpet()) return;
  std::set<unsigned long> all, own;
  for (const BarHolder& piece : containedBars()) {
    if (!piece.get()) continue;
    all.insert(piece->descriptor());
    const KRV_COMBRIX_SteelbarRealisation& bar = carpetRealisation().getBar(piece->descriptor());
    if (remaining.count(&bar) && bar.owners().size() == 1 &&
        std::fabs(std::fabs(bar.storedDiameter()) - m_barDiameter) <= kTol)
      own.insert(piece->descriptor());
  }
  if (own.size() > 1)
    getCarpet()->exportFEABrokenAreaFromBars(output, all, own, remaining, m_barDiameter, m_barDistance, 1);
}
