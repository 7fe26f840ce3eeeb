#pragma once
// A drawing database made the working database for one test, and the
// parameters of that drawing.
#include "KRV_CRcParam.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

class RcParamDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    destroyDatabase(db);
  }

  // What the host does when it closes a drawing.
  static void destroyDatabase(AcDbDatabase*& database)
  {
    if (!database) return;
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }

  KRV_CRcParam* params() { return KRV_CRcParam::instanceNc(db); }

  AcDbDatabase* db = nullptr;
};
