// Unique numbers for the entities of a drawing.
#include "unique_numbering.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "krv_basecheck.h"

#include <memory>
#include <algorithm>
#include <vector>

namespace krv {
namespace numbering {

namespace {

bool s_collectReported = false;

std::vector<AcDbObjectId> modelSpaceEntities()
{
  std::vector<AcDbObjectId> ids;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db)
    return ids;
  try {
    KRV_VUVTransactionManager tm(db);
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    krv::base::statusCheck(es, __FILE__, __LINE__);
    if (es != Acad::eOk)
      return ids;
    AcDbObjectId spaceId;
    es = table->getAt(L"*Model_Space", spaceId);
    table->close();
    krv::base::statusCheck(es, __FILE__, __LINE__);
    if (es != Acad::eOk)
      return ids;
    AcDbObject* obj = nullptr;
    es = tm->getObject(obj, spaceId, AcDb::kForRead, false, true);
    auto* space = AcDbBlockTableRecord::cast(obj);
    if (es != Acad::eOk || !space)
      return ids;
    AcDbBlockTableRecordIterator* raw = nullptr;
    if (space->newIterator(raw, true, true) != Acad::eOk || !raw)
      return ids;
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step(true, true)) {
      AcDbObjectId id;
      if (it->getEntityId(id) != Acad::eOk || !id.isValid() || id.isErased() || id.isEffectivelyErased())
        continue;
      AcDbObject* entity = nullptr;
      if (tm->getObject(entity, id, AcDb::kForRead, false, true) == Acad::eOk && AcDbEntity::cast(entity))
        ids.push_back(id);
    }
  } catch (...) {
    krv::base::reportCriticalError(s_collectReported);
  }
  return ids;
}

}  // namespace

NumberingBucket::NumberingBucket() : m_impl(std::make_shared<State>()) {}
NumberingBucket::~NumberingBucket() = default;

void NumberingBucket::record(const AcDbObjectId& id, int no)
{
  {
    const auto ok = m_impl->id2no.emplace(id, no);
    KRV_ASSERT(ok.second == true);
  }
  {
    const auto ok = m_impl->no2id.emplace(no, id);
    KRV_ASSERT(ok.second == true);
  }
}

std::shared_ptr<NumberingBucket> NumberingBucket::acquire(AcDbDatabase*, const NumberOf& numberOf)
{
  std::shared_ptr<NumberingBucket> bucket(new NumberingBucket);
  std::vector<AcDbObjectId> ids = modelSpaceEntities();
  std::sort(ids.begin(), ids.end());
  for (const AcDbObjectId& id : ids)
    if (const boost::optional<int> n = numberOf(id))
      bucket->record(id, *n);
  return bucket;
}

int NumberingBucket::nextFreeNo() const { return m_impl->no2id.empty() ? 1 : m_impl->no2id.rbegin()->first + 1; }

boost::optional<int> NumberingBucket::getOrCreateNo(const AcDbObjectId& id)
{
  const auto it = m_impl->id2no.find(id);
  if (it != m_impl->id2no.end())
    return it->second;
  const int n = nextFreeNo();
  record(id, n);
  return n;
}

bool NumberingBucket::allocate(const AcDbObjectId& id, int no)
{
  const auto find_no = m_impl->id2no.find(id);
  if (find_no != m_impl->id2no.end()) {
    KRV_ASSERT(find_no == m_impl->id2no.end());
    return false;
  }
  record(id, no);
  return true;
}

boost::optional<AcDbObjectId> NumberingBucket::getIdByNo(int no) const
{
  const auto it = m_impl->no2id.find(no);
  if (it == m_impl->no2id.end())
    return boost::none;
  return it->second;
}

}  // namespace numbering
}  // namespace krv
