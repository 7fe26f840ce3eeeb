#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/modules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::wstring kModuleDir = L"" RX_TEST_MODULE_DIR;

// What the test modules said on the message sink, in order.
std::vector<std::wstring> said()
{
  std::vector<std::wstring> out;
  for (const plat::Message& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::CommandLine) out.push_back(m.text);
  return out;
}

std::wstring lastError()
{
  for (auto it = plat::messageSink().messages().rbegin(); it != plat::messageSink().messages().rend(); ++it)
    if (it->kind == plat::MessageKind::Error) return it->text;
  return {};
}

class RxLinker : public ::testing::Test {
protected:
  void SetUp() override
  {
    plat::messageSink().clear();
    plat::addModuleSearchFolder(kModuleDir);
  }
  void TearDown() override
  {
    for (const std::wstring& name : plat::loadedModules())
      while (linker()->unloadModule(name.c_str())) {
      }
    plat::clearModuleSearchFolders();
    SetDllDirectoryW(nullptr);
  }
  static AcRxDynamicLinker* linker() { return acrxDynamicLinker; }
};

TEST_F(RxLinker, LoadMapsStartsOnceAndCountsUnloadSendsCodeTwoAndUnmaps)
{
  ASSERT_NE(linker(), nullptr);
  EXPECT_TRUE(AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))
                  ->isA()
                  ->isDerivedFrom(AcRxDynamicLinker::desc()));

  // Asked for in another letter case than the file on disk.
  ASSERT_TRUE(linker()->loadModule(L"KRV_TestMod_X64.DBX", false));
  const std::vector<std::wstring> started = {
      L"testmod: mapped, handle found, path ok", L"testmod: init", L"testmod: on init"};
  EXPECT_EQ(said(), started);
  EXPECT_TRUE(acrxAppIsLoaded(L"krv_testmod_x64.dbx"));
  EXPECT_EQ(plat::loadedModules(), std::vector<std::wstring>{L"krv_testmod_x64.dbx"});

  // The object-entry table registered both classes below their parents.
  AcRxClass* thing = plat::rxFindClass(L"KrvTestThing");
  AcRxClass* child = plat::rxFindClass(L"KrvTestChild");
  ASSERT_NE(thing, nullptr);
  ASSERT_NE(child, nullptr);
  EXPECT_STREQ(thing->myParent()->name(), L"AcDbEntity");
  EXPECT_EQ(child->myParent(), thing);
  AcRxObject* made = child->create();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isKindOf(thing));
  delete made;

  // The application object unlocked itself and is MDI-aware.
  EXPECT_FALSE(linker()->isApplicationLocked(L"krv_testmod_x64.dbx"));
  EXPECT_TRUE(linker()->isAppMDIAware(L"krv_testmod_x64.dbx"));

  // A second load starts nothing; it is matched by one unload.
  EXPECT_TRUE(linker()->loadModule(L"krv_testmod_x64.dbx", false));
  EXPECT_EQ(said(), started);
  EXPECT_TRUE(linker()->unloadModule(L"krv_testmod_x64.dbx"));
  EXPECT_EQ(said(), started);
  EXPECT_TRUE(acrxAppIsLoaded(L"krv_testmod_x64.dbx"));

  EXPECT_TRUE(linker()->unloadModule(L"Krv_TestMod_x64.dbx"));
  std::vector<std::wstring> stopped = started;
  stopped.insert(stopped.end(), {L"testmod: unload", L"testmod: unmapped"});
  EXPECT_EQ(said(), stopped);
  EXPECT_FALSE(acrxAppIsLoaded(L"krv_testmod_x64.dbx"));
  EXPECT_EQ(plat::rxFindClass(L"KrvTestThing"), nullptr);
  EXPECT_EQ(plat::rxFindClass(L"KrvTestChild"), nullptr);
  EXPECT_EQ(GetModuleHandleW(L"krv_testmod_x64.dbx"), nullptr);
  EXPECT_FALSE(linker()->unloadModule(L"krv_testmod_x64.dbx"));

  // Loading again maps and starts it again.
  ASSERT_TRUE(linker()->loadModule(L"krv_testmod_x64.dbx", false));
  EXPECT_NE(plat::rxFindClass(L"KrvTestThing"), nullptr);
}

