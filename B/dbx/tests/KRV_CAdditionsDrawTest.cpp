// How an addition draws on its view: the symbol at the corner, the text and
// the leader kept before the corner, the scale of views of other kinds, additions whose
// view is gone, an exported layout, proxy graphics and the listing of the
// view's style.
#include "KRV_CAdditionsViewTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcStyle.h"
#include "krvb_companion.h"
#include "krvb_resources.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CObjSetup.h"

#include "ap/messagesink.h"
#include "gi/girecorder.h"

#include <memory>
#include <string>
#include <variant>

namespace {

// Outlines and filled shells go into one list, so a test finds a box whichever way it was
// recorded. Both members are empty when nothing was drawn.
struct Drawn {
  std::vector<std::vector<AcGePoint3d>> lines;  // polylines and polygons, in model units
  std::vector<plat::gi::Text> texts;
};

// Each test starts with one view already in the database, its bar running from (0, 0) to (4, 0).
// The view holds only the address of the fixture's style, so that style has to outlive the drawing
// of the view.
class AdditionsDrawTest : public AdditionsViewDbTest {
protected:
  void SetUp() override
  {
    AdditionsViewDbTest::SetUp();
    auto* view = new StyledView();
    while (view->numVerts() > 0) view->removeVertexAt(0);
    // The loop above removes whatever vertices a new view brings, so these two alone define the
    // bar. It lies on the x axis, so box length reads as x and box width as y.
    view->addVertexAt(0, AcGePoint2d(0, 0));
    view->addVertexAt(1, AcGePoint2d(4, 0));
    view->setNmCorrect(2.0);
    view->style = &style;
    viewId = append(view);
  }

  // A coupler box on the view's first corner, with a leader to its text.
  AcDbObjectId addCoupling(const AcDbObjectId& view)
  {
    auto* coupling = new KRV_CRcCoupling(view, 0, AcGePoint3d(1, 1, 0), 0.0, L"M20", L"B500B");
    // This first vertex lies exactly on the bar's corner. Drawing the addition moves it, while the
    // second stays at the insertion point (1, 1).
    coupling->addVertexAt(0, AcGePoint2d(0, 0));
    coupling->addVertexAt(1, AcGePoint2d(1, 1));
    return append(coupling);
  }

  // What one regeneration of the entity records, back in model units.
  Drawn draw(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    // The entity is open for read only, yet this call also changes it: afterwards the leader's
    // first vertex and the viewport correction have new values.
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    // The recorder holds points in the draw scaler's units, and the inverse matrix brings them
    // back. Texts are copied as recorded, so their positions are not in model units and only their
    // strings and number are compared.
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    Drawn drawn;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      std::vector<AcGePoint3d> points;
      if (const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive)) points = line->points;
      if (const auto* shell = std::get_if<plat::gi::Shell>(&entry.primitive)) points = shell->vertices;
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) drawn.texts.push_back(*text);
      // Texts and other primitives leave no points. Skipping them keeps lines empty when no
      // geometry was drawn, which the suppression tests rely on.
      if (points.empty()) continue;
      for (AcGePoint3d& p : points) p.transformBy(toModel);
      drawn.lines.push_back(points);
    }
    return drawn;
  }

  // Compares only the leading points, in order. Four box corners therefore match a closed polyline
  // of five points, but the same rectangle started at another corner or run the other way round
  // does not match.
  static bool hasLine(const Drawn& drawn, const std::vector<AcGePoint3d>& expected)
  {
    for (const std::vector<AcGePoint3d>& line : drawn.lines) {
      if (line.size() < expected.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < expected.size(); ++i) same = same && line[i].isEqualTo(expected[i]);
      if (same) return true;
    }
    return false;
  }

  KRV_CRcStyle style;
  AcDbObjectId viewId;
};

}  // namespace

TEST_F(AdditionsDrawTest, ACouplerBoxStandsAtItsCornerWithTextAndLeader)
{
  const AcDbObjectId id = addCoupling(viewId);
  const Drawn drawn = draw(id);
  // 0.12 x 0.05 times the view's size correction 2, ahead of the corner.
  EXPECT_TRUE(hasLine(drawn, {AcGePoint3d(0, 0.05, 0), AcGePoint3d(0.24, 0.05, 0), AcGePoint3d(0.24, -0.05, 0),
                              AcGePoint3d(0, -0.05, 0)}));
  ASSERT_EQ(drawn.texts.size(), 1u);
  EXPECT_EQ(drawn.texts.front().text, L"M20");

  // The leader now starts 0.05 before the corner, against the bar.
  KRV_CRcCoupling* coupling = openAs<KRV_CRcCoupling>(id);
  ASSERT_NE(coupling, nullptr);
  AcGePoint3d start;
  coupling->getPointAt(0, start);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(-0.05, 0, 0))) << start.x << " " << start.y;
  // Drawing leaves this correction on the addition. Only its presence is checked, not its amount.
  EXPECT_NE(coupling->getViewportTBCorrection(), 0.0);
  coupling->close();
  EXPECT_TRUE(hasLine(draw(id), {AcGePoint3d(-0.05, 0, 0), AcGePoint3d(1, 1, 0)}));
}

