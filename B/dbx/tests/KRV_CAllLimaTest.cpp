/*
 * Fills mesh stores, writes them to in-memory DWG and DXF filers, reads them back into fresh
 * stores and compares the entries. The kind of filer matters: a file filer leaves out unused list
 * meshes, while a copy filer gets them all. The catalogue and the position manager are shared by
 * all stores, so tests destroy the catalogue between writing and reading to show that its records
 * came from the filer. The last test follows the project data that a companion attaches to a
 * store.
 */
#include "KRV_CAllLima.h"

#include "KRV_CMeshBarBase.h"
#include "KRV_CPM.h"
#include "KRV_CStliTab.h"
#include "krvb_companion.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

// Defined by the companion application; opaque to the module.
class KRV_CProjectData {
public:
  // A recognisable value, so a test can tell that the pointer it gets back leads to this object.
  int m_id = 7;
};

namespace {

// The companion's mesh-field extension as far as the store uses it.
class ProjectCompanion : public KRV_CMeshField2ARX {
public:
  // Puts the new object straight into the store's own slot; the store hands it back later through
  // releaseProjectData.
  void createProjectData(KRV_CAllLima* store) override
  {
    ++created;
    store->projectData() = new KRV_CProjectData();
  }
  void releaseProjectData(void** projectData) override
  {
    ++released;
    // The slot arrives untyped, and deleting through a void pointer is undefined, so the type is
    // restored first.
    delete static_cast<KRV_CProjectData*>(*projectData);
    *projectData = nullptr;
  }
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return -1; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}

  int created = 0;
  int released = 0;
};

// A minimal position for the manager. Its mesh type names the list mesh it uses, which is what
// keeps that mesh in a written file.
class Position : public KRV_CMeshBarBase {
public:
  Position(const wchar_t* label, const wchar_t* type) : m_label(label), m_type(type) {}
  Adesk::Int16 getAddNumber() const override { return 0; }
  const CString& getLabel() const override { return m_label; }
  bool isAStirrup() const override { return true; }
  bool isExtract() const override { return false; }
  AcDbObjectId getObjectId() const override { return AcDbObjectId::kNull; }
  void setLabel(const CString& label) override { m_label = label; }
  CString getMeshType() const override { return m_type; }
  int isLocked() const override { return 0; }
  bool operator==(const KRV_CMeshPlaced&) const override { return false; }
  bool operator==(const KRV_CBarMark&) const override { return false; }
  // Equal only to itself, so two positions with the same label still count as different.
  bool operator==(const KRV_CMeshBarBase& other) const override { return this == &other; }
  bool like(const KRV_CMeshPlaced&, bool) const override { return false; }
  bool like(const KRV_CBarMark&, bool) const override { return false; }
  bool like(const KRV_CMeshBarBase&, bool) const override { return false; }
  const KRV_CMesh* getMesh() const override { return nullptr; }

private:
  CString m_label;
  CString m_type;
};

KRV_CLimaData listMesh(const wchar_t* name, double length)
{
  KRV_CLimaData data;
  data.setName(name);
  data.m_LengthL = length;
  data.m_SpacingL = 0.15;
  data.m_StartCountL = 2;
  // Two flags at once, so a round trip that kept only one of them would show.
  data.m_Flags = KRV_CLimaData::kStaggered | KRV_CLimaData::kDoubleBars;
  data.m_LengthQ = 2.3;
  // Larger than 65535, so a count squeezed into 16 bits on the way would come back changed.
  data.m_EndCountQ = 70000;
  data.setFromCatalogue(true);
  // A letter outside ASCII shows whether text survives the filers.
  data.setRemark(L"B\u00e4r");
  return data;
}

class ListMeshStoreTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    // Announces the end of the database while the pointer is still valid, so that listeners can
    // let go of it before the delete.
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  void fill(KRV_CAllLima& store)
  {
    store.listMeshes()[L"lm-used"] = listMesh(L"lm-used", 6.0);
    // The capital letter is deliberate: the tests use it for the sort order and for the case of
    // names.
    store.listMeshes()[L"Lm-spare"] = listMesh(L"Lm-spare", 5.0);
    auto mesh = std::make_unique<KRV_CDrawingMesh>();
    mesh->setName(L"zm-spare");
    store.drawingMeshes()[L"zm-spare"] = std::move(mesh);
  }

  AcDbDatabase* db = nullptr;
};

}  // namespace

