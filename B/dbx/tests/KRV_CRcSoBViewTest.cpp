/*
 * Checks the set-of-bars view inside the test program, from bar counts, arrows and label points to
 * drawing, listing, casting and line crossings. Many tests build a chain of line view, set of bars
 * and single bars in a database, then open one view, ask it and close it again. Others use a loose
 * view that belongs to no drawing. Several results depend on state outside the view: the drawing's
 * KRV_CRcParam, the companion set with setProtExt, the hot grip, the check switch and the list for
 * reestablishing. Tests that set a companion take it away again, because the companions are local
 * objects. The last test checks the per-draw lookup on its own, without a database.
 */
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CRcParam.h"
#include "krvb_drawnlinks.h"
#include "krvb_globals.h"
#include "krvb_rcutils.h"
#include "rc_vwsobdbx.h"

#include "ap/messagesink.h"
#include "krvpolyline.h"
#include "KRV_CDrawScaler.h"

#include "ge/geplane.h"
#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using VO = KRV_CViewObject;
// Passed as the length of a bar count to mean that the view's own length is to be used.
constexpr double kUnset = KRV_CRcSoBView::kUnsetDouble;

// Adds a maker of loose views to the shared fixture. The caller owns the returned view, either in
// a unique_ptr or by appending it to the drawing.
class SoBViewTest : public LayingViewDbTest {
protected:
  // A view of that length and maximum distance showing (s, m, e) bars.
  static KRV_CRcSoBView* newView(double length, double maxDist, int drawAll = 1)
  {
    // No parent is set here, so a view from this helper answers without a laying until a test
    // gives it one.
    return new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(1, 1, 0), 0.0, 0.0, nullptr, drawAll, 0, 1, 1, nullptr,
                              KRV_CNBEnums::kNoBlock, length, maxDist);
  }
};

}  // namespace

TEST_F(SoBViewTest, TheNumberOfBarsOfALengthFollowsTheRoundingLimit)
{
  struct Case {
    double length, maxDist, rndLimit, dist, len;
    int bars;
  };
  // The count is the number of spacings plus one: 500 / 100 gives 5 spacings and 6 bars. With 505
  // the rest is 0.05 of a spacing: below a limit of 0.1 it is dropped, above 0.01 it costs a
  // further bar. For 50 / 100 with limit 0.6 dropping the rest would leave one bar, so the count
  // is held at two. In the last row 5000 means a distance of 50, and 200 / 50 + 1 is 5.
  const Case cases[] = {
      {500, 100, 0.0, 0, kUnset, 6},
      {505, 100, 0.1, 0, kUnset, 6},   // less than the limit beyond five spacings
      {505, 100, 0.01, 0, kUnset, 7},
      {50, 100, 0.6, 0, kUnset, 2},    // never fewer than two for a reduction
      {150, 100, 0.6, 0, kUnset, 2},
      {0, 100, 0.0, 0, kUnset, 1},
      {500, 0, 0.0, 0, kUnset, 1},
      {0, 0, 0.0, 5000, 200, 5},       // the distance given times 100 and a length of its own
  };
  for (const Case& c : cases) {
    // The limit is read from the drawing's parameters even by a loose view, so it must be set
    // before the count is taken.
    KRV_CRcParam::instanceNc(db)->setRndLimit(c.rndLimit);
    std::unique_ptr<KRV_CRcSoBView> view(newView(c.length, c.maxDist));
    EXPECT_EQ(view->calcNrOfBars(c.dist, c.len), c.bars) << c.length << " " << c.rndLimit;
  }
}

TEST_F(SoBViewTest, ShownBarsByStartMiddleAndEndCounts)
{
  KRV_CRcParam::instanceNc(db)->setRndLimit(0.0);
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId sob = addSetOfBars(line);
  for (int i = 0; i < 10; ++i) addSingleBar(sob);

  struct Case {
    int start, middle, end;
    int drawAll, drawNone;
    std::vector<int> shown;
  };
  // With ten bars, counts 2, 2, 2 show the first two, the last two and bars 4 and 5 in the middle.
  // A count of -1 at the start or the end shows all ten. In the last row the flag for none wins
  // over the flag for all.
  const Case cases[] = {
      {2, 2, 2, 0, 0, {0, 1, 4, 5, 8, 9}},
      {0, 0, 0, 0, 0, {}},
      {-1, 0, 0, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0, 0, -1, 0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {2, 2, 2, 1, 1, {}},  // no bars of a linear laying, even with all bars set
  };
  for (const Case& c : cases) {
    // The counts and flags as a record holds them.
    auto* view = openView<KRV_CRcSoBView>(sob);
    const double length = 900, dist = 100;
    view->initGeoSoB(&length);
    view->setMaxDistOfBars(dist / 100);
    // The view writes its fields into memory, the test replaces the counts and flags, and the view
    // reads them back. This reaches combinations of values through the same path as a file.
    plat::MemoryDxfFiler f(AcDb::kFileFiler);
    view->dxfOutFields(&f);
    std::vector<plat::DxfItem> items = f.items();
    // 90 arrows (none), 40 shown length, 40 distance, 90 90 90 counts,
    // 70 all, 70 none.
    const std::size_t own = layingtest::ownItemsStart(items);
    // Guards the fixed offsets below: they hold for a record whose arrow count comes first and is
    // followed by no arrows.
    ASSERT_EQ(items[own].code, 90);
    items[own + 3].value.integer = c.start;
    items[own + 4].value.integer = c.middle;
    items[own + 5].value.integer = c.end;
    items[own + 6].value.integer = c.drawAll;
    items[own + 7].value.integer = c.drawNone;
    f.setItems(items);
    ASSERT_EQ(view->dxfInFields(&f), Acad::eOk);
    // Index 1 is the middle count, which confirms that the patched items landed in the intended
    // fields before the bars are asked.
    ASSERT_EQ(view->getNrBarsDispl(1), c.middle);
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i)
      if (view->drawBarNr(i)) shown.push_back(i);
    EXPECT_EQ(shown, c.shown) << c.start << c.middle << c.end << c.drawAll << c.drawNone;
    view->close();
  }
}