// Box size and position must come from the view at the time of drawing; a value kept from an
// earlier draw would fail one of the later checks.
TEST_F(AdditionsDrawTest, EachDrawReadsItsViewAnew)
{
  const AcDbObjectId id = addCoupling(viewId);
  const std::vector<AcGePoint3d> box{AcGePoint3d(0, 0.05, 0), AcGePoint3d(0.24, 0.05, 0),
                                     AcGePoint3d(0.24, -0.05, 0), AcGePoint3d(0, -0.05, 0)};
  ASSERT_TRUE(hasLine(draw(id), box));

  // The view's size correction changed between two draws.
  StyledView* view = dynamic_cast<StyledView*>(openAs<KRV_CViewObject>(viewId, AcDb::kForWrite));
  ASSERT_NE(view, nullptr);
  view->setNmCorrect(1.0);
  // Drawing the addition has to read this view, and an object open for write cannot be opened for
  // read, so the view is closed first.
  view->close();
  EXPECT_TRUE(hasLine(draw(id), {AcGePoint3d(0, 0.025, 0), AcGePoint3d(0.12, 0.025, 0),
                                 AcGePoint3d(0.12, -0.025, 0), AcGePoint3d(0, -0.025, 0)}));

  // The addition moved to another view: drawn on that one.
  auto* other = new StyledView();
  while (other->numVerts() > 0) other->removeVertexAt(0);
  // Size correction and style equal those of the first view, so only the height tells them apart:
  // a box around y = 5, from 4.95 to 5.05, can come only from this view.
  other->addVertexAt(0, AcGePoint2d(0, 5));
  other->addVertexAt(1, AcGePoint2d(4, 5));
  other->setNmCorrect(2.0);
  other->style = &style;
  const AcDbObjectId otherId = append(other);
  KRV_CRcCoupling* coupling = openAs<KRV_CRcCoupling>(id);
  ASSERT_NE(coupling, nullptr);
  coupling->setViewObjId(otherId);
  coupling->close();
  EXPECT_TRUE(hasLine(draw(id), {AcGePoint3d(0, 5.05, 0), AcGePoint3d(0.24, 5.05, 0), AcGePoint3d(0.24, 4.95, 0),
                                 AcGePoint3d(0, 4.95, 0)}));
}

TEST_F(AdditionsDrawTest, OnlyABendingShapeViewsScaleCounts)
{
  // Other views draw additions at scale 1 whatever they answer; bending-
  // shape views without scale are in KRV_CAdditionsBendingShapeViewTest.
  StyledView* view = dynamic_cast<StyledView*>(openAs<KRV_CViewObject>(viewId, AcDb::kForWrite));
  ASSERT_NE(view, nullptr);
  // The same factor on a bending-shape view leaves the drawing empty, so a full-sized box here
  // shows that the value was not used.
  view->scale = 1e-12;
  view->close();
  const Drawn drawn = draw(addCoupling(viewId));
  EXPECT_TRUE(hasLine(drawn, {AcGePoint3d(0, 0.05, 0), AcGePoint3d(0.24, 0.05, 0), AcGePoint3d(0.24, -0.05, 0),
                              AcGePoint3d(0, -0.05, 0)}));
  EXPECT_EQ(drawn.texts.size(), 1u);
}

TEST_F(AdditionsDrawTest, AnAdditionWithoutItsViewGoesOnlyWithTheCompanion)
{
  RecordingAdditionExt additionExt;
  KRV_CAdditions::setProtExt(&additionExt);
  // A null view id plays the part of a view that is gone. With the addition extension alone the
  // draw shows nothing but leaves the object in the database.
  const AcDbObjectId orphan = addCoupling(AcDbObjectId::kNull);
  EXPECT_TRUE(draw(orphan).lines.empty());
  KRV_CRcCoupling* kept = openAs<KRV_CRcCoupling>(orphan);
  ASSERT_NE(kept, nullptr);
  kept->close();

  AdditionViewExt viewExt;
  KRV_CViewObject::setProtExt(&viewExt);
  EXPECT_TRUE(draw(orphan).lines.empty());
  // The list covers both draws, so a single entry also shows that the first one, made without the
  // view extension, requested no erase.
  EXPECT_EQ(additionExt.calls, std::vector<std::string>{"erase"});
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, orphan, AcDb::kForRead), Acad::eWasErased);
}

TEST_F(AdditionsDrawTest, AnExportedLayoutOrTheCompanionCanSuppressTheDrawing)
{
  const AcDbObjectId id = addCoupling(viewId);
  KRV_CViewObject::setExportLayoutIsActive(true);
  EXPECT_TRUE(draw(id).lines.empty());
  // The switch belongs to the class, not to one view. Left on, it would empty the next drawing as
  // well, and that check would say nothing about the extension.
  KRV_CViewObject::setExportLayoutIsActive(false);
  AdditionViewExt viewExt;
  viewExt.suppress = true;
  KRV_CViewObject::setProtExt(&viewExt);
  EXPECT_TRUE(draw(id).lines.empty());
  viewExt.suppress = false;
  EXPECT_FALSE(draw(id).lines.empty());
}