TEST_F(ListMeshStoreTest, LookupsAndUsedStandardMeshes)
{
  KRV_CAllLima store;
  fill(store);
  CStringArray names;
  names.Add(L"first");
  store.getLimaNames(names);
  // The names are appended to what the array already holds: 1 + 2 = 3.
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names.GetAt(1), CString(L"Lm-spare"));  // upper case sorts first
  KRV_CLimaData data;
  // Names are matched by case, so LM-USED does not find lm-used.
  EXPECT_EQ(store.getLimaData(L"LM-USED", data), 0);
  EXPECT_EQ(store.getLimaData(L"lm-used", data), 1);
  EXPECT_EQ(data.m_LengthL, 6.0);
  KRV_CDrawingMesh drawing;
  EXPECT_EQ(store.getZeimaData(L"zm-spare", drawing), 1);
  EXPECT_TRUE(store.doesZeimaExist(L"zm-spare"));
  // List meshes and drawing meshes are looked up separately; a name in one is unknown to the
  // other.
  EXPECT_FALSE(store.doesLimaExist(L"zm-spare"));

  store.addUsedStdMesh(L"Q257-A-B");
  store.addUsedStdMesh(L"Q257-A-B");
  store.addUsedStdMesh(L"R188");
  // The name is cut at its first dash, so Q257-A-B is kept as Q257, and adding it twice leaves one
  // entry beside R188.
  EXPECT_EQ(store.usedStdMeshes().size(), 2u);
  EXPECT_EQ(store.usedStdMeshes().count(L"Q257"), 1u);
}

TEST_F(ListMeshStoreTest, FileWritesOnlyWhatPositionsUse)
{
  KRV_CAllLima store;
  fill(store);
  Position used(L"1", L"lm-used");
  // The manager is given the address of a local object, which is why it is removed again at the
  // end of the test.
  krv_getPM()->add(&used);

  KRV_MeshInfo known;
  known.m_Type = L"R188";
  known.m_MaxLength = 5.0;
  krvAddUniqueName(KRV_CStliTab::instance(), known);
  store.addUsedStdMesh(L"R188");
  // The catalogue has no record of this name, so there is nothing to write for it.
  store.addUsedStdMesh(L"UNKNOWN");

  plat::MemoryDwgFiler file(AcDb::kFileFiler, db);
  ASSERT_EQ(store.dwgOutFields(&file), Acad::eOk);
  file.rewind();
  // The record starts with the number of list meshes.
  Adesk::Int32 count = 0;
  file.readInt32(&count);
  EXPECT_EQ(count, 1);  // the unused list mesh stays out of the file

  // Only the catalogue record the catalogue knew went into the file.
  KRV_CStliTab::destroy();
  file.rewind();
  KRV_CAllLima read;
  // One entry that the record does not have and one that it does, to tell merging from replacing.
  // The length of 1.0 must give way to the 6.0 in the record.
  read.listMeshes()[L"kept"] = listMesh(L"kept", 1.0);
  read.listMeshes()[L"lm-used"] = listMesh(L"lm-used", 1.0);
  ASSERT_EQ(read.dwgInFields(&file, 1200, db), Acad::eOk);
  EXPECT_EQ(KRV_CStliTab::instance()->meshCount(), 1);
  EXPECT_NE(KRV_CStliTab::instance()->findMesh(L"R188"), -1);
  EXPECT_TRUE(read.doesLimaExist(L"lm-used"));
  EXPECT_TRUE(read.doesLimaExist(L"kept"));
  EXPECT_FALSE(read.doesLimaExist(L"Lm-spare"));
  EXPECT_FALSE(read.doesZeimaExist(L"zm-spare"));
  EXPECT_EQ(KRV_CStliTab::instance()->fillState(), 0.0);
  KRV_CLimaData data;
  read.getLimaData(L"lm-used", data);
  EXPECT_EQ(data.m_LengthL, 6.0);  // the record read replaces the one held
  EXPECT_EQ(data.m_EndCountQ, 70000);
  EXPECT_EQ(data.m_Remark, CString(L"B\u00e4r"));
  EXPECT_TRUE(data.getFromCatalogue());

  // Other filers write everything; the store itself keeps all its entries.
  plat::MemoryDwgFiler copy(AcDb::kCopyFiler, db);
  store.dwgOutFields(&copy);
  copy.rewind();
  copy.readInt32(&count);
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(store.doesLimaExist(L"Lm-spare"));
  krv_getPM()->remove(&used);
}

TEST_F(ListMeshStoreTest, DxfFormCarriesTheCatalogueRecords)
{
  KRV_CAllLima store;
  fill(store);
  KRV_MeshInfo known;
  known.m_Type = L"Q335";
  known.m_MaxWidth = 2.3;
  krvAddUniqueName(KRV_CStliTab::instance(), known);
  store.addUsedStdMesh(L"Q335");

  plat::MemoryDxfFiler filer(AcDb::kCopyFiler, db);
  ASSERT_EQ(store.dxfOutFields(&filer), Acad::eOk);
  // The record closes with the same number that the hand-built records in the count test end with.
  EXPECT_EQ(filer.items().back().value.integer, 34566344);

  KRV_CStliTab::destroy();
  filer.rewindFiler();
  KRV_CAllLima read;
  ASSERT_EQ(read.dxfInFields(&filer, 1200), Acad::eOk);
  EXPECT_TRUE(read.doesZeimaExist(L"zm-spare"));
  KRV_CLimaData data;
  ASSERT_EQ(read.getLimaData(L"Lm-spare", data), 1);
  EXPECT_EQ(data.m_LengthL, 5.0);
  // Compared exactly, so any rounding on the way through the filer would fail.
  EXPECT_EQ(data.m_SpacingL, 0.15);
  EXPECT_EQ(data.m_StartCountL, 2);
  EXPECT_EQ(data.m_Flags, KRV_CLimaData::kStaggered | KRV_CLimaData::kDoubleBars);
  EXPECT_EQ(data.m_LengthQ, 2.3);
  EXPECT_EQ(data.m_EndCountQ, 70000);
  EXPECT_TRUE(data.getFromCatalogue());
  EXPECT_EQ(data.m_Remark, CString(L"B\u00e4r"));
  const int index = KRV_CStliTab::instance()->findMesh(L"Q335");
  ASSERT_NE(index, -1);
  EXPECT_EQ(KRV_CStliTab::instance()->maxWidth(index), 2.3);
}

