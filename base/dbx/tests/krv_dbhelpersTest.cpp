#include "BaseTestSupport.h"

#include "krv_dbhelpers.h"

#include "ap/messagesink.h"
#include "db/dbdict.h"
#include "krv_regkeys.h"
#include "krvibase_module.h"
#include "rx/rxdlinkr.h"
#include "win/codepage.h"
#include "krv_bindir.h"

#include <cstdlib>
#include <filesystem>

using krv_dbhelpersTest = BaseDbTest;

TEST_F(krv_dbhelpersTest, ModuleFunctionsNeverLoadWhatIsNotAsked)
{
  EXPECT_EQ(krvGetARXFunctPtr(L"krv_not_loaded_x64.dbx", "acrxEntryPoint"), nullptr);
  EXPECT_NE(krvGetARXFunctPtr(L"krvibase201_x64.dbx", "acrxGetApiVersion"), nullptr);
  EXPECT_FALSE(krv_loadModule(L"krv_no_such_module_x64.dbx"));
  EXPECT_TRUE(krvGetCurrentCmd().IsEmpty());
}

TEST_F(krv_dbhelpersTest, ModelSpaceMembership)
{
  const AcDbObjectId inModel = addPoint();
  const AcDbObjectId inPaper = addPoint(L"0", db->paperSpaceId());
  EXPECT_EQ(krvInModelSpace(inModel), 1);
  EXPECT_EQ(krvInModelSpace(inPaper), 0);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, inPaper, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(krvInModelSpace(AcDbEntity::cast(obj)), 0);
  obj->close();
  AcDbPoint loose;
  EXPECT_EQ(krvInModelSpace(&loose), 1);  // no owner to open
  EXPECT_EQ(raisedCount(L"pRec", 1865), 1);
}

TEST_F(krv_dbhelpersTest, AppendingAndTheOwningBlocksName)
{
  auto* point = new AcDbPoint(AcGePoint3d(1, 1, 0));
  EXPECT_EQ(krv_BlockTable(point), nullptr);  // not in a database
  AcDbObjectId id;
  ASSERT_EQ(krv_AddToDatabaseDbx(point, id, db->modelSpaceId()), 1);
  EXPECT_FALSE(point->isWriteEnabled());  // closed by the helper
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  const wchar_t* name = krv_BlockTable(AcDbEntity::cast(obj));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, L"*Model_Space");
  obj->close();

  plat::messageSink().clear();
  auto* refused = new AcDbPoint();
  AcDbObjectId none;
  EXPECT_EQ(krv_AddToDatabaseDbx(refused, none, db->namedObjectsDictionaryId()), 0);
  ASSERT_FALSE(plat::messageSink().messages().empty());
  EXPECT_EQ(plat::messageSink().messages().back().text, L"Failed to get block table record!");
  delete refused;  // still the caller's
}

TEST_F(krv_dbhelpersTest, NamedDictionaryIsCreatedOnceAndEntriesAreFound)
{
  const AcDbObjectId first = krv_getDictId(L"KRVTEST", db);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(krv_getDictId(L"KRVTEST", nullptr), first);
  EXPECT_EQ(krv_getDictId(L"KRVTEST", db->namedObjectsDictionaryId()), first);
  EXPECT_TRUE(krv_getDictId(L"MISSING", first).isNull());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(krv_dbhelpersTest, LoadedModuleIsNotLoadedAgain)
{
  krv_writeKey(1, L"show_all_asserts", krv::base::kProductKey, HKEY_CURRENT_USER);
  const std::wstring file = plat::fromUtf8((std::filesystem::path(krv::test::binDir()) / "krvibase201_x64.dbx").string());
  ASSERT_TRUE(acrxDynamicLinker->loadModule(file.c_str(), false));
  EXPECT_TRUE(krv_loadModule(L"KRVIBASE201_X64.DBX"));
  // One unload ends it: the helper did not load it a second time.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(file.c_str()));
  EXPECT_FALSE(acrxAppIsLoaded(L"krvibase201_x64.dbx"));
  krv_delKey(HKEY_CURRENT_USER, krv::base::kProductKey, L"show_all_asserts");
}
