#pragma once
// The module loaded into the test program, a drawing made the working
// database for each test, the assertions raised meanwhile recorded, and
// records crafted item by item.
#include "tekoralv_module.h"

#include "SmartAssert.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace alvtest {

// Every group of an object's own DXF part (from its subclass marker on) left
// out (but the `optional` ones its writer may leave out) or written twice
// refuses the record: no field takes its neighbour's value. `fresh` makes
// the object the record is read into.
inline void expectEachFieldFromItsOwnGroup(const AcDbObject& written, const wchar_t* subclass, AcDbDatabase* db,
                                           const std::function<std::unique_ptr<AcDbObject>()>& fresh,
                                           std::vector<short> optional = {})
{
  plat::MemoryDxfFiler out(AcDb::kBagFiler, db);
  ASSERT_EQ(written.dxfOutFields(&out), Acad::eOk);
  const std::vector<plat::DxfItem> record = out.takeItems();
  std::size_t own = 0;
  while (own < record.size() && !(record[own].code == 100 && record[own].value.string == subclass)) ++own;
  ASSERT_LT(own, record.size());
  const auto refused = [&](const std::vector<plat::DxfItem>& items) {
    plat::MemoryDxfFiler in(AcDb::kBagFiler, db);
    in.setItems(items);
    return fresh()->dxfIn(&in) != Acad::eOk;
  };
  for (std::size_t i = own + 1; i < record.size(); ++i) {
    std::vector<plat::DxfItem> left = record;
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    if (std::find(optional.begin(), optional.end(), record[i].code) == optional.end()) {
      EXPECT_TRUE(refused(left)) << "without item " << i << " (group " << record[i].code << ")";
    }
    std::vector<plat::DxfItem> twice = record;
    twice.insert(twice.begin() + static_cast<std::ptrdiff_t>(i), record[i]);
    EXPECT_TRUE(refused(twice)) << "with item " << i << " (group " << record[i].code << ") twice";
  }
}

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
