#pragma once
// A drawing database made the working database for one test, with the
// assertions of the test recorded instead of thrown.
#include "AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsimple.h"
#include "db/dbsymtb.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// A database a test makes on its own. When it goes the modules' per-drawing
// state is told, as the host tells it when it destroys a database, so that a
// later database made at the same address starts afresh.
class TestDatabase : public AcDbDatabase {
public:
  using AcDbDatabase::AcDbDatabase;
  ~TestDatabase() override { plat::fireDatabaseToBeDestroyed(this); }
};

class BaseDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ::unsetenv("KRV_REGISTRY_FILE");
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override { destroyDatabase(db); }

  // What the host does when it closes a drawing: the notification, then the database goes.
  static void destroyDatabase(AcDbDatabase*& database)
  {
    if (!database) return;
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }

  // A new layer, locked or not.
  AcDbObjectId addLayer(const wchar_t* name, bool locked)
  {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    layer->close();
    table->close();
    return id;
  }

  // A point entity in model space (or in the given block), on the given layer.
  AcDbObjectId addPoint(const wchar_t* layerName = L"0", AcDbObjectId block = AcDbObjectId::kNull)
  {
    auto* point = new AcDbPoint(AcGePoint3d(1, 2, 3));
    point->setDatabaseDefaults(db);
    EXPECT_EQ(point->setLayer(layerName), Acad::eOk);
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, block.isNull() ? db->modelSpaceId() : block, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, point), Acad::eOk);
    point->close();
    owner->close();
    return id;
  }

  bool layerLocked(AcDbObjectId layerId)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, layerId, AcDb::kForRead), Acad::eOk);
    const bool locked = AcDbLayerTableRecord::cast(obj)->isLocked();
    obj->close();
    return locked;
  }

  // The assertions raised so far with that expression and line.
  static int raisedCount(const std::wstring& expression, int line)
  {
    int n = 0;
    for (const auto& a : AssertionRecorder::raised())
      if (a.expression == expression && a.line == line) ++n;
    return n;
  }

  AssertionRecorder recorder;
  AcDbDatabase* db = nullptr;
};
