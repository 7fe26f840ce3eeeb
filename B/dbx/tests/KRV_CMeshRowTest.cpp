#include "KRV_CMeshRow.h"

#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRowTestSupport.h"
#include "krvb_globals.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "gi/girecorder.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using meshrowtest::asserts;
using meshrowtest::makeMesh;

namespace {

class MeshRow : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    krv::reinf::textBlocksPerViewportSwitch() = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }

  AcDbObjectId addViewport()
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paperSpace;
    table->getAt(ACDB_PAPER_SPACE, paperSpace);
    table->close();
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, paperSpace, AcDb::kForWrite), Acad::eOk);
    auto* vp = new AcDbViewport();
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, vp), Acad::eOk);
    vp->close();
    owner->close();
    return id;
  }

  // A row holding meshes labelled A, B, C (lengths 1000, 2000, 3000).
  static void fillABC(KRV_CMeshRow& row)
  {
    const std::unique_ptr<KRV_CMeshPlaced> a = makeMesh(L"A", 1000.0, 500.0);
    const std::unique_ptr<KRV_CMeshPlaced> b = makeMesh(L"B", 2000.0, 500.0);
    const std::unique_ptr<KRV_CMeshPlaced> c = makeMesh(L"C", 3000.0, 500.0);
    row.deletePlacedArray();
    row.copyPlacedArray({a.get(), b.get(), c.get()});
  }

  static std::vector<std::wstring> labels(const KRV_CMeshRow& row)
  {
    std::vector<std::wstring> result;
    for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray())
      result.push_back(mesh ? std::wstring(mesh->getLabel().GetString()) : L"<null>");
    return result;
  }

  static void expectOwnedBy(const KRV_CMeshRow& row)
  {
    for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) {
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->getMeshRow(), &row);
    }
  }

  AcDbDatabase* db = nullptr;
};

}  // namespace

TEST_F(MeshRow, NewRowHoldsOneDefaultMeshPointingBack)
{
  for (int withArgument = 0; withArgument < 2; ++withArgument) {
    std::unique_ptr<KRV_CMeshRow> row(withArgument ? new KRV_CMeshRow(nullptr) : new KRV_CMeshRow());
    EXPECT_EQ(row->getDisplacement(), AcGeVector3d(0.0, 0.0, 0.0));
    EXPECT_EQ(row->getMeshField(), nullptr);
    ASSERT_EQ(row->getSize(), 1u);
    expectOwnedBy(*row);
    EXPECT_EQ((*row)[0].getRealLength(), -3.4028234663852886e38);
    EXPECT_EQ((*row)[0].getLabel(), CString());
    EXPECT_EQ(row->getRwDataId().getMBView(), KRV_CNBEnums::kUndefined);
    EXPECT_EQ(row->getRwDataId().getLocationMB(), 0.5);
  }
}

