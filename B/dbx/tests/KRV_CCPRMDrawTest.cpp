// Drawing detail frames and their layings: what a viewport shows, what a
// plot shows, the text kept per viewport, and the closest point during
// "BREAK".
#include "CommandBridgeTestSupport.h"
#include "KRV_CCPRMTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CProtExt.h"
#include "KRV_CRcParam.h"
#include "KRV_CRegion.h"
#include "KRV_CViewObject.h"
#include "krvb_companion.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_resources.h"

#include "ap/messagesink.h"
#include "db/dbidmap.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

constexpr double kPi = 3.141592653589793;

using Line = std::pair<AcGePoint3d, AcGePoint3d>;

// What one draw produced, sorted by kind. texts and textTraits are filled together, so the same
// index in both belongs to the same text.
struct Drawn {
  std::vector<std::vector<AcGePoint3d>> polylines;  // in model units
  std::vector<plat::gi::Text> texts;
  std::vector<plat::gi::Traits> textTraits;
};

// Gives the tests a drawing in which frames and layings can be stored, and helpers that add them,
// draw them into a recorder and compare the result in model units.
class CPRMDrawTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    // Comes before a test adds frames or layings, whose classes have to be known to the database
    // by then.
    registerCPRMClasses();
    // The sink is shared between tests, so text written by an earlier one is dropped here.
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The test for "BREAK" registers a bridge that is local to it; the static pointer must not
    // stay behind once the bridge is gone.
    KRV_CRegion::setProtExt(nullptr);
    RcBaseDbTest::TearDown();
  }

  // Draws the stored entity through one viewport, as a plot or as a screen draw, and returns its
  // polylines and texts. Each call uses a new recorder, so anything a later draw remembers of an
  // earlier one is not kept in the recorder.
  Drawn draw(AcDbObjectId id, bool plot = false)
  {
    AcDbObject* obj = nullptr;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that has to return one.
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    options.plotGeneration = plot;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    // The entities are recorded with the drawing scale applied. The inverse brings their points
    // back to the units in which the tests place them.
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      if (const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
        std::vector<AcGePoint3d> points;
        for (const AcGePoint3d& p : polyline->points) points.push_back(toModel * p);
        drawn.polylines.push_back(points);
      } else if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) {
        plat::gi::Text t = *text;
        // The position alone is converted; the size and direction of the text stay as recorded.
        t.position = toModel * t.position;
        drawn.texts.push_back(t);
        drawn.textTraits.push_back(entry.traits);
      }
    }
    return drawn;
  }

  static bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }
  // Matches a whole polyline: the same number of points in the same order, each within 1e-9. A
  // line drawn from its other end does not match, nor does a longer polyline that contains the
  // points.
  static bool hasPolyline(const Drawn& drawn, const std::vector<AcGePoint3d>& points)
  {
    for (const auto& p : drawn.polylines) {
      if (p.size() != points.size()) continue;
      bool same = true;
      for (size_t i = 0; i < p.size(); ++i) same = same && near(p[i], points[i]);
      if (same) return true;
    }
    return false;
  }

  AcDbObjectId addFrame(const wchar_t* detail, const AcDbPolyline& outline)
  {
    return append(new KRV_CCPRMFrame(outline, detail));
  }
  // A straight laying between two points, with its group line dist away and an outline of the
  // given width. With a null frame there is no detail name, and the text begins with the comma.
  AcDbObjectId addLaying(AcDbObjectId frame, AcGePoint2d from, AcGePoint2d to, double dist, double width)
  {
    auto* laying = new KRV_CCPRMLaying(frame, 0, 0.0);
    laying->addVertexAt(0, from);
    laying->addVertexAt(1, to);
    laying->setDist2Groupline(dist);
    laying->setLayingWidth(width);
    return append(laying);
  }
  // The text size the laying draws with.
  double textSizeOf(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    AcGiTextStyle style;
    // The id has to be that of a laying, since the cast gives null for an object of an unrelated
    // class.
    KRV_CCPRMLaying::cast(obj)->getTextStyle(style, nullptr);
    obj->close();
    return style.textSize();
  }
};

}  // namespace