TEST_F(RxLinker, FailedLoadsAnswerFalseSayWhyAndLeaveNothingMapped)
{
  struct Case {
    const wchar_t* name;
    const wchar_t* why;
  };
  const Case cases[] = {
      {L"krv_testfail_x64.dbx", L"failed to start (answer 3)"},
      {L"krv_missing_x64.dbx", L"was not found"},
      {L"krv_testlib_x64.dll", L"has no acrxEntryPoint"},
      {L"", L"no module name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.why, c.why + wcslen(c.why)));
    plat::messageSink().clear();
    EXPECT_FALSE(linker()->loadModule(c.name, false));
    EXPECT_NE(lastError().find(c.why), std::wstring::npos) << lastError().c_str();
    EXPECT_FALSE(acrxAppIsLoaded(c.name));
    if (*c.name) {
      EXPECT_EQ(GetModuleHandleW(c.name), nullptr);
    }
  }
  EXPECT_TRUE(plat::loadedModules().empty());

  // The failing module was mapped, asked to start, and unmapped again.
  plat::messageSink().clear();
  EXPECT_FALSE(linker()->loadModule(L"krv_testfail_x64.dbx", true));
  const std::vector<std::wstring> expected = {L"testfail: mapped", L"testfail: init refused",
                                              L"testfail: unmapped",
                                              L"\nModule \"krv_testfail_x64.dbx\" failed to start (answer 3)\n"};
  EXPECT_EQ(said(), expected);  // printIt puts the reason on the command line
}

TEST_F(RxLinker, BareNamesAreFoundInTheDllDirectoryThenBesideLoadedModules)
{
  plat::clearModuleSearchFolders();
  EXPECT_FALSE(linker()->loadModule(L"krv_testmod_x64.dbx", false));

  ASSERT_TRUE(SetDllDirectoryW(kModuleDir.c_str()));
  EXPECT_TRUE(linker()->loadModule(L"krv_testmod_x64.dbx", false));
  EXPECT_TRUE(linker()->unloadModule(L"krv_testmod_x64.dbx"));
  SetDllDirectoryW(nullptr);

  // A library mapped from the folder by full path makes it a search folder.
  HMODULE lib = LoadLibraryW((kModuleDir + L"\\KRV_TESTLIB_X64.dll").c_str());
  ASSERT_NE(lib, nullptr);
  EXPECT_TRUE(linker()->loadModule(L"krv_testmod_x64.dbx", false));
  EXPECT_TRUE(FreeLibrary(lib));

  // A full path with the file name spelt in another case.
  EXPECT_TRUE(linker()->unloadModule(L"krv_testmod_x64.dbx"));
  EXPECT_TRUE(linker()->loadModule((kModuleDir + L"/KRV_TESTMOD_X64.DBX").c_str(), false));
}

TEST_F(RxLinker, LockedModulesStayAndMessagesReachEveryLoadedModule)
{
  ASSERT_TRUE(linker()->loadModule(L"krv_testmod_x64.dbx", false));
  void* appId = GetModuleHandleW(L"krv_testmod_x64.dbx");
  ASSERT_NE(appId, nullptr);

  EXPECT_TRUE(linker()->lockApplication(appId));
  EXPECT_FALSE(linker()->unloadModule(L"krv_testmod_x64.dbx"));
  EXPECT_NE(lastError().find(L"locked"), std::wstring::npos);
  EXPECT_TRUE(linker()->unlockApplication(appId));
  EXPECT_FALSE(linker()->unlockApplication(nullptr));

  plat::messageSink().clear();
  EXPECT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));
  EXPECT_EQ(said(), std::vector<std::wstring>{L"testmod: load dwg"});
  // The test module refuses kUnloadDwgMsg; the linker's own codes are refused.
  EXPECT_FALSE(plat::sendAppMessage(AcRx::kUnloadDwgMsg));
  EXPECT_NE(lastError().find(L"answered 3 to message 4"), std::wstring::npos);
  EXPECT_FALSE(plat::sendAppMessage(AcRx::kInitAppMsg));
  EXPECT_FALSE(plat::sendAppMessage(AcRx::kUnloadAppMsg));
  EXPECT_EQ(said().size(), 1u);

  EXPECT_TRUE(linker()->unloadModule(L"krv_testmod_x64.dbx"));
  EXPECT_TRUE(plat::sendAppMessage(AcRx::kLoadDwgMsg));  // nobody left to ask
}

