// Kept lookup records of regions, one table per drawing, and the records
// of the drawing's lists as the lists stood at the last query.
#include "krvsecscale_records.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CRegion.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

#include <memory>
#include <unordered_map>

namespace {

// Grows whenever a kept record is dropped: the lists' records made before
// are then made again.
Adesk::UInt64 g_generation = 0;

// The records of one list as its ids stood at the last query.
struct ListRecords {
  std::vector<AcDbObjectId> ids;
  std::vector<KRV_CSScale> records;
  // Per id: the record is kept; otherwise it is made again on every query.
  std::vector<bool> kept;
  Adesk::UInt64 generation = 0;
  bool made = false;
};

struct KeptRecords {
  // The drawing's serial number the records were made in: a database made
  // where a destroyed one was does not see its records.
  Adesk::UInt64 serial = 0;
  std::unordered_map<const AcDbStub*, KRV_CSScale> records;
  ListRecords lists[2];
};

std::unique_ptr<KRV_CDocData<KeptRecords>>& slot()
{
  static std::unique_ptr<KRV_CDocData<KeptRecords>> holder;
  return holder;
}

KeptRecords* keptRecordsOf(AcDbDatabase* db, bool create)
{
  if (!db) return nullptr;
  std::unique_ptr<KRV_CDocData<KeptRecords>>& holder = slot();
  if (!holder) {
    if (!create) return nullptr;
    holder = std::make_unique<KRV_CDocData<KeptRecords>>(KeptRecords());
  }
  KeptRecords& kept = holder->get(db);
  if (kept.serial != db->serialNumber()) {
    kept = KeptRecords();
    kept.serial = db->serialNumber();
  }
  return &kept;
}

}  // namespace

namespace krv::base {

namespace {

// The record of id; kept tells whether it stays until the region changes.
KRV_CSScale recordOf(const AcDbObjectId& id, bool& kept)
{
  kept = false;
  const AcRxClass* kind = id.objectClass();
  KeptRecords* table =
      kind && kind->isDerivedFrom(KRV_CRegion::desc()) ? keptRecordsOf(id.database(), true) : nullptr;
  if (!table) return KRV_CSScale(id);
  const AcDbStub* key = id;
  const auto found = table->records.find(key);
  if (found != table->records.end()) {
    kept = true;
    return found->second;
  }
  KRV_CSScale record(id);
  // A region that cannot be opened now (erased, open for a change) is not
  // kept: it is asked again next time.
  if (record.objectId() == id) {
    table->records.emplace(key, record);
    kept = true;
  }
  return record;
}

bool sameIds(const std::vector<AcDbObjectId>& kept, const AcArray<AcDbObjectId>& ids)
{
  if (kept.size() != static_cast<std::size_t>(ids.length())) return false;
  for (int i = 0; i < ids.length(); ++i)
    if (kept[static_cast<std::size_t>(i)] != ids[i]) return false;
  return true;
}

}  // namespace

const std::vector<KRV_CSScale>& scaleRecordsOf(const AcArray<AcDbObjectId>& ids, ScaleList which)
{
  static std::vector<KRV_CSScale> unkept;
  KeptRecords* table = keptRecordsOf(acdbHostApplicationServices()->workingDatabase(), true);
  ListRecords* list = table ? &table->lists[which == ScaleList::kMultipliers ? 0 : 1] : nullptr;
  if (!list) {
    unkept.clear();
    for (int i = 0; i < ids.length(); ++i) unkept.push_back(KRV_CSScale(ids[i]));
    return unkept;
  }
  if (list->made && list->generation == g_generation && sameIds(list->ids, ids)) {
    for (std::size_t i = 0; i < list->ids.size(); ++i) {
      if (list->kept[i]) continue;
      bool kept = false;
      list->records[i] = recordOf(list->ids[i], kept);
      list->kept[i] = kept;
    }
    return list->records;
  }
  // A record dropped while the list's records are made makes them again
  // at the next query.
  const Adesk::UInt64 generation = g_generation;
  list->ids.assign(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  list->records.clear();
  list->kept.clear();
  for (const AcDbObjectId& id : list->ids) {
    bool kept = false;
    list->records.push_back(recordOf(id, kept));
    list->kept.push_back(kept);
  }
  list->generation = generation;
  list->made = true;
  return list->records;
}

void forgetScaleRecord(const AcDbObjectId& id)
{
  KeptRecords* kept = keptRecordsOf(id.database(), false);
  if (kept && kept->records.erase(static_cast<const AcDbStub*>(id)) != 0) ++g_generation;
}

}  // namespace krv::base