// Follows arrows through adding, replacing and deleting on a view turned by a quarter circle. The
// cut marks are lists kept in step with the arrows by index, so each change of an arrow must also
// change the list at its place.
TEST_F(SoBViewTest, ArrowsAreKeptUnrotatedAndTheirListsFollowThem)
{
  std::unique_ptr<KRV_CRcSoBView> view(
      new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(1, 1, 0), M_PI / 2, 0.0, nullptr));
  // An index of -1 appends. The arrow is stored turned back by the view's angle, so (0, 2) at 90
  // degrees is kept as (2, 0), and getVecArrowNr turns it forward again.
  view->addArrow(AcGeVector3d(0, 2, 0), -1);
  view->addArrow(AcGeVector3d(3, 0, 0), -1);
  ASSERT_EQ(view->getNrOfArrows(), 2);
  EXPECT_TRUE(view->getArrowsRaw()[0].isEqualTo(AcGeVector3d(2, 0, 0)));
  EXPECT_TRUE(view->getVecArrowNr(1).isEqualTo(AcGeVector3d(3, 0, 0)));
  view->getBV3CutMarksNc()[1].push_back(BV3CutMark{1, AcGePoint3d(1, 1, 0)});
  // An index of an existing arrow replaces it. The cut mark put on the old arrow is dropped, since
  // it belonged to that arrow's line.
  view->addArrow(AcGeVector3d(0, 5, 0), 1);
  EXPECT_TRUE(view->getVecArrowNr(1).isEqualTo(AcGeVector3d(0, 5, 0)));
  EXPECT_TRUE(view->getBV3CutMarks()[1].empty());

  AcDbPolyline line;
  // The polyline runs from the insertion point (1, 1) along the arrow (0, 5), which gives the end
  // (1, 6).
  view->getVecArrowNrAsPolyline(1, line);
  ASSERT_EQ(line.numVerts(), 2u);
  AcGePoint3d end;
  line.getPointAt(1, end);
  EXPECT_TRUE(end.isEqualTo(AcGePoint3d(1, 6, 0)));

  // Deleting the first arrow also removes its list of cut marks, and the second arrow moves down
  // to index 0.
  view->deleteArrow(0);
  ASSERT_EQ(view->getNrOfArrows(), 1);
  EXPECT_EQ(view->getBV3CutMarks().size(), 1u);
  EXPECT_TRUE(view->getVecArrowNr(0).isEqualTo(AcGeVector3d(0, 5, 0)));
}

TEST_F(SoBViewTest, TheSpecialPointerNeedsAPointerLayingAndAnOpenPolylineAwayFromTheOrigin)
{
  struct Case {
    KRV_CRcEnums::LayingType type;
    std::initializer_list<AcGePoint3d> pts;
    bool special;
  };
  // The first row meets all conditions and each later row breaks one: a start at the origin, an
  // end equal to the start, and a laying type other than kLT_BV3.
  const Case cases[] = {
      {KRV_CRcEnums::kLT_BV3, {AcGePoint3d(1, 1, 0), AcGePoint3d(4, 1, 0)}, true},
      {KRV_CRcEnums::kLT_BV3, {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 1, 0)}, false},
      {KRV_CRcEnums::kLT_BV3, {AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0)}, false},
      {KRV_CRcEnums::kLT_BV1, {AcGePoint3d(1, 1, 0), AcGePoint3d(4, 1, 0)}, false},
  };
  for (const Case& c : cases) {
    const AcDbObjectId sob = addSetOfBars(addLineView(c.type), c.pts);
    const KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(sob, AcDb::kForRead);
    EXPECT_EQ(view->hasABV3PtrSpecial(), c.special);
    const_cast<KRV_CRcSoBView*>(view)->close();
  }
}

// With one view in the laying the label connects at the front or end of the bar line; with a
// second view both requests give the middle. The same layout then serves to check the bars counted
// before a later view.
TEST_F(SoBViewTest, TheLabelBlockConnectsAtTheMiddleWhenTheLayingHasSeveralViews)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId first = addSetOfBars(line);
  for (int i = 0; i < 3; ++i) addSingleBar(first);
  auto* view = openView<KRV_CRcSoBView>(first);
  const double length = 10;
  view->initGeoSoB(&length);
  EXPECT_EQ(view->getPtTBConnection(KRV_CRcEnums::kFront), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(view->getPtTBConnection(KRV_CRcEnums::kEnd), AcGePoint3d(10, 0, 0));
  view->setTBConnection(KRV_CRcEnums::kEnd);
  EXPECT_EQ(view->getPt4TextBlock(), AcGePoint3d(10, 0, 0));
  // A temporary length shows while it is set.
  view->setLengthTMP(4);
  EXPECT_EQ(view->endPointSoB(), AcGePoint3d(4, 0, 0));
  // The stored length of 10 counts again from here, which is why the middle further down is
  // expected at (5, 0, 0).
  view->deleteLengthTMP();
  view->close();

  const AcDbObjectId second = addSetOfBars(line);
  addSingleBar(second);
  view = openView<KRV_CRcSoBView>(first);
  EXPECT_EQ(view->getPtTBConnection(KRV_CRcEnums::kFront), AcGePoint3d(5, 0, 0));
  EXPECT_EQ(view->getPtTBConnection(KRV_CRcEnums::kEnd), AcGePoint3d(5, 0, 0));
  view->close();

  const KRV_CRcSoBView* later = openView<KRV_CRcSoBView>(second, AcDb::kForRead);
  // The three bars of the first set come before the second one in the laying, whose own index
  // among the sets is 1.
  EXPECT_EQ(later->getNrOfBarsBefore(), 3);
  EXPECT_EQ(later->getChildIndex(), 1);
  const_cast<KRV_CRcSoBView*>(later)->close();

  // The step of a slash laying: 10 units between 6 bars.
  KRV_CRcParam::instanceNc(db)->setRndLimit(0.0);
  std::unique_ptr<KRV_CRcSoBView> slash(newView(10, 2));
  int n = 0;
  // A length of 10 at a maximum distance of 2 gives 5 spacings, so the step is 10 / 5 along the
  // bar line and n returns the 6 bars.
  EXPECT_TRUE(slash->getVecBV2(n).isEqualTo(AcGeVector3d(2, 0, 0)));
  EXPECT_EQ(n, 6);
}

