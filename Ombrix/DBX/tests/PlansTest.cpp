// The carpet drawn through the recorder: the overview and the production
// plan, the traits put back after each pass, and the host edits a carpet
// refuses or answers without work.
#include "CarpetTestSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbidmap.h"
#include "db/dbline.h"
#include "db/dbviewport.h"
#include "dbextents.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "win/guid.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <variant>

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

class PlansTest : public CarpetTest {
protected:
  // The drawing carries the dashed linetype of the base line.
  void SetUp() override
  {
    CarpetTest::SetUp();
    AcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* dashed = new AcDbLinetypeTableRecord();
    dashed->setName(L"DASHED");
    ASSERT_EQ(table->add(dashed), Acad::eOk);
    dashed->close();
    table->close();
  }

  struct Drawn {
    int areaOutlines = 0;  // edges of the area's outline (two points, 0.18 mm, the boundary colour)
    int belts = 0;         // polylines in the belt line weight
    int dashed = 0;        // primitives in the dashed linetype
    std::vector<std::wstring> texts;
  };

  Drawn summarise(const plat::gi::DisplayList& list) const
  {
    Drawn d;
    const AcDbObjectId dashed = KRV_COMBRIX_Properties::instance().definitionLinetype();
    for (const plat::gi::DisplayEntry& e : list) {
      if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) {
        if (p->points.size() == 2 && e.traits.lineWeight == AcDb::kLnWt018 &&
            e.traits.color.colorIndex() == KRV_COMBRIX_Properties::instance().boundaryColor().colorIndex())
          ++d.areaOutlines;
        if (e.traits.lineWeight == AcDb::kLnWt050) ++d.belts;
      }
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) d.texts.push_back(t->text);
      if (dashed.isValid() && e.traits.linetype == dashed) ++d.dashed;
    }
    return d;
  }

  static bool has(const Drawn& d, const std::wstring& text)
  {
    for (const std::wstring& t : d.texts)
      if (t.find(text) != std::wstring::npos) return true;
    return false;
  }

  // Both passes of the definition for a record, in the recorder's viewport;
  // the traits afterwards.
  plat::gi::Traits drawDefinition(KRV_COMBRIX_Carpet& carpet, const Def& record, plat::gi::Recorder& recorder)
  {
    AcGiViewportDraw& draw = recorder.viewportDraw(0);
    AcGiSubEntityTraits& traits = draw.subEntityTraits();
    traits.setColor(7);
    traits.setLineWeight(AcDb::kLnWt013);
    EXPECT_FALSE(carpet.getDefinition().worldDraw(&draw, false, 0.0, record, 0.02));
    EXPECT_FALSE(carpet.getDefinition().worldDrawTop(&draw, false, 0.0, record, 0.02));
    plat::gi::Traits after;
    after.color.setColorIndex(traits.color());
    after.lineWeight = traits.lineWeight();
    return after;
  }
};

TEST_F(PlansTest, OverviewShowsAreaBaseLineArrowAndNameButNoBelts)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(4.0, 6.0, L"E", 2));
  ASSERT_GT(carpet->getDefinition().numberOfInterconnects(), 0);
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  recorder.draw(carpet.get());
  const Drawn d = summarise(recorder.displayList());
  EXPECT_EQ(d.areaOutlines, 4);
  EXPECT_EQ(d.belts, 0);
  EXPECT_EQ(d.dashed, 1);
  EXPECT_TRUE(has(d, static_cast<const wchar_t*>(carpet->fullName())));
  EXPECT_FALSE(has(d, L"across"));
  // The overview's extents hold the belts all the same.
  AcDbExtents extents;
  EXPECT_EQ(carpet->subGetGeomExtents(extents), Acad::eOk);
  EXPECT_LE(extents.minPoint().y, 0.0);
  EXPECT_GE(extents.maxPoint().y, 6.0);
}

// Drawing works out the default place of the name, the linetypes of the base
// line and of the area's outlines, the labels' directions and, for a carpet
// without labels, the labels of the scale: none of it goes into the records,
// whatever was drawn before.
TEST_F(PlansTest, DrawingChangesNothingTheCarpetFiles)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet(4.0, 6.0, L"E", 2));
  const std::vector<std::string> before = carpettest::records(*carpet);
  plat::gi::RecorderOptions options;
  options.database = db;
  for (int pass = 0; pass < 2; ++pass) {
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(carpet.get());
    EXPECT_EQ(carpettest::records(*carpet), before) << pass;
  }
}

