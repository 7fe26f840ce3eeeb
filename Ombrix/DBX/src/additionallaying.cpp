// The additional layings: their required steel area, the choice of diameter
// and distance, the hand-over of the bar computation to the outside
// application, and the suppression of bars between exclusive areas.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_Properties.h"
#include "KRV_COMBRIX_Reinforcement.h"
#include "om_polygonquery.h"

#include <algorithm>
#include <cmath>

namespace {
// Slack for comparing diameters and distances, so that values equal but for rounding count as
// equal.
constexpr double kTol = 2.220446049250313e-10;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// The stored requirement counts only while m_usesErfAs is set; otherwise the requirement is what
// the present bar diameter and distance provide, and it changes with them.
double KRV_COMBRIX_AdditionalReinforcement::erfAs() const
{
  return m_usesErfAs ? m_erfAs : KRV_COMBRIX_Carpet::getAs(m_barDiameter, m_barDistance);
}

// Picks diameter and distance for the required steel area in three stages: pairs within the
// distance limits, then pairs whose distance had to be capped, then the smallest bar as a last
// resort. Without a carpet the laying keeps its present bar.
void KRV_COMBRIX_AdditionalReinforcement::selectBar(double erfAs)
{
  if (!getCarpet()) return;
  const KRV_COMBRIX_Carpet& carpet = *getCarpet();
  const KRV_COMBRIX_Properties& properties = getProperties();
  const double minD = properties.minimalBarDistance();
  std::vector<std::pair<double, double>> fitting, capped;
  for (const auto& pair :
       KRV_COMBRIX_Carpet::distanceForErfAs(carpet.allowedDiameters(1), erfAs, carpet.isAutomaticLaying())) {
    // A pair closer than the minimum is dropped. One wider than its diameter's maximum is kept
    // with the distance cut to that maximum, which places bars closer than the area asks for and
    // so still covers it.
    if (pair.second < minD - kTol) continue;
    const double maxD = properties.maximalBarDistance(pair.first);
    if (pair.second > maxD + kTol)
      capped.emplace_back(pair.first, maxD);
    else
      fitting.push_back(pair);
  }
  auto byDiameter = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::pair<double, double> chosen;
  if (!fitting.empty()) {
    std::stable_sort(fitting.begin(), fitting.end(), byDiameter);
    const double lower = properties.basicReinforcementLowerPreferredDiameter();
    const double upper = properties.basicReinforcementUpperPreferredDiameter();
    chosen = fitting.front();
    // The smallest fitting bar is under the lower preference: take the last one not above that
    // preference. With 6, 8, 10, 12 and a lower value of 9, the first above is 10 and its
    // predecessor 8 is chosen. The front is below the limit, so a predecessor exists.
    if (fitting.front().first < lower - kTol) {
      auto above = std::find_if(fitting.begin(), fitting.end(), [&](const auto& p) { return p.first > lower + kTol; });
      chosen = above == fitting.end() ? fitting.back() : *std::prev(above);
    } else if (fitting.back().first > upper + kTol) {
      // Reached when the smallest bar is not under the lower preference but the largest exceeds
      // the upper one. The downward walk finds the smallest bar not under the upper value: with
      // 10, 12, 14, 16 and 13, the step at 12 yields 14. If no bar is under it, the front stays.
      chosen = fitting.front();
      for (std::size_t i = fitting.size(); i-- > 1;)
        if (fitting[i - 1].first < upper - kTol) {
          chosen = fitting[i];
          break;
        }
    }
  } else if (!capped.empty()) {
    std::stable_sort(capped.begin(), capped.end(), byDiameter);
    chosen = capped.front();
  } else {
    // No allowed pair was usable. The smallest bar at its widest distance is taken if it provides
    // enough steel.
    chosen.first = carpet.basicReinforcementMinimalBarDiameter();
    chosen.second = properties.maximalBarDistance(chosen.first);
    if (erfAs > KRV_COMBRIX_Carpet::getAs(chosen.first, chosen.second)) {
      chosen.second = minD;
      // The negative sign sets this result apart from a real bar; the size is the diameter needed
      // at minimum distance. With minD 10 and erfAs 7.854 the root is 10, so -100 is stored.
      chosen.first = -10.0 * std::sqrt(4.0 * minD * erfAs / kPi);
    }
  }
  m_barDiameter = chosen.first;
  m_barDistance = chosen.second;
}

// The outside application computes the bars; without it the laying and
// the result stay as they are.
void KRV_COMBRIX_AdditionalReinforcement::calculateBars(const AcGeMatrix3d& transform, bool flag, bool& result)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    bridge->calculateBars(this, transform, flag, result);
}