// Draws a slash laying once as part of a drag and once as a plain draw. Both keep three lap texts
// in the view, but a drag must leave the hot grip alone because the grip is still in use; the
// plain draw sets it to -1.
TEST_F(SoBViewTest, ADrawKeepsTheSlashLapTextsAndClearsTheHotGrip)
{
  const AcDbObjectId sob = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV2));
  for (bool dragging : {true, false}) {
    // Set anew for each pass, so that the value found after the draw is the result of that draw.
    HotGripSOB.get(nullptr) = 5;
    plat::gi::RecorderOptions options;
    options.dragging = dragging;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    auto* view = openView<KRV_CRcSoBView>(sob);
    view->subViewportDraw(&recorder.viewportDraw(0));
    EXPECT_EQ(view->getBV2LapText().size(), 3u);
    EXPECT_EQ(HotGripSOB.get(nullptr), dragging ? 5 : -1);
    view->close();
  }
  // A view of another laying type keeps none.
  const AcDbObjectId arrows = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV1));
  plat::gi::Recorder recorder({}, {plat::gi::ViewportSpec()});
  auto* view = openView<KRV_CRcSoBView>(arrows);
  view->subViewportDraw(&recorder.viewportDraw(0));
  EXPECT_TRUE(view->getBV2LapText().empty());
  view->close();
}

namespace {

// Stands in for the editing companion. Its answers differ on purpose from the view's fixed ones,
// so a test can tell whether a call was passed on. The inherited fail flag makes the transform
// throw.
class SoBCompanion : public ViewCompanion {
public:
  int transformsSoB = 0;
  AcGePoint3dArray stretch;
  Acad::ErrorStatus subTransformBy(KRV_CRcSoBView*, const AcGeMatrix3d&) override
  {
    if (fail) throw std::runtime_error("transform");
    ++transformsSoB;
    // Without a companion the view answers eOk, so this code can reach the caller only through the
    // companion.
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus subGetStretchPoints(const KRV_CRcSoBView*, AcGePoint3dArray& points) override
  {
    points = stretch;
    return Acad::eOk;
  }
  Acad::ErrorStatus getPlane(const KRV_CRcSoBView*, AcGePlane& plane, AcDb::Planarity& planarity) override
  {
    // The normal is the X axis, while the view's own plane has the Z axis as its normal.
    plane = AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d::kXAxis);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
  }
};

}  // namespace

TEST_F(SoBViewTest, EditingIsLeftToTheCompanionWithFixedAnswersWithoutIt)
{
  std::unique_ptr<KRV_CRcSoBView> view(newView(10, 1));
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  ASSERT_EQ(view->getPlane(plane, planarity), Acad::eOk);
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kZAxis));
  // Reports success but moves nothing: the insertion point stays at (1, 1, 0) after a shift of 1
  // along X.
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), Acad::eOk);
  EXPECT_EQ(view->getPtInsert(), AcGePoint3d(1, 1, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(view->subGetStretchPoints(points), Acad::eOk);
  EXPECT_TRUE(points.isEmpty());

  SoBCompanion companion;
  companion.stretch.append(AcGePoint3d(2, 3, 0));
  KRV_CViewObject::setProtExt(&companion);
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eInvalidInput);
  EXPECT_EQ(companion.transformsSoB, 1);
  ASSERT_EQ(view->getPlane(plane, planarity), Acad::eOk);
  EXPECT_TRUE(plane.normal().isParallelTo(AcGeVector3d::kXAxis));
  // Stretch points come in the drawing's scale (1 here).
  ASSERT_EQ(view->subGetStretchPoints(points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], AcGePoint3d(2, 3, 0));
  companion.fail = true;
  // The exception thrown by the companion must not leave the view; it comes out as an error
  // status.
  EXPECT_EQ(view->subTransformBy(AcGeMatrix3d::kIdentity), Acad::eNotApplicable);
  // The companion is a local object and the pointer to it is shared by all views, so it is taken
  // away before the object ends.
  KRV_CViewObject::setProtExt(nullptr);

  // The check of a set-of-bars view switches the module's checks off.
  DebugCheckActive = 1;
  view->check();
  EXPECT_EQ(DebugCheckActive, 0);
  // The switch is global, so it is turned on again for whatever runs next.
  DebugCheckActive = 1;
}

