// The reinforcement areas, holes and basic values of a carpet's area:
// adding, querying and deleting them, the areas copied from the
// finite-element results of the area entity, and their export.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_Carpet.h"
#include "KRV_COMBRIX_FEA_Output.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_CSlabObject.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_walkguard.h"
#include "om_filing.h"
#include "om_polygon.h"

#include "db/dbopen.h"
#include "ge/gemat2d.h"

#include <algorithm>
#include <iterator>

using namespace krv::ombrix;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/Area";

// The result is null if the object is not an area entity, so callers test it before use. The
// object is fetched through the caller's transaction manager, which has to exist while the pointer
// is in use.
KRV_COMBRIX_AreaSpec* openAreaSpecForWrite(KRV_VUVTransactionManager& tm, AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  check(tm.getObject(object, id, AcDb::kForWrite, false, true), kSrc, __LINE__);
  return KRV_COMBRIX_AreaSpec::cast(object);
}

// Boxes that merely touch count as meeting: one that ends at x = 5 meets one that begins at x = 5.
bool boxesMeet(const AcGePoint2d& minA, const AcGePoint2d& maxA, const AcGePoint2d& minB, const AcGePoint2d& maxB)
{
  return !(minA.x > maxB.x || minB.x > maxA.x || minA.y > maxB.y || minB.y > maxA.y);
}

// Splits a polygon into two parallel lists, where bulge i belongs to the edge that starts at point
// i. Earlier contents of both lists are discarded.
void pointsAndBulges(const KRV_COMBRIX_Area::Polygon& polygon, std::vector<AcGePoint2d>& points,
                     std::vector<double>& bulges)
{
  points.clear();
  bulges.clear();
  for (const KRV_COMBRIX_Area::ControlPoint& cp : polygon) {
    points.push_back(cp.point);
    bulges.push_back(cp.bulge);
  }
}
}  // namespace

// ---- creating

int KRV_COMBRIX_Area::addArea(const std::vector<AcGePoint2d>& points, double as0, double as1, double as2, double as3,
                              bool basic, unsigned long feTag, bool fromFE)
{
  Polygon polygon = convertPointVector(points);
  // The basic area is the outline itself, not an entry in the list, so there is no index to return
  // and the result is -1. With fewer than three points the outline is emptied, while the basic
  // required values stay as they were.
  if (basic) {
    if (polygon.size() >= 3) {
      m_boundary = polygon;
      m_basicRequiredAs[0] = as0;
      m_basicRequiredAs[1] = as1;
      m_basicRequiredAs[2] = as2;
      m_basicRequiredAs[3] = as3;
    } else {
      m_boundary.clear();
    }
    return -1;
  }
  if (polygon.size() < 3) return -1;
  ReinforcementArea area;
  area.polygon = polygon;
  area.requiredAs[0] = as0;
  area.requiredAs[1] = as1;
  area.requiredAs[2] = as2;
  area.requiredAs[3] = as3;
  area.feTag = feTag;
  // Kind 1 marks areas from finite-element results. copyFEAData replaces them and
  // deleteAreasCreatedByFE removes them, whereas kind 0 survives both.
  area.kind = fromFE ? 1 : 0;
  m_reinforcementAreas.push_back(area);
  // The index is the position in the list and shifts when an earlier area is erased.
  return static_cast<int>(m_reinforcementAreas.size()) - 1;
}

