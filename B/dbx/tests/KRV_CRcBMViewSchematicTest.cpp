// Views in a barmark grid draw their shape in schematic proportions when
// the reinforcement parameters ask for it; all other views keep theirs.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CBMGrid.h"
#include "KRV_CRcParam.h"
#include "krvb_schematic.h"

#include "ge/gelnsg3d.h"
#include "ge/gepoly3d.h"
#include "rx/rxregsvc.h"

#include <vector>

namespace {

class BMViewSchematicTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    KRV_CBMGrid::rxInit();
    acrxBuildClassHierarchy();
  }

  void addGrid() { append(new KRV_CBMGrid(KRV_CBMGrid::kGridRC, -1, AcGePoint3d(100, 100, 0), 1)); }

  static std::vector<double> segmentLengths(const AcDbPolyline& poly)
  {
    std::vector<double> out;
    for (unsigned int i = 0; i + 1 < poly.numVerts(); ++i) {
      AcGeLineSeg3d seg;
      EXPECT_EQ(poly.getLineSegAt(i, seg), Acad::eOk);
      out.push_back(seg.length());
    }
    return out;
  }

  // The view's polyline as correct4ScaleFactor hands it to the drawing.
  std::vector<double> drawnLegs(AcDbObjectId id, bool noDim = false)
  {
    KRV_CRcBMView* view = openObj(id);
    if (noDim) view->nextWdNoDim();
    AcDbPolyline poly;
    krv_copyPoly(*view, poly);
    AcGePolyline3d bar;
    view->correct4ScaleFactor(poly, bar);
    view->close();
    return segmentLengths(poly);
  }
};

}  // namespace

TEST_F(BMViewSchematicTest, OriginalAndStageViewsInASchematicGridDrawCompressedLegs)
{
  // An A2 shape with legs of 40 and 10: a ratio of 4, drawn as 4 and 1.
  const std::vector<double> schematic = {4.0, 1.0};
  const std::vector<double> asIs = {40.0, 10.0};
  const struct {
    const char* name;
    bool grid;
    int onlySchematic;
    KRV_CViewObject::ViewType type;
    bool noDim;
    std::vector<double> want;
  } cases[] = {
      {"original view", true, 1, KRV_CViewObject::kOrig_BM, false, schematic},
      {"stage view", true, 1, KRV_CViewObject::kSoC_BM, false, schematic},
      {"copy", true, 1, KRV_CViewObject::kCopy_BM, false, asIs},
      {"drawn without dimensions", true, 1, KRV_CViewObject::kOrig_BM, true, asIs},
      {"parameters off", true, 0, KRV_CViewObject::kOrig_BM, false, asIs},
      {"no grid", false, 1, KRV_CViewObject::kOrig_BM, false, asIs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KRV_CRcParam::instanceNc(db)->setBMGridOnlySchematic(c.onlySchematic);
    if (c.grid) addGrid();
    const AcDbObjectId id = addView({{0, 0}, {40, 0}, {40, 10}}, 18, {}, c.type);
    const std::vector<double> legs = drawnLegs(id, c.noDim);
    ASSERT_EQ(legs.size(), c.want.size());
    for (size_t i = 0; i < legs.size(); ++i) EXPECT_NEAR(legs[i], c.want[i], 1e-9);
    // A grid stays its stage's grid until it is gone; start the next case
    // without one.
    KRV_CBMGrid::setBMGridRC(-1, nullptr);
  }
}

TEST_F(BMViewSchematicTest, TheSchematicPictureHangsOnTheScalingPointAndIsScaledAfterwards)
{
  KRV_CRcParam::instanceNc(db)->setBMGridOnlySchematic(1);
  addGrid();
  const AcDbObjectId id = addView({{0, 0}, {100, 0}, {100, 200}, {1100, 200}}, 19);
  KRV_CRcBMView* view = openObj(id);
  view->setScaleFactor(2.0);
  const AcGePoint3d fixed = view->getPt4Scaling();
  AcDbPolyline expected;
  krv_copyPoly(*view, expected);
  krvMakeSchematic(expected, *view, KRV_CNBEnums::ShapeForm(19), fixed);
  AcDbPolyline poly;
  krv_copyPoly(*view, poly);
  AcGePolyline3d bar;
  view->correct4ScaleFactor(poly, bar);
  view->close();

  ASSERT_EQ(poly.numVerts(), expected.numVerts());
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint3d got, want;
    poly.getPointAt(i, got);
    expected.getPointAt(i, want);
    EXPECT_TRUE(got.isEqualTo(fixed + (want - fixed) * 2.0, AcGeTol())) << i;
  }
  // Legs 100, 200 and 1000: a ratio of 10 gives 1, 2 and 4, doubled by
  // the view's scale.
  const std::vector<double> legs = segmentLengths(poly);
  const std::vector<double> want = {2.0, 4.0, 8.0};
  ASSERT_EQ(legs.size(), want.size());
  for (size_t i = 0; i < legs.size(); ++i) EXPECT_NEAR(legs[i], want[i], 1e-9) << i;
}
