// A barmark against the placed meshes of stirrup meshes, and a barmark
// made like another one taking over the bar of its views.
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CExtractAdds.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshRow.h"
#include "KRV_CMeshRowTestSupport.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <memory>
#include <vector>

namespace {

class MeshLikeBridge : public BarMarkBridge {
public:
  int likeMeshPlaced(const KRV_CBarMark*, const KRV_CMeshPlaced*, bool) override
  {
    ++asked;
    return answer;
  }
  int answer = 1;
  int asked = 0;
};

class BarMarkCompareMeshTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CAcMeshField::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    row.reset();
    if (field) {
      field->setExtractAdds(nullptr);
      field->close();
    }
    BMViewDbTest::TearDown();
  }

  // A barmark whose original view runs through pts, drawn at nm times its
  // size.
  AcDbObjectId barMarkWithView(const std::vector<AcGePoint2d>& pts, double nm = 1.0)
  {
    KRV_CRcBMView* view = newView({pts[0]});
    while (view->numVerts() > 0) view->removeVertexAt(0);
    for (unsigned int i = 0; i < pts.size(); ++i) view->addVertexAt(i, pts[i]);
    view->setNmCorrect(nm);
    const AcDbObjectId viewId = append(view);
    const AcDbObjectId id = append(newBarMark());
    KRV_VUVTransactionManager trans(db);
    krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)
        ->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite));
    return id;
  }

  // A placed mesh of a stirrup-mesh field (or of none) with these real
  // sizes.
  std::unique_ptr<KRV_CMeshPlaced> placedMesh(double length, double width, bool stirrup = true)
  {
    auto mesh = meshrowtest::makeMesh(L"S1", length, width);
    if (!stirrup) return mesh;
    if (!field) {
      const CString type(L"Q188A-B");
      field = new KRV_CAcMeshField(&type);
      field->setExtractAdds(&extract);
      append(field);
      AcDbObject* obj = nullptr;
      EXPECT_EQ(acdbOpenAcDbObject(obj, field->objectId(), AcDb::kForWrite), Acad::eOk);
      row = std::make_unique<KRV_CMeshRow>(field);
    }
    mesh->setMeshRow(row.get());
    return mesh;
  }

  KRV_CAcMeshField* field = nullptr;
  KRV_CExtractAdds extract;
  std::unique_ptr<KRV_CMeshRow> row;
};

std::vector<AcGePoint3d> vertices(const AcDbPolyline& poly)
{
  std::vector<AcGePoint3d> pts(poly.numVerts());
  for (unsigned int i = 0; i < poly.numVerts(); ++i) poly.getPointAt(i, pts[i]);
  return pts;
}

void expectVertices(const AcDbPolyline& poly, const std::vector<AcGePoint3d>& expected)
{
  const std::vector<AcGePoint3d> pts = vertices(poly);
  ASSERT_EQ(pts.size(), expected.size());
  for (std::size_t i = 0; i < pts.size(); ++i)
    EXPECT_TRUE(pts[i].isEqualTo(expected[i])) << i << ": " << pts[i].x << " " << pts[i].y;
}

}  // namespace

TEST_F(BarMarkCompareMeshTest, WithoutTheCompanionEveryStirrupMeshPasses)
{
  const AcDbObjectId id = barMarkWithView({{0, 0}, {2, 0}});
  const auto stirrup = placedMesh(5.0, 3.0);
  const auto plain = placedMesh(5.0, 3.0, false);
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  EXPECT_TRUE(*bm == *stirrup);
  EXPECT_FALSE(*bm == *plain);
  EXPECT_FALSE(bm->like(*stirrup, true));
}

