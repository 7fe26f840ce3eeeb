// Kept lookup records of regions, one table per drawing.
#include "krvsecscale_records.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CRegion.h"

#include "db/dbdatabase.h"

#include <memory>
#include <unordered_map>

namespace {

struct KeptRecords {
  // The drawing's serial number the records were made in: a database made
  // where a destroyed one was does not see its records.
  Adesk::UInt64 serial = 0;
  std::unordered_map<const AcDbStub*, KRV_CSScale> records;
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
    kept.records.clear();
    kept.serial = db->serialNumber();
  }
  return &kept;
}

}  // namespace

namespace krv::base {

KRV_CSScale scaleRecordOf(const AcDbObjectId& id)
{
  const AcRxClass* kind = id.objectClass();
  KeptRecords* kept =
      kind && kind->isDerivedFrom(KRV_CRegion::desc()) ? keptRecordsOf(id.database(), true) : nullptr;
  if (!kept) return KRV_CSScale(id);
  const AcDbStub* key = id;
  const auto found = kept->records.find(key);
  if (found != kept->records.end()) return found->second;
  KRV_CSScale record(id);
  // A region that cannot be opened now (erased, open for a change) is not
  // kept: it is asked again next time.
  if (record.objectId() == id) kept->records.emplace(key, record);
  return record;
}

void forgetScaleRecord(const AcDbObjectId& id)
{
  KeptRecords* kept = keptRecordsOf(id.database(), false);
  if (kept) kept->records.erase(static_cast<const AcDbStub*>(id));
}

}  // namespace krv::base
