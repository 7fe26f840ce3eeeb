// Realised bars on the plans: check and production plans with their traits
// and labels, grips and stretch points of labels and bars, bars as edge
// sub-entities, and the user's changes of a bar's diameter and ends.
#include "BarTestSupport.h"

#include "KRV_COMBRIX_SteelList.h"

#include "db/dbline.h"
#include "db/dbreactor.h"
#include "dbextents.h"
#include "filer/gedwgio.h"
#include "filer/memorydwgfiler.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "win/messagebox.h"

#include <set>
#include <variant>

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

class BarDisplayTest : public BarTest {
protected:
  void SetUp() override
  {
    BarTest::SetUp();
    bridge = std::make_unique<bartest::BarBridge>();
    for (std::uint32_t slot = 0; slot < 2; ++slot) {
      const unsigned long d = bar(piece(0.5, 3.5, 10, nullptr, 0.15 * slot), slot);
      realisation().reinsertBar(d);
    }
    carpet->setLayingFlags(true, false);
  }

  struct Drawn {
    std::vector<Adesk::GsMarker> lineMarkers;
    int labels = 0;  // label texts: number and description
    std::set<AcDb::LineWeight> labelWeights;  // of the labels' outlines and leaders
  };
  Drawn draw(const Def& record)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcGiViewportDraw& vd = recorder.viewportDraw(0);
    vd.subEntityTraits().setColor(3);
    vd.subEntityTraits().setLineWeight(AcDb::kLnWt013);
    EXPECT_FALSE(realisation().worldDraw(&vd, false, 0.0, record, 0.02));
    EXPECT_EQ(vd.subEntityTraits().color(), 3);
    EXPECT_EQ(vd.subEntityTraits().lineWeight(), AcDb::kLnWt013);
    Drawn d;
    for (const plat::gi::DisplayEntry& e : recorder.displayList()) {
      if (std::holds_alternative<plat::gi::Polyline>(e.primitive) && e.traits.marker >= 100) {
        d.lineMarkers.push_back(e.traits.marker);
        EXPECT_EQ(e.traits.lineWeight, AcDb::kLnWt035);
      }
      if (std::holds_alternative<plat::gi::Text>(e.primitive)) {
        ++d.labels;
        EXPECT_EQ(e.traits.marker, 1);
      }
      if (std::holds_alternative<plat::gi::Arc>(e.primitive) && e.traits.marker == 1)
        d.labelWeights.insert(e.traits.lineWeight);
    }
    return d;
  }
  std::unique_ptr<bartest::BarBridge> bridge;
};

TEST_F(BarDisplayTest, CheckAndProductionPlansDrawBarsAndLabels)
{
  Def check(false, true, Def::kCheckPlan, true, true, L"", AcDbObjectId());
  Drawn d = draw(check);
  EXPECT_EQ(d.lineMarkers, (std::vector<Adesk::GsMarker>{100, 101}));
  EXPECT_EQ(d.labels, 2);
  EXPECT_EQ(d.labelWeights, std::set<AcDb::LineWeight>{AcDb::kLnWt018});

  Def both = check;
  both.m_productionPlan = 1;
  d = draw(both);
  EXPECT_EQ(d.lineMarkers.size(), 4u);
  EXPECT_EQ(d.labels, 4);

  // A carpet laid by hand without labels on check plans: bars only.
  carpet->setLayingFlags(false, false);
  properties().setShowLabels(false, false);
  d = draw(check);
  EXPECT_EQ(d.lineMarkers.size(), 2u);
  EXPECT_EQ(d.labels, 0);
  // The laying plan and the overview draw no bars.
  Def laying(false, true, Def::kLayingPlan, true, true, L"", AcDbObjectId());
  EXPECT_TRUE(draw(laying).lineMarkers.empty());
  EXPECT_TRUE(draw(Def()).lineMarkers.empty());
}