TEST_F(SoBViewTest, ListingNamesTheLayingTypeAndThePartLengthsOfTheLaying)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV2);
  const AcDbObjectId first = addSetOfBars(line);
  const KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(first, AcDb::kForRead);
  // The sink collects text from earlier output, so it is emptied before each listing to keep the
  // searches to this one.
  plat::messageSink().clear();
  view->subList();
  std::wstring text = plat::messageSink().commandLineText();
  EXPECT_NE(text.find(L"Steelbar laying"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"No extract assigned"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Position : L1"), std::wstring::npos) << text;
  const std::size_t type = text.find(L"Lay type : ");
  ASSERT_NE(type, std::wstring::npos) << text;
  // The search starts at the "Lay type : " label, so the type name does not count if it stands
  // earlier in the text.
  EXPECT_NE(text.find(layingTypeAsStr(KRV_CRcEnums::kLT_BV2).GetString(), type), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"Part lengths"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Insertion point : "), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"Steelbar style"), std::wstring::npos) << text;
  const_cast<KRV_CRcSoBView*>(view)->close();

  // The part lengths are counted over the whole laying: a second set of bars changes the listing
  // of the first one.
  addSetOfBars(line);
  view = openView<KRV_CRcSoBView>(first, AcDb::kForRead);
  plat::messageSink().clear();
  view->subList();
  text = plat::messageSink().commandLineText();
  EXPECT_NE(text.find(L", 2 Part lengths"), std::wstring::npos) << text;
  const_cast<KRV_CRcSoBView*>(view)->close();
}

// A set of bars without children draws its dot at its own insertion point (3, 4); once it has a
// bar, the dot moves to that bar.
TEST_F(SoBViewTest, ALinearCutDrawsItsPointAtItsFirstBar)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kCutLin);
  auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(3, 4, 0));
  view->setParentIdDBX(line);
  const AcDbObjectId sob = append(view);
  addChild(line, sob);

  // The dots drawn: two-point polylines on one point, in model units.
  const auto dots = [&] {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, sob, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    std::vector<AcGePoint3d> found;
    // The recorder holds scaled coordinates; the inverse matrix brings them back so they can be
    // compared with the view's points.
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive))
        if (polyline->points.size() == 2 && polyline->points[0] == polyline->points[1])
          found.push_back(toModel * polyline->points[0]);
    return found;
  };
  std::vector<AcGePoint3d> at = dots();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_TRUE(at[0].isEqualTo(AcGePoint3d(3, 4, 0)));

  addSingleBar(sob);  // at the origin
  at = dots();
  ASSERT_EQ(at.size(), 1u);
  EXPECT_TRUE(at[0].isEqualTo(AcGePoint3d(0, 0, 0)));
}

// Checks the label angle in three states: a straight line in a laying with one view, an arc in the
// same laying, and a laying with two views, where the block angle no longer counts.
TEST_F(SoBViewTest, AnglesOfTheBarLineAndOfTheLabelBlock)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(0, 0, 0), 0.3);
  view->setParentIdDBX(line);
  view->getSLSoBDataIdNc(AcDbObjectId::kNull).setAngle4Block(0.5);
  const AcDbObjectId sob = append(view);
  addChild(line, sob);
  view = openView<KRV_CRcSoBView>(sob);
  // The only view of its laying turns its block by the block angle.
  EXPECT_NEAR(view->getAngle4TextBlock(), 0.8, 1e-9);
  EXPECT_EQ(view->getAngle4Object(), 0.3);
  EXPECT_EQ(view->getPartLengthType(), KRV_CRcEnums::kPLT_Straight);
  EXPECT_EQ(view->startAngle(), 0.3);

  // A first segment that is a half circle below the chord from (0,0) to (2,0).
  setVertices(*view, {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)});
  // A bulge of 1 is a half circle, run anticlockwise for a positive sign. From (0,0) to (2,0) it
  // therefore leaves straight down, at 1.5 pi, and arrives straight up, at 0.5 pi.
  view->setBulgeAt(0, 1.0);
  EXPECT_EQ(view->getPartLengthType(), KRV_CRcEnums::kPLT_Arc);
  EXPECT_NEAR(view->startAngle(), 1.5 * M_PI, 1e-9);
  EXPECT_NEAR(view->endAngle(), 0.5 * M_PI, 1e-9);
  // Connected at the middle: the tangent there (pointing along +x at the
  // bottom of the arc) turned by pi, plus the block angle.
  EXPECT_NEAR(view->getAngle4TextBlock(), 0.5 + M_PI, 1e-9);
  view->close();

  // With a second view in the laying the view's own angle.
  addSetOfBars(line);
  view = openView<KRV_CRcSoBView>(sob);
  setVertices(*view, {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)});
  EXPECT_EQ(view->getAngle4TextBlock(), 0.3);
  view->close();
}

// Covers values the view takes from elsewhere: an unset lap length comes from the companion, and a
// laying of single bars replaces the computed bar count and distance.
TEST_F(SoBViewTest, SingleBarLayingsMaximumDistanceAndLapLength)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  auto* view = newView(500, 0.25);
  view->setParentIdDBX(line);
  view->setLapLength(KRV_CRcSoBView::kUnsetFloat);
  const AcDbObjectId sob = append(view);
  addChild(line, sob);
  addSingleBar(sob);
  addSingleBar(sob);

  view = openView<KRV_CRcSoBView>(sob);
  EXPECT_EQ(view->getMaxDistOfBars(0, 0), 0.25);
  // With no companion there is nobody to work out the length, so the unset mark itself is
  // returned.
  EXPECT_EQ(view->getLapLength(), KRV_CRcSoBView::kUnsetFloat);
  struct LapCompanion : ViewCompanion {
    // The companion returns nothing; it writes the length into the view while getLapLength is
    // running, and the view then answers with the stored value.
    void calcLapLength(KRV_CRcSoBView* v) override { v->setLapLength(7.5); }
  } companion;
  KRV_CViewObject::setProtExt(&companion);
  EXPECT_EQ(view->getLapLength(), 7.5);
  KRV_CViewObject::setProtExt(nullptr);
  view->close();

  // Laid as single bars: as many bars as children, no distance.
  auto* laying = openView<KRV_CRcSLView>(line);
  int single = 1;
  // The ninth argument switches the laying to single bars; null is passed for all the others.
  laying->initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &single, nullptr,
                       nullptr, nullptr, nullptr);
  laying->close();
  view = openView<KRV_CRcSoBView>(sob);
  // Two children give 2; the view's own length and distance would give 500 / 0.25 + 1 = 2001 bars.
  EXPECT_EQ(view->calcNrOfBars(0, KRV_CRcSoBView::kUnsetDouble), 2);
  EXPECT_EQ(view->getMaxDistOfBars(0, 0), 0.0);
  // The second argument asks for the stored distance, which stays in the view though the laying
  // does not use it.
  EXPECT_EQ(view->getMaxDistOfBars(0, 1), 0.25);
  view->close();
}