TEST_F(CPRMDrawTest, LayingShowsItselfItsOutlineGroupLineEndSymbolsAndText)
{
  const AcDbObjectId frame = addFrame(L"D3", rectangle(-1, -5, 20, 5));
  const AcDbObjectId id = addLaying(frame, {0, 0}, {10, 0}, 2.0, 1.0);
  const double h = textSizeOf(id);
  // With a size of 0 the ticks and barbs would shrink to points, and the checks on them would
  // prove nothing.
  ASSERT_GT(h, 0.0);
  const Drawn drawn = draw(id);
  EXPECT_TRUE(hasPolyline(drawn, {{0, 0, 0}, {10, 0, 0}}));
  // The outline lies on the side away from the group line: a width of 1.0 takes it to y = -1,
  // while the distance of 2.0 puts the group line at y = 2.
  EXPECT_TRUE(hasPolyline(drawn, {{0, 0, 0}, {0, -1, 0}, {10, -1, 0}, {10, 0, 0}}));
  EXPECT_TRUE(hasPolyline(drawn, {{0, 2, 0}, {10, 2, 0}}));
  // Ticks 1.2 text sizes long across each end, barbs half a text size at
  // 22.5 degrees pointing outwards.
  const double t = 0.6 * h, s = 0.5 * h * std::sin(kPi / 8), c = 0.5 * h * std::cos(kPi / 8);
  EXPECT_TRUE(hasPolyline(drawn, {{0, 2 + t, 0}, {0, 2 - t, 0}}));
  EXPECT_TRUE(hasPolyline(drawn, {{10, 2 + t, 0}, {10, 2 - t, 0}}));
  EXPECT_TRUE(hasPolyline(drawn, {{c, 2 + s, 0}, {0, 2, 0}}));
  EXPECT_TRUE(hasPolyline(drawn, {{c, 2 - s, 0}, {0, 2, 0}}));
  EXPECT_TRUE(hasPolyline(drawn, {{10 - c, 2 + s, 0}, {10, 2, 0}}));
  EXPECT_TRUE(hasPolyline(drawn, {{10 - c, 2 - s, 0}, {10, 2, 0}}));
  // The laying, its outline and the group line make three, the two ticks five, and the two barbs
  // at either end nine. An additional stroke would show up here.
  EXPECT_EQ(drawn.polylines.size(), 9u);
  ASSERT_EQ(drawn.texts.size(), 1u);
  // The name comes from the frame, the length from the vertices at x = 0 and x = 10, written with
  // two decimals.
  EXPECT_EQ(drawn.texts[0].text, L"D3, 10.00 lfdm");
  EXPECT_EQ(drawn.textTraits[0].color.colorIndex(), 2);
  // Above the group line, centred on its middle.
  EXPECT_GT(drawn.texts[0].position.y, 2.0);
  // The position is where the text begins, so a text centred on x = 5 has to start to the left of
  // it.
  EXPECT_LT(drawn.texts[0].position.x, 5.0);
}

TEST_F(CPRMDrawTest, LayingWithoutLengthDrawsOnlyWhileItShowsItsLength)
{
  // Both vertices coincide, so the laying has neither length nor direction. With the length
  // display switched off it draws nothing.
  const AcDbObjectId id = addLaying(AcDbObjectId::kNull, {3, 3}, {3, 3}, 2.0, 1.0);
  KRV_CCPRMLaying* laying = openForWrite<KRV_CCPRMLaying>(id);
  laying->setDisplayLength(0);
  laying->close();
  Drawn drawn = draw(id);
  EXPECT_TRUE(drawn.polylines.empty());
  EXPECT_TRUE(drawn.texts.empty());

  laying = openForWrite<KRV_CCPRMLaying>(id);
  laying->setDisplayLength(1);
  // The vertices would give a length of 0, so the length to show is set directly.
  laying->setLengthOnly(1.5);
  laying->close();
  drawn = draw(id);
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, L", 1.50 lfdm");
  // The text stands on the point itself, in spite of the group line distance of 2.0.
  EXPECT_TRUE(near(drawn.texts[0].position, AcGePoint3d(3, 3, 0)));
  // No group line and no end symbols: the laying and its flat outline.
  for (const auto& p : drawn.polylines)
    for (const AcGePoint3d& q : p) EXPECT_TRUE(near(q, AcGePoint3d(3, 3, 0)));
}