TEST_F(BarDisplayTest, GripsOfLabelsThenOfBarsAndTheirMoves)
{
  AcArray<AcGePoint3d> points;
  AcArray<int> modes, ids;
  int count = 0;
  realisation().getGripPoints(points, modes, ids, AcGeMatrix3d(), 0.02, count);
  // One label, two bars with two ends each.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(points[1], AcGePoint3d(0.5, 0, 0));
  EXPECT_EQ(points[4], AcGePoint3d(3.5, 0.15, 0));
  AcArray<int> indices;
  indices.append(2);
  count = 0;
  // Across the bar the end stays; along it the end slides.
  realisation().moveGripPointsAt(indices, AcGeVector3d(0, 0.5, 0), AcGeMatrix3d(), 0.02, false, count);
  AcGePoint2d a, b;
  realisation().bars()[0].pointsRealisation(a, b);
  EXPECT_EQ(b, AcGePoint2d(3.5, 0));
  EXPECT_TRUE(carpet->hasManualChanges());
  count = 0;
  realisation().moveGripPointsAt(indices, AcGeVector3d(-0.5, 0.5, 0), AcGeMatrix3d(), 0.02, false, count);
  realisation().bars()[0].pointsRealisation(a, b);
  EXPECT_EQ(b, AcGePoint2d(3.0, 0));

  // Without labels on the plans of the viewport, only bars have grips.
  carpet->setLayingFlags(false, false);
  properties().setShowLabels(false, false);
  points.setLogicalLength(0);
  count = 0;
  realisation().getStretchPoints(points, AcGeMatrix3d(), 0.02, count);
  EXPECT_EQ(count, 4);
}

// At a scale that no draw has visited, the extents and the grips hold the
// labels, arranged beside the carpet as a draw arranges them; the set made
// for it is the one a draw then shows, and stays out of the record.
TEST_F(BarDisplayTest, ExtentsAndGripsAtAScaleNotYetDrawnHoldItsLabels)
{
  properties().setShowLabels(true, false);
  const Def check(false, true, Def::kCheckPlan, true, true, L"", AcDbObjectId());
  const std::vector<std::string> records = carpettest::records(*carpet);
  AcDbExtents bars, looked;
  realisation().getGeomExtentsWithoutLabels(bars, AcGeMatrix3d(), check, 0.01);
  realisation().getGeomExtents(looked, AcGeMatrix3d(), check, 0.01);
  EXPECT_LT(looked.minPoint().y, bars.minPoint().y - 0.4);  // a label beside the carpet's start
  AcArray<AcGePoint3d> points;
  AcArray<int> modes, ids;
  int count = 0;
  realisation().getGripPoints(points, modes, ids, AcGeMatrix3d(), 0.01, count);
  EXPECT_EQ(count, 5);  // the label, then both ends of the two bars
  count = 0;
  points.setLogicalLength(0);
  realisation().getStretchPoints(points, AcGeMatrix3d(), 0.01, count);
  EXPECT_EQ(count, 5);
  ASSERT_EQ(realisation().labelSets().size(), 2u);
  const AcGePoint2d arranged = realisation().labelSets().front().second.begin()->second.insertPoint();
  EXPECT_EQ(carpettest::records(*carpet), records);

  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  EXPECT_FALSE(realisation().worldDraw(&recorder.viewportDraw(0), false, 0.0, check, 0.01));
  ASSERT_EQ(realisation().labelSets().size(), 2u);
  EXPECT_EQ(realisation().labelSets().front().second.begin()->second.insertPoint(), arranged);
  EXPECT_EQ(carpettest::records(*carpet), records);
}

TEST_F(BarDisplayTest, BarsAreEdgeSubEntitiesOfTheirNumbers)
{
  AcArray<std::int64_t> markers;
  realisation().getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kEdgeSubentType, 101), markers);
  realisation().getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kEdgeSubentType, 102), markers);
  realisation().getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kVertexSubentType, 100), markers);
  ASSERT_EQ(markers.length(), 1);
  EXPECT_EQ(markers[0], 101);
  std::vector<AcDbFullSubentPath> paths;
  realisation().getSubentPathsAtGsMarker(2, 100, AcGePoint3d(), AcGeMatrix3d(), paths, AcArray<AcDbObjectId>(),
                                         AcGeMatrix3d());
  realisation().getSubentPathsAtGsMarker(2, 1, AcGePoint3d(), AcGeMatrix3d(), paths, AcArray<AcDbObjectId>(),
                                         AcGeMatrix3d());
  ASSERT_EQ(paths.size(), 1u);
  std::unique_ptr<AcDbEntity> line(realisation().subentPtr(paths[0], AcGeMatrix3d::translation(AcGeVector3d(0, 0, 1))));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(static_cast<AcDbLine*>(line.get())->startPoint(), AcGePoint3d(0.5, 0, 1));
  EXPECT_EQ(realisation().subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 102), AcGeMatrix3d()), nullptr);
}

