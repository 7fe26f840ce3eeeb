#pragma once
// A drawing made the working database for one test with the module's classes
// registered, the assertions raised meanwhile recorded, and a bridge double
// that tests register to reach the forwarding paths.
#include "KRV_CSE_ARX_Interface.h"
#include "roreraridu_module.h"

#include "SmartAssert.h"

#include "../../../base/dbx/tests/TableRecordSupport.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rrtest {

inline std::wstring moduleFile(const char* name = "krv_roreraridu201_x64.dbx")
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

// The outside application's bridge: linetypes by name from a table, texts
// by id, object lists from a table, each call counted.
class Bridge : public KRV_CSE_ARX_Interface {
public:
  Bridge() { setInstance(this); }
  static void clear() { setInstance(nullptr); }

  AcDbObjectId linetypeId(CString name) override { return linetypes[name]; }
  CString getString(int id) override { return L"text " + CString(std::to_wstring(id).c_str()); }
  std::vector<AcDbObjectId> collectObjects(AcRxClass*, const CString& listName, AcDbDatabase*) override
  {
    ++collected;
    return lists[listName];
  }

  std::map<CString, AcDbObjectId> linetypes;
  std::map<CString, std::vector<AcDbObjectId>> lists;
  int collected = 0;
};

// A polyline through 2D points, closed or not, with bulges per vertex.
inline std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> points, bool closed = true,
                                              std::vector<double> bulges = {})
{
  auto pl = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  for (const AcGePoint2d& p : points) {
    pl->addVertexAt(i, p, i < bulges.size() ? bulges[i] : 0.0);
    ++i;
  }
  pl->setClosed(closed);
  return pl;
}

}  // namespace rrtest

class RoreraRiduTest : public ::testing::Test {
protected:
  // Each suite loads the module and unloads it again: the next suite (the
  // module's own life-cycle test among them) finds it as the program began.
  static void SetUpTestSuite() { ASSERT_TRUE(acrxDynamicLinker->loadModule(rrtest::moduleFile().c_str(), false)); }
  static void TearDownTestSuite() { acrxDynamicLinker->unloadModule(rrtest::moduleFile().c_str()); }

  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    rrtest::asserts().clear();
    plat::messageSink().clear();
    krv::smartassert::SmartAssert::regHandlerFn(rrtest::recordAssert);
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(rrtest::recordAssert);
    rrtest::Bridge::clear();
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  // Adds a linetype of that name to the drawing.
  AcDbObjectId addLinetype(const wchar_t* name)
  {
    return krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, name);
  }

  // Adds the entity to model space; the caller closes it.
  AcDbObjectId addToModelSpace(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    owner->close();
    return id;
  }

  AcDbDatabase* db = nullptr;
};