// Unlike in the file test above, no list mesh is present here, and then the drawing mesh is
// written although no position uses it.
TEST_F(ListMeshStoreTest, WithoutListMeshesAFileGetsEveryDrawingMesh)
{
  KRV_CAllLima store;
  auto mesh = std::make_unique<KRV_CDrawingMesh>();
  mesh->setName(L"zm-unused");
  store.drawingMeshes()[L"zm-unused"] = std::move(mesh);
  plat::MemoryDwgFiler file(AcDb::kFileFiler, db);
  ASSERT_EQ(store.dwgOutFields(&file), Acad::eOk);
  file.rewind();
  KRV_CAllLima read;
  ASSERT_EQ(read.dwgInFields(&file, 1200, db), Acad::eOk);
  EXPECT_TRUE(read.doesZeimaExist(L"zm-unused"));
}

TEST_F(ListMeshStoreTest, UndoReadLeavesTheCatalogueAlone)
{
  KRV_CAllLima store;
  fill(store);
  KRV_MeshInfo known;
  known.m_Type = L"Q188";
  krvAddUniqueName(KRV_CStliTab::instance(), known);
  store.addUsedStdMesh(L"Q188");
  plat::MemoryDwgFiler undo(AcDb::kUndoFiler, db);
  ASSERT_EQ(store.dwgOutFields(&undo), Acad::eOk);

  KRV_CStliTab::destroy();
  // An empty catalogue marked as filled: a read that added records or reset the state would show
  // in the checks below.
  KRV_CStliTab::instance()->setFillState(1.0);
  undo.rewind();
  KRV_CAllLima read;
  ASSERT_EQ(read.dwgInFields(&undo, 1200, db), Acad::eOk);
  EXPECT_TRUE(read.doesLimaExist(L"Lm-spare"));
  EXPECT_EQ(KRV_CStliTab::instance()->fillState(), 1.0);
  EXPECT_EQ(KRV_CStliTab::instance()->meshCount(), 0);
}

TEST_F(ListMeshStoreTest, CountBeyondTheRecordFailsTheRead)
{
  // Each of the three counts in turn claims more entries than the record holds.
  for (int which = 0; which < 3; ++which) {
    plat::MemoryDwgFiler file(AcDb::kCopyFiler, db);
    // For which = 1 the record reads 0, 1000000, 0 and then the closing number. The read has to
    // report an error when the entries run out.
    for (int i = 0; i < 3; ++i) file.writeInt32(i == which ? 1000000 : 0);
    file.writeInt32(34566344);
    file.rewind();
    KRV_CAllLima read;
    EXPECT_NE(read.dwgInFields(&file, 1200, db), Acad::eOk) << which;
    EXPECT_FALSE(read.doesLimaExist(L""));

    // The same record in DXF form, where each number also carries a group code.
    plat::MemoryDxfFiler dxf(AcDb::kCopyFiler, db);
    for (int i = 0; i < 3; ++i) dxf.writeInt32(AcDb::kDxfInt32, i == which ? 1000000 : 0);
    dxf.writeInt32(AcDb::kDxfInt32, 34566344);
    dxf.rewindFiler();
    KRV_CAllLima readDxf;
    EXPECT_NE(readDxf.dxfInFields(&dxf, 1200), Acad::eOk) << which;
    EXPECT_FALSE(readDxf.doesLimaExist(L""));
  }
}

TEST_F(ListMeshStoreTest, ProjectDataIsAttachedOnRequestAndReleasedWithTheStore)
{
  ProjectCompanion companion;
  {
    KRV_CAllLima store;
    // The null result is not remembered: the same store gets its data as soon as a companion is
    // there.
    EXPECT_EQ(store.getProjectData(), nullptr);  // no companion yet
    krv::reinf::CompanionExtensions::meshField = &companion;
    KRV_CProjectData* data = store.getProjectData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_id, 7);
    // A second request returns the same object, and created stays at 1.
    EXPECT_EQ(store.getProjectData(), data);
    EXPECT_EQ(companion.created, 1);
    EXPECT_EQ(companion.released, 0);
  }
  // The store has gone out of scope here, which released its data exactly once.
  EXPECT_EQ(companion.released, 1);
  {
    // The companion is still set, so a release for a store without data would be counted.
    KRV_CAllLima unused;  // nothing attached, nothing released
  }
  // The companion is a local object, so the shared pointer is cleared before it goes, but after
  // both stores are gone.
  krv::reinf::CompanionExtensions::meshField = nullptr;
  EXPECT_EQ(companion.released, 1);
}