// Places the label from the child's outline and the two arrows. Both arrows are expected to exist,
// and a missing one is reported as a failed condition while the call still returns.
TEST_F(SoBViewTest, TheSpiralLabelStandsBesideTheSpiralChildsOutline)
{
  const AcDbObjectId sob = addSetOfBars(addLineView(KRV_CRcEnums::kLT_Spiral));
  addSingleBar(sob, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0)});
  auto* view = openView<KRV_CRcSoBView>(sob);
  view->addArrow(AcGeVector3d(1, 0, 0), -1);
  view->addArrow(AcGeVector3d(0, 2, 0), -1);
  // Corners (0,-3) and (0,3): their middle, moved by the first arrow and
  // half the outline's width.
  EXPECT_TRUE(view->getPtInsertSpiral(0).isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(view->getPtInsert().isEqualTo(AcGePoint3d(4, 0, 0)));
  // The second point adds the second arrow.
  EXPECT_TRUE(view->getPtInsertSpiral(1).isEqualTo(AcGePoint3d(4, 2, 0)));
  EXPECT_EQ(raisedCount(L"m_VecArrowsSoBBV3.size() == 2"), 0);
  view->deleteArrow(1);
  view->getPtInsertSpiral(0);
  // With one arrow left the condition fails once; the earlier count of 0 shows that the calls with
  // two arrows did not raise it.
  EXPECT_EQ(raisedCount(L"m_VecArrowsSoBBV3.size() == 2"), 1);
  view->close();
}

// The registered parent of the view is the polyline, so the two shared bases do not appear between
// them in the class chain. Their cast functions must still find them, and must refuse a plain
// polyline and null.
TEST_F(SoBViewTest, LayingViewsRegisteredBelowThePolylineCastToTheirBases)
{
  std::unique_ptr<KRV_CRcSoBView> view(newView(1, 1));
  std::unique_ptr<KRV_CRcSBView> bar(new KRV_CRcSBView());
  EXPECT_EQ(view->isA()->myParent(), AcDbPolyline::desc());
  EXPECT_EQ(KRV_CLayingBase::cast(view.get()), view.get());
  EXPECT_EQ(KRV_CViewObject::cast(bar.get()), bar.get());
  EXPECT_EQ(KRV_CRcSoBView::cast(bar.get()), nullptr);
  AcDbPolyline plain;
  EXPECT_EQ(KRV_CLayingBase::cast(&plain), nullptr);
  EXPECT_EQ(KRV_CViewObject::cast(&plain), nullptr);
  EXPECT_EQ(KRV_CLayingBase::cast(nullptr), nullptr);
}

// Asked through the view, each kind answers by its class what casting it
// answers: the three laying views are laying views, the bending-shape view
// is the only bending-shape view.
TEST_F(SoBViewTest, EveryViewKindAnswersItsClassAsCastingDoes)
{
  std::unique_ptr<KRV_CRcSoBView> setOfBars(newView(1, 1));
  std::unique_ptr<KRV_CViewObject> line(new KRV_CRcSLView());
  std::unique_ptr<KRV_CViewObject> bar(new KRV_CRcSBView());
  std::unique_ptr<KRV_CViewObject> shape(new KRV_CRcBMView());
  const std::vector<const KRV_CViewObject*> views = {setOfBars.get(), line.get(), bar.get(), shape.get()};
  for (const KRV_CViewObject* view : views) {
    // The language's own cast is the reference that asLayingView, asBMView and both forms of cast
    // are measured against.
    const auto* laying = dynamic_cast<const KRV_CLayingBase*>(view);
    const auto* bm = dynamic_cast<const KRV_CRcBMView*>(view);
    EXPECT_EQ(laying != nullptr, view != shape.get());
    EXPECT_EQ(view->asLayingView(), laying);
    EXPECT_EQ(KRV_CLayingBase::cast(view), laying);
    EXPECT_EQ(KRV_CLayingBase::cast(static_cast<const AcRxObject*>(view)), laying);
    EXPECT_EQ(view->asBMView(), bm);
    EXPECT_EQ(bm != nullptr, view == shape.get());
  }
  // The static_cast gives the null pointer a type, so a null view is covered as well as a bare
  // nullptr.
  EXPECT_EQ(KRV_CLayingBase::cast(static_cast<const KRV_CViewObject*>(nullptr)), nullptr);
}

