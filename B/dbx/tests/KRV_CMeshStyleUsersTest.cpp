// Who shows a mesh style, and the mesh fields a style leaves without one
// when it goes.
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshRowTestSupport.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CPM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

using Users = std::set<const AcDbEntity*>;

class MeshStyleUsersTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CAcMeshField::rxInit();
    KRV_CMeshStyle::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    // Meshes point to rows and rows to fields by plain pointers, so they go in that order, and
    // before the base class takes the drawing down.
    meshes.clear();
    rows.clear();
    fields.clear();
    BMViewDbTest::TearDown();
  }

  // A field outside the drawing showing the style, with one placed mesh of
  // that label registered with the working drawing's meshes and barmarks.
  KRV_CAcMeshField* looseField(const wchar_t* label, const AcDbObjectId& style)
  {
    // The fixture owns the field. The plain pointer handed out stays valid when the vector grows,
    // as only the unique_ptr moves.
    fields.push_back(std::make_unique<KRV_CAcMeshField>());
    KRV_CAcMeshField* field = fields.back().get();
    field->setMeshStyle(style);
    place(label, field);
    return field;
  }
  // The same for a field in model space; answers its id.
  AcDbObjectId drawnField(const wchar_t* label, const AcDbObjectId& style)
  {
    auto* field = new KRV_CAcMeshField();
    field->setMeshStyle(style);
    const AcDbObjectId id = append(field);
    place(label, field);
    return id;
  }
  // Builds the chain by which a style can find its fields: the registered mesh leads to its row,
  // and the row to the field. Without the registration the field would show the style but not be
  // found.
  void place(const wchar_t* label, KRV_CAcMeshField* field)
  {
    rows.push_back(std::make_unique<KRV_CMeshRow>(field));
    meshes.push_back(meshrowtest::makeMesh(label, 2.0, 1.0));
    meshes.back()->setMeshRow(rows.back().get());
    EXPECT_TRUE(krv_getPM()->add(meshes.back().get()));
  }

  // A registered barmark with a bending-shape view showing the style.
  AcDbObjectId barMarkWithView(const wchar_t* label, const AcDbObjectId& style)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}});
    const AcDbObjectId viewId = append(view);
    const AcDbObjectId barMark = addBarMark(label, {viewId});
    KRV_CRcBMView* open = openObj<KRV_CRcBMView>(viewId);
    open->setRcStyleId(style);
    open->close();
    KRV_CBarMark* bar = openObj<KRV_CBarMark>(barMark, AcDb::kForRead);
    EXPECT_TRUE(krv_getPM()->add(bar));
    bar->close();
    // Answers the view, not the barmark, because the view is what shows the style and what isUsed
    // reports.
    return viewId;
  }

  // Looks the style up by name in the test drawing; the null pointer asks for the id alone,
  // without an opened object.
  AcDbObjectId styleId(const wchar_t* name)
  {
    const AcDbObjectId id = get_MeshStyleObj(name, db, nullptr);
    EXPECT_FALSE(id.isNull()) << name;
    return id;
  }

  // Declared so that the members are destroyed in the reverse order, meshes first, which matches
  // TearDown.
  std::vector<std::unique_ptr<KRV_CAcMeshField>> fields;
  std::vector<std::unique_ptr<KRV_CMeshRow>> rows;
  std::vector<std::unique_ptr<KRV_CMeshPlaced>> meshes;
};

}  // namespace

// Style a is shown by two fields and a view, b by one field and the third style by none, so both
// missed users and users of the wrong style show up.
TEST_F(MeshStyleUsersTest, PlacedMeshesGiveTheirFieldsAndBarmarksTheirViews)
{
  const AcDbObjectId a = styleId(L"KRVI18");
  const AcDbObjectId b = styleId(L"KRVI25");
  const AcDbObjectId unused = styleId(L"KRVI35");
  const KRV_CAcMeshField* first = looseField(L"M1", a);
  const KRV_CAcMeshField* second = looseField(L"M2", b);
  const KRV_CAcMeshField* third = looseField(L"M3", a);
  const AcDbObjectId viewId = barMarkWithView(L"M4", a);

  KRV_VUVTransactionManager trans(db);
  KRV_CMeshStyle* style = openObj<KRV_CMeshStyle>(a, AcDb::kForRead);
  ASSERT_NE(style, nullptr);
  // With a null set the call only answers yes or no; with a set it also collects the users.
  EXPECT_TRUE(style->isUsed(nullptr));
  Users users;
  EXPECT_TRUE(style->isUsed(&users));
  ASSERT_EQ(users.size(), 3u);
  EXPECT_EQ(users.count(first), 1u);
  EXPECT_EQ(users.count(third), 1u);
  // The view is known here only by its id, so it is searched by id and not by pointer as the
  // fields are.
  const auto view = std::find_if(users.begin(), users.end(), [&](const AcDbEntity* e) { return e->objectId() == viewId; });
  EXPECT_NE(view, users.end());
  style->close();

  style = openObj<KRV_CMeshStyle>(b, AcDb::kForRead);
  // Emptied before each call, so the set holds only what the next style reports.
  users.clear();
  EXPECT_TRUE(style->isUsed(&users));
  EXPECT_EQ(users, Users{second});
  style->close();

  style = openObj<KRV_CMeshStyle>(unused, AcDb::kForRead);
  users.clear();
  EXPECT_FALSE(style->isUsed(nullptr));
  EXPECT_FALSE(style->isUsed(&users));
  EXPECT_TRUE(users.empty());
  style->close();

  // A style outside a drawing is nobody's.
  KRV_CMeshStyle loose;
  EXPECT_FALSE(loose.isUsed(&users));
  EXPECT_TRUE(users.empty());
}

// Covers a field outside the drawing and one in model space, both showing a, next to a field
// showing b that must keep its style.
TEST_F(MeshStyleUsersTest, AStyleThatGoesLeavesItsMeshFieldsWithoutAStyle)
{
  const AcDbObjectId a = styleId(L"KRVI18");
  const AcDbObjectId b = styleId(L"KRVI25");
  const KRV_CAcMeshField* loose = looseField(L"M1", a);
  const KRV_CAcMeshField* other = looseField(L"M2", b);
  const AcDbObjectId drawn = drawnField(L"M3", a);
  const AcDbObjectId viewId = barMarkWithView(L"M4", a);

  KRV_CMeshStyle* style = nullptr;
  ASSERT_EQ(get_MeshStyleObj(L"KRVI18", db, &style), a);
  ASSERT_NE(style, nullptr);
  // The delete alone has to clear the fields' ids; nothing else is called before the checks.
  delete style;

  EXPECT_TRUE(loose->getMeshStyleId().isNull());
  EXPECT_EQ(other->getMeshStyleId(), b);
  // Opened afresh by its id, so the check reads the field as the drawing now holds it.
  KRV_CAcMeshField* field = openObj<KRV_CAcMeshField>(drawn, AcDb::kForRead);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->getMeshStyleId().isNull());
  field->close();
  // Views are no mesh fields: they keep the id.
  KRV_CRcBMView* view = openObj<KRV_CRcBMView>(viewId, AcDb::kForRead);
  EXPECT_EQ(view->getRcStyleId(), a);
  view->close();
}
