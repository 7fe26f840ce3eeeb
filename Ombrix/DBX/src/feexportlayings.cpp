// The additional layings' finite-element export: the simple, broken,
// compound, shared, one-diameter and broken-row areas of a laying, each
// handed to the carpet as a region made from bars.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_Output.h"
#include "KRV_COMBRIX_Reinforcement.h"
#include "om_polygonquery.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kTol = 2.220446049250313e-10;
using Group = std::set<const KRV_COMBRIX_AdditionalReinforcement*>;
constexpr KRV_COMBRIX_Carpet::ExportType kArea = KRV_COMBRIX_Carpet::kExportArea;
}  // namespace

// Two pieces with the same descriptor give the same bar twice. Callers that need each bar once put
// the result into a set.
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
  // The sign of the stored diameter is ignored: -12 matches a laying of 12. A bar with a second
  // owner fails even if its diameter fits.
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
  // One foreign bar rejects the laying before anything is written or erased, so the later passes
  // find remaining untouched. A laying without bars passes, writes nothing and counts as finished.
  for (const KRV_COMBRIX_SteelbarRealisation* bar : bars)
    if (!isOwnBar(*bar)) return false;
  KRV_COMBRIX_BarSet set(bars.begin(), bars.end());
  for (const KRV_COMBRIX_SteelbarRealisation* bar : set) remaining.erase(bar);
  if (getCarpet()) getCarpet()->exportFEAAreaFromBars(output, set, m_barDiameter, m_barDistance, kArea, areaOutline());
  return true;
}

bool KRV_COMBRIX_AdditionalReinforcement::exportFEABrokenSimpleArea(KRV_COMBRIX_FEA_Output& output,
                                                                    KRV_COMBRIX_BarSet& remaining) const
{
  const auto bars = realisedBars();
  std::vector<std::pair<const KRV_COMBRIX_SteelbarRealisation*, bool>> pairs;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : bars) {
    const auto owners = bar->owners();
    // A bar this laying has no share in ends the attempt before any output. Shared bars are
    // accepted, but flagged false so that they end the run further down.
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
  // The base point only shifts all distances by the same amount, so any bar would do. The sort
  // puts the bars in order along the roll direction.
  const AcGePoint2d base = start(pairs.front().first);
  std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& a, const auto& b) {
    return (start(a.first) - base).dotProduct(dir) < (start(b.first) - base).dotProduct(dir);
  });
  const std::vector<AcGePoint2d> outline = areaOutline();
  // The run must begin with an own bar. This also guarantees that S and E are set when they are
  // used below.
  if (!pairs.front().second || outline.empty()) return false;
  const double a = getCarpet()->anchorageLength(m_barDiameter / 1000.0);
  // The distance up to which an edge or a neighbouring bar still counts as close. A spacing of 150
  // and a grid of 10 give 75 + 30 = 105.
  const double c = 0.5 * m_barDistance + 3.0 * carpetRealisation().grid();
  // The leading run of own bars, closed by the area's back edge.
  const std::size_t n = outline.size();
  // Finds the outline corner that lies furthest back along the roll direction.
  std::size_t b = 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((outline[k] - outline[0]).dotProduct(dir) < (outline[b] - outline[0]).dotProduct(dir)) b = k;
  std::vector<AcGePoint2d> item;
  if (c > std::fabs(dir.dotProduct(start(pairs.front().first) - outline[b]))) {
    const std::size_t next = (b + 1) % n, previous = (b + n - 1) % n;
    // The back edge runs from b to whichever neighbour lies less far along dir. For (0,0), (0,5),
    // (10,5), (10,0) and dir (0,1), b starts at 0; the next corner is at 5 and the previous one at
    // 0, so b becomes 3 and the edge joins corners 3 and 0.
    if ((outline[next] - outline[0]).dotProduct(dir) > (outline[previous] - outline[0]).dotProduct(dir)) b = previous;
    item.push_back(outline[b]);
    item.push_back(outline[(b + 1) % n]);
  }
  KRV_COMBRIX_BarSet run;
  AcGePoint2d S, E, N;
  bool ended = false;
  // Collects own bars up to the first shared one. S and E end up as the ends of the last own bar,
  // N as the start of the bar that stopped the run.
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
  // Without a back edge item holds just the two points added below. The carpet derives edge bars
  // from four-cornered polygons alone, so it then adds none.
  const AcGeVector2d e = item.size() == 2 ? item[1] - item[0] : u;
  const double M = ended ? dir.dotProduct(N - S) : 0.0;
  // The front edge moves halfway to the stopping bar if that is closer than c, otherwise by a
  // token 0.01. With c = 105, a gap of 150 moves it by 75, while a gap of 300 would need 150 and
  // gets 0.01. Without a stopping bar M is 0 and the edge stays on the last bar.
  const AcGeVector2d o = c > std::fabs(M / 2.0) ? dir * (M / 2.0) : dir * 0.01;
  // The front edge must run against the back edge, or the four corners would form a crossed
  // polygon. Both of its ends are drawn in by the anchorage length a.
  if (e.dotProduct(u) < 0) {
    item.push_back(S + o + u * a);
    item.push_back(E + o - u * a);
  } else {
    item.push_back(E + o - u * a);
    item.push_back(S + o + u * a);
  }
  getCarpet()->exportFEAAreaFromBars(output, run, m_barDiameter, m_barDistance, kArea, item);
  return false;
}