TEST_F(CPRMDrawTest, PlotsShowTheTextWhereTheScreenShowedIt)
{
  const AcDbObjectId id = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 0.0);
  // This screen draw leaves the text position for its viewport behind, and the plot below picks it
  // up.
  const Drawn screen = draw(id);
  ASSERT_EQ(screen.texts.size(), 1u);
  KRV_CCPRMLaying* laying = openForWrite<KRV_CCPRMLaying>(id);
  // Moves the group line with no screen draw in between. The plot then has the line at y = 5 but
  // the text still where a distance of 2.0 had put it.
  laying->setDist2Groupline(5.0);
  laying->close();
  const Drawn plot = draw(id, true);
  ASSERT_EQ(plot.texts.size(), 1u);
  EXPECT_TRUE(near(plot.texts[0].position, screen.texts[0].position));
  EXPECT_TRUE(hasPolyline(plot, {{0, 5, 0}, {10, 5, 0}}));
  const Drawn again = draw(id);
  ASSERT_EQ(again.texts.size(), 1u);
  // The next screen draw works the position out afresh: from 2.0 to 5.0 the text rises by 3.
  EXPECT_NEAR(again.texts[0].position.y - screen.texts[0].position.y, 3.0, 1e-9);
}

// A laying whose normal points away from the viewer: its text is turned to
// read from the front, and every later plot or save draws it so, not only
// the first.
TEST_F(CPRMDrawTest, ALayingSeenFromTheBackPlotsItsTextTurnedEveryTime)
{
  const AcDbObjectId id = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 0.0);
  KRV_CCPRMLaying* laying = openForWrite<KRV_CCPRMLaying>(id);
  laying->setNormal(-AcGeVector3d::kZAxis);
  laying->close();
  // In the first round the plots come before a screen draw has stored a text position, in the
  // second round after one. Either way two plots follow each other, because the second could start
  // from what the first left behind.
  for (const bool screenFirst : {false, true}) {
    std::vector<Drawn> drawn;
    if (screenFirst) drawn.push_back(draw(id));
    drawn.push_back(draw(id, true));
    drawn.push_back(draw(id, true));
    for (const Drawn& d : drawn) {
      ASSERT_EQ(d.texts.size(), 1u) << screenFirst;
      EXPECT_TRUE(d.texts[0].normal.isEqualTo(AcGeVector3d::kZAxis)) << screenFirst;
      // The draws of a round are compared with the first of that round, so a text that turns back
      // or shifts on a later draw is noticed.
      EXPECT_TRUE(d.texts[0].xAxis.isEqualTo(drawn[0].texts[0].xAxis)) << screenFirst;
      EXPECT_TRUE(near(d.texts[0].position, drawn[0].texts[0].position)) << screenFirst;
    }
  }
}