TEST_F(BarDisplayTest, TheUserChoosesANewDiameter)
{
  EXPECT_EQ(carpet->changeDiameter(102, 10), 10);
  bridge->choice = 10;
  EXPECT_EQ(carpet->changeDiameter(100, 10), 10);
  EXPECT_EQ(realisation().getPositionManagement()->positions().size(), 1u);
  bridge->choice = 12;
  EXPECT_EQ(carpet->changeDiameter(101, 10), 12);
  EXPECT_EQ(realisation().bars()[1].storedDiameter(), 12);
  EXPECT_EQ(realisation().getPositionManagement()->findPositionOfBar(1), 2);
  EXPECT_NEAR(realisation().carpetWeight(), realisation().calculateWeight(), 1e-12);
  ASSERT_EQ(bridge->asked.size(), 2u);
  EXPECT_EQ(bridge->asked[1].first, &realisation().bars()[1]);
  bridge.reset();
  EXPECT_EQ(carpet->changeDiameter(101, 16), 16);
  EXPECT_EQ(realisation().bars()[1].storedDiameter(), 12);
}

// Counts the graphics changes of the entity it watches.
class GraphicsWatch : public AcDbEntityReactor {
public:
  void modifiedGraphics(const AcDbEntity*) override { ++changes; }
  int changes = 0;
};

// Of the ids the carpet keeps as its steel lists, only steel lists are
// repainted: an id that names another entity is left alone.
TEST_F(BarDisplayTest, ANewDiameterIsAManualChangeThatRepaintsTheCarpetAndItsSteelLists)
{
  GraphicsWatch listWatch, lineWatch;
  auto* list = new KRV_COMBRIX_SteelList();
  const AcDbObjectId listId = addToModelSpace(list);
  list->addReactor(&listWatch);
  list->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId lineId = addToModelSpace(line);
  line->addReactor(&lineWatch);
  line->close();
  carpet->addSteellist(listId);
  carpet->addSteellist(lineId);
  KRV_COMBRIX_Carpet* resident = carpet.release();
  const AcDbObjectId carpetId = addToModelSpace(resident);
  resident->close();

  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, carpetId, AcDb::kForWrite), Acad::eOk);
  auto* edited = static_cast<KRV_COMBRIX_Carpet*>(opened);
  EXPECT_FALSE(edited->hasManualChanges());
  bridge->choice = 12;
  EXPECT_EQ(edited->changeDiameter(101, 10), 12);
  EXPECT_TRUE(edited->hasManualChanges());
  EXPECT_TRUE(edited->isModifiedGraphics());
  edited->close();
  EXPECT_EQ(listWatch.changes, 1);
  EXPECT_EQ(lineWatch.changes, 0);
  for (const auto& [id, watch] : {std::pair{listId, &listWatch}, std::pair{lineId, &lineWatch}}) {
    AcDbObject* watched = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(watched, id, AcDb::kForRead), Acad::eOk);
    watched->removeReactor(watch);
    watched->close();
  }
}

TEST_F(BarDisplayTest, EndsMovedOutsideTheCarpetAreAskedAboutOnce)
{
  KRV_COMBRIX_CarpetRealisation::UserRequest shorter = 0, outside = 0, warning = 0;
  plat::messageSink().scriptAnswer(IDNO);
  realisation().changeBar(0, AcGePoint2d(0.5, 0), AcGePoint2d(4.5, 0), 10, shorter, outside, warning);
  AcGePoint2d a, b;
  realisation().bars()[0].pointsRealisation(a, b);
  EXPECT_EQ(b, AcGePoint2d(4.0, 0));
  EXPECT_EQ(outside, 2);
  realisation().changeBar(0, AcGePoint2d(0.5, 0), AcGePoint2d(5.0, 0), 10, shorter, outside, warning);
  EXPECT_EQ(boxes(), std::vector<std::wstring>{L"text 1191"});
  // Shortening asks once; No keeps the bar.
  plat::messageSink().scriptAnswer(IDNO);
  realisation().changeBar(0, AcGePoint2d(1.5, 0), AcGePoint2d(4.0, 0), 10, shorter, outside, warning);
  realisation().bars()[0].pointsRealisation(a, b);
  EXPECT_EQ(a, AcGePoint2d(0.5, 0));
  EXPECT_EQ(shorter, 2);
  EXPECT_EQ(boxes().size(), 2u);
}