// Adds the polygon of a polyline after converting it with toArea. The converted polygon is taken
// over at any vertex count, and the new area keeps the default kind of ReinforcementArea. The
// method is const although it changes the outline and the list, so these members have to stay
// mutable.
int KRV_COMBRIX_Area::addArea(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea, double as0, double as1,
                              double as2, double as3, bool basic) const
{
  Polygon polygon = convertPolyline(polyline, toArea);
  if (basic) {
    m_boundary = polygon;
    m_basicRequiredAs[0] = as0;
    m_basicRequiredAs[1] = as1;
    m_basicRequiredAs[2] = as2;
    m_basicRequiredAs[3] = as3;
    return -1;
  }
  ReinforcementArea area;
  area.polygon = polygon;
  area.requiredAs[0] = as0;
  area.requiredAs[1] = as1;
  area.requiredAs[2] = as2;
  area.requiredAs[3] = as3;
  m_reinforcementAreas.push_back(area);
  return static_cast<int>(m_reinforcementAreas.size()) - 1;
}

// Adds an area of kind 2, described by bar diameter and spacing instead of a required value. Layer
// and direction are stored as flags, by which getDescriptorsForAdditionalAeras finds the area.
int KRV_COMBRIX_Area::addArea(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea, bool upperLayer,
                              bool xsiDirection, double diameter, double spacing) const
{
  ReinforcementArea area;
  area.polygon = convertPolyline(polyline, toArea);
  area.kind = 2;
  area.parameter1 = diameter;
  area.parameter2 = spacing;
  area.upperLayer = upperLayer;
  area.xsiDirection = xsiDirection;
  m_reinforcementAreas.push_back(area);
  return static_cast<int>(m_reinforcementAreas.size()) - 1;
}

// Adds an area of kind 3. It is described by diameter and number of bars, so parameter2 is not set
// here and the count has its own field.
int KRV_COMBRIX_Area::addAreaInbetween(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea, bool upperLayer,
                                       bool xsiDirection, double diameter, int barCount) const
{
  ReinforcementArea area;
  area.polygon = convertPolyline(polyline, toArea);
  area.kind = 3;
  area.parameter1 = diameter;
  area.barCount = barCount;
  area.upperLayer = upperLayer;
  area.xsiDirection = xsiDirection;
  m_reinforcementAreas.push_back(area);
  return static_cast<int>(m_reinforcementAreas.size()) - 1;
}

void KRV_COMBRIX_Area::addHole(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea) const
{
  Polygon hole = convertPolyline(polyline, toArea);
  // A polyline that yields no vertices adds no hole. The markers in deleteHole count the entries
  // of this list.
  if (!hole.empty()) m_holes.push_back(hole);
}

// ---- querying

bool KRV_COMBRIX_Area::addAreaUsesErfAs(int index) const
{
  // The synchronisation runs before the lookup, so the index refers to the list as that call
  // leaves it. The other queries by index that synchronise keep the same order.
  syncAdditionalReinforcement();
  const int kind = areaAt(index).kind;
  return kind == 0 || kind == 1;
}

bool KRV_COMBRIX_Area::addAreaIsTypeB(int index) const
{
  syncAdditionalReinforcement();
  return areaAt(index).kind == 2;
}

bool KRV_COMBRIX_Area::addAreaIsInbetween(int index) const
{
  syncAdditionalReinforcement();
  return areaAt(index).kind == 3;
}

// The second value has a meaning as spacing for kind 2. For kind 3 the overload with barCount is
// the one that matches what addAreaInbetween stores.
void KRV_COMBRIX_Area::getAddParameters(int index, double& diameter, double& spacing) const
{
  syncAdditionalReinforcement();
  const ReinforcementArea& area = areaAt(index);
  diameter = area.parameter1;
  spacing = area.parameter2;
}

void KRV_COMBRIX_Area::getAddParameters(int index, double& diameter, int& barCount) const
{
  syncAdditionalReinforcement();
  const ReinforcementArea& area = areaAt(index);
  diameter = area.parameter1;
  barCount = area.barCount;
}

// Returns the required value for one layer and direction, and passes out the tag given when the
// area was added.
double KRV_COMBRIX_Area::getErfAs(int index, bool lowerLayer, bool xsiDirection, unsigned long& feTag) const
{
  syncAdditionalReinforcement();
  const ReinforcementArea& area = areaAt(index);
  feTag = area.feTag;
  return area.requiredAs[layerIndex(lowerLayer, xsiDirection)];
}