TEST_F(PlansTest, ProductionPlanShowsOnlyBeltsAndTheStartOfCarpetSymbol)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  plat::gi::Recorder recorder(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  const Def record(true, true, Def::kProductionPlan, true, true, CString(), AcDbObjectId());
  const plat::gi::Traits after = drawDefinition(*carpet, record, recorder);
  const Drawn d = summarise(recorder.displayList());
  EXPECT_EQ(d.areaOutlines, 0);
  EXPECT_EQ(d.belts, carpet->getDefinition().numberOfInterconnects());
  EXPECT_EQ(d.dashed, 0);
  EXPECT_TRUE(has(d, L"across"));
  EXPECT_TRUE(has(d, L"Roll direction"));
  EXPECT_EQ(after.color.colorIndex(), 7);
  EXPECT_EQ(after.lineWeight, AcDb::kLnWt013);

  // The overview's passes put the traits back as well.
  plat::gi::Recorder overview(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  const plat::gi::Traits back = drawDefinition(*carpet, Def(), overview);
  EXPECT_EQ(back.color.colorIndex(), 7);
  EXPECT_EQ(back.lineWeight, AcDb::kLnWt013);
}

// The points and vectors of what was drawn, entry by entry: a polyline's
// points and normal, a text's place, direction and normal, an arc's centre
// and axes.
std::vector<std::vector<AcGePoint3d>> geometryOf(const plat::gi::DisplayList& list)
{
  const AcGePoint3d o = AcGePoint3d::kOrigin;
  std::vector<std::vector<AcGePoint3d>> shapes;
  for (const plat::gi::DisplayEntry& e : list) {
    std::vector<AcGePoint3d> shape;
    if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) {
      shape = p->points;
      shape.push_back(o + p->normal);
    } else if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) {
      shape = {t->position, o + t->xAxis, o + t->normal};
    } else if (const auto* a = std::get_if<plat::gi::Arc>(&e.primitive)) {
      shape = {a->center, o + a->major, o + a->minor};
    }
    shapes.push_back(shape);
  }
  return shapes;
}

::testing::AssertionResult sameGeometry(const std::vector<std::vector<AcGePoint3d>>& drawn,
                                        const std::vector<std::vector<AcGePoint3d>>& expected)
{
  if (drawn.size() != expected.size())
    return ::testing::AssertionFailure() << drawn.size() << " entries, " << expected.size() << " expected";
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    bool same = drawn[i].size() == expected[i].size();
    for (std::size_t k = 0; same && k < drawn[i].size(); ++k)
      same = drawn[i][k].distanceTo(expected[i][k]) < 1e-9;
    if (!same) return ::testing::AssertionFailure() << "entry " << i << " differs";
  }
  return ::testing::AssertionSuccess();
}

// A production plan shows the carpet at the drawing's scale, its place in
// the world left out. A carpet whose z axis points down is mirrored: in x
// and z when it is drawn (as an upright carpet in a world turned over about
// the y axis: its texts are placed for that view), in x only for its grips
// and extents, which gives the same places for the points of the carpet
// plane.
TEST_F(PlansTest, AProductionPlanMirrorsACarpetFacingDown)
{
  auto* sheetView = new AcDbViewport();
  sheetView->setWidth(80);
  sheetView->setHeight(50);
  ASSERT_EQ(sheetView->setCustomScale(0.02), Acad::eOk);
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId viewport;
  ASSERT_EQ(paper->appendAcDbEntity(viewport, sheetView), Acad::eOk);
  paper->close();
  sheetView->close();
  Def plan;
  plan.m_productionPlan = 1;
  KRV_COMBRIX_PaperSpaceDefinition::instance().addDefForId(viewport, plan);
  carpettest::Bridge bridge;
  bridge.viewport = viewport;

  std::unique_ptr<KRV_COMBRIX_Carpet> up(carpettest::makeCarpet()), down(carpettest::makeCarpet());
  up->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(7, 8, 9)));
  AcGeMatrix3d zDown;
  zDown.setCoordSystem(AcGePoint3d(100, 50, 3), AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis);
  down->setCoordSystem(zDown);
  AcGeMatrix3d mirrorXZ, mirrorX;
  mirrorXZ.setCoordSystem(AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis);
  mirrorX.setCoordSystem(AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);

  // Drawn into the viewport of the plan in a world turned by `world`.
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::ViewportSpec spec;
  spec.objectId = viewport;
  const auto drawnIn = [&](KRV_COMBRIX_Carpet& carpet, const AcGeMatrix3d& world) {
    plat::gi::Recorder recorder(options, {spec});
    AcGiViewportDraw& draw = recorder.viewportDraw(0);
    draw.geometry().pushModelTransform(world);
    carpet.viewportDraw(&draw);
    draw.geometry().popModelTransform();
    return recorder.displayList();
  };
  const plat::gi::DisplayList upright = drawnIn(*up, AcGeMatrix3d());
  const Drawn d = summarise(upright);
  ASSERT_FALSE(d.texts.empty());
  EXPECT_EQ(d.belts, up->getDefinition().numberOfInterconnects());
  const auto facingDown = geometryOf(drawnIn(*down, AcGeMatrix3d()));
  EXPECT_TRUE(sameGeometry(facingDown, geometryOf(drawnIn(*up, mirrorXZ))));
  EXPECT_FALSE(sameGeometry(facingDown, geometryOf(drawnIn(*up, mirrorX))));

  AcGePoint3dArray upGrips, downGrips;
  AcDbIntArray modes, ids;
  EXPECT_EQ(up->subGetGripPoints(upGrips, modes, ids), Acad::eOk);
  EXPECT_EQ(down->subGetGripPoints(downGrips, modes, ids), Acad::eOk);
  ASSERT_GT(upGrips.length(), 0);
  ASSERT_EQ(downGrips.length(), upGrips.length());
  for (int i = 0; i < upGrips.length(); ++i) {
    EXPECT_LT(downGrips[i].distanceTo(mirrorX * upGrips[i]), 1e-9) << i;
    EXPECT_LT(downGrips[i].distanceTo(mirrorXZ * upGrips[i]), 1e-9) << i;  // points of the plane
  }

  AcDbExtents upBox, downBox;
  EXPECT_EQ(up->subGetGeomExtents(upBox), Acad::eOk);
  EXPECT_EQ(down->subGetGeomExtents(downBox), Acad::eOk);
  EXPECT_LT(downBox.minPoint().distanceTo(AcGePoint3d(-upBox.maxPoint().x, upBox.minPoint().y, upBox.minPoint().z)),
            1e-9);
  EXPECT_LT(downBox.maxPoint().distanceTo(AcGePoint3d(-upBox.minPoint().x, upBox.maxPoint().y, upBox.maxPoint().z)),
            1e-9);
}

