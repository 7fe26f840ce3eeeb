#include "tablenames.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "rx/rxclass.h"
#include "win/casefold.h"

namespace plat::io {

namespace {

// The drawing's table of the record's kind, open for read, or null.
AcDbSymbolTable* tableOfItsKind(const AcDbSymbolTableRecord* record)
{
  AcDbDatabase* db = record->database();
  if (db == nullptr)
    return nullptr;
  for (const AcDbObjectId& id : symbolTableIds(db)) {
    AcDbSymbolTable* table = nullptr;
    if (id.isNull() || acdbOpenObject(table, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    if (record->isKindOf(table->recordClass()))
      return table;
    table->close();
  }
  return nullptr;
}

// Why a record read where no table holds it cannot join the table of its
// kind: that table neither lists it nor is its owner (a block record's own
// list is left to the table), or has a record of its name (one the reading
// made, a standard one, counts); empty where it joins.
std::wstring strayFault(const AcDbSymbolTableRecord* record, bool block)
{
  AcDbSymbolTable* table = tableOfItsKind(record);
  if (table == nullptr)
    return L"no table of its kind holds it";
  std::wstring fault;
  AcDbObjectId named;
  if (!block && table->objectId() != record->ownerId() && !table->has(record->objectId()))
    fault = L"no table of its kind holds it";
  else if (table->getAt(record->getName(), named) == Acad::eOk && named != record->objectId())
    fault = L"its table has a record of its name";
  table->close();
  return fault;
}

}  // namespace

std::array<AcDbObjectId, 9> symbolTableIds(const AcDbDatabase* db)
{
  return {db->blockTableId(),     db->layerTableId(), db->linetypeTableId(), db->textStyleTableId(),
          db->UCSTableId(),       db->dimStyleTableId(), db->viewportTableId(), db->regAppTableId(),
          db->viewTableId()};
}

bool heldByItsTable(const AcDbObject* record)
{
  const auto* named = AcDbSymbolTableRecord::cast(record);
  AcDbSymbolTable* table = named != nullptr ? tableOfItsKind(named) : nullptr;
  if (table == nullptr)
    return false;
  const bool held = table->objectId() == record->ownerId() || table->has(record->objectId());
  table->close();
  return held;
}

bool TableRecordNames::refuses(const AcDbObject* record, std::wstring& reason, bool held)
{
  const auto* named = AcDbSymbolTableRecord::cast(record);
  if (named == nullptr || named->isErased())
    return false;
  const bool block = AcDbBlockTableRecord::cast(record) != nullptr;
  if (block && held && !m_blockRecords)
    return false;
  const std::wstring name = named->getName() != nullptr ? named->getName() : L"";
  const std::wstring key = keyOf(record->isA(), name);
  std::wstring fault;
  if (name.empty())
    fault = L"a table record without a name";
  else if (m_taken.count(key) != 0)
    fault = L"its table has a record of its name";
  else if (!held)
    fault = strayFault(named, block);  // judged before it takes its name
  if (fault.empty()) {
    m_taken.insert(key);
    return false;
  }
  reason = fault;
  return true;
}

bool TableRecordNames::took(const AcRxClass* recordClass, const std::wstring& name) const
{
  return m_taken.count(keyOf(recordClass, name)) != 0;
}

void TableRecordNames::release(const AcDbObject* record)
{
  const auto* named = AcDbSymbolTableRecord::cast(record);
  if (named != nullptr)
    m_taken.erase(keyOf(record->isA(), named->getName() != nullptr ? named->getName() : L""));
}

std::wstring TableRecordNames::keyOf(const AcRxClass* recordClass, const std::wstring& name)
{
  return std::wstring(recordClass->name()) + L'\n' + plat::foldCase(name);
}

}  // namespace plat::io