// Takes just areas of kind 1 into account and returns 0 if there are none.
double KRV_COMBRIX_Area::getMaxErfAsFromFE(bool lowerLayer, bool xsiDirection) const
{
  syncAdditionalReinforcement();
  double result = 0.0;
  for (const ReinforcementArea& area : m_reinforcementAreas)
    if (area.kind == 1) result = std::max(result, area.requiredAs[layerIndex(lowerLayer, xsiDirection)]);
  return result;
}

// Returns the list positions of the areas that matter for one layer and direction, sorted by
// rising required value. Example: area 0 is a matching kind 2 without a required value, area 1
// needs 3.5 and area 2 needs 1.2. The result is 0, 2, 1.
std::vector<int> KRV_COMBRIX_Area::getDescriptorsForAdditionalAeras(bool lowerLayer, bool xsiDirection) const
{
  syncAdditionalReinforcement();
  std::vector<std::pair<int, double>> found;
  int i = 0;
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    const double v = area.requiredAs[layerIndex(lowerLayer, xsiDirection)];
    // Areas described by bars may have no required value, so they are matched by their flags and
    // enter with 0. One flag means upper and the other lower, so "not equal" means the same layer.
    if (v > kZeroTol)
      found.emplace_back(i, v);
    else if (area.kind != 0 && area.upperLayer != lowerLayer && area.xsiDirection == xsiDirection)
      found.emplace_back(i, 0.0);
    // The counter also advances for areas that are skipped, because the result holds positions in
    // the full list.
    ++i;
  }
  // The sort is stable, so areas with equal values keep their order in the list.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<int> result;
  for (const auto& f : found) result.push_back(f.first);
  return result;
}

void KRV_COMBRIX_Area::changeAnchorage(int index, bool anchorage) const
{
  // The lookup result is treated as constant, so the cast is needed to change the flag in place.
  // No synchronisation runs first, and the index counts in the list as it stands.
  const_cast<ReinforcementArea&>(areaAt(index)).anchorage = anchorage;
}

void KRV_COMBRIX_Area::changeExclusive(int index, bool exclusive) const
{
  const_cast<ReinforcementArea&>(areaAt(index)).exclusive = exclusive;
}

bool KRV_COMBRIX_Area::containsAnchorage(int index) const { return areaAt(index).anchorage; }
bool KRV_COMBRIX_Area::isExclusive(int index) const { return areaAt(index).exclusive; }

// ---- basic values

void KRV_COMBRIX_Area::setBasicErfAs(bool lowerLayer, bool xsiDirection, double as)
{
  m_basicRequiredAs[layerIndex(lowerLayer, xsiDirection)] = as;
}

// Stores the values here and, if a base area object is set, passes them on to the slab's plug-in
// as well. If the slab or the plug-in cannot be opened, the values stored here remain.
void KRV_COMBRIX_Area::setBasicLayingParams(bool lowerLayer, bool xsiDirection, double diameter, double spacing)
{
  m_basicLayingParams[layerIndex(lowerLayer, xsiDirection)] = {diameter, spacing};
  if (!m_baseAreaObject.isValid()) return;
  KRV_CSlabObject* slab = nullptr;
  const Acad::ErrorStatus status = acdbOpenObject(slab, m_baseAreaObject, AcDb::kForRead);
  check(status, kSrc, __LINE__);
  if (status != Acad::eOk || !slab) return;
  // The slab is needed just for reading, to find its plug-in, while the plug-in is changed and so
  // opened for writing. Each object opened here must be closed again, and the slab is closed even
  // if the plug-in failed to open.
  KRV_COMBRIX_SlabPlugin* plugin = nullptr;
  const Acad::ErrorStatus pluginStatus = acdbOpenObject(plugin, slab->getPlugin(L"OMBRIX"), AcDb::kForWrite);
  check(pluginStatus, kSrc, __LINE__);
  if (pluginStatus == Acad::eOk && plugin) {
    plugin->setReinfPara(xsiDirection, lowerLayer, diameter, spacing);
    plugin->close();
  }
  slab->close();
}