// The viewport's twist turns the carpet's name so that it reads upright.
// It is read through the drawing's transactions: a viewport that an edit
// holds open for write gives it as well.
TEST_F(PlansTest, TheTwistOfAViewportHeldOpenByAnEditStillTurnsTheName)
{
  auto* sheetView = new AcDbViewport();
  sheetView->setWidth(80);
  sheetView->setHeight(50);
  ASSERT_EQ(sheetView->setCustomScale(0.02), Acad::eOk);
  ASSERT_EQ(sheetView->setTwistAngle(M_PI / 2), Acad::eOk);
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId viewport;
  ASSERT_EQ(paper->appendAcDbEntity(viewport, sheetView), Acad::eOk);
  paper->close();
  sheetView->close();
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  // The overview of the carpet in that viewport, as drawn.
  const auto drawn = [&] {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::ViewportSpec spec;
    spec.objectId = viewport;
    plat::gi::Recorder recorder(options, {spec});
    carpet->viewportDraw(&recorder.viewportDraw(0));
    return geometryOf(recorder.displayList());
  };
  const auto turned = drawn();
  {
    KRV_VUVTransactionManager edit(db);
    AcDbObject* held = nullptr;
    ASSERT_EQ(edit.getObject(held, viewport, AcDb::kForWrite, false, false), Acad::eOk);
    EXPECT_TRUE(sameGeometry(drawn(), turned));
  }
  // Without the twist the name reads the other way.
  AcDbViewport* view = nullptr;
  ASSERT_EQ(acdbOpenObject(view, viewport, AcDb::kForWrite), Acad::eOk);
  view->setTwistAngle(0.0);
  view->close();
  EXPECT_FALSE(sameGeometry(drawn(), turned));
  for (const std::string& raised : carpettest::asserts()) ADD_FAILURE() << raised;
}

TEST_F(PlansTest, ExplodeDeepCloneAndClassId)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(carpet->subExplode(pieces), Acad::eNotApplicable);
  EXPECT_EQ(pieces.length(), 0);
  AcDbObject* clone = reinterpret_cast<AcDbObject*>(1);
  AcDbIdMapping map;
  EXPECT_EQ(carpet->subDeepClone(nullptr, clone, map, true), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  CLSID id{};
  EXPECT_EQ(carpet->subGetClassID(&id), Acad::eOk);
  const CLSID expected = {0x8258CC73, 0x933B, 0x4A76, {0x88, 0xB1, 0x43, 0xA5, 0x46, 0x8A, 0x09, 0xF7}};
  EXPECT_EQ(std::memcmp(&id, &expected, sizeof id), 0);
}

