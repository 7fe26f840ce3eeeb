#include "tablenames.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "rx/rxclass.h"
#include "win/casefold.h"

#include <algorithm>
#include <cwchar>

namespace plat::io {

namespace {

// Why a record read where no table holds it cannot join the table of its
// kind: that table neither lists it nor is its owner (a block record's own
// list is left to the table), or has a record of its name (one the reading
// made, a standard one, counts); empty where it joins.
std::wstring strayFault(const AcDbSymbolTableRecord* record, bool block)
{
  AcDbDatabase* db = record->database();
  if (db == nullptr)
    return L"no table of its kind holds it";
  const AcDbObjectId owner = record->ownerId();
  for (const AcDbObjectId& id : symbolTableIds(db)) {
    AcDbSymbolTable* table = nullptr;
    if (id.isNull() || acdbOpenObject(table, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    if (!record->isKindOf(table->recordClass())) {
      table->close();
      continue;
    }
    std::wstring fault;
    AcDbObjectId named;
    if (!block && id != owner && !table->has(record->objectId()))
      fault = L"no table of its kind holds it";
    else if (table->getAt(record->getName(), named) == Acad::eOk && named != record->objectId())
      fault = L"its table has a record of its name";
    table->close();
    return fault;
  }
  return L"no table of its kind holds it";
}

}  // namespace

std::array<AcDbObjectId, 9> symbolTableIds(const AcDbDatabase* db)
{
  return {db->blockTableId(),     db->layerTableId(), db->linetypeTableId(), db->textStyleTableId(),
          db->UCSTableId(),       db->dimStyleTableId(), db->viewportTableId(), db->regAppTableId(),
          db->viewTableId()};
}

bool isKeptAs(AcDbObjectId id, const AcRxClass* cls)
{
  AcDbProxyObject* proxy = nullptr;
  if (!id.isValid() || acdbOpenObject(proxy, id, AcDb::kForRead, true) != Acad::eOk)
    return false;
  const ACHAR* name = proxy->originalClassName();
  const bool kept = name != nullptr && std::wcscmp(name, cls->name()) == 0;
  proxy->close();
  return kept;
}

bool namesTableKeptAsRead(AcDbObjectId record)
{
  const AcRxClass* table = plat::tableClassOf(record.objectClass());
  return table != nullptr && isKeptAs(plat::ownerOf(record), table);
}

std::wstring TableRecordNames::tablePartFault(const AcDbSymbolTableRecord* record, bool ownerSeen) const
{
  for (const auto& [recordClass, id] : m_tables) {
    if (!record->isKindOf(recordClass))
      continue;
    if (id == record->ownerId())
      return {};
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, id, AcDb::kForRead, true) != Acad::eOk)
      return {};
    const bool listed = table->has(record->objectId());
    table->close();
    return listed ? std::wstring() : L"no table of its kind holds it";
  }
  // No table of its kind came before it; where its owner did, that is no
  // table of its kind either (but for one kept as read, whose records join
  // the table made instead). A table read later may still own it.
  return ownerSeen && !namesTableKeptAsRead(record->objectId()) ? L"no table of its kind holds it" : std::wstring();
}

bool TableRecordNames::refuses(const AcDbObject* record, std::wstring& reason, bool held, bool ownerSeen)
{
  if (m_tablePart && held) {
    if (const auto* table = AcDbSymbolTable::cast(record)) {
      AcRxClass* recordClass = table->recordClass();
      if (!table->isErased() && std::none_of(m_tables.begin(), m_tables.end(), [&](const auto& seen) {
            return seen.first == recordClass;
          }))
        m_tables.emplace_back(recordClass, table->objectId());
      return false;
    }
  }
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
  else if (m_tablePart && !block)
    fault = tablePartFault(named, ownerSeen);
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

std::wstring TableRecordNames::keyOf(const AcRxClass* recordClass, const std::wstring& name)
{
  return std::wstring(recordClass->name()) + L'\n' + plat::foldCase(name);
}

}  // namespace plat::io