double KRV_COMBRIX_Area::getBasicErfAs(bool lowerLayer, bool xsiDirection) const
{
  // The basic values are refreshed before they are read, in case they come from a linked area.
  syncBasicIfLinked();
  return m_basicRequiredAs[layerIndex(lowerLayer, xsiDirection)];
}

void KRV_COMBRIX_Area::getBasicLayingParams(bool lowerLayer, bool xsiDirection, double& diameter,
                                            double& spacing) const
{
  syncBasicIfLinked();
  diameter = m_basicLayingParams[layerIndex(lowerLayer, xsiDirection)].first;
  spacing = m_basicLayingParams[layerIndex(lowerLayer, xsiDirection)].second;
}

// The largest value among the basic one and those of the additional areas, whatever their kind.
// getBasicErfAs refreshes the basic values, and the additional areas are refreshed separately
// before the loop.
double KRV_COMBRIX_Area::getMaxErfAs(bool lowerLayer, bool xsiDirection) const
{
  double result = getBasicErfAs(lowerLayer, xsiDirection);
  syncAdditionalReinforcement();
  for (const ReinforcementArea& area : m_reinforcementAreas) {
    const double v = area.requiredAs[layerIndex(lowerLayer, xsiDirection)];
    if (v > result) result = v;
  }
  return result;
}

// ---- finite-element areas

void KRV_COMBRIX_Area::useOwnFEArea(bool own)
{
  // An area without its own base object first gets a clone of the effective one, and this happens
  // for either value of own. Without a carpet the clone is made with a null owner id.
  if (!m_baseAreaObject.isValid()) {
    const AcDbObjectId effective = getEffectiveBaseAreaObject();
    if (effective.isValid()) {
      AcDbObjectId owner = getCarpet() ? getCarpet()->ownerId() : AcDbObjectId();
      cloneBaseArea(effective, owner, false);
    }
  }
  m_ownFEArea = own;
}

// Replaces the finite-element areas by those of the linked area entity. An area that has its own
// finite-element data is left untouched. Otherwise the old ones go first, so repeated calls do not
// pile up duplicates, and without a link none remain.
void KRV_COMBRIX_Area::copyFEAData()
{
  if (m_ownFEArea) return;
  deleteAreasCreatedByFE();
  if (!m_linkedAreaSpec.isValid()) return;
  KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
  AcDbObject* object = nullptr;
  check(tm.getObject(object, m_linkedAreaSpec, AcDb::kForRead, false, true), kSrc, __LINE__);
  const KRV_COMBRIX_AreaSpec* spec = KRV_COMBRIX_AreaSpec::cast(object);
  // If the entity's area were this one, the loop below would append to the very list it walks and
  // find its new entries again without end.
  if (!spec || &spec->area() == this) return;
  AcGePoint2d lo, hi;
  getExtentsInternal(m_boundary, lo, hi);
  for (const ReinforcementArea& area : spec->area().m_reinforcementAreas) {
    if (area.kind != 1) continue;
    AcGePoint2d alo, ahi;
    getExtentsInternal(area.polygon, alo, ahi);
    // The test compares bounding boxes, so an area can be copied although its polygon does not
    // reach the outline.
    if (boxesMeet(lo, hi, alo, ahi)) m_reinforcementAreas.push_back(area);
  }
}

void KRV_COMBRIX_Area::deleteAreasCreatedByFE()
{
  m_reinforcementAreas.remove_if([](const ReinforcementArea& area) { return area.kind == 1; });
}