TEST_F(BarMarkCompareMeshTest, WithTheCompanionTypeLengthAndExtentMustFit)
{
  MeshLikeBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  KRV_CMeshParam* meshParam = KRV_CMeshParam::instanceNc(db);
  meshParam->setTolEqLong(1.0);   // 0.01 m along the bars
  meshParam->setTolEqCross(5.0);  // 0.05 m across them
  const AcDbObjectId id = barMarkWithView({{0, 0}, {2, 0}});
  double length = 0.0;
  CString naked;
  {
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
    length = bm->getLengthInM(true, false, false);
    naked = placedMesh(1, 1)->getNakedType();
  }
  ASSERT_GT(length, 1.0);
  struct Case {
    const char* what;
    const wchar_t* type;  // null: the mesh's own
    int longBar;
    double extent, meshLength, meshWidth;
    bool equal;
  };
  const std::vector<Case> cases{
      {"long bar", nullptr, 1, 3.0, length + 0.009, 3.04, true},
      {"long bar too long", nullptr, 1, 3.0, length + 0.02, 3.0, false},
      {"long bar across too narrow", nullptr, 1, 3.0, length, 3.06, false},
      {"cross bar", nullptr, 0, 4.96, 5.0, length + 0.04, true},
      {"cross bar too long", nullptr, 0, 5.0, 5.0, length + 0.06, false},
      {"cross bar along too short", nullptr, 0, 4.9, 5.0, length, false},
      {"another type", L"Q257", 1, 3.0, length, 3.0, false},
  };
  for (const Case& c : cases) {
    {
      KRV_VUVTransactionManager trans(db);
      KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
      bm->setSMTypeDBX(c.type ? CString(c.type) : naked);
      bm->setSMLongDBX(c.longBar);
      bm->setSMLength(c.extent);
    }
    const auto mesh = placedMesh(c.meshLength, c.meshWidth);
    KRV_VUVTransactionManager trans(db);
    const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
    EXPECT_EQ(*bm == *mesh, c.equal) << c.what;
  }

  // Likeness: the companion's answer, asked only for stirrup meshes.
  const auto stirrup = placedMesh(5.0, 3.0);
  const auto plain = placedMesh(5.0, 3.0, false);
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  EXPECT_TRUE(bm->like(*stirrup, false));
  EXPECT_FALSE(bm->like(*plain, false));
  EXPECT_EQ(bridge.asked, 1);
  bridge.answer = 0;
  EXPECT_FALSE(bm->like(*stirrup, false));
}

TEST_F(BarMarkCompareMeshTest, MadeLikeAnotherTheViewsTakeItsBarAtTheirOwnScaleAndPlace)
{
  // The other barmark's bar, drawn at its true size.
  const AcDbObjectId other = barMarkWithView({{0, 0}, {1, 0}, {1, 1}});
  // This barmark's view is drawn at twice the size elsewhere.
  const AcDbObjectId id = barMarkWithView({{5, 5}, {6, 5}}, 2.0);
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
    bm->makeLike(*krvGetObject<KRV_CBarMark>(trans, other, AcDb::kForRead));
  }
  KRV_VUVTransactionManager trans(db);
  const KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead);
  expectVertices(*bm->getBMOrig(), {{5, 5, 0}, {7, 5, 0}, {7, 7, 0}});

  // The shape's outline as a polyline of its own; nothing without views.
  AcDbPolyline out;
  bm->copyShape2Poly(out);
  expectVertices(out, {{5, 5, 0}, {7, 5, 0}, {7, 7, 0}});
  const std::unique_ptr<KRV_CBarMark> bare(newBarMark());
  AcDbPolyline untouched;
  untouched.addVertexAt(0, AcGePoint2d(9, 9));
  bare->copyShape2Poly(untouched);
  expectVertices(untouched, {{9, 9, 0}});
}

TEST_F(BarMarkCompareMeshTest, MadeLikeABarInSpaceTheViewsTakeItsBarInTheirOwnFrame)
{
  const auto bar = [](std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points) array.append(p);
    return AcGePolyline3d(array);
  };
  const AcDbObjectId other = barMarkWithView({{0, 0}, {2, 0}});
  const AcDbObjectId id = barMarkWithView({{5, 5}, {6, 5}});
  {
    KRV_VUVTransactionManager trans(db);
    krvGetObject<KRV_CBarMark>(trans, other, AcDb::kForWrite)->getBMOrigNc()->get3DBarDataNc() =
        bar({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}});
    krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)->getBMOrigNc()->get3DBarDataNc() =
        bar({{5, 5, 0}, {6, 5, 0}, {6, 5, 1}});
  }
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
    bm->makeLike(*krvGetObject<KRV_CBarMark>(trans, other, AcDb::kForRead));
  }
  KRV_VUVTransactionManager trans(db);
  const KRV_CRcBMView* view = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead)->getBMOrig();
  const AcGePolyline3d& taken = view->get3DBarData();
  ASSERT_EQ(taken.numFitPoints(), 3);
  const AcGePoint3d expected[] = {{5, 5, 0}, {7, 5, 0}, {7, 5, 2}};
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(taken.fitPointAt(i).isEqualTo(expected[i])) << i << ": " << taken.fitPointAt(i).x << " "
                                                            << taken.fitPointAt(i).y << " " << taken.fitPointAt(i).z;
  // The view's geometry starts at the bar's first point.
  EXPECT_TRUE(view->getPtInsert().isEqualTo(AcGePoint3d(5, 5, 0)));
}
