// The carpet drawn through the recorder: the overview and the production
// plan, the traits put back after each pass, and the host edits a carpet
// refuses or answers without work.
#include "CarpetTestSupport.h"

#include "db/dbidmap.h"
#include "db/dbline.h"
#include "dbextents.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "win/guid.h"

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

  enum Switch { kNone, kLowerLayerOff, kLayerAndDirectionOff };
  struct Case {
    const char* what;
    const KRV_COMBRIX_Carpet* carpet;
    bool automatic;
    Switch off;
    std::set<AcDbObjectId> listed;
    bool shown;
  } cases[] = {
      {"all carpets", carpet, false, kNone, {}, true},
      {"its layer off", carpet, false, kLowerLayerOff, {}, false},
      {"its direction off", carpet, false, kLayerAndDirectionOff, {}, false},
      {"listed, layer and direction off", carpet, false, kLayerAndDirectionOff, {id}, true},
      {"another listed", carpet, false, kNone, {other}, false},
      {"a copy, its original listed", &copy, false, kLowerLayerOff, {id}, true},
      {"a copy, another listed", &copy, false, kNone, {other}, false},
      {"automatic, another listed, all off", carpet, true, kLayerAndDirectionOff, {other}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const_cast<KRV_COMBRIX_Carpet*>(c.carpet)->setLayingFlags(c.automatic, false);
    Def record;
    record.m_productionPlan = 1;
    record.m_allCarpets = c.listed.empty() ? 1 : 0;
    record.m_carpetIds = c.listed;
    if (c.off != kNone) record.m_lowerLayer = 0;
    if (c.off == kLayerAndDirectionOff) record.m_xsiDirection = 0;
    EXPECT_EQ(c.carpet->showMe(record), c.shown);
    // An automatic laying turns the record into a check plan.
    EXPECT_EQ(record.m_checkPlan, c.automatic ? 1 : 0);
    EXPECT_EQ(record.m_productionPlan, c.automatic ? 0 : 1);
    EXPECT_EQ(record.m_layingPlan, 0);
  }
  carpet->close();
}