// A marker is the base number plus the position in the list, so base + 2 means the third area;
// others return false. With a link the area is also deleted in the linked entity. An area of kind
// 0 then stays in this list and the result is false.
bool KRV_COMBRIX_Area::deleteArea(int marker)
{
  const int base = KRV_COMBRIX_Carpet::areaMarkers();
  if (marker < base || marker >= base + static_cast<int>(m_reinforcementAreas.size())) return false;
  auto it = std::next(m_reinforcementAreas.begin(), marker - base);
  if (m_linkedAreaSpec.isValid()) {
    KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
    // The entity's own area must not be asked to delete from itself here, since the iterator is
    // still used below.
    if (KRV_COMBRIX_AreaSpec* spec = openAreaSpecForWrite(tm, m_linkedAreaSpec))
      if (&spec->area() != this) spec->deleteArea(*it);
    if (it->kind == 0) return false;
  }
  m_reinforcementAreas.erase(it);
  return true;
}

// Works like deleteArea with a marker. With a link, however, it passes on and erases just areas of
// kind 1 and returns false for the others.
bool KRV_COMBRIX_Area::deleteFEArea(int marker)
{
  const int base = KRV_COMBRIX_Carpet::areaMarkers();
  if (marker < base || marker >= base + static_cast<int>(m_reinforcementAreas.size())) return false;
  auto it = std::next(m_reinforcementAreas.begin(), marker - base);
  if (m_linkedAreaSpec.isValid()) {
    KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
    KRV_COMBRIX_AreaSpec* spec = openAreaSpecForWrite(tm, m_linkedAreaSpec);
    if (spec && &spec->area() != this && it->kind == 1) spec->deleteArea(*it);
    if (it->kind != 1) return false;
  }
  m_reinforcementAreas.erase(it);
  return true;
}

// Deletes by value, because the caller may hold a copy whose position in its own list says nothing
// about this one. Areas of kind 1 are kept, and an area not found changes nothing.
void KRV_COMBRIX_Area::deleteArea(const ReinforcementArea& area)
{
  auto it = std::find(m_reinforcementAreas.begin(), m_reinforcementAreas.end(), area);
  if (it != m_reinforcementAreas.end() && it->kind != 1) m_reinforcementAreas.erase(it);
}

void KRV_COMBRIX_Area::deleteHole(int marker)
{
  // Without a link the hole is in this list and the marker gives its position. A marker out of
  // range is ignored.
  if (!m_linkedAreaSpec.isValid()) {
    const int base = KRV_COMBRIX_Carpet::holeMarkers();
    if (marker >= base && marker < base + static_cast<int>(m_holes.size()))
      m_holes.erase(std::next(m_holes.begin(), marker - base));
    return;
  }
  // The hole belongs to the area entity at the end of the links; a circle of
  // links stops at an area the deletion has passed.
  static const char kWalk = 0;
  // The guard has to live until the end of the method, so that it still covers this area while the
  // call on the linked entity runs.
  const krv::base::WalkGuard walk(&kWalk, this);
  if (!walk.entered()) return;
  KRV_VUVTransactionManager tm(m_linkedAreaSpec.database());
  if (KRV_COMBRIX_AreaSpec* spec = openAreaSpecForWrite(tm, m_linkedAreaSpec))
    if (&spec->area() != this) spec->deleteHole(marker);
}

// ---- export

void KRV_COMBRIX_Area::getFEABoundary(std::vector<AcGePoint2d>& points, std::vector<double>& bulges) const
{
  pointsAndBulges(m_boundary, points, bulges);
}

void KRV_COMBRIX_Area::exportFEAHoles(KRV_COMBRIX_FEA_Output& output) const
{
  // Each hole is handed over by a call of its own, with fresh lists in which points and bulges
  // correspond by index.
  for (const Polygon& hole : m_holes) {
    std::vector<AcGePoint2d> points;
    std::vector<double> bulges;
    pointsAndBulges(hole, points, bulges);
    output.addHole(points, bulges);
  }
}