TEST_F(PlansTest, PickingCrossesTheOutlineAndFindsPathsOnlyInASpace)
{
  KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
  carpet->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
  addToModelSpace(carpet);
  // The outline runs open through the boundary points: the edge from the
  // last one, (0, 6), back to the first, (0, 0), is not crossed.
  AcDbLine across(AcGePoint3d(0, 3, 0), AcGePoint3d(20, 3, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(carpet->intersectWith(&across, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points.contains(AcGePoint3d(14, 3, 0)));
  int count = -1;
  AcDbFullSubentPath* paths = nullptr;
  EXPECT_EQ(carpet->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths),
            Acad::eOk);
  EXPECT_EQ(count, 0);
  carpet->close();

  // A carpet inside a block definition has no path of its own.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord();
  block->setName(L"CARPETS");
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  KRV_COMBRIX_Carpet* inside = carpettest::makeCarpet();
  ASSERT_EQ(block->appendAcDbEntity(inside), Acad::eOk);
  block->close();
  EXPECT_EQ(inside->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths),
            Acad::eInvalidInput);
  inside->close();
}

TEST_F(PlansTest, ErasingTellsTheBridge)
{
  carpettest::Bridge bridge;
  KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
  const AcDbObjectId id = addToModelSpace(carpet);
  EXPECT_EQ(carpet->erase(), Acad::eOk);
  EXPECT_EQ(carpet->erase(false), Acad::eOk);
  carpet->close();
  EXPECT_EQ(bridge.eraseNotices, 2);
  EXPECT_EQ(bridge.erased, std::vector<AcDbObjectId>{id});
}

}  // namespace

// Which records show a carpet: an automatic laying everywhere (as a check
// plan), a list of carpets exactly those listed whatever layers and
// directions it switches off, and a copy outside a drawing by the id of the
// carpet it was copied from.
TEST_F(PlansTest, ARecordShowsTheCarpetsItSelects)
{
  KRV_COMBRIX_Carpet* carpet = carpettest::makeCarpet();
  const AcDbObjectId id = addToModelSpace(carpet);
  KRV_COMBRIX_Carpet* second = carpettest::makeCarpet(4.0, 6.0, L"E", 2);
  const AcDbObjectId other = addToModelSpace(second);
  second->close();
  std::unique_ptr<KRV_COMBRIX_Carpet> owned(static_cast<KRV_COMBRIX_Carpet*>(carpet->clone()));
  KRV_COMBRIX_Carpet& copy = *owned;
  ASSERT_TRUE(copy.objectId().isNull());
  ASSERT_TRUE(carpet->onLowerLayer() && carpet->inXsiDirection());

  // The switches of the record turned off.
  enum Switch : unsigned { kNone = 0, kLower = 1, kUpper = 2, kXsi = 4, kEta = 8 };
  struct Case {
    const char* what;
    const KRV_COMBRIX_Carpet* carpet;
    bool automatic;
    unsigned off;
    std::set<AcDbObjectId> listed;
    bool shown;
  } cases[] = {
      {"all carpets", carpet, false, kNone, {}, true},
      {"its layer off", carpet, false, kLower, {}, false},
      {"the other layer off", carpet, false, kUpper, {}, true},
      {"its direction off", carpet, false, kXsi, {}, false},
      {"the other direction off", carpet, false, kEta, {}, true},
      {"its layer and direction off", carpet, false, kLower | kXsi, {}, false},
      {"listed, layer and direction off", carpet, false, kLower | kXsi, {id}, true},
      {"another listed", carpet, false, kNone, {other}, false},
      {"a copy, its original listed", &copy, false, kLower, {id}, true},
      {"a copy, another listed", &copy, false, kNone, {other}, false},
      {"automatic, another listed, all off", carpet, true, kLower | kUpper | kXsi | kEta, {other}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const_cast<KRV_COMBRIX_Carpet*>(c.carpet)->setLayingFlags(c.automatic, false);
    Def record;
    record.m_productionPlan = 1;
    record.m_allCarpets = c.listed.empty() ? 1 : 0;
    record.m_carpetIds = c.listed;
    if (c.off & kLower) record.m_lowerLayer = 0;
    if (c.off & kUpper) record.m_upperLayer = 0;
    if (c.off & kXsi) record.m_xsiDirection = 0;
    if (c.off & kEta) record.m_etaDirection = 0;
    EXPECT_EQ(c.carpet->showMe(record), c.shown);
    // An automatic laying turns the record into a check plan.
    EXPECT_EQ(record.m_checkPlan, c.automatic ? 1 : 0);
    EXPECT_EQ(record.m_productionPlan, c.automatic ? 0 : 1);
    EXPECT_EQ(record.m_layingPlan, 0);
  }
  carpet->close();
}
