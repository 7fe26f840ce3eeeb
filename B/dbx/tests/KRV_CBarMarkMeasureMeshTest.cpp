// The barmark as the bar of a stirrup mesh: the placed meshes under its
// label, their mesh fields and mesh, whether the bar is laid and whether it
// has something in a stage.
#include "KRV_CBarMarkTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshRowTestSupport.h"
#include "KRV_CPM.h"

#include <memory>
#include <set>
#include <vector>

namespace {

class BarMarkMeshTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    KRV_CAcMeshField::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    meshes.clear();
    rows.clear();
    fields.clear();
    own.clear();
    BarMarkDbTest::TearDown();
  }

  // A stirrup-mesh bar labelled M1, registered with the meshes.
  KRV_CBarMark* stirrupBar()
  {
    KRV_CBarMark* bar = newBarMark();
    bar->getLabelNc() = L"M1";
    bar->setSMTypeDBX(L"Q257-B");
    own.emplace_back(bar);
    EXPECT_TRUE(krv_getPM()->add(bar));
    return bar;
  }

  // A placed mesh with that label in a row of a new field shown as
  // `meshView` (no field at all for a negative one), registered.
  KRV_CAcMeshField* placeMesh(const wchar_t* label, int meshView = 0, int stage = 0)
  {
    KRV_CAcMeshField* field = nullptr;
    if (meshView >= 0) {
      fields.push_back(std::make_unique<KRV_CAcMeshField>());
      field = fields.back().get();
      KRV_CAcMeshFieldFileTestAccess::meshView(*field) = meshView;
      KRV_CAcMeshFieldFileTestAccess::socIdNc(*field) = stage;
    }
    rows.push_back(std::make_unique<KRV_CMeshRow>(field));
    meshes.push_back(meshrowtest::makeMesh(label, 2.0, 1.0));
    meshes.back()->setMeshRow(rows.back().get());
    EXPECT_TRUE(krv_getPM()->add(meshes.back().get()));
    return field;
  }

  std::vector<std::unique_ptr<KRV_CBarMark>> own;
  std::vector<std::unique_ptr<KRV_CAcMeshField>> fields;
  std::vector<std::unique_ptr<KRV_CMeshRow>> rows;
  std::vector<std::unique_ptr<KRV_CMeshPlaced>> meshes;
};

TEST_F(BarMarkMeshTest, TheMeshIsThatOfTheFirstFieldOfThePlacedMeshesUnderTheLabel)
{
  KRV_CBarMark* bar = stirrupBar();
  EXPECT_EQ(bar->getMesh(), nullptr);
  KRV_CAcMeshField* a = placeMesh(L"M1");
  KRV_CAcMeshField* b = placeMesh(L"M1");
  placeMesh(L"M2");
  // A placed mesh whose row has no field adds none.
  placeMesh(L"M1", -1);

  std::set<KRV_CAcMeshField*> out;
  EXPECT_EQ(bar->getAllMeshFields(out, -1), 1);
  EXPECT_EQ(out, (std::set<KRV_CAcMeshField*>{a, b}));
  EXPECT_EQ(bar->getMesh(), &(*out.begin())->getMesh());
  // Only the fields of the stage asked for.
  std::set<KRV_CAcMeshField*> staged;
  EXPECT_EQ(bar->getAllMeshFields(staged, a->getSoCId() + 1), 1);
  EXPECT_TRUE(staged.empty());
  EXPECT_EQ(bar->getAllMeshFields(staged, a->getSoCId()), 1);
  EXPECT_EQ(staged.size(), 2u);

  // Ordinary bars have none and leave the set as it is.
  KRV_CBarMark* plain = newBarMark();
  own.emplace_back(plain);
  EXPECT_EQ(plain->getAllMeshFields(out, -1), 0);
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(plain->getMesh(), nullptr);
}