// The spiral outline belongs to the child bar: createChildrenSpiral passes the points on to the
// first child and replaces what it had. If there is no child, the companion supplies the id of
// one.
TEST_F(SoBViewTest, TheSpiralChildTakesTheOutlineAndItsAngleFromItsCorners)
{
  const std::vector<AcGePoint3d> pts = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0),
                                        AcGePoint3d(3, 0, 0)};
  const AcDbObjectId sob = addSetOfBars(addLineView(KRV_CRcEnums::kLT_Spiral));
  const AcDbObjectId child = addSingleBar(sob, {AcGePoint3d(5, 5, 0), AcGePoint3d(6, 5, 0)});
  // The child must end with the four new points in place of its old two. Its insertion point is
  // the lower corner (0, -3), and the direction from there to (0, 3) gives the angle of pi / 2.
  const auto expectOutline = [&](AcDbObjectId id) {
    auto* bar = openView<KRV_CRcSBView>(id, AcDb::kForRead);
    ASSERT_EQ(bar->numVerts(), 4u);
    AcGePoint3d second;
    bar->getPointAt(1, second);
    EXPECT_EQ(second, AcGePoint3d(1, 3, 0));
    EXPECT_TRUE(bar->getPtInsert().isEqualTo(AcGePoint3d(0, -3, 0)));
    EXPECT_NEAR(bar->getAngle(), M_PI / 2, 1e-9);
    bar->close();
  };
  auto* view = openView<KRV_CRcSoBView>(sob);
  view->createChildrenSpiral(&pts);
  view->close();
  expectOutline(child);

  // Without a child the companion makes one.
  const AcDbObjectId empty = addSetOfBars(addLineView(KRV_CRcEnums::kLT_Spiral));
  struct ChildCompanion : ViewCompanion {
    AcDbObjectId made;
    void createFirstSpiralChild(KRV_CRcSoBView*, AcDbObjectId& id) override { id = made; }
  } companion;
  // The bar is made beforehand without a parent, so the companion has nothing to create and just
  // hands out this id.
  companion.made = addSingleBar(AcDbObjectId::kNull);
  view = openView<KRV_CRcSoBView>(empty);
  view->createChildrenSpiral(&pts);  // no companion: nothing to give the outline to
  KRV_CViewObject::setProtExt(&companion);
  view->createChildrenSpiral(&pts);
  KRV_CViewObject::setProtExt(nullptr);
  view->close();
  expectOutline(companion.made);
}

TEST_F(SoBViewTest, OffsetToTheInsideFollowsTheParametersAndTheCutDisplay)
{
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(db);
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV1);
  struct Case {
    int drawCut, inside, insideCut;
    bool expected;
  };
  // Each row sets the two switches to opposite values, so reading the wrong one would turn the
  // answer round.
  const Case cases[] = {
      {0, 0, 1, false},  // the switch of plain layings is off
      {0, 1, 0, true},
      {1, 1, 0, false},  // a cut display asks the cut switch
      {1, 0, 1, true},
  };
  for (const Case& c : cases) {
    param->setLinLay2Inside(c.inside);
    param->setLinLay2InsideCut(c.insideCut);
    // The cut display is given to the constructor, which is why each case needs a view of its own.
    // The parent id is enough here; the line view is not told of the child.
    auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(0, 0, 0), 0.0, 0.0, nullptr, 1, c.drawCut);
    view->setParentIdDBX(line);
    const AcDbObjectId id = append(view);
    view = openView<KRV_CRcSoBView>(id, AcDb::kForRead);
    EXPECT_EQ(view->offset2Inside(nullptr, false), c.expected) << c.drawCut << c.inside << c.insideCut;
    // Forced without a style: only a cut display lies inside.
    EXPECT_EQ(view->offset2Inside(nullptr, true), c.drawCut == 1);
    view->close();
  }
}

// The label frame is handed out by reference and kept in the view, so a change made through it is
// seen by the next caller. The second half covers the counting of children in a pointer laying.
TEST_F(SoBViewTest, TheLabelFrameIsKeptAndPointerLayingsCountChildrenWithoutDetailFrames)
{
  std::unique_ptr<KRV_CRcSoBView> view(newView(10, 1));
  plat::gi::Recorder recorder;
  AcDbPolyline& none = view->getLabelFrameNc(nullptr);
  none.addVertexAt(0, AcGePoint2d(1, 1));
  EXPECT_EQ(&view->getLabelFrameNc(nullptr), &none);
  EXPECT_EQ(view->getLabelFrame(nullptr).numVerts(), 1u);
  // A world draw shares the frame of no viewport.
  EXPECT_EQ(&view->getLabelFrameNc(&recorder.worldDraw()), &none);

  // Without detail frames a pointer laying counts its children.
  const AcDbObjectId sob = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV3));
  addSingleBar(sob);
  const KRV_CRcSoBView* pointer = openView<KRV_CRcSoBView>(sob, AcDb::kForRead);
  // Starts at -1 so that the expected 0 must have been written by the call.
  int found = -1;
  EXPECT_EQ(pointer->getNrOfChildren4CPRM(&found), 1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(getCPRMFrame4Pt(AcGePoint3d(0, 0, 0)), nullptr);
  EXPECT_FALSE(pointer->isStVar());
  EXPECT_FALSE(pointer->isAlternatingMarkingActive());
  const_cast<KRV_CRcSoBView*>(pointer)->close();
}

// In a laying of single bars the count comes from the children, and this set has none. Dividing
// the length of 10 by such a count must not happen, so both the step and the number come back as
// zero.
TEST_F(SoBViewTest, ASlashLayingWithoutBarsHasNoStep)
{
  const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_BV2);
  auto* laying = openView<KRV_CRcSLView>(line);
  int single = 1;
  laying->initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &single, nullptr,
                       nullptr, nullptr, nullptr);
  laying->close();
  const AcDbObjectId sob = addSetOfBars(line);
  auto* view = openView<KRV_CRcSoBView>(sob);
  const double length = 10;
  view->initGeoSoB(&length);
  int n = -1;
  const AcGeVector3d step = view->getVecBV2(n);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(step.isZeroLength());
  // An infinite or undefined component would show that a division by zero took place.
  EXPECT_TRUE(std::isfinite(step.x));
  view->close();
}