// The classes of a drawing read from bytes, one name per object.
std::vector<std::wstring> classesRead(const std::vector<std::uint8_t>& bytes)
{
  AcDbDatabase db(false);
  EXPECT_EQ(plat::readBinaryDrawing(&db, bytes, L"kept.krvdwg"), Acad::eOk);
  std::vector<std::wstring> names;
  for (const AcDbObjectId& id : plat::objectIds(&db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
    const std::wstring name = object->isA()->name();
    if (name.rfind(L"KrvKept", 0) == 0) names.push_back(name);
    object->close();
  }
  return names;
}

TEST_F(RxLinker, AModuleWhoseClassesStayRegisteredStaysMappedAndTakesThemUpAgain)
{
  const wchar_t* const module = L"krv_testkeep_x64.dbx";
  // An earlier test in this process may have left it mapped, its classes
  // registered: then it is not mapped again here.
  const int mappedHere = GetModuleHandleW(module) == nullptr ? 1 : 0;
  ASSERT_TRUE(linker()->loadModule(module, false));
  AcRxClass* entity = plat::rxFindClass(L"KrvKeptEntity");
  AcRxClass* marker = plat::rxFindClass(L"KrvKeptMarker");
  ASSERT_NE(entity, nullptr);
  ASSERT_NE(marker, nullptr);
  std::vector<std::uint8_t> drawing;
  {
    AcDbDatabase db;
    AcDbEntity* object = AcDbEntity::cast(entity->create());
    ASSERT_NE(object, nullptr);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(object), Acad::eOk);
    object->close();
    space->close();
    ASSERT_EQ(plat::writeBinaryDrawing(&db, drawing), Acad::eOk);
  }
  const std::vector<std::wstring> oneKept = {L"KrvKeptEntity"};

  // Unloaded, the module stays mapped while its classes call into it: the
  // drawing is still read with objects of its class.
  ASSERT_TRUE(linker()->unloadModule(module));
  EXPECT_FALSE(acrxAppIsLoaded(module));
  EXPECT_EQ(plat::rxFindClass(L"KrvKeptEntity"), entity);
  ASSERT_NE(GetModuleHandleW(module), nullptr);
  EXPECT_EQ(classesRead(drawing), oneKept);

  // Loaded again, it starts again and takes up its classes: one class of
  // each name.
  ASSERT_TRUE(linker()->loadModule(module, false));
  EXPECT_EQ(plat::rxFindClass(L"KrvKeptEntity"), entity);
  EXPECT_EQ(plat::rxFindClass(L"KrvKeptMarker"), marker);
  EXPECT_EQ(classesRead(drawing), oneKept);
  const std::vector<std::wstring> messages = said();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), L"testkeep: init"), 2);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), L"testkeep: mapped"), mappedHere);
  EXPECT_EQ(std::count(messages.begin(), messages.end(), L"testkeep: unmapped"), 0);
}

TEST_F(RxLinker, AModuleStaysLoadedWhileADrawingHoldsObjectsOfItsClasses)
{
  const wchar_t* const module = L"krv_testkeep_x64.dbx";
  ASSERT_TRUE(linker()->loadModule(module, false));
  {
    AcDbDatabase db;
    auto* object = AcDbEntity::cast(plat::rxFindClass(L"KrvKeptEntity")->create());
    ASSERT_NE(object, nullptr);
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->appendAcDbEntity(object), Acad::eOk);
    space->close();
    // Erased, the object is still there to be brought back.
    ASSERT_EQ(object->erase(), Acad::eOk);
    object->close();

    EXPECT_FALSE(linker()->unloadModule(module));
    EXPECT_TRUE(acrxAppIsLoaded(module));
    EXPECT_EQ(lastError(), L"Module \"krv_testkeep_x64.dbx\" stays loaded: 1 object of its classes are in open drawings");
    const std::vector<std::wstring> messages = said();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), L"testkeep: unload"), 0);
  }
  // The drawing closed, the module unloads.
  EXPECT_TRUE(linker()->unloadModule(module));
  EXPECT_FALSE(acrxAppIsLoaded(module));
}

}  // namespace