void KRV_COMBRIX_AdditionalReinforcement::getAreasWithSharedBars(Group& group) const
{
  // This check ends the recursion: two layings sharing a bar would otherwise call each other
  // forever.
  if (group.count(this)) return;
  group.insert(this);
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    // A bar that contains basic bars does not link layings, even if several of them own it.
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
  // All checks come before the first erase, so a refusal leaves remaining as it was. An owner that
  // is not an additional laying, or is outside the group, causes a refusal.
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    const auto owners = bar->owners();
    for (const KRV_COMBRIX_Reinforcement* owner : owners) {
      const auto* other = dynamic_cast<const KRV_COMBRIX_AdditionalReinforcement*>(owner);
      if (!other || !group.count(other)) return false;
    }
    if (std::find(owners.begin(), owners.end(), this) == owners.end()) return false;
    if (std::fabs(std::fabs(bar->storedDiameter()) - m_barDiameter) > kTol) return false;
  }
  // A bar shared by two members is met twice but enters the set once, so the region is built from
  // distinct bars.
  KRV_COMBRIX_BarSet set;
  for (const KRV_COMBRIX_AdditionalReinforcement* member : group)
    for (const KRV_COMBRIX_SteelbarRealisation* bar : member->realisedBars()) {
      remaining.erase(bar);
      set.insert(bar);
    }
  if (getCarpet()) getCarpet()->exportFEAAreaFromBars(output, set, m_barDiameter, m_barDistance, kArea, areaOutline());
  return true;
}

void KRV_COMBRIX_AdditionalReinforcement::exportFEASharedArea(KRV_COMBRIX_FEA_Output& output,
                                                              KRV_COMBRIX_BarSet& remaining) const
{
  KRV_COMBRIX_BarSet set;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    // All or nothing: a single bar already exported elsewhere rejects the laying. The bars are
    // therefore gathered first and erased after the loop. Ownership plays no part here.
    if (std::fabs(bar->storedDiameter() - m_barDiameter) > kTol || !remaining.count(bar)) return;
    set.insert(bar);
  }
  for (const KRV_COMBRIX_SteelbarRealisation* bar : set) remaining.erase(bar);
  if (getCarpet()) getCarpet()->exportFEAAreaFromBars(output, set, m_barDiameter, m_barDistance, kArea, {});
}

void KRV_COMBRIX_AdditionalReinforcement::exportFEAMultiDiameter(KRV_COMBRIX_FEA_Output& output,
                                                                 KRV_COMBRIX_BarSet& remaining) const
{
  std::vector<std::vector<const KRV_COMBRIX_SteelbarRealisation*>> groups;
  for (const KRV_COMBRIX_SteelbarRealisation* bar : realisedBars()) {
    if (!remaining.count(bar)) continue;
    // Each bar is compared with the first bar of a group, by diameter without sign.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) {
      return std::fabs(std::fabs(g.front()->storedDiameter()) - std::fabs(bar->storedDiameter())) < kTol;
    });
    if (group == groups.end())
      groups.push_back({bar});
    else if (std::find(group->begin(), group->end(), bar) == group->end())
      group->push_back(bar);
  }
  for (const auto& group : groups) {
    // A lone bar makes no region and stays in remaining. Bars of 12, 12 and 16 give one region
    // from the two of 12, and the 16 is left for later.
    if (group.size() <= 1) continue;
    const KRV_COMBRIX_BarSet set(group.begin(), group.end());
    for (const KRV_COMBRIX_SteelbarRealisation* bar : set) remaining.erase(bar);
    if (getCarpet())
      getCarpet()->exportFEAAreaFromBars(output, set, std::fabs(group.front()->storedDiameter()), 3.0 * m_barDistance,
                                         kArea, areaOutline());
  }
}

void KRV_COMBRIX_AdditionalReinforcement::exportFEABreakArea(KRV_COMBRIX_FEA_Output& output,
                                                             KRV_COMBRIX_BarSet& remaining) const
{
  if (!getCarpet()) return;
  // all holds every bar of the laying, own those that may still form regions. A bar in all but not
  // in own ends the column groups when the carpet reaches its row.
  std::set<unsigned long> all, own;
  for (const BarHolder& piece : containedBars()) {
    if (!piece.get()) continue;
    all.insert(piece->descriptor());
    const KRV_COMBRIX_SteelbarRealisation& bar = carpetRealisation().getBar(piece->descriptor());
    if (remaining.count(&bar) && bar.owners().size() == 1 &&
        std::fabs(std::fabs(bar.storedDiameter()) - m_barDiameter) <= kTol)
      own.insert(piece->descriptor());
  }
  // With fewer than two own bars no column group could reach the two bars it needs to be exported.
  if (own.size() > 1)
    getCarpet()->exportFEABrokenAreaFromBars(output, all, own, remaining, m_barDiameter, m_barDistance, kArea);
}