TEST_F(CPRMDrawTest, FrameShowsItsOutlineAndPlacesANewLabelAboveItsCorner)
{
  const AcDbObjectId laying = addLaying(AcDbObjectId::kNull, {0, 0}, {2.5, 0}, 1.0, 0.0);
  const AcDbObjectId id = addFrame(L"D1", rectangle(1, 2, 5, 4));
  KRV_CCPRMFrame* frame = openForWrite<KRV_CCPRMFrame>(id);
  // The length in the frame's label comes from the layings in this set, here one of 2.5.
  frame->getAddedCPRMLayingsNc().insert(laying);
  frame->close();
  const double s = textSizeOf(laying);  // frames and layings share the default text style
  Drawn drawn = draw(id);
  // A match needs the same number of points, so two points mean that the lower edge is drawn as a
  // polyline of its own.
  EXPECT_TRUE(hasPolyline(drawn, {{1, 2, 0}, {5, 2, 0}}));
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, L"D1, 2.50 lfdm");
  // The upper left corner of the rectangle is (1, 4), and the label starts half a text size above
  // it.
  EXPECT_TRUE(near(drawn.texts[0].position, AcGePoint3d(1, 4 + 0.5 * s, 0)));
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
  // The record keeps the label unplaced, as it was before the draw.
  const double unset = krv::reinf::kUnsetValue;
  // The draw worked out a place for the label while the frame was open for read, and that place
  // must not end up in the frame's own data.
  EXPECT_EQ(KRV_CCPRMFrame::cast(obj)->getVecToBlock(), AcGeVector3d(unset, unset, unset));
  obj->close();

  // Plots leave the outline out and show the name alone when asked to.
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(db);
  drawn = draw(id, true);
  EXPECT_TRUE(drawn.polylines.empty());
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, L"D1, 2.50 lfdm");
  // With both settings changed, the plot has the outline and its label loses the length. The
  // screen draw that follows keeps the length, so the shorter label is confined to plots.
  param->setCPRMPlotFrame(1);
  param->setCPRMShowFrame(0);
  drawn = draw(id, true);
  EXPECT_FALSE(drawn.polylines.empty());
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, L"D1");
  drawn = draw(id);
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts[0].text, L"D1, 2.50 lfdm");
}

TEST_F(CPRMDrawTest, DuringBreakTheClosestPointIsTheStartAndEveryOtherCallSaysWhy)
{
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {1, 1}, {10, 1}, 2.0, 0.0);
  const AcDbObjectId frameId = addFrame(L"D", rectangle(4, 5, 8, 9));
  for (const AcDbObjectId id : {layingId, frameId}) {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    const auto* curve = static_cast<const AcDbCurve*>(obj);
    AcGePoint3d start;
    curve->getStartPoint(start);
    bridge.command = L"BREAK";
    plat::messageSink().clear();
    // Notes for each call whether the command line text grew, which is how a message becomes
    // visible to the test.
    std::vector<bool> told;
    for (int call = 0; call < 4; ++call) {
      const std::size_t before = plat::messageSink().commandLineText().size();
      // Starts away from the curve, so finding the start point in it proves that it was written
      // although the call returns eNotApplicable.
      AcGePoint3d closest(99, 99, 99);
      EXPECT_EQ(curve->getClosestPointTo(AcGePoint3d(7, 7, 0), closest), Acad::eNotApplicable);
      EXPECT_EQ(closest, start);
      told.push_back(plat::messageSink().commandLineText().size() > before);
    }
    // The message comes with the first and third call. Four calls end on a silent one, so the
    // second entity begins with a message again.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    const std::wstring message = krv_loadResString(krv::reinf::kIdsNoBreak, L"").GetString();
    // An empty text is found in any string, and the search that follows would then prove nothing.
    ASSERT_FALSE(message.empty());
    EXPECT_NE(plat::messageSink().commandLineText().find(message), std::wstring::npos);
    // The refusal depends on the command alone: under another one the same open curve answers with
    // eOk.
    bridge.command = L"LINE";
    AcGePoint3d closest;
    EXPECT_EQ(curve->getClosestPointTo(start, closest), Acad::eOk);
    obj->close();
  }
}