TEST_F(SoBViewTest, OnlyViewsOfTheDrawingAreKeptForReestablishing)
{
  // The list is static and outlives a test, so it is emptied before use and again at the end, when
  // it would otherwise keep a plain pointer to a view of this drawing.
  KRV_CRcSoBView::deleteSOB2Reestablish();
  std::unique_ptr<KRV_CRcSoBView> loose(newView(10, 1));
  KRV_CRcSoBView::addSOB2Reestablish(nullptr);
  // A loose view is ignored just like null, since it is not in a drawing.
  KRV_CRcSoBView::addSOB2Reestablish(loose.get());
  EXPECT_TRUE(KRV_CRcSoBView::getSOB2Reestablish().empty());

  // Appended but not yet closed: still new.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
  table->close();
  KRV_CRcSoBView* fresh = newView(10, 1);
  AcDbObjectId id;
  ASSERT_EQ(space->appendAcDbEntity(id, fresh), Acad::eOk);
  space->close();
  KRV_CRcSoBView::addSOB2Reestablish(fresh);
  EXPECT_TRUE(KRV_CRcSoBView::getSOB2Reestablish().empty());
  fresh->close();

  // The same object is accepted once it has been closed and opened again by its id, as it is then
  // no longer new.
  auto* view = openView<KRV_CRcSoBView>(id);
  KRV_CRcSoBView::addSOB2Reestablish(view);
  EXPECT_EQ(KRV_CRcSoBView::getSOB2Reestablish(), std::set<KRV_CRcSoBView*>{view});
  view->close();
  KRV_CRcSoBView::deleteSOB2Reestablish();
  EXPECT_TRUE(KRV_CRcSoBView::getSOB2Reestablish().empty());
}

// While a DrawnLinks object lives, the view keeps the parent it found together with the id it was
// found for. A different id or the next draw causes a new lookup, so the kept pointer does not
// outlast the draw.
TEST_F(SoBViewTest, TheLayingLineViewIsKeptForOneDrawAndTheParentIdItWasFoundFor)
{
  const AcDbObjectId first = addLineView(KRV_CRcEnums::kLT_BV1);
  const AcDbObjectId second = addLineView(KRV_CRcEnums::kLT_BV2);
  const AcDbObjectId sob = addSetOfBars(first);
  const auto lineOf = [&](const AcDbObjectId& id) {
    const auto* line = openView<KRV_CRcSLView>(id, AcDb::kForRead);
    const_cast<KRV_CRcSLView*>(line)->close();
    // The pointer is returned after closing and serves only to compare identities; it is not used
    // to reach the object.
    return line;
  };
  const KRV_CRcSLView* a = lineOf(first);
  const KRV_CRcSLView* b = lineOf(second);
  auto* view = openView<KRV_CRcSoBView>(sob);
  {
    const krv::reinf::DrawnLinks draw;
    EXPECT_EQ(view->getParentView(), a);
    EXPECT_EQ(view->getLayingType(), KRV_CRcEnums::kLT_BV1);
    view->setParentIdDBX(second);
    EXPECT_EQ(view->getParentView(), b) << "another parent id within the draw";
    view->setParentIdDBX(first);
    EXPECT_EQ(view->getParentView(), a);
  }
  view->close();

  // Between two draws the first id comes to stand for the second view.
  auto* swapped = openView<KRV_CRcSLView>(first);
  // After the swap the view still holds the first id, but that id now leads to b. A parent kept
  // from the earlier draw would wrongly give a.
  ASSERT_EQ(swapped->swapIdWith(second), Acad::eOk);
  swapped->close();
  view = openView<KRV_CRcSoBView>(sob);
  {
    const krv::reinf::DrawnLinks draw;
    EXPECT_EQ(view->getParentView(), b) << "the next draw looks the parent up anew";
    EXPECT_EQ(view->getLayingType(), KRV_CRcEnums::kLT_BV2);
  }
  // With no draw running the lookup follows the id each time and finds the same view.
  EXPECT_EQ(view->getParentView(), b);
  view->close();
}

namespace {

// A polyline of these 2D vertices in the plane of normal n at elevation e.
void shape(AcDbPolyline& pline, const std::vector<AcGePoint2d>& pts, const AcGeVector3d& n, double e,
           double bulge = 0.0)
{
  while (pline.numVerts() > 0) pline.removeVertexAt(0);
  // The bulge goes to the first segment alone; the others are straight.
  for (unsigned int i = 0; i < pts.size(); ++i) pline.addVertexAt(i, pts[i], i == 0 ? bulge : 0.0);
  pline.setNormal(n);
  pline.setElevation(e);
}

// The crossings as the view finds them: in space, else in the projection
// onto z = 0 where the two lie within 0.01 of each other there.
AcGePoint3dArray crossingsInSpaceOrProjection(const AcDbPolyline& cut, const AcDbPolyline& bar, AcDb::Intersect kind)
{
  // The bar is copied into a plain polyline, so the reference result does not depend on the bar's
  // own class.
  AcDbPolyline copy;
  krv_copyPoly(bar, copy);
  AcGePoint3dArray pts;
  copy.intersectWith(&cut, kind, pts);
  if (!pts.isEmpty()) return pts;
  copy.intersectWith(&cut, kind, AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis), pts);
  if (pts.isEmpty()) return pts;
  AcGePoint3d p1, p2;
  // The height check uses the last crossing only: the nearest points on both lines are taken
  // without extending them, and if their z differs by more than 0.01 all crossings are dropped. A
  // bar at 0.005 passes, one at 2.0 does not.
  copy.getClosestPointTo(pts.last(), p1, Adesk::kFalse);
  cut.getClosestPointTo(pts.last(), p2, Adesk::kFalse);
  if (std::fabs(p1.z - p2.z) > 0.01) pts.setLogicalLength(0);
  return pts;
}

}  // namespace