void KRV_COMBRIX_AdditionalReinforcementTypeB::calculateBars(const AcGeMatrix3d& transform, bool flag, bool& result)
{
  // The body is repeated in the derived class so that `this` goes to the bridge with its own
  // static type; the inherited version would pass it as the base type.
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    bridge->calculateBars(this, transform, flag, result);
}

void KRV_COMBRIX_AdditionalReinforcementInbetween::calculateBars(const AcGeMatrix3d& transform, bool flag,
                                                                 bool& result)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
    bridge->calculateBars(this, transform, flag, result);
}

// ---- suppression between additional areas

namespace {
const KRV_COMBRIX_AdditionalReinforcement* asAdditional(const KRV_COMBRIX_Reinforcement* laying)
{
  return dynamic_cast<const KRV_COMBRIX_AdditionalReinforcement*>(laying);
}
}  // namespace

bool KRV_COMBRIX_AdditionalReinforcement::suppressArea(const AcGePoint2d& start, const AcGePoint2d& end,
                                                       std::vector<KRV_COMBRIX_AdditionalReinforcement*>& inside) const
{
  // Emptied before any exit, so the caller finds no entries of an earlier call. Only the exclusive
  // branch fills it.
  inside.clear();
  if (!getCarpet()) return false;
  if (krv::ombrix::areaIsExclusive(carpetArea(), m_areaDescriptor)) return suppressExclusive(start, end, inside);
  return suppressNonexclusive(start, end);
}

bool KRV_COMBRIX_AdditionalReinforcement::suppressNonexclusive(const AcGePoint2d& start, const AcGePoint2d& end) const
{
  // A laying in a non-exclusive area gives way as soon as one additional laying of an exclusive
  // area is available between the two points, whatever the diameters are.
  for (const KRV_COMBRIX_Reinforcement* laying : carpetRealisation().getAvailReinforcement(start, end)) {
    if (!laying || laying->isBasicReinforcement()) continue;
    const KRV_COMBRIX_AdditionalReinforcement* other = asAdditional(laying);
    if (other && krv::ombrix::areaIsExclusive(carpetArea(), other->areaDescriptor())) return true;
  }
  return false;
}

bool KRV_COMBRIX_AdditionalReinforcement::suppressExclusive(const AcGePoint2d& start, const AcGePoint2d& end,
                                                            std::vector<KRV_COMBRIX_AdditionalReinforcement*>& inside) const
{
  const KRV_COMBRIX_Area& area = carpetArea();
  for (KRV_COMBRIX_Reinforcement* laying : carpetRealisation().getAvailReinforcement(start, end)) {
    if (!laying || laying->isBasicReinforcement()) continue;
    auto* c = dynamic_cast<KRV_COMBRIX_AdditionalReinforcement*>(laying);
    // The query can return this laying itself, which must not be compared with itself; layings of
    // non-exclusive areas have no say here.
    if (!c || c == this || !krv::ombrix::areaIsExclusive(area, c->areaDescriptor())) continue;
    // Containment is asked both ways round, and in both cases only a strictly larger own diameter
    // counts: 14 against 10 acts, 10 against 10 does not. The first case ends the search with
    // true, and `inside` may then already hold layings met earlier; the second collects the other
    // laying and goes on.
    if (area.isContained(m_areaDescriptor, c->areaDescriptor())) {
      if (m_barDiameter > c->barDiameter()) return true;
    } else if (area.isContained(c->areaDescriptor(), m_areaDescriptor) &&
               m_barDiameter > c->barDiameter()) {
      inside.push_back(c);
    }
  }
  return false;
}