TEST_F(CPRMDrawTest, ProxyGraphicsOnlyWhenTheDrawingSavesThemAndTheTransformIsRestored)
{
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 1.0);
  // Has no length and, with the display switched off below, shows none. It has to stay without
  // polylines even when the drawing saves proxy graphics.
  const AcDbObjectId pointId = addLaying(AcDbObjectId::kNull, {3, 3}, {3, 3}, 2.0, 1.0);
  KRV_CCPRMLaying* point = openForWrite<KRV_CCPRMLaying>(pointId);
  point->setDisplayLength(0);
  point->close();
  const AcDbObjectId frameId = addFrame(L"D", rectangle(0, 0, 4, 3));
  for (const Adesk::Int16 save : {0, 1}) {
    ASSERT_EQ(db->setSaveproxygraphics(save), Acad::eOk);
    for (const AcDbObjectId id : {layingId, pointId, frameId}) {
      AcDbEntity* entity = openForWrite<AcDbEntity>(id);
      plat::gi::Recorder recorder;
      AcGeMatrix3d before, after;
      // Read before and after the save, because a transform left in place would also act on
      // whatever is drawn next through the same world draw.
      recorder.worldDraw().geometry().getModelToWorldTransform(before);
      entity->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
      recorder.worldDraw().geometry().getModelToWorldTransform(after);
      entity->close();
      EXPECT_EQ(before, after);
      std::size_t polylines = 0;
      for (const plat::gi::DisplayEntry& entry : recorder.displayList())
        polylines += std::holds_alternative<plat::gi::Polyline>(entry.primitive) ? 1 : 0;
      if (!save || id == pointId)
        EXPECT_EQ(polylines, 0u) << save;
      else
        EXPECT_GT(polylines, 0u) << save;
    }
  }
}

TEST_F(CPRMDrawTest, WhileALayoutDrawingLoadsTheyWaitForTheRedraw)
{
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 1.0);
  const AcDbObjectId frameId = addFrame(L"D", rectangle(0, 0, 4, 3));
  // Puts the load flag and tilemode back when the test ends, also when an ASSERT returns early.
  // The flag is static and would otherwise hold back drawing in later tests.
  struct Reset {
    AcDbDatabase* db;
    ~Reset()
    {
      krv::reinf::MeshFieldStatics::setLoadComplete(1);
      db->setTilemode(true);
    }
  } reset{db};
  krv::reinf::MeshFieldStatics::setLoadComplete(0);
  // In model space they draw at once.
  EXPECT_FALSE(draw(layingId).polylines.empty());
  EXPECT_FALSE(draw(frameId).polylines.empty());
  EXPECT_TRUE(krv::reinf::MeshFieldStatics::getOBjects2Redraw().empty());
  // Switching tilemode off makes a layout current. Together with the unfinished load this holds
  // the drawing back; the draws above show that the load flag alone does not.
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  EXPECT_TRUE(draw(layingId).polylines.empty());
  EXPECT_TRUE(draw(frameId).polylines.empty());
  // One entry for each of the two entities, both from the draws in the layout, since the
  // collection was still empty after those in model space.
  EXPECT_EQ(krv::reinf::MeshFieldStatics::getOBjects2Redraw().size(), 2u);
}

TEST_F(CPRMDrawTest, APlotBeforeAnyScreenDrawPlacesTextsAsTheScreenWould)
{
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 0.0);
  const AcDbObjectId frameId = addFrame(L"D", rectangle(0, 0, 4, 3));
  for (const AcDbObjectId id : {layingId, frameId}) {
    // The plot has to come first, while no screen draw has stored a text position. In the other
    // order it could simply repeat what the screen left behind.
    const Drawn plot = draw(id, true);
    const Drawn screen = draw(id);
    ASSERT_EQ(plot.texts.size(), 1u);
    ASSERT_EQ(screen.texts.size(), 1u);
    EXPECT_TRUE(near(plot.texts[0].position, screen.texts[0].position));
    // The plot also has to work out a reading direction; a zero vector would leave the text
    // without one.
    EXPECT_FALSE(plot.texts[0].xAxis.isZeroLength());
  }
}

namespace {

// A companion application's view-object interface with a proxy-graphics mode.
class SaveModeViewExt : public KRV_CViewObject2ARX {
public:
  // The test changes this while the object is registered, and the next save acts on the new value.
  int mode = 0;
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
  int getSaveMode() override { return mode; }
};

}  // namespace

