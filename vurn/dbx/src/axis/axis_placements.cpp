// Placements: the elements placed on an axis at a station, kept per UID by
// the primary axis and answered for its secondary axes too.
#include "KRV_VURN_Axis.h"
#include "Plugin_Axis_Placement.h"
#include "axis/axis_assert.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "elem/plugin_general.h"

#include "win/codepage.h"

#include <cmath>

namespace krv {

namespace {

// The name of an element's general plugin in UTF-8; none without one.
boost::optional<std::string> elementName(const elem::ElementBase& element)
{
  const auto* gen = element.getPlugin<elem::Plugin_General>();
  if (!gen) return boost::none;
  return plat::toUtf8(gen->getName());
}

}  // namespace

// The result points into the primary axis opened through tm and still belongs to that axis.
// Callers create their manager first and keep it until they have finished reading, so the pointer
// must not outlive tm.
const KRV_VURN_Axis::PrimaryAxisData* KRV_VURN_Axis::primaryDataFor(KRV_VUVTransactionManager& tm) const
{
  assertReadEnabled();
  const KRV_VURN_Axis* primary_axis = openPrimaryAxis(tm);
  VURN_AXIS_ASSERT(primary_axis && primary_axis->m_primary_axis_data);
  if (!primary_axis || !primary_axis->m_primary_axis_data) return nullptr;
  return primary_axis->m_primary_axis_data.get();
}

// The work is done by the object in s_pe. While none is set, nothing is created and the null id
// comes back.
AcDbObjectId KRV_VURN_Axis::createPlacement(const std::string& first, const std::string& second)
{
  assertWriteEnabled();
  if (!s_pe) return AcDbObjectId::kNull;
  return s_pe->createPlacement(*this, first, second);
}

// The map is returned as a copy, so it stays usable after the local manager has gone. An empty map
// means either no placements or no reachable primary axis.
std::map<std::string, AcDbObjectId> KRV_VURN_Axis::getPlacements() const
{
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  return primary ? primary->placements : std::map<std::string, AcDbObjectId>();
}

size_t KRV_VURN_Axis::getPlacementCount() const
{
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  return primary ? primary->placements.size() : 0;
}

// Two UIDs that lead to the same object give one id here, so the set can be smaller than
// getPlacementCount.
std::set<AcDbObjectId> KRV_VURN_Axis::getPlacementIds() const
{
  std::set<AcDbObjectId> ids;
  KRV_VUVTransactionManager tm(database(), false);
  if (const PrimaryAxisData* primary = primaryDataFor(tm))
    for (const auto& entry : primary->placements) ids.insert(entry.second);
  return ids;
}

// Elements sharing a name yield a single entry. A placement whose element does not open or has no
// general plugin is left out, so the size of this set is no count of placements.
std::set<std::string> KRV_VURN_Axis::getPlacementNames() const
{
  std::set<std::string> names;
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  if (!primary) return names;
  for (const auto& entry : primary->placements) {
    const elem::ElementBase* element = krvGetObject<elem::ElementBase>(tm, entry.second, AcDb::kForRead, false);
    const boost::optional<std::string> gen = element ? elementName(*element) : boost::none;
    VURN_AXIS_ASSERT(gen);
    if (gen) names.insert(*gen);
  }
  return names;
}

AcDbObjectId KRV_VURN_Axis::getPlacementByUID(const std::string& uid) const
{
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  if (!primary) return AcDbObjectId::kNull;
  const auto it = primary->placements.find(uid);
  return it == primary->placements.end() ? AcDbObjectId::kNull : it->second;
}

// The map is walked in UID order and the first match wins: if two elements bear the same name, the
// one with the lower UID is returned.
AcDbObjectId KRV_VURN_Axis::getPlacementByName(const std::string& name) const
{
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  if (!primary) return AcDbObjectId::kNull;
  for (const auto& entry : primary->placements) {
    const elem::ElementBase* element = krvGetObject<elem::ElementBase>(tm, entry.second, AcDb::kForRead, false);
    if (!element) continue;
    // The comparison is between an optional and a string. An element without a general plugin
    // gives none, which equals no string, so even a search for an empty name passes over it.
    if (elementName(*element) == name) return entry.second;
  }
  return AcDbObjectId::kNull;
}

// The map is keyed by UID, so finding an id takes a walk over the entries. The parameter uid is
// written only together with eOk and keeps its old value otherwise.
Acad::ErrorStatus KRV_VURN_Axis::getPlacementUID(const AcDbObjectId& id, std::string& uid) const
{
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  if (!primary) return Acad::eInvalidInput;
  for (const auto& entry : primary->placements) {
    if (entry.second == id) {
      uid = entry.first;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus KRV_VURN_Axis::getPlacementAtS(double s, AcDbObjectId& id) const
{
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  if (!primary) return Acad::eInvalidInput;
  for (const auto& entry : primary->placements) {
    const Plugin_Axis_Placement* plc = openPlacement(tm, entry.second, AcDb::kForRead);
    VURN_AXIS_ASSERT(plc);
    if (!plc) return Acad::eNullEntityPointer;
    // The match is strict and works on both sides: a search at 12.50 accepts a placement at 12.46
    // (0.04 away) but not one at 12.56 (0.06 away). If several lie within the range, UID order
    // decides, not the distance.
    if (std::fabs(plc->getS() - s) < 0.05) {
      id = entry.second;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

// Both error codes of the other overload end up as the null id here. Callers that must tell an
// unopenable placement from an empty station need the overload with the status.
AcDbObjectId KRV_VURN_Axis::getPlacementAtS(double s) const
{
  AcDbObjectId id;
  return getPlacementAtS(s, id) == Acad::eOk ? id : AcDbObjectId::kNull;
}

// The plugin belongs to its element, which is opened through tm in the given mode, so the pointer
// is for use only while tm lives. Null comes back for an element that does not open as well as for
// one without this plugin.
Plugin_Axis_Placement* KRV_VURN_Axis::openPlacement(KRV_VUVTransactionManager& tm, const AcDbObjectId& id,
                                                    AcDb::OpenMode mode)
{
  elem::ElementBase* elem = krvGetObject<elem::ElementBase>(tm, id, mode, false);
  VURN_AXIS_ASSERT(elem);
  if (!elem) return nullptr;
  Plugin_Axis_Placement* plc = elem->getPlugin<Plugin_Axis_Placement>();
  VURN_AXIS_ASSERT(plc);
  return plc;
}

// The UID lookup runs under a manager of its own that ends before the element is opened. Only the
// id passes from one to the other, and an unknown UID arrives as the null id.
Plugin_Axis_Placement* KRV_VURN_Axis::openPlacement(KRV_VUVTransactionManager& tm, const std::string& uid,
                                                    AcDb::OpenMode mode) const
{
  return openPlacement(tm, getPlacementByUID(uid), mode);
}

// The handler runs while the placement map is being iterated. It must not remove the entry it is
// called for, since that would invalidate the iterator the loop advances next. Placements that do
// not open are skipped and the walk goes on.
void KRV_VURN_Axis::for_each_placement(
    const boost::function<void(const Plugin_Axis_Placement&, const std::string&)>& handler) const
{
  VURN_AXIS_ASSERT(handler);
  if (!handler) return;
  KRV_VUVTransactionManager tm(database(), false);
  const PrimaryAxisData* primary = primaryDataFor(tm);
  if (!primary) return;
  for (const auto& entry : primary->placements) {
    const Plugin_Axis_Placement* plc = openPlacement(tm, entry.second, AcDb::kForRead);
    VURN_AXIS_ASSERT(plc);
    if (plc) handler(*plc, entry.first);
  }
}

// The entry always leaves the primary axis's map, even when the call is made on a secondary axis,
// hence the open for write. Without erase the element stays in the drawing and only its entry
// goes. False means that no primary data was reached or that no entry has this id.
bool KRV_VURN_Axis::removePlacement(const AcDbObjectId& id, bool erase)
{
  assertWriteEnabled();
  KRV_VUVTransactionManager tm(id.database(), false);
  KRV_VURN_Axis* primary_axis = openPrimaryAxis(tm, AcDb::kForWrite);
  VURN_AXIS_ASSERT(primary_axis && primary_axis->m_primary_axis_data);
  if (!primary_axis || !primary_axis->m_primary_axis_data) return false;
  std::map<std::string, AcDbObjectId>& placements = primary_axis->m_primary_axis_data->placements;
  for (const auto& entry : placements) {
    if (entry.second != id) continue;
    // Erasing the element lets its placement leave this map itself: the
    // entry goes by its UID, not by a position the erase may have removed.
    const std::string uid = entry.first;
    if (erase) {
      KRV_VUVTransactionManager eraseTm(id.database(), false);
      if (AcDbEntity* element = krvGetObject<AcDbEntity>(eraseTm, id, AcDb::kForWrite, false)) element->erase(true);
    }
    // Erasing by key does nothing if the entry has already gone. The return right after it ends
    // the loop before its iterator, now possibly invalid, is used again.
    placements.erase(uid);
    return true;
  }
  return false;
}

}  // namespace krv