TEST_F(BarMarkMeshTest, AStirrupMeshBarIsLaidByAPlacedMeshNotShownAsViewThree)
{
  KRV_CBarMark* bar = stirrupBar();
  EXPECT_EQ(bar->getSMLayed(), 0);
  placeMesh(L"M2");
  placeMesh(L"M1", 3);
  placeMesh(L"M1", -1);
  EXPECT_EQ(bar->getSMLayed(), 0);
  placeMesh(L"M1", 1);
  EXPECT_EQ(bar->getSMLayed(), 1);

  // An unregistered label is not laid.
  bar->getLabelNc() = L"M9";
  EXPECT_EQ(bar->getSMLayed(), 0);
}

TEST_F(BarMarkMeshTest, AnOrdinaryBarIsLaidWhenItHasChildren)
{
  KRV_CBarMark* bar = newBarMark();
  own.emplace_back(bar);
  EXPECT_EQ(bar->getSMLayed(), 0);
  bar->getChildIdsNc().append(addPoint());
  EXPECT_EQ(bar->getSMLayed(), 1);
}

TEST_F(BarMarkMeshTest, ThePlacedMeshesUnderTheLabelAreThoseOfTheStageAskedFor)
{
  KRV_CBarMark* bar = stirrupBar();
  placeMesh(L"M1", 0, 1);
  placeMesh(L"M1", 0, 2);
  placeMesh(L"M1", -1);
  placeMesh(L"M2", 0, 1);
  const KRV_CMeshPlaced* inStage1 = meshes[0].get();
  const KRV_CMeshPlaced* inStage2 = meshes[1].get();
  const KRV_CMeshPlaced* noField = meshes[2].get();

  const struct {
    int stage;
    std::set<const KRV_CMeshPlaced*> found;
    int exists;
  } cases[] = {
      {-1, {inStage1, inStage2, noField}, 1},
      {-5, {inStage1, inStage2, noField}, 1},
      {1, {inStage1}, 1},
      {2, {inStage2}, 1},
      {3, {}, 0},
  };
  for (const auto& c : cases) {
    std::vector<KRV_CMeshPlaced*> out;
    EXPECT_EQ(bar->getAllMeshPlaced(out, c.stage), 1) << c.stage;
    EXPECT_EQ(std::set<const KRV_CMeshPlaced*>(out.begin(), out.end()), c.found) << c.stage;
    EXPECT_EQ(out.size(), c.found.size()) << c.stage;
    EXPECT_EQ(bar->existChild4SoC(c.stage), c.exists) << c.stage;
  }
}

TEST_F(BarMarkMeshTest, WithoutItsBarmarkTheFirstPlacedMeshOfTheLabelCountsForMinusOneOrItsStage)
{
  // The bar is not registered: the label's entry starts with a placed mesh.
  KRV_CBarMark* bar = newBarMark();
  bar->getLabelNc() = L"M3";
  bar->setSMTypeDBX(L"Q257-B");
  own.emplace_back(bar);
  std::vector<KRV_CMeshPlaced*> out;
  EXPECT_EQ(bar->getAllMeshPlaced(out, -1), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(bar->existChild4SoC(-1), 0);

  placeMesh(L"M3", 0, 4);
  EXPECT_EQ(bar->getAllMeshPlaced(out, 4), 1);
  EXPECT_EQ(bar->getAllMeshPlaced(out, -1), 1);
  EXPECT_EQ(bar->getAllMeshPlaced(out, -2), 1);
  EXPECT_EQ(out, (std::vector<KRV_CMeshPlaced*>{meshes[0].get(), meshes[0].get()}));
  EXPECT_EQ(bar->existChild4SoC(4), 1);
  EXPECT_EQ(bar->existChild4SoC(-2), 0);
}

TEST_F(BarMarkMeshTest, AnOrdinaryBarHasNoPlacedMeshesAndLeavesTheListAsItIs)
{
  stirrupBar();
  placeMesh(L"M1", 0, 1);
  KRV_CBarMark* plain = newBarMark();
  plain->getLabelNc() = L"M1";
  own.emplace_back(plain);
  std::vector<KRV_CMeshPlaced*> out{meshes[0].get()};
  EXPECT_EQ(plain->getAllMeshPlaced(out, -1), 0);
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(plain->existChild4SoC(1), 0);
}

}  // namespace
