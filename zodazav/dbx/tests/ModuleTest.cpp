// The module in the host: its classes, the structural systems of a loaded
// drawing, and the unload with none of its dependants loaded.
#include "AssertionRecorder.h"

#include "system.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DocumentModule, RegistersItsClassesAndBuildsTheSystemsOfALoadedDrawing)
{
  AssertionRecorder recorder;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"zodazav201_x64.dbx", false, false));
  const struct {
    const wchar_t* name;
    const wchar_t* dxfName;
  } classes[] = {{L"KRV_CObjZtbRecord", L"KRV_ZTBRECORD"},
                 {L"KRV_ZtbRecord", L"KRV_ZTBRECORD"},
                 {L"KRV_CCSysPar", L"KRV_CCSysPar"},
                 {L"KRV_NamedSelection", L"KRV_NAMED_SELECTION"}};
  for (const auto& c : classes) {
    AcRxClass* cls = plat::rxFindClass(c.name);
    ASSERT_NE(cls, nullptr) << c.name;
    EXPECT_EQ(std::wstring(cls->dxfName()), c.dxfName);
    EXPECT_EQ(std::wstring(cls->appName()), L"KRV_OE_LOADER_201");
    EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbObject");
    int dwg = 0, maint = 0;
    cls->getClassVersion(dwg, maint);
    EXPECT_EQ(dwg, 21);
    EXPECT_EQ(maint, 126);
  }
  // The older load entity.
  AcRxClass* load = plat::rxFindClass(L"KRV_Load");
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(std::wstring(load->dxfName()), L"KRV_LOAD");
  EXPECT_EQ(std::wstring(load->appName()), L"KRV_OE_LOADER_201");
  EXPECT_EQ(std::wstring(load->myParent()->name()), L"AcDbEntity");
  int dwg = 0, maint = 0;
  load->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 31);
  EXPECT_EQ(maint, 81);

  const char* sourceDir = std::getenv("KRV_SOURCE_DIR");
  const std::string sample = std::string(sourceDir ? sourceDir : KRV_SOURCE_DIR_DEFAULT) + "/samples/document.krvdwg";
  auto* db = new AcDbDatabase(false, true);
  ASSERT_EQ(plat::readDrawingFile(db, std::wstring(sample.begin(), sample.end()).c_str()), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  krv::SystemManager& manager = krv::SystemManager::instance();
  EXPECT_TRUE(manager.wasDatabaseCheckedAtLeastOnce(db));
  const auto system = manager.getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);
  EXPECT_EQ(system->get_type(), krv::SYSTEM_3);
  AcGePoint3d lo, hi;
  system->getExtents(lo, hi);
  EXPECT_EQ(hi, AcGePoint3d(20, 10, 0));
  // The drawing's systems go with it.
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"zodazav201_x64.dbx", false));
}

}  // namespace
