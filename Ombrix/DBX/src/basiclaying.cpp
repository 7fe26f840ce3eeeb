// The basic laying's choice of diameter and distance, the segmentation of
// long basic bars with the blocking of rest lengths, and its finite-element
// export.
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_Output.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_Reinforcement.h"

#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace {
// Picks a bar diameter and spacing for a required steel area, cuts long bars into overlapping
// segments and writes the laying to the finite-element output. Segments travel as a flat list of
// start and end positions, two numbers per piece. The rest lengths left by the cutting share one
// set: recordSegBars opens a collecting pass, the segment calls fill the set, and blockSegBars
// thins it so that later calls round similar rests up to one common length. That set is changed
// from const methods, so calculating segments is not free of side effects.
constexpr double kTol = 2.220446049250313e-10;
// More segments than a bar can be drawn with: the bar stays one segment.
constexpr std::size_t kMaxSegments = 65536;

KRV_COMBRIX_Properties& properties() { return KRV_COMBRIX_Properties::instance(); }

// Mirrors positions measured from one end to the other end of a piece.
std::vector<double> mirrored(const std::vector<double>& positions, double length)
{
  // Reversing the list as well as subtracting keeps each start before its end and the pieces in
  // ascending order. With length 20, the pieces 0-12 and 11-20 become 0-9 and 8-20.
  std::vector<double> result(positions.rbegin(), positions.rend());
  for (double& v : result) v = length - v;
  return result;
}
}  // namespace

void KRV_COMBRIX_BasicReinforcement::layoutRule(LayoutRule rule)
{
  // The kept rest lengths were gathered under the former rule; setting the same rule again leaves
  // them in place.
  if (rule != m_layoutRule) m_blockingLengths.clear();
  m_layoutRule = rule;
}

void KRV_COMBRIX_BasicReinforcement::clearBlockingIfSame(double stored, double value)
{
  if (std::fabs(stored - value) < kTol) m_blockingLengths.clear();
}

void KRV_COMBRIX_BasicReinforcement::maxSegmentedBarLen(double length)
{
  clearBlockingIfSame(m_maxSegmentedBarLen, length);
  m_maxSegmentedBarLen = length;
}

void KRV_COMBRIX_BasicReinforcement::minSegmentedBarLen(double length)
{
  clearBlockingIfSame(m_minSegmentedBarLen, length);
  m_minSegmentedBarLen = length;
}

void KRV_COMBRIX_BasicReinforcement::addSegmentedBarOverlap(double length)
{
  clearBlockingIfSame(m_addSegmentedBarOverlap, length);
  m_addSegmentedBarOverlap = length;
}

void KRV_COMBRIX_BasicReinforcement::segmentation(unsigned long& first, unsigned long& second) const
{
  // Gives the segment types of a pair of bars, to be passed to segment(). Rules 1, 2 and 5 use one
  // type twice; rules 3 and 4 pair types that measure from opposite ends, which staggers the
  // joints. An unknown rule gives type 0, the uncut bar.
  switch (m_layoutRule) {
  case 1: first = second = 1; break;
  case 2: first = second = 2; break;
  case 3: first = 1, second = 3; break;
  case 4: first = 2, second = 4; break;
  case 5: first = second = 5; break;
  default: first = second = 0; break;
  }
}

// ---- diameter and distance

KRV_COMBRIX_BasicReinforcement::Candidates KRV_COMBRIX_BasicReinforcement::distanceForErfAs(
    const std::vector<double>& diameters, double erfAs, double& fallbackDiameter, double& fallbackDistance,
    bool automatic)
{
  Candidates result;
  // Starts above real diameters so that the first rejected pair replaces it; a fallback distance
  // still at 0 tells the caller that none was found.
  fallbackDiameter = 1000000.0;
  fallbackDistance = 0.0;
  const double minimal = properties().minimalBarDistance();
  const double smallest = KRV_COMBRIX_Carpet::basicReinforcementMinimalBarDiameter(diameters);
  for (const auto& pair : KRV_COMBRIX_Carpet::distanceForErfAs(diameters, erfAs, automatic)) {
    const double d = pair.first, s = pair.second;
    // Pairs that are too tight or too thin are dropped outright and cannot become the fallback
    // either.
    if (s < 2.0 * minimal - kTol || d < smallest - kTol) continue;
    if (s <= properties().maximalBarDistance(d) + kTol) {
      result.push_back(pair);
    } else if (d < fallbackDiameter) {
      // Of the pairs rejected solely for too wide a spacing, the one with the smallest diameter is
      // remembered.
      fallbackDiameter = d;
      fallbackDistance = s;
    }
  }
  return result;
}

