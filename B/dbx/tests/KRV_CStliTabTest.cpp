/*
 * Tests the mesh table that belongs to the working database, together with its name and error
 * helpers. KRV_CStliTab::instance() picks the table by working database and asks the registered
 * companion to fill it until the fill state is set, so the fixture installs a fresh database
 * before each test and unregisters the companion afterwards. The message sink is emptied around
 * each test, because the error checks compare the whole command line text.
 */
#include "KRV_CStliTab.h"

#include "krvb_companion.h"
#include "krvostream.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

namespace {

class Filler : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  // Adds the same mesh on each call but reports the table as filled only when finish is set, which
  // lets a test decide whether the next instance() call comes back here.
  void fillStliTab(KRV_CStliTab* table) override
  {
    ++calls;
    KRV_MeshInfo mesh;
    mesh.m_Type = L"Q257A";
    krvAddUniqueName(table, mesh);
    if (finish) table->setFillState(1.0);
  }
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}

  int calls = 0;
  bool finish = false;
};

class StliTabTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The registered Filler is a local of the test body and is already gone here, so the pointer
    // must not outlive the test.
    krv::reinf::CompanionExtensions::meshField = nullptr;
    close(db);
    plat::messageSink().clear();
  }
  static void close(AcDbDatabase*& database)
  {
    // The notification has to come before the delete, while the pointer still names a live
    // database.
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }
  AcDbDatabase* db = nullptr;
};

}  // namespace

TEST_F(StliTabTest, OneTablePerDrawingFilledByTheCompanion)
{
  KRV_CStliTab* table = KRV_CStliTab::instance();
  EXPECT_EQ(table->fillState(), -1.0);
  EXPECT_EQ(table->meshCount(), 0);
  EXPECT_EQ(KRV_CStliTab::instance(), table);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_NE(KRV_CStliTab::instance(), table);
  close(other);
  // The database just closed was the working one, so a live one must be set before instance() is
  // called again.
  acdbHostApplicationServices()->setWorkingDatabase(db);

  Filler filler;
  krv::reinf::CompanionExtensions::meshField = &filler;
  KRV_CStliTab::instance();
  KRV_CStliTab::instance();
  EXPECT_EQ(filler.calls, 2);  // asked again while the table is not filled
  filler.finish = true;
  KRV_CStliTab::instance();
  KRV_CStliTab::instance();
  EXPECT_EQ(filler.calls, 3);
  // The stored name is Q257A; the lookup drops the "-B" and returns index 0.
  EXPECT_EQ(KRV_CStliTab::instance()->findMesh(L"Q257A-B"), 0);

  // Destroying the table discards its fill state too: the next instance() asks the companion a
  // fourth time and holds just that one mesh.
  KRV_CStliTab::destroy();
  filler.finish = false;
  KRV_CStliTab* fresh = KRV_CStliTab::instance();
  EXPECT_EQ(filler.calls, 4);
  EXPECT_EQ(fresh->meshCount(), 1);
}

TEST_F(StliTabTest, StirrupNamesLoseTheirSuffix)
{
  const KRV_CStliTab* table = KRV_CStliTab::instance();
  // One suffix is taken off, not all of them, and the match is case-sensitive: "-A-B" keeps its
  // "-A", and "-b" stays.
  EXPECT_EQ(table->modifyTypIfStirrupMesh(L"Q257-A-B"), CString(L"Q257-A"));
  EXPECT_EQ(table->modifyTypIfStirrupMesh(L"Q257-BT"), CString(L"Q257"));
  EXPECT_EQ(table->modifyTypIfStirrupMesh(L"Q257-b"), CString(L"Q257-b"));
  EXPECT_TRUE(krv_bmbuma(L"R188-BT"));
  EXPECT_FALSE(krv_bmbuma(L"R188"));
}

TEST_F(StliTabTest, ErrorsNameTheFileAndSection)
{
  const KRV_CStliTab* table = KRV_CStliTab::instance();
  struct Case {
    KRV_CStliTabBase::ErrorMessage kind;
    const wchar_t* section;
    const wchar_t* text;
  };
  // The last case casts a value that is none of the kinds above it and expects the plain "Failed"
  // text.
  const Case cases[] = {
      {KRV_CStliTabBase::kSectionMissing, L"MATTEN%d", L"In \"din.tab\" the section \"MATTEN%d\" is missing"},
      {KRV_CStliTabBase::kMeshFormat, L"", L"The meshes in \"din.tab\" have a wrong format"},
      {KRV_CStliTabBase::kPlainText, L"", L"din.tab"},
      {static_cast<KRV_CStliTabBase::ErrorMessage>(7), L"", L"Failed"},
  };
  for (const Case& c : cases) {
    plat::messageSink().clear();
    table->errorOut(c.kind, L"din.tab", c.section, kKrvHint);
    EXPECT_EQ(plat::messageSink().commandLineText(), std::wstring(L"\n++ HINT: ") + c.text);
  }

  // Placeholders inside the file name or the section name stay as they are.
  plat::messageSink().clear();
  table->errorOut(KRV_CStliTabBase::kSectionMissing, L"%s.tab", L"%s%n", kKrvHint);
  EXPECT_EQ(plat::messageSink().commandLineText(), L"\n++ HINT: In \"%s.tab\" the section \"%s%n\" is missing");
}
