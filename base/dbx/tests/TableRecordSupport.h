#pragma once
// A record of a name in one of a drawing's symbol tables, for tests: added
// when the table lacks the name, else the one the table holds.
#include "db/dbdatabase.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

namespace krvtest {

// The table, open for write, is closed here.
template <class Record, class Table>
AcDbObjectId addTableRecord(Table* table, const wchar_t* name)
{
  AcDbObjectId id;
  if (!table) {
    ADD_FAILURE() << "no table for the record";
    return id;
  }
  if (table->has(name)) {
    table->getAt(name, id);
  } else {
    auto* record = new Record();
    record->setName(name);
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
  }
  table->close();
  return id;
}

// The same with the table that `open` opens in the drawing, for instance
// addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, L"DASHED").
template <class Record, class Table>
AcDbObjectId addTableRecord(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*open)(Table*&, AcDb::OpenMode),
                            const wchar_t* name)
{
  Table* table = nullptr;
  EXPECT_EQ((db->*open)(table, AcDb::kForWrite), Acad::eOk);
  return addTableRecord<Record>(table, name);
}

}  // namespace krvtest