KRV_COMBRIX_BasicReinforcement::Candidates KRV_COMBRIX_BasicReinforcement::distanceForErfAs(
    const std::vector<double>& diameters, double erfAs, bool automatic)
{
  double d = 0.0, s = 0.0;
  return distanceForErfAs(diameters, erfAs, d, s, automatic);
}

KRV_COMBRIX_BasicReinforcement::Candidates KRV_COMBRIX_BasicReinforcement::distanceForErfAs(double erfAs)
{
  if (!getCarpet()) return {};
  return distanceForErfAs(getCarpet()->allowedDiameters(0), erfAs, getCarpet()->isAutomaticLaying());
}

void KRV_COMBRIX_BasicReinforcement::chooseDiameterDistance(const std::vector<double>& diameters, double erfAs,
                                                            double& diameter, double& distance, bool automatic)
{
  diameter = distance = 0.0;
  double fallbackDiameter = 0.0, fallbackDistance = 0.0;
  Candidates candidates = distanceForErfAs(diameters, erfAs, fallbackDiameter, fallbackDistance, automatic);
  const double minimal = properties().minimalBarDistance();
  const double smallest = KRV_COMBRIX_Carpet::basicReinforcementMinimalBarDiameter(diameters);
  if (candidates.empty()) {
    diameter = smallest;
    distance = properties().maximalBarDistance(smallest);
  } else {
    // The searches below rely on ascending diameters; the stable sort keeps the incoming order
    // among pairs of equal diameter.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const double lower = properties().basicReinforcementLowerPreferredDiameter();
    const double upper = properties().basicReinforcementUpperPreferredDiameter();
    std::pair<double, double> chosen = candidates.front();
    // If the thinnest candidate already lies within the preferred range and the thickest does not
    // exceed it, the thinnest stays chosen.
    if (candidates.front().first < lower - kTol) {
      auto above = std::find_if(candidates.begin(), candidates.end(),
                                [&](const auto& c) { return c.first > lower + kTol; });
      if (above != candidates.end()) {
        // Takes the thickest candidate not above the lower preferred diameter: with a limit of 10
        // and candidates 8, 10 and 12 this is 10. Stepping back is valid because the first
        // candidate lies below the limit and so cannot be the one found.
        chosen = *std::prev(above);
      } else {
        chosen = candidates.back();
        // While no candidate was skipped for its distance alone, the last one
        // stays chosen: the initial fallback names no real bar.
        if (chosen.second < 3.0 * minimal && fallbackDistance > 0.0) chosen = {fallbackDiameter, fallbackDistance};
      }
    } else if (candidates.back().first > upper + kTol) {
      // The search cannot fail, since the last candidate exceeds the limit. With an upper limit of
      // 14 and candidates 12, 16 and 20 it yields 16.
      chosen = *std::find_if(candidates.begin(), candidates.end(),
                             [&](const auto& c) { return c.first >= upper - kTol; });
    }
    diameter = chosen.first;
    distance = chosen.second;
  }
  // Matters for the fallback pair, whose spacing was rejected as too wide: 0.24 under a limit of
  // 0.20 becomes 0.20.
  distance = std::min(distance, properties().maximalBarDistance(diameter));
}

void KRV_COMBRIX_BasicReinforcement::chooseDiameterDistance(double erfAs, double& diameter, double& distance)
{
  // Without a carpet both outputs keep their values, so selectBar then recalculates the steel area
  // from the bar it already had.
  if (!getCarpet()) return;
  chooseDiameterDistance(getCarpet()->allowedDiameters(0), erfAs, diameter, distance, getCarpet()->isAutomaticLaying());
}

