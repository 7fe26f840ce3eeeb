// The barmark as the bar of a stirrup mesh: the mesh fields of the placed
// meshes under its label, their mesh, and whether the bar is laid.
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
  KRV_CAcMeshField* placeMesh(const wchar_t* label, int meshView = 0)
  {
    KRV_CAcMeshField* field = nullptr;
    if (meshView >= 0) {
      fields.push_back(std::make_unique<KRV_CAcMeshField>());
      field = fields.back().get();
      KRV_CAcMeshFieldFileTestAccess::meshView(*field) = meshView;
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

}  // namespace