TEST_F(AdditionsDrawTest, ProxyGraphicsFollowTheDrawingAndTheCompanion)
{
  const AcDbObjectId id = addCoupling(viewId);
  AdditionViewExt viewExt;
  KRV_CViewObject::setProtExt(&viewExt);
  // Save flag 0 yields no graphics even with mode 0, which does draw under flag 1. With the flag
  // set, the extension's mode decides: 0 and 2 let the graphics through, 1 and 5 hold them back.
  const struct {
    Adesk::Int16 save;
    int mode;
    bool drawn;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {1, 5, false}, {1, 2, true}};
  for (const auto& c : cases) {
    ASSERT_EQ(db->setSaveproxygraphics(c.save), Acad::eOk);
    viewExt.saveMode = c.mode;
    KRV_CRcCoupling* coupling = openAs<KRV_CRcCoupling>(id);
    ASSERT_NE(coupling, nullptr);
    // A new recorder for each case, so that an empty display list speaks for this save alone.
    plat::gi::Recorder recorder;
    coupling->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
    coupling->close();
    EXPECT_EQ(!recorder.displayList().empty(), c.drawn) << c.save << " " << c.mode;
  }
}

TEST_F(AdditionsDrawTest, TheListingNamesTheViewsStyleWithTheCompanion)
{
  // One connecting element and one bending, since both kinds must list the style.
  const AcDbObjectId ids[] = {addCoupling(viewId),
                              append(new KRV_CRcBending(viewId, 1, AcGePoint3d(), 0.0, 4.0))};
  const std::wstring caption =
      std::wstring(krv_loadResString(krv::reinf::kIdsSteelbarStyle, L"").GetString()) + L" : STAB-1";
  AdditionViewExt viewExt;
  for (const bool companion : {false, true}) {
    KRV_CViewObject::setProtExt(companion ? &viewExt : nullptr);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* entity = openAs<AcDbEntity>(id);
      ASSERT_NE(entity, nullptr);
      // Without this, a caption left by an earlier listing would still be found.
      plat::messageSink().clear();
      entity->list();
      entity->close();
      EXPECT_EQ(plat::messageSink().commandLineText().find(caption) != std::wstring::npos, companion);
    }
  }
}

TEST_F(AdditionsDrawTest, OnOutlinesConnectingElementsFollowTheBarDiameter)
{
  KRV_CExGeoAdds geo;
  geo.m_StDiam = 20.0;
  const KRV_CBarMark barMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0, KRV_CNBEnums::kNoBlock,
                             nullptr, 1.0, 2.0);
  auto* view = new StyledView();
  // The view keeps only the address of the bar mark, so the mark has to live as long as the
  // additions below ask for the diameter.
  view->barMark = &barMark;
  const AcDbObjectId plainView = append(view);

  const KRV_CRcCoupling coupling(plainView);
  EXPECT_EQ(coupling.getDiameter(), 20.0);
  double length = 0.0, width = 0.0;
  // With no view given, the addition's own view supplies the size correction. The returned width
  // is half the box: 0.025 to each side makes the 0.05 of the drawn box.
  coupling.getFactors(length, width, 1.0, nullptr);
  EXPECT_DOUBLE_EQ(length, 0.12);
  EXPECT_DOUBLE_EQ(width, 0.025);
  // 0.3 long and 0.1 wide (0.05 to each side) for a bar of 20 mm.
  coupling.getFactorsOutl(length, width);
  EXPECT_DOUBLE_EQ(width, 0.05);
  EXPECT_DOUBLE_EQ(length, 0.3);

  const KRV_CRcNut nut(plainView);
  nut.getFactors(length, width, 2.0, nullptr);
  EXPECT_DOUBLE_EQ(length, 0.05);
  nut.getFactorsOutl(length, width);
  EXPECT_DOUBLE_EQ(length, 0.075 * 20 * 0.05);
  EXPECT_DOUBLE_EQ(width, 0.05);

  const KRV_CRcThread thread(plainView);
  thread.getFactors(length, width, 1.0, nullptr);
  // Unlike the coupling and the nut, whose half width becomes 0.05 on this bar, the thread ends at
  // 0.025 after the outline call.
  thread.getFactorsOutl(length, width);
  EXPECT_DOUBLE_EQ(length, 0.025);
  EXPECT_DOUBLE_EQ(width, 0.025);

  // The given view's size correction counts, not the addition's own view's.
  KRV_CViewObject* scaled = openAs<KRV_CViewObject>(viewId);
  ASSERT_NE(scaled, nullptr);
  // The coupling's own view gave 0.12 above; the view passed in has correction 2, so the length
  // becomes 0.24.
  coupling.getFactors(length, width, 1.0, scaled);
  EXPECT_DOUBLE_EQ(length, 0.24);
  scaled->close();
}
