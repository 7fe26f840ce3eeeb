#pragma once
// The module loaded into the test program, a drawing made the working
// database for each test, the assertions raised meanwhile recorded, and
// records crafted item by item.
#include "tekoralv_module.h"

#include "SmartAssert.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace alvtest {

inline std::wstring moduleFile(const char* name = "tekoralv201_x64.dbx")
{
  return plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / name).string());
}

inline std::vector<std::string>& asserts()
{
  static std::vector<std::string> raised;
  return raised;
}

inline void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  asserts().emplace_back(context.getExpression().begin(), context.getExpression().end());
}

}  // namespace alvtest

class AlignmentTest : public ::testing::Test {
protected:
  // Each suite loads the module and unloads it again: the next suite (the
  // module's own life-cycle test among them) finds it as the program began.
  static void SetUpTestSuite() { ASSERT_TRUE(acrxDynamicLinker->loadModule(alvtest::moduleFile().c_str(), false)); }
  static void TearDownTestSuite() { acrxDynamicLinker->unloadModule(alvtest::moduleFile().c_str()); }

  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    alvtest::asserts().clear();
    plat::messageSink().clear();
    krv::smartassert::SmartAssert::regHandlerFn(alvtest::recordAssert);
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(alvtest::recordAssert);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  AcDbDatabase* db = nullptr;
};