// Compares the view's search with the plain two-step search above, over cases in the world plane,
// slightly off it, far off it, tilted, huge and empty. A count of -1 states no number of its own
// and leaves the judgement to the comparison.
TEST_F(SoBViewTest, ACutLineMeetsABarInTheProjectionOnlyWhereTheyDoNotLieInTheWorldPlane)
{
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  const AcGeVector3d tilted = AcGeVector3d(0.0, 0.001, 1.0).normal();
  const double huge = 1e300;
  struct Case {
    const char* what;
    std::vector<AcGePoint2d> bar;
    double bulge;
    AcGeVector3d barNormal;
    double barElevation;
    double cutElevation;
    AcDb::Intersect kind;
    int expected;
  };
  // The cut runs from (-1, 0) to (1, 0). The bar that stops at y = -0.5 reaches it only when
  // extended. The arc from (-1, 2) to (1, 2) with bulge 0.5 sags by 0.5 to y = 1.5 and so stays
  // clear of it.
  const Case cases[] = {
      {"crossing in the world plane", {{0, -1}, {0, 1}}, 0.0, z, 0.0, 0.0, AcDb::kOnBothOperands, 1},
      {"missing in the world plane", {{5, -1}, {5, 1}}, 0.0, z, 0.0, 0.0, AcDb::kOnBothOperands, 0},
      {"reached when extended", {{0, -1}, {0, -0.5}}, 0.0, z, 0.0, 0.0, AcDb::kExtendThis, 1},
      {"an arc missing it", {{-1, 2}, {1, 2}}, 0.5, z, 0.0, 0.0, AcDb::kOnBothOperands, 0},
      {"a bar just above", {{0, -1}, {0, 1}}, 0.0, z, 0.005, 0.0, AcDb::kOnBothOperands, 1},
      {"a cut just below", {{0, -1}, {0, 1}}, 0.0, z, 0.0, -0.005, AcDb::kOnBothOperands, 1},
      {"a bar far above", {{0, -1}, {0, 1}}, 0.0, z, 2.0, 0.0, AcDb::kOnBothOperands, 0},
      {"a tilted bar", {{0.5, -1}, {0.5, 1}}, 0.0, tilted, 0.0, 0.0, AcDb::kOnBothOperands, -1},
      {"a huge bar", {{huge, -huge}, {huge, huge}}, 0.0, z, 0.0, 0.0, AcDb::kExtendThis, -1},
      {"an empty bar", {}, 0.0, z, 0.0, 0.0, AcDb::kOnBothOperands, 0},
  };
  const AcDbObjectId sob = addSetOfBars(addLineView(KRV_CRcEnums::kLT_BV1));
  const auto* view = openView<KRV_CRcSoBView>(sob, AcDb::kForRead);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KRV_CRcSBView bar(VO::kOrig_SB, AcGePoint3d(0, 0, 0));
    shape(bar, c.bar, c.barNormal, c.barElevation, c.bulge);
    AcDbPolyline cut;
    shape(cut, {{-1, 0}, {1, 0}}, z, c.cutElevation);
    AcGePoint3dArray found;
    const bool any =
        view->findIntersectionsInOriginPlane(cut, &bar, KRV_CNBEnums::ExtractDisplay(0), c.kind, found);
    EXPECT_EQ(any, !found.isEmpty());
    const AcGePoint3dArray expected = crossingsInSpaceOrProjection(cut, bar, c.kind);
    if (c.expected >= 0) {
      EXPECT_EQ(found.length(), c.expected);
    }
    // Stops here on different lengths, since the loop indexes both arrays.
    ASSERT_EQ(found.length(), expected.length());
    for (int i = 0; i < found.length(); ++i) {
      // Compared without a tolerance: whichever way the view finds a crossing, it must give
      // exactly the coordinates of the reference.
      EXPECT_EQ(found[i].x, expected[i].x);
      EXPECT_EQ(found[i].y, expected[i].y);
      EXPECT_EQ(found[i].z, expected[i].z);
    }
  }
  const_cast<KRV_CRcSoBView*>(view)->close();
}

// Tests the lookup behind the kept parent view by counting how often the search function is
// called. The ids are made from plain numbers and never opened, so no drawing is needed.
TEST(FoundInDraw, AsksOnceADrawPerIdAndKeepsNoMiss)
{
  AcDbObjectId a, b;
  a.setFromOldId(1);
  b.setFromOldId(2);
  int first = 1, second = 2;
  int* answer = &first;
  int asked = 0;
  KRV_CDrawFound<int> kept;
  const auto look = [&](const AcDbObjectId& id) {
    return krv::reinf::foundInDraw(kept, id, [&] {
      ++asked;
      return answer;
    });
  };
  EXPECT_EQ(look(a), &first);
  EXPECT_EQ(look(a), &first);
  EXPECT_EQ(asked, 2) << "outside a draw every look-up asks";
  asked = 0;
  {
    const krv::reinf::DrawnLinks draw;
    EXPECT_EQ(look(a), &first);
    answer = &second;
    // The answer has changed in the meantime, but within the draw the first result is given
    // without asking.
    EXPECT_EQ(look(a), &first);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(look(b), &second) << "another id is asked for";
    EXPECT_EQ(asked, 2);
    answer = nullptr;
    // There is room for one id, so asking for b pushed a out and a is searched again. A null
    // result is not kept either, which makes two calls here and brings the count from 2 to 4.
    EXPECT_EQ(look(a), nullptr);
    EXPECT_EQ(look(a), nullptr);
    EXPECT_EQ(asked, 4) << "a miss is asked for again";
    answer = &first;
    EXPECT_EQ(look(a), &first);
    // The fifth call found an object, so this repeat is answered from what was kept.
    EXPECT_EQ(look(a), &first);
    EXPECT_EQ(asked, 5);
  }
  answer = &second;
  {
    const krv::reinf::DrawnLinks draw;
    EXPECT_EQ(look(a), &second) << "the next draw asks anew";
  }
  EXPECT_EQ(asked, 6);
}
