// Kept lookup records of regions, one table per drawing, and the records
// of the drawing's lists as the lists stood at the last query.
#include "krvsecscale_records.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CRegion.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

#include <boost/geometry.hpp>
#include <boost/function_output_iterator.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace {

// Grows whenever a kept record is dropped: the lists' records made before
// are then made again.
Adesk::UInt64 g_generation = 0;

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
// A kept record's box and its place in the list.
using Entry = std::pair<Box, std::size_t>;

// The records of one list as its ids stood at the last query.
struct ListRecords {
  std::vector<AcDbObjectId> ids;
  std::vector<KRV_CSScale> records;
  // Per id: the record is kept; otherwise it is made again on every query.
  std::vector<bool> kept;
  // The boxes of the records kept when the records were made, and the
  // places of the others (made again on every query, wherever they are).
  bgi::rtree<Entry, bgi::rstar<16>> tree;
  std::vector<std::size_t> loose;
  std::vector<std::size_t> near;  // the places a query visits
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

// Ids are equal when their stubs are: the lists compare as bytes.
static_assert(std::is_trivially_copyable_v<AcDbObjectId> && sizeof(AcDbObjectId) == sizeof(AcDbStub*));

// Whether ids begin with the kept ids.
bool startsWithIds(const AcArray<AcDbObjectId>& ids, const std::vector<AcDbObjectId>& kept)
{
  return kept.size() <= static_cast<std::size_t>(ids.length()) &&
         (kept.empty() || std::memcmp(kept.data(), ids.asArrayPtr(), kept.size() * sizeof(AcDbObjectId)) == 0);
}

// Makes the record of the id at the list's end, entered in the tree when
// it is kept.
void addRecord(ListRecords& list, const AcDbObjectId& id)
{
  bool kept = false;
  const KRV_CSScale record = recordOf(id, kept);
  const std::size_t place = list.records.size();
  list.ids.push_back(id);
  list.records.push_back(record);
  list.kept.push_back(kept);
  if (kept)
    list.tree.insert(Entry(Box(Point(record.boxMin().x, record.boxMin().y), Point(record.boxMax().x, record.boxMax().y)),
                           place));
  else
    list.loose.push_back(place);
}

// The records of the list as its ids stand now, kept ones as kept: made
// again when a kept record was dropped or the list changed, but for ids
// added at its end (as drawings read add their regions), which get theirs.
ListRecords* currentRecords(const AcArray<AcDbObjectId>& ids, ScaleList which)
{
  KeptRecords* table = keptRecordsOf(acdbHostApplicationServices()->workingDatabase(), true);
  ListRecords* list = table ? &table->lists[which == ScaleList::kMultipliers ? 0 : 1] : nullptr;
  if (!list) return nullptr;
  // A record dropped while the list's records are made makes them again
  // at the next query.
  const Adesk::UInt64 generation = g_generation;
  if (list->made && list->generation == generation && startsWithIds(ids, list->ids)) {
    for (const std::size_t i : list->loose) {
      if (list->kept[i]) continue;
      bool kept = false;
      list->records[i] = recordOf(list->ids[i], kept);
      list->kept[i] = kept;
    }
  } else {
    *list = ListRecords();
    list->made = true;
  }
  for (int i = static_cast<int>(list->ids.size()); i < ids.length(); ++i) addRecord(*list, ids[i]);
  list->generation = generation;
  return list;
}

}  // namespace

const std::vector<KRV_CSScale>& scaleRecordsOf(const AcArray<AcDbObjectId>& ids, ScaleList which)
{
  static std::vector<KRV_CSScale> unkept;
  if (ListRecords* list = currentRecords(ids, which)) return list->records;
  unkept.clear();
  for (int i = 0; i < ids.length(); ++i) unkept.push_back(KRV_CSScale(ids[i]));
  return unkept;
}

void visitScaleRecordsAt(const AcArray<AcDbObjectId>& ids, ScaleList which, const AcGePoint3d& point,
                         const std::function<bool(const KRV_CSScale&)>& visit)
{
  ListRecords* list = currentRecords(ids, which);
  if (!list) {
    for (const KRV_CSScale& record : scaleRecordsOf(ids, which))
      if (!visit(record)) return;
    return;
  }
  std::vector<std::size_t>& near = list->near;
  near.assign(list->loose.begin(), list->loose.end());
  list->tree.query(bgi::intersects(Point(point.x, point.y)),
                   boost::make_function_output_iterator([&near](const Entry& entry) { near.push_back(entry.second); }));
  std::sort(near.begin(), near.end());
  // A visit may query again, and the list's records be made anew: those
  // visited are taken first.
  std::vector<KRV_CSScale> visited;
  visited.reserve(near.size());
  for (const std::size_t i : near) visited.push_back(list->records[i]);
  for (const KRV_CSScale& record : visited)
    if (!visit(record)) break;
}

void forgetScaleRecord(const AcDbObjectId& id)
{
  KeptRecords* kept = keptRecordsOf(id.database(), false);
  if (kept && kept->records.erase(static_cast<const AcDbStub*>(id)) != 0) ++g_generation;
}

}  // namespace krv::base