TEST_F(CPRMDrawTest, LayoutExportAndTheCompanionsSaveModeSilenceThem)
{
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 1.0);
  const AcDbObjectId frameId = addFrame(L"D", rectangle(0, 0, 4, 3));
  KRV_CViewObject::setExportLayoutIsActive(true);
  for (const AcDbObjectId id : {layingId, frameId}) {
    const Drawn drawn = draw(id);
    EXPECT_TRUE(drawn.polylines.empty());
    EXPECT_TRUE(drawn.texts.empty());
  }
  // Switched off before the saves below, so that an empty result there comes from the mode and not
  // from the export.
  KRV_CViewObject::setExportLayoutIsActive(false);

  SaveModeViewExt ext;
  KRV_CViewObject::setProtExt(&ext);
  ASSERT_EQ(db->setSaveproxygraphics(1), Acad::eOk);
  // Modes 1 and 5 suppress the graphics, while 0 and 2 let them through. The drawing itself saves
  // proxy graphics here, which leaves the mode as the deciding value.
  for (const int mode : {0, 1, 5, 2}) {
    ext.mode = mode;
    for (const AcDbObjectId id : {layingId, frameId}) {
      AcDbEntity* entity = openForWrite<AcDbEntity>(id);
      plat::gi::Recorder recorder;
      entity->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
      entity->close();
      EXPECT_EQ(recorder.displayList().empty(), mode == 1 || mode == 5) << mode;
    }
  }
  // The interface object is local to the test, so the static pointer has to be cleared before it
  // goes out of scope.
  KRV_CViewObject::setProtExt(nullptr);
}

TEST_F(CPRMDrawTest, CopiesOnlyWhileTheViewObjectInterfaceIsRegistered)
{
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 1.0);
  const AcDbObjectId frameId = addFrame(L"D", rectangle(0, 0, 4, 3));
  SaveModeViewExt ext;
  for (const bool registered : {false, true}) {
    KRV_CViewObject::setProtExt(registered ? &ext : nullptr);
    for (const AcDbObjectId id : {layingId, frameId}) {
      AcArray<AcDbObjectId> ids;
      ids.append(id);
      AcDbIdMapping map;
      // The clone call returns eOk in both rounds, even when the entity is not copied, so the id
      // map has to tell the difference.
      ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
      // The map is searched by the source id and fills in the id of the copy. A missing entry and
      // a null value both count as not copied.
      AcDbIdPair pair(id, AcDbObjectId::kNull, false);
      const bool copied = map.compute(pair) && !pair.value().isNull();
      EXPECT_EQ(copied, registered) << registered;
    }
  }
  KRV_CViewObject::setProtExt(nullptr);
}

namespace {

// A companion application's view-object interface that silences one entity.
class SuppressingViewExt : public KRV_CViewObject2ARX {
public:
  bool suppress = false;
  // Counts the questions, so the test can tell that the drawing code asked the companion even when
  // the answer was to go on drawing.
  int asked = 0;
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
  bool suppressDraw() override
  {
    ++asked;
    return suppress;
  }
};

}  // namespace

TEST_F(CPRMDrawTest, TheCompanionCanSuppressTheDrawingOfLayingsAndFrames)
{
  const AcDbObjectId layingId = addLaying(AcDbObjectId::kNull, {0, 0}, {10, 0}, 2.0, 1.0);
  const AcDbObjectId frameId = addFrame(L"D", rectangle(0, 0, 4, 3));
  SuppressingViewExt ext;
  KRV_CViewObject::setProtExt(&ext);
  // Each of the two is silenced once while the other is drawn under the same interface. With the
  // laying silenced the frame must still give polylines, and the other way round.
  for (const AcDbObjectId silenced : {layingId, frameId}) {
    for (const AcDbObjectId id : {layingId, frameId}) {
      ext.suppress = id == silenced;
      // Set back for each draw, so that the count belongs to this entity and not to the one before
      // it.
      ext.asked = 0;
      const Drawn drawn = draw(id);
      EXPECT_GT(ext.asked, 0);
      EXPECT_EQ(drawn.polylines.empty(), id == silenced);
      if (id == silenced) {
        EXPECT_TRUE(drawn.texts.empty());
      }
    }
  }
  KRV_CViewObject::setProtExt(nullptr);
}