// The ends of a bar as the user asks for them. The pure bar runs from
// (0.5, 0) to (3.5, 0); a cut into it of more than 0.001 at an end is asked
// about once per answer, a bar tilted off the carpet's direction is warned
// about once per answer, and new ends running otherwise than the pure bar
// turn it round.
TEST_F(BarDisplayTest, EndsTheUserAsksForAndTheQuestionsTheyRaise)
{
  using Request = KRV_COMBRIX_SteelbarRealisation::UserRequest;
  const AcGePoint2d start(0.5, 0), end(3.5, 0);
  const struct Case {
    const char* what;
    AcGePoint2d p1, p2;
    Request shorter, warning;  // as the series of edits has them so far
    int answer;                // scripted for the question, 0 for none
    AcGePoint2d real1, real2, pure1, pure2;
    Request shorterAfter, warningAfter;
    std::vector<std::wstring> boxes;
  } cases[] = {
      {"lengthened at both ends", {0.3, 0}, {3.8, 0}, 0, 0, 0, {0.3, 0}, {3.8, 0}, start, end, 0, 0, {}},
      {"cut by 0.0005", {0.5005, 0}, {3.5, 0}, 0, 0, 0, {0.5005, 0}, end, start, end, 0, 0, {}},
      {"shortened, the user says no", {1.0, 0}, {3.5, 0}, 0, 0, IDNO, start, end, start, end, 2, 0, {L"text 1064"}},
      {"shortened, the user says yes", {1.0, 0}, {3.5, 0}, 0, 0, IDYES, {1.0, 0}, end, {1.0, 0}, end, 1, 0,
       {L"text 1064"}},
      {"shortened after a no", {1.0, 0}, {3.5, 0}, 2, 0, 0, start, end, start, end, 2, 0, {}},
      {"reversed", end, start, 0, 0, 0, end, start, end, start, 0, 0, {}},
      {"tilted", {0.5, 0.5}, end, 0, 0, 0, {0.5, 0.5}, end, end, start, 0, 1, {L"text 1195"}},
      {"tilted after the warning", {0.5, 0.5}, end, 0, 1, 0, {0.5, 0.5}, end, end, start, 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::messageSink().clear();
    if (c.answer) plat::messageSink().scriptAnswer(c.answer);
    KRV_COMBRIX_SteelbarRealisation& bar = realisation().bar(0);
    bar.setPoints(start, end);
    Request shorter = c.shorter, warning = c.warning;
    bar.setPointsRealisationOnUserRequest(c.p1, c.p2, shorter, warning);
    AcGePoint2d a, b;
    bar.pointsRealisation(a, b);
    EXPECT_EQ(a, c.real1);
    EXPECT_EQ(b, c.real2);
    bar.pointsPure(a, b);
    EXPECT_EQ(a, c.pure1);
    EXPECT_EQ(b, c.pure2);
    EXPECT_EQ(shorter, c.shorterAfter);
    EXPECT_EQ(warning, c.warningAfter);
    EXPECT_EQ(boxes(), c.boxes);
    EXPECT_EQ(plat::messageSink().pendingAnswers(), 0u);
  }
}

// Realisation points set by the layout: the current ones, in either order,
// change nothing; new ones are taken in the pure bar's direction; the pure
// points stay.
TEST_F(BarDisplayTest, RealisationPointsFollowThePureBarsDirection)
{
  // As a record may hold it: the pure bar runs against its realisation, so
  // that the current points given reversed would otherwise be taken the
  // other way round.
  const AcGePoint2d pure1(3.5, 0), pure2(0.5, 0), real1(0.4, 0), real2(3.6, 0);
  const struct Case {
    const char* what;
    AcGePoint2d p1, p2, real1, real2;
  } cases[] = {
      {"the current points", real1, real2, real1, real2},
      {"the current points reversed", real2, real1, real1, real2},
      {"new points along the pure bar", {3.0, 0}, {1.0, 0}, {3.0, 0}, {1.0, 0}},
      {"new points against it", {1.0, 0}, {3.0, 0}, {3.0, 0}, {1.0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::MemoryDwgFiler record;
    record.writeUInt32(0);
    for (const AcGePoint2d& p : {real1, real2}) AcGeDwgIO::outFields(&record, p);
    record.writeDouble(10);
    record.writeDouble(10);
    for (const AcGePoint2d& p : {pure1, pure2}) AcGeDwgIO::outFields(&record, p);
    record.rewind();
    KRV_COMBRIX_SteelbarRealisation& bar = realisation().bar(0);
    bar.dwgInFields(&record, 50);
    bar.setPointsRealisation(c.p1, c.p2);
    AcGePoint2d a, b;
    bar.pointsRealisation(a, b);
    EXPECT_EQ(a, c.real1);
    EXPECT_EQ(b, c.real2);
    bar.pointsPure(a, b);
    EXPECT_EQ(a, pure1);
    EXPECT_EQ(b, pure2);
  }
}

// A new realised length keeps the bar's middle; a shorter one also makes
// the pure bar the new realised one.
TEST_F(BarDisplayTest, ANewRealisedLengthKeepsTheMiddleAndAShorterOneResetsThePureBar)
{
  const AcGePoint2d start(0.5, 0), end(3.5, 0);
  const struct Case {
    const char* what;
    double length;
    AcGePoint2d real1, real2, pure1, pure2;
  } cases[] = {
      {"within the tolerance", 3.4 + 1e-11, {0.3, 0}, {3.7, 0}, start, end},
      {"shorter", 2.4, {0.8, 0}, {3.2, 0}, {0.8, 0}, {3.2, 0}},
      {"longer", 4.0, {0.0, 0}, {4.0, 0}, start, end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KRV_COMBRIX_SteelbarRealisation& bar = realisation().bar(0);
    bar.setPoints(start, end);
    bar.setPointsRealisation(AcGePoint2d(0.3, 0), AcGePoint2d(3.7, 0));
    bar.setLengthRealisation(c.length);
    AcGePoint2d a, b;
    bar.pointsRealisation(a, b);
    EXPECT_LT(a.distanceTo(c.real1), 1e-12);
    EXPECT_LT(b.distanceTo(c.real2), 1e-12);
    bar.pointsPure(a, b);
    EXPECT_LT(a.distanceTo(c.pure1), 1e-12);
    EXPECT_LT(b.distanceTo(c.pure2), 1e-12);
  }
}

TEST_F(BarDisplayTest, ABarIsOnItsSlotWithinAMillimetre)
{
  const struct Case {
    double off;
    bool onSlot;
  } cases[] = {{0.0, true}, {0.0009, true}, {-0.0009, true}, {0.0011, false}, {-0.0011, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.off);
    KRV_COMBRIX_SteelbarRealisation& bar = realisation().bar(1);
    bar.setPoints(AcGePoint2d(0.5, 0.15 + c.off), AcGePoint2d(3.5, 0.15));
    EXPECT_EQ(bar.isOnSlot(), c.onSlot);
  }
}

TEST_F(BarDisplayTest, ADefectLineInTheUnitsOfTheDrawing)
{
  bridge.reset();
  for (int units = 0; units < KRV_COMBRIX_Properties::kUnitsCount; ++units) {
    KRV_COMBRIX_Properties::InputUnits set = properties().inputUnits(KRV_COMBRIX_Properties::DrawingUnit(units));
    set.lengths = {100.0, L"cm"};
    properties().setInputUnits(KRV_COMBRIX_Properties::DrawingUnit(units), set);
  }
  properties().setWeightPerMeter(10, 0.6);
  carpet->describeDefect(100);
  const std::wstring text = plat::messageSink().commandLineText();
  EXPECT_NE(text.find(L"Diameter = 10 mm; length = 300.0 cm"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Bar is O.K."), std::wstring::npos) << text;
}

}  // namespace
