// The grip manager: records, creation operations and scopes, the grip
// filter, grip status and moves, and the reactor on databases going away.
#include "GripManager.h"

#include "SmartAssert.h"

#include "db/dbobject.h"
#include "rx/rxdefs.h"
#include "rx/rxdict.h"

#include <algorithm>
#include <vector>

namespace krv {

// Creates grips, keeps a record of actions for each and leads host events back to those records. A
// creation scope supplies the object id, the create methods point the grip's application data at a
// shared record, and the map entry under that id keeps the record alive. Moves and filtering later
// match application data against the entries by address. The outer scope's id and the recent-grip
// list are static, so inner scopes must open and close within the outer one. Entries go when the
// host announces that the grips or their database will be deleted.
AcArray<AcDbGripData*> GripManager::ScopedCreator::m_recentGrips;
AcDbObjectId GripManager::ScopedCreator::s_id;

namespace {

// The source its reports name.
constexpr const char* kSource = "geom/dbx/grips/GripManager";

// The grip-data flag words of the two kinds.
constexpr unsigned int kPointGripFlags = 0x80;
constexpr unsigned int kToggleGripFlags = AcDbGripOperations::kSkipWhenShared | AcDbGripOperations::kTriggerGrip;

// The records that exist, so that foreign application data are known as
// such without reading them.
// It stays for the life of the process: records may go during the
// destruction of statics, after any set built later than they were.
std::set<const void*>& liveRecords()
{
  static auto* records = new std::set<const void*>;
  return *records;
}

bool listed(const AcArray<void*>& items, void* item)
{
  for (int i = 0; i < items.length(); ++i)
    if (items[i] == item)
      return true;
  return false;
}

}  // namespace

GripManager::GripInfo::GripInfo()
{
  // The address entered is the one that info.get() later gives to setAppData, which is what lets
  // isRecord match the two.
  liveRecords().insert(this);
}

// A copy enrols its own address, as the set tracks objects and not contents. The boost base does
// not take over the source's owner, so the copy needs a shared_ptr of its own before
// shared_from_this works.
GripManager::GripInfo::GripInfo(const GripInfo& other) : boost::enable_shared_from_this<GripInfo>(other)
{
  *this = other;
  liveRecords().insert(this);
}

GripManager::GripInfo::~GripInfo()
{
  // Without this, unrelated data later allocated at the same address would pass isRecord.
  liveRecords().erase(this);
}

bool GripManager::GripInfo::isRecord(const void* appData)
{
  // Only the pointer's value is compared, so any address may be asked about, null included.
  return liveRecords().count(appData) != 0;
}

void GripManager::GripInfo::setIconFn(const IconFn& fn)
{
  // Only the HAS_ICON bit changes here: from the initial 0x8, a usable function gives 0x9 and an
  // empty one leaves 0x8. The create methods settle DEFAULT_ICON afterwards.
  iconFn = fn;
  if (iconFn)
    flags |= HAS_ICON;
  else
    flags &= ~static_cast<std::uint32_t>(HAS_ICON);
}

GripManager& GripManager::instance()
{
  static GripManager manager;
  return manager;
}

GripManager::GripManager()
{
  // The reactor is created first because the event service is given its raw pointer; m_reactor
  // remains the owner.
  m_reactor.reset(new EditorReactor);
  // Without the host's event service the manager cannot learn that a
  // database goes; its entries then end with the grips or the module.
  if (AcRxEvent* events = AcRxEvent::cast(acrxSysRegistry()->at(ACRX_EVENT_OBJ)))
    events->addReactor(m_reactor.get());
}

GripManager::~GripManager()
{
  // This runs during static destruction, so the registry is tested for null before it is used.
  if (AcRxDictionary* registry = acrxSysRegistry())
    if (AcRxEvent* events = AcRxEvent::cast(registry->at(ACRX_EVENT_OBJ)))
      events->removeReactor(m_reactor.get());
  // Freed only after it has been removed from the event service, which would otherwise keep a
  // dangling pointer.
  m_reactor.reset();
}

AcDbGripData* GripManager::createPointGrip(const AcDbObjectId& id, const AcGePoint3d& point, const MoveFn& moveFn,
                                           const IconFn& iconFn, const std::wstring& toolTip,
                                           const VoidFn& hoverBeginFn, const VoidFn& hoverEndFn)
{
  // The filter is asked before anything is allocated, so a refused point leaves no grip, record or
  // map entry behind.
  if (m_filter && !m_filter(point))
    return nullptr;
  auto* grip = new AcDbGripData(point, nullptr, &hotGripOperation, &hoverFunc, &gripRtClkHandler, &gripWorldDraw,
                                &gripViewportDraw, &gripOpStatus);
  grip->setGripFlags(kPointGripFlags);
  boost::shared_ptr<GripInfo> info(new GripInfo);
  info->movable = 1;
  info->kind = 0;
  info->setIconFn(iconFn);
  // Exactly one of the two icon bits remains: 0x1 with an icon function, 0x8 without. setIconFn
  // has to run first, as it sets the bit tested here.
  if (info->flags & GripInfo::HAS_ICON)
    info->flags &= ~static_cast<std::uint32_t>(GripInfo::DEFAULT_ICON);
  else
    info->flags |= GripInfo::DEFAULT_ICON;
  info->moveFn = moveFn;
  info->toolTip = toolTip;
  // The callback is installed only when there is text to show.
  if (!toolTip.empty())
    grip->setToolTipFunc(&gripToolTip);
  // The grip holds a plain pointer that does not own the record; the shared_ptr stored by addGrip
  // keeps it alive after this method returns.
  grip->setAppData(info.get());
  info->hoverBeginFn = hoverBeginFn;
  info->hoverEndFn = hoverEndFn;
  addGrip(id, grip, info, toolTip);
  return grip;
}

AcDbGripData* GripManager::createToggleGrip(const AcDbObjectId& id, const AcGePoint3d& point,
                                            const ToggleFn& toggleFn, const IconFn& iconFn,
                                            const std::wstring& toolTip, const VoidFn& hoverBeginFn,
                                            const VoidFn& hoverEndFn)
{
  if (m_filter && !m_filter(point))
    return nullptr;
  // Unlike a point grip, a toggle grip gets no right-click handler.
  auto* grip = new AcDbGripData(point, nullptr, &hotGripOperation, &hoverFunc, nullptr, &gripWorldDraw,
                                &gripViewportDraw, &gripOpStatus);
  grip->setGripFlags(kToggleGripFlags);
  boost::shared_ptr<GripInfo> info(new GripInfo);
  info->movable = 0;
  info->kind = 1;
  info->toggleFn = toggleFn;
  info->setIconFn(iconFn);
  if (info->flags & GripInfo::HAS_ICON)
    info->flags &= ~static_cast<std::uint32_t>(GripInfo::DEFAULT_ICON);
  else
    info->flags |= GripInfo::DEFAULT_ICON;
  if (!toolTip.empty()) {
    // The record keeps the prefixed text, so "Flip" becomes "Click: Flip"; without a text, neither
    // prefix nor callback is set.
    info->toolTip = L"Click: " + toolTip;
    grip->setToolTipFunc(&gripToolTip);
  }
  grip->setAppData(info.get());
  info->hoverBeginFn = hoverBeginFn;
  info->hoverEndFn = hoverEndFn;
  addGrip(id, grip, info, toolTip);
  return grip;
}

AcDbGripData* GripManager::createPointGrip(AcArray<AcDbGripData*>& grips, const AcDbObjectId& id,
                                           const AcGePoint3d& point, const MoveFn& moveFn, const IconFn& iconFn,
                                           const std::wstring& toolTip, const VoidFn& hoverBeginFn,
                                           const VoidFn& hoverEndFn)
{
  AcDbGripData* grip = createPointGrip(id, point, moveFn, iconFn, toolTip, hoverBeginFn, hoverEndFn);
  if (grip)
    grips.append(grip);
  return grip;
}

AcDbGripData* GripManager::createToggleGrip(AcArray<AcDbGripData*>& grips, const AcDbObjectId& id,
                                            const AcGePoint3d& point, const ToggleFn& toggleFn,
                                            const IconFn& iconFn, const std::wstring& toolTip,
                                            const VoidFn& hoverBeginFn, const VoidFn& hoverEndFn)
{
  AcDbGripData* grip = createToggleGrip(id, point, toggleFn, iconFn, toolTip, hoverBeginFn, hoverEndFn);
  if (grip)
    grips.append(grip);
  return grip;
}

void GripManager::addGrip(const AcDbObjectId& id, AcDbGripData* gripData, boost::shared_ptr<GripInfo> info,
                          const std::wstring&)
{
  // The first grip of an object creates its entry, with a count of zero.
  GripsEntry& entry = m_gripsMap[id];
  entry.grips.insert(gripData);
  entry.infos.insert(info);
  // Only toggle grips are numbered. With toggles at P and then Q, the first gets index 0 and the
  // second index 1, and both records take P as reference point. Point grips keep the default
  // values and do not advance the count. Numbering restarts once the entry has been erased.
  if (info->movable == 0) {
    info->index = entry.count++;
    if (info->index == 0)
      entry.referencePoint = gripData->gripPoint();
    info->referencePoint = entry.referencePoint;
  }
}

void GripManager::setFilter(boost::function<bool(const AcGePoint3d&)> filter)
{
  // Affects later creations only; grips that exist are not filtered again. An empty function has
  // the effect of clearFilter.
  m_filter = std::move(filter);
}

void GripManager::clearFilter()
{
  m_filter.clear();
}

GripManager::GripInfo* GripManager::getGripInfo(AcDbGripData* grip)
{
  KRV_ASSERT_AT(grip, kSource, 229);
  if (!grip || !grip->appData())
    return nullptr;
  // Application data of other grips may be anything, of any size: only a
  // record that exists is read.
  if (!GripInfo::isRecord(grip->appData())) {
    KRV_REPORT_AT("info->magic == 0x12344321", kSource, 237);
    return nullptr;
  }
  auto* info = static_cast<GripInfo*>(grip->appData());
  KRV_ASSERT_AT(info->magic == 0x12344321, kSource, 237)(info->magic);
  if (info->magic != kMagic)
    return nullptr;
  return info;
}

void GripManager::onGripStatus(const AcDbObjectId& id, AcDb::GripStat status)
{
  // Hover operations end before the entry goes. m_hoveredGrips shares ownership of its records, so
  // they do not depend on the entry.
  if (status == AcDb::kGripsDone || status == AcDb::kGripsToBeDeleted)
    endAllHoverOps();
  if (status == AcDb::kGripsToBeDeleted)
    m_gripsMap.erase(id);
}

void GripManager::onMove(AcDbEntity* elem, const AcArray<void*>& appData, const AcGeVector3d& offset,
                         const VoidFn& afterMove)
{
  KRV_ASSERT_AT(elem, kSource, 278);
  if (!elem)
    return;
  bool ran = false;
  // The actions may create or drop grips; walk a copy of the records.
  std::vector<std::pair<AcDbObjectId, boost::shared_ptr<GripInfo>>> records;
  // Toggle grips have no move action and drop out here. Matches are gathered in map order, then in
  // the order of appData; an address listed twice is run twice.
  for (const auto& [id, entry] : m_gripsMap)
    for (int i = 0; i < appData.length(); ++i)
      for (const boost::shared_ptr<GripInfo>& info : entry.infos)
        if (info.get() == appData[i] && info->moveFn)
          records.emplace_back(id, info);
  // The copied shared_ptr keeps each record alive even if an earlier action erased its entry.
  for (const auto& [id, info] : records) {
    info->moveFn(elem, id, info.get(), offset);
    ran = true;
  }
  if (ran && afterMove)
    afterMove();
}

void GripManager::filterMyAppData(AcDbDatabase*, const AcArray<void*>& appData, AcArray<void*>& mine,
                                  AcArray<void*>& others)
{
  // Matches are collected apart from mine, which may already have content that must not influence
  // the split.
  AcArray<void*> found;
  for (const auto& entry : m_gripsMap)
    for (int i = 0; i < appData.length(); ++i)
      for (const boost::shared_ptr<GripInfo>& info : entry.second.infos)
        if (info.get() == appData[i])
          found.append(appData[i]);
  for (int i = 0; i < found.length(); ++i)
    mine.append(found[i]);
  // With appData {x, A, y, B} and B's object first in the map, mine gains B, A and others gains x,
  // y. Repeated addresses are kept in either list.
  for (int i = 0; i < appData.length(); ++i)
    if (!listed(found, appData[i]))
      others.append(appData[i]);
}

void GripManager::removeDatabase(AcDbDatabase* db)
{
  // The ids are collected first because erasing during the range loop would invalidate its
  // iterator. Entries under a null id belong to no database and stay.
  std::vector<AcDbObjectId> ids;
  for (const auto& entry : m_gripsMap)
    if (!entry.first.isNull() && entry.first.database() == db)
      ids.push_back(entry.first);
  for (const AcDbObjectId& id : ids)
    m_gripsMap.erase(id);
}

void GripManager::EditorReactor::databaseToBeDestroyed(AcDbDatabase* db)
{
  if (!db) {
    KRV_REPORT_AT("0", kSource, 548);
    return;
  }
  GripManager::instance().removeDatabase(db);
}

// A valid id makes this the outer scope and publishes the id for all creations until it closes; a
// null id makes it an inner scope that borrows the published one. The array is held by reference
// and has to outlive the scope.
GripManager::ScopedCreator::ScopedCreator(AcDbObjectId id, AcArray<AcDbGripData*>& grips) : m_id(id), m_grips(grips)
{
  if (!id.isNull()) {
    KRV_ASSERT_AT(s_id.isNull(), kSource, 522)
        .debug("logic error: cannot have more than one outer ScopedCreator!");
    s_id = id;
  } else {
    KRV_ASSERT_AT(!s_id.isNull(), kSource, 518)
        .debug("logic error: requires outer ScopedCreator to have a valid ObjectId!");
  }
}

GripManager::ScopedCreator::~ScopedCreator()
{
  // Only the outer scope resets the shared state; an inner scope closing early must leave the id
  // and the list to the scopes around it. Emptying the list does not free the grips.
  if (!m_id.isNull()) {
    s_id = AcDbObjectId::kNull;
    m_recentGrips.setLogicalLength(0);
  }
}

void GripManager::ScopedCreator::remember(AcDbGripData* grip)
{
  // A grip refused by the filter is null and takes no place in either list, so markers count only
  // grips that exist.
  if (!grip)
    return;
  m_grips.append(grip);
  // Each scope fills its own array, while this list spans the outer scope and its inner ones.
  recentGrips().append(grip);
}

AcDbGripData* GripManager::ScopedCreator::createPointGrip(const AcGePoint3d& point, const MoveFn& moveFn,
                                                          const IconFn& iconFn, const std::wstring& toolTip,
                                                          const VoidFn& hoverBeginFn, const VoidFn& hoverEndFn)
{
  // The id comes from theId(), not m_id, which is null in an inner scope.
  AcDbGripData* grip =
      GripManager::instance().createPointGrip(theId(), point, moveFn, iconFn, toolTip, hoverBeginFn, hoverEndFn);
  remember(grip);
  return grip;
}

AcDbGripData* GripManager::ScopedCreator::createToggleGrip(const AcGePoint3d& point, const ToggleFn& toggleFn,
                                                           const IconFn& iconFn, const std::wstring& toolTip,
                                                           const VoidFn& hoverBeginFn, const VoidFn& hoverEndFn)
{
  AcDbGripData* grip =
      GripManager::instance().createToggleGrip(theId(), point, toggleFn, iconFn, toolTip, hoverBeginFn, hoverEndFn);
  remember(grip);
  return grip;
}

std::uint64_t GripManager::ScopedCreator::getRecentGrips(AcArray<AcDbGripData*>& grips) const
{
  for (int i = 0; i < recentGrips().length(); ++i)
    grips.append(recentGrips()[i]);
  // Counts the recent grips and not the caller's array: with one grip already in it and three
  // recent ones, the array ends with four and the result is 3.
  return static_cast<std::uint64_t>(recentGrips().length());
}

std::uint64_t GripManager::ScopedCreator::getRecentGripsMarker() const
{
  // A marker of 2 taken before three more creations means that the new grips are at indices 2 to
  // 4. It holds only until the outer scope closes and empties the list.
  return static_cast<std::uint64_t>(recentGrips().length());
}

}  // namespace krv