void KRV_COMBRIX_BasicReinforcement::selectBar(double erfAs)
{
  chooseDiameterDistance(erfAs, m_barDiameter, m_barDistance);
  m_vorhAs = KRV_COMBRIX_Carpet::getAs(m_barDiameter, m_barDistance);
}

// ---- segments

std::vector<double> KRV_COMBRIX_BasicReinforcement::segment(unsigned long type, double length,
                                                            bool negativeDirection) const
{
  // Types 1 and 4 place full segments from the start and types 2 and 3 from the far end; a
  // negative direction swaps the two.
  switch (type) {
  case 0: return {0.0, length};
  case 5: return equalParts(length);
  case 1:
  case 4: return fullMatch(length, !negativeDirection);
  case 2:
  case 3: return fullMatch(length, negativeDirection);
  default: return fullMatch(length, false);
  }
}

std::vector<double> KRV_COMBRIX_BasicReinforcement::equalParts(double length) const
{
  const bool automatic = getCarpet() && getCarpet()->isAutomaticLaying();
  // For an automatic laying this may query the running CAD application, store a changed length in
  // the properties, or throw when no answer can be had.
  const double longest = properties().maxSteelbarLength(automatic);
  const double o = m_segmentedOverlap;
  // A maximal length not above the overlap gives no step forward: one
  // segment.
  if (length < longest || longest - o <= kTol) return {0.0, length};
  // The smallest number of parts that keeps each one within the longest bar. Length 20, longest 12
  // and overlap 1 give 8 / 11 + 1 = 1.73, so 2 parts of (1 + 20) / 2 = 10.5, lying at 0-10.5 and
  // 9.5-20.
  const double parts = std::ceil((length - longest) / (longest - o) + 1.0);
  if (!plat::gi::stepsWithin(parts, kMaxSegments)) return {0.0, length};
  const auto n = plat::gi::stepCount(parts, kMaxSegments);
  const double s = ((n - 1) * o + length) / n;
  std::vector<double> result{0.0, s};
  for (unsigned long i = 1; i < n; ++i) {
    result.push_back(i * (s - o));
    result.push_back(i * (s - o) + s);
  }
  return result;
}

std::vector<double> KRV_COMBRIX_BasicReinforcement::fullMatch(double length, bool fromStart) const
{
  const double M = m_maxSegmentedBarLen, m = m_minSegmentedBarLen, o = m_segmentedOverlap;
  std::vector<double> result;
  // A full segment not longer than the overlap (records before the
  // segmented bars) gives no step forward: one segment.
  const double full = M - o > kTol ? std::floor((length - M) / (M - o)) : 0.0;
  // The limit is one lower here because the rest segment comes on top of the counted steps.
  if (length < M || M - o <= kTol || !plat::gi::stepsWithin(full, kMaxSegments - 1)) {
    result = {0.0, length};
  } else {
    const double step = M - o;
    const auto k = plat::gi::stepCount(full, kMaxSegments - 1);
    unsigned long count = k + 1;
    // Length 30 with M = 12, o = 1 and m = 3 gives k = 1, two full segments at 0-12 and 11-23, and
    // a rest of 30 - 22 = 8 at 22-30.
    double rest = length - count * step;
    double cut = 0.0;
    const bool shortened = rest < m;
    if (shortened) {
      // A rest below the minimum is lengthened to it at the cost of the last full segment. Length
      // 24 with the same values leaves 2, so the cut is 1 and the pieces are 0-12, 11-22 and
      // 21-24; the overlap stays 1.
      cut = m - rest;
      count = k;
      rest = m;
    }
    // The result may exceed the rest. The last piece then starts earlier and its overlap grows,
    // while the bar's end stays at length.
    const double b = getSegmentBlockingLength(rest);
    double pos = 0.0;
    for (unsigned long i = 0; i < count; ++i, pos += step) {
      result.push_back(pos);
      result.push_back(pos + M);
    }
    if (shortened) {
      result.push_back(pos);
      result.push_back(pos + M - cut);
    }
    // A rest of zero, possible without overlap when full segments fill the length exactly, adds no
    // empty piece.
    if (std::fabs(b) > kTol) {
      result.push_back(length - b);
      result.push_back(length);
    }
  }
  return fromStart ? result : mirrored(result, length);
}