TEST_F(MeshRow, CopiesOwnIndependentMeshesThatPointToTheCopy)
{
  KRV_CMeshRow original;
  fillABC(original);
  original.getRWDataIdNc().setLocationMB(0.25);
  original.getTextBlockVecsNc(nullptr).setNeeded(2, 1);

  KRV_CMeshRow copy(original);
  EXPECT_EQ(labels(copy), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  expectOwnedBy(copy);
  expectOwnedBy(original);
  for (std::size_t i = 0; i < copy.getSize(); ++i)
    EXPECT_NE(copy.getMeshPlacedArray()[i], original.getMeshPlacedArray()[i]);
  EXPECT_EQ(copy.getRwDataId().getLocationMB(), 0.25);
  EXPECT_EQ(copy.getTextBlockVecs(nullptr).getNeeded(2), 1);
  // The maps are copies, not shared.
  copy.getRWDataIdNc().setLocationMB(0.75);
  EXPECT_EQ(original.getRwDataId().getLocationMB(), 0.25);

  // Assignment replaces the target's meshes and maps.
  KRV_CMeshRow assigned;
  assigned.resize(5);
  assigned.getRWDataIdNc().setLocationDist(9.0);
  assigned = original;
  EXPECT_EQ(labels(assigned), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  expectOwnedBy(assigned);
  EXPECT_EQ(assigned.getRwDataId().getLocationMB(), 0.25);
  EXPECT_EQ(assigned.getRwDataId().getLocationDist(), 0.0);

  // Assigned to itself the row keeps its own meshes.
  const KRV_CMeshPlaced* const first = original.getMeshPlacedArray()[0];
  KRV_CMeshRow& self = original;
  original = self;
  EXPECT_EQ(original.getMeshPlacedArray()[0], first);
  EXPECT_EQ(labels(original), (std::vector<std::wstring>{L"A", L"B", L"C"}));
  expectOwnedBy(original);
}

TEST_F(MeshRow, ResizeDropsTrailingMeshesOrAddsDefaultOnes)
{
  KRV_CMeshRow row;
  fillABC(row);
  row.resize(2);
  EXPECT_EQ(labels(row), (std::vector<std::wstring>{L"A", L"B"}));
  row.resize(4);
  EXPECT_EQ(labels(row), (std::vector<std::wstring>{L"A", L"B", L"", L""}));
  expectOwnedBy(row);
  EXPECT_EQ(row[3].getRealWidth(), -3.4028234663852886e38);
  row.resize(0);
  EXPECT_EQ(row.getSize(), 0u);
  row.resize(1);
  EXPECT_EQ(row.getSize(), 1u);
  row.deletePlacedArray();
  EXPECT_TRUE(row.getMeshPlacedArray().empty());
  // Indexes beyond the row are refused.
  EXPECT_THROW(row[0], std::out_of_range);
}

TEST_F(MeshRow, MeshesEqualToTheReferenceTakeTheModelsSizes)
{
  const std::unique_ptr<KRV_CMeshPlaced> a = makeMesh(L"A", 1000.0, 500.0);
  const std::unique_ptr<KRV_CMeshPlaced> b = makeMesh(L"B", 2000.0, 500.0);
  const std::unique_ptr<KRV_CMeshPlaced> model = makeMesh(L"M", 7000.0, 6000.0);
  const auto lengths = [](const KRV_CMeshRow& row) {
    std::vector<double> result;
    for (const KRV_CMeshPlaced* mesh : row.getMeshPlacedArray()) result.push_back(mesh->getRealLength());
    return result;
  };
  KRV_CMeshRow row;
  row.deletePlacedArray();
  row.copyPlacedArray({a.get(), b.get(), a.get()});
  // The reference itself keeps its sizes; a mesh of another size too.
  row.makeEqual(row[0], *model);
  EXPECT_EQ(lengths(row), (std::vector<double>{1000.0, 2000.0, 7000.0}));
  EXPECT_EQ(row[2].getRealWidth(), 6000.0);
  // A reference from elsewhere: every equal mesh of the row changes.
  row.makeEqual(*b, *model);
  EXPECT_EQ(lengths(row), (std::vector<double>{1000.0, 7000.0, 7000.0}));
}

TEST_F(MeshRow, CheckReportsEachBrokenRuleWithItsLineAndGoesOn)
{
  const meshrowtest::AssertRecorder recorder;
  using Raised = std::vector<std::pair<std::string, int>>;

  // An empty row without a field.
  KRV_CMeshRow empty;
  empty.deletePlacedArray();
  empty.check();
  EXPECT_EQ(asserts(), (Raised{{"m_MeshPlacedArray.size()", 149}, {"m_pAcMeshField", 162}}));

  // An empty slot between two meshes: reported once, the others checked.
  asserts().clear();
  const std::unique_ptr<KRV_CMeshPlaced> a = makeMesh(L"A", 1000.0, 500.0);
  KRV_CMeshRow gap;
  gap.deletePlacedArray();
  gap.copyPlacedArray({a.get(), nullptr, a.get()});
  gap.check();
  EXPECT_EQ(asserts(), (Raised{{"m_MeshPlacedArray[i]", 153}, {"m_pAcMeshField", 162}}));

  // The placed meshes are checked too.
  asserts().clear();
  KRV_CMeshRow withBrokenMesh;
  withBrokenMesh.resize(0);
  const std::unique_ptr<KRV_CMeshPlaced> broken = makeMesh(L"X", 1000.0, 500.0);
  broken->setGSMarker(3);
  withBrokenMesh.copyPlacedArray({broken.get()});
  withBrokenMesh.check();
  ASSERT_EQ(asserts().size(), 1u);
  EXPECT_EQ(asserts()[0].first, "m_pAcMeshField");

  // Switched off, or during an undo, nothing is checked.
  asserts().clear();
  DebugCheckActive = 0;
  empty.check();
  gap.check();
  DebugCheckActive = 1;
  EXPECT_TRUE(asserts().empty());
}

TEST_F(MeshRow, LabelRecordsFollowTheDrawingsPerViewportSwitch)
{
  const AcDbObjectId vp1 = addViewport();
  const AcDbObjectId vp2 = addViewport();
  std::vector<plat::gi::ViewportSpec> specs(2);
  specs[0].objectId = vp1;
  specs[1].objectId = vp2;
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder rec(options, specs);

  // Without records per viewport both viewports see the shared record.
  krv::reinf::textBlocksPerViewportSwitch() = [] { return 0; };
  KRV_CMeshRow shared;
  shared.getRwDataNc(&rec.viewportDraw(0)).setLocationDist(4.0);
  EXPECT_EQ(&shared.getRwData(&rec.viewportDraw(1)), &shared.getRwDataId());
  EXPECT_EQ(shared.getRwData(&rec.viewportDraw(1)).getLocationDist(), 4.0);
  shared.getTextBlockVecsNc(&rec.viewportDraw(1)).setNeeded(0, 1);
  EXPECT_EQ(shared.getTextBlockVecs(&rec.viewportDraw(0)).getNeeded(0), 1);

  // With them a new viewport starts from the record of the smallest key.
  krv::reinf::textBlocksPerViewportSwitch() = [] { return 1; };
  KRV_CMeshRow perVp;
  perVp.getRWDataIdNc().setLocationAngle(1.0);
  KRV_CMeshRwPlData& second = perVp.getRwDataNc(&rec.viewportDraw(1));
  EXPECT_EQ(second.getLocationAngle(), 1.0);
  second.setLocationAngle(2.0);
  EXPECT_EQ(perVp.getRwData(&rec.viewportDraw(0)).getLocationAngle(), 1.0);
  EXPECT_EQ(perVp.getRwDataId().getLocationAngle(), 1.0);
  // The first record of a map is the one every later viewport starts from.
  perVp.getTextBlockVecsNc(&rec.viewportDraw(1)).setNeeded(4, 1);
  EXPECT_EQ(perVp.getTextBlockVecs(&rec.viewportDraw(0)).getNeeded(4), 1);
  perVp.getTextBlockVecsNc(&rec.viewportDraw(0)).setNeeded(4, 0);

  // Without a draw the current viewport is the key: with no viewport known
  // that is the null id, whose record then goes to every viewport.
  perVp.getRWDataIdNc().setMBView(KRV_CNBEnums::kOnlyPos);
  perVp.cpyActualRwData2All();
  EXPECT_EQ(perVp.getRwData(&rec.viewportDraw(1)).getMBView(), KRV_CNBEnums::kOnlyPos);
  EXPECT_EQ(perVp.getRwData(&rec.viewportDraw(1)).getLocationAngle(), 1.0);
  perVp.cpyActualTextBlockVecs2All();
  EXPECT_EQ(perVp.getTextBlockVecs(&rec.viewportDraw(1)).getNeeded(4), 0);
  EXPECT_EQ(perVp.getTextBlockVecs(nullptr).getNeeded(4), 0);
}
