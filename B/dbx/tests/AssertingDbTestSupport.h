/*
 * SetUp hooks recordAssert into SmartAssert and TearDown takes it out; in between the handler
 * fills one shared list that tests read through asserts().
 */
#pragma once
// A drawing made the working database for one test, with the expression
// text of each assertion raised meanwhile.
#include "SmartAssert.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assertingdb {

inline std::vector<std::string>& asserts()
{
  static std::vector<std::string> raised;
  return raised;
}

inline void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  asserts().push_back(std::string(context.getExpression().begin(), context.getExpression().end()));
}

}  // namespace assertingdb

class AssertingDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    // The list is static and outlives a test, so leftovers of the previous one have to go first.
    assertingdb::asserts().clear();
    krv::smartassert::SmartAssert::regHandlerFn(assertingdb::recordAssert);
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(assertingdb::recordAssert);
    // Listeners are told while the drawing still exists, so this comes before the delete.
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};