void KRV_COMBRIX_BasicReinforcement::recordSegBars()
{
  m_blockingLengths.clear();
  m_recordingSegBars = true;
}

void KRV_COMBRIX_BasicReinforcement::blockSegBars()
{
  m_recordingSegBars = false;
  if (m_blockingLengths.empty()) return;
  std::set<double> kept;
  // Walks from the longest length down, so that each dropped length has a longer kept one within
  // the allowance. With an allowance of 0.5, the lengths 3.0, 3.2, 3.6 and 4.0 thin out to 3.2 and
  // 4.0.
  double last = *m_blockingLengths.rbegin();
  kept.insert(last);
  for (auto it = std::next(m_blockingLengths.rbegin()); it != m_blockingLengths.rend(); ++it)
    if (last - *it > m_addSegmentedBarOverlap) {
      kept.insert(*it);
      last = *it;
    }
  m_blockingLengths = kept;
}

double KRV_COMBRIX_BasicReinforcement::getSegmentBlockingLength(double length) const
{
  // While recording, the raw length is stored without a lookup. Afterwards the next kept length at
  // or above it is used if near enough; otherwise the length joins the set, so the results depend
  // on the order of the calls.
  if (!m_recordingSegBars) {
    auto it = m_blockingLengths.lower_bound(length);
    if (it != m_blockingLengths.end() && *it - length <= m_addSegmentedBarOverlap) return *it;
  }
  m_blockingLengths.insert(length);
  return length;
}

// ---- finite-element export

void KRV_COMBRIX_BasicReinforcement::exportFEA(KRV_COMBRIX_FEA_Output& output, KRV_COMBRIX_BarSet& exported) const
{
  if (!getCarpet()) return;
  const KRV_COMBRIX_Carpet& carpet = *getCarpet();
  const KRV_COMBRIX_CarpetRealisation& realisation = carpet.getRealisation();
  const std::vector<BarHolder> pieces = containedBars();
  // A laying whose bars are all basic bars, none at all included, goes out
  // as the boundary of the whole area.
  bool allBasic = true;
  for (const BarHolder& piece : pieces)
    if (piece.get() && !realisation.getBar(piece->descriptor()).isBasicBar()) allBasic = false;
  const double d = m_barDiameter, s = m_barDistance;
  if (allBasic) {
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    carpet.getArea().getFEABoundary(points, bulges);
    output.addBoundary(d, s, carpet.anchorageLength(d / 1000.0), points, bulges);
    for (const BarHolder& piece : pieces)
      if (piece.get()) exported.insert(&realisation.getBar(piece->descriptor()));
    return;
  }
  std::set<unsigned long> own;
  for (const BarHolder& piece : pieces)
    if (piece.get()) own.insert(piece->descriptor());
  std::vector<KRV_COMBRIX_BarSet> groups;
  // Writes each collected group as one area and starts afresh; it has to run wherever a run of
  // unchanged slots ends.
  auto flush = [&]() {
    for (const KRV_COMBRIX_BarSet& group : groups)
      if (!group.empty()) carpet.exportFEAAreaFromBars(output, group, d, s, KRV_COMBRIX_Carpet::kExportBoundary, {});
    groups.clear();
  };
  for (const std::vector<std::uint32_t>& slot : realisation.getRawLayout()) {
    // One own bar that is no longer basic breaks the run, so that no area spans this slot. The
    // slot's remaining basic bars are not added to the exported set either.
    const bool changed = std::any_of(slot.begin(), slot.end(), [&](std::uint32_t e) {
      return own.count(e) && !realisation.getBar(e).isBasicBar();
    });
    if (changed) {
      flush();
      continue;
    }
    // The j-th own bar of each slot joins group j: slots (a, b), (c) and (d, e) form the groups a,
    // c, d and b, e. Slots without own bars do not end the run.
    size_t j = 0;
    for (std::uint32_t e : slot) {
      if (!own.count(e)) continue;
      if (groups.size() <= j) groups.resize(j + 1);
      groups[j].insert(&realisation.getBar(e));
      exported.insert(&realisation.getBar(e));
      ++j;
    }
  }
  // The last run has no changed slot after it to write it out.
  flush();
}
