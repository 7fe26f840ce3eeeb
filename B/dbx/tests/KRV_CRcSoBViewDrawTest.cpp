// What set-of-bars views draw: arrows, harp marks, pointer leaders, the
// harp line of a cut, spiral label vectors, base-line markers and cut
// markers with their remembered flags.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CRcStyle.h"
#include "krvb_rcutils.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"

#include "gi/displaylist.h"
#include "gi/girecorder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using VO = KRV_CViewObject;
using Segment = std::pair<AcGePoint3d, AcGePoint3d>;
constexpr double kPi = 3.14159265358979323846;

// Tests add layings to the fixture's database, let one method draw into a recorder and compare the
// two-point lines it caught. Expected lengths are asked from the style in the same draw, so a test
// holds whatever scale the style applies there.
class SoBDrawTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    // Sizes of the marks: head 0.5, tick 0.3, harp 0.4, cut 0.2, base line 0.25.
    styleId = bmviewtest::addRcStyle(db, {{KRV_CRcEnums::kLnArrow, 0.5},
                                          {KRV_CRcEnums::kLnArrowMark, 0.3},
                                          {KRV_CRcEnums::kLnLayingOffset, 0.4},
                                          {KRV_CRcEnums::kLnCutMarker, 0.2},
                                          {KRV_CRcEnums::kLnBaseLineMarker, 0.25}});
  }

  // A laying-line view with the style and `views` set-of-bars views; the
  // first is returned, laid from the origin along x with that length and
  // maximum distance.
  AcDbObjectId addLaying(KRV_CRcEnums::LayingType type, int views = 1, double length = 10.0, double dist = 5.0)
  {
    // The style goes on the line view and the set-of-bars views are only linked to it, so the line
    // view has to exist, with its style, before the loop.
    const AcDbObjectId line = addLineView(type);
    KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line);
    lineView->setRcStyleId(styleId);
    lineView->close();
    AcDbObjectId first;
    for (int i = 0; i < views; ++i) {
      // The four numbers after the null pointer are the drawing flags; the first turns on the
      // display of all bars, which the harp and middle-bar tests need. With the default length 10
      // and maximum distance 5 the set counts 10 / 5 + 1 = 3 bars.
      auto* view = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(0, 0, 0), 0.0, 0.0, nullptr, 1, 0, 1, 1, nullptr,
                                      KRV_CNBEnums::kNoBlock, length, dist);
      setVertices(*view, {AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)});
      // The link is made from both sides: the view names the line as its parent, and addChild
      // lists the view in the line. The number of listed views decides whether a line to the label
      // block is drawn, which is why several tests ask for two.
      view->setParentIdDBX(line);
      const AcDbObjectId id = append(view);
      addChild(line, id);
      if (i == 0) first = id;
    }
    return first;
  }
  // The size the style gives a line kind in that draw.
  double sizeOf(KRV_CRcEnums::LineName kind, AcGiCommonDraw* draw, const AcDbEntity* view)
  {
    auto* style = openObj<KRV_CRcStyle>(styleId, AcDb::kForRead);
    const double size = style->set_RcLine(draw, view, kind);
    style->close();
    return size;
  }
  // Picks out polylines of exactly two points, in the order drawn. Arcs, texts and longer
  // polylines are passed over, so a test that wants nothing drawn looks at the display list
  // itself.
  static std::vector<Segment> segments(const plat::gi::Recorder& recorder)
  {
    std::vector<Segment> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive))
        if (polyline->points.size() == 2) found.emplace_back(polyline->points[0], polyline->points[1]);
    return found;
  }
  // Accepts a segment in either direction and within 1e-9, so a test does not depend on which end
  // a stroke starts from or on rounding in the sines and cosines.
  static bool has(const std::vector<Segment>& found, const AcGePoint3d& a, const AcGePoint3d& b)
  {
    AcGeTol tol;
    tol.setEqualPoint(1e-9);
    for (const Segment& s : found)
      if ((s.first.isEqualTo(a, tol) && s.second.isEqualTo(b, tol)) ||
          (s.first.isEqualTo(b, tol) && s.second.isEqualTo(a, tol)))
        return true;
    return false;
  }

  // Set in SetUp, then used by addLaying to style the line view and by sizeOf to ask for the
  // expected sizes.
  AcDbObjectId styleId;
};

TEST_F(SoBDrawTest, ArrowsSitAtBothEndsOpeningInwardsWithTicks)
{
  // Two views in the laying: no line to the label block.
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV1, 2);
  // Recorder and view are both needed by sizeOf, so the expected sizes are fetched while the view
  // is still open and before anything is drawn.
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  plat::gi::Recorder recorder;
  const double head = sizeOf(KRV_CRcEnums::kLnArrow, &recorder.worldDraw(), view);
  // The style gives the whole length of the tick, and half of it lies on each side of the line:
  // 0.3 gives 0.15 up and 0.15 down.
  const double tick = sizeOf(KRV_CRcEnums::kLnArrowMark, &recorder.worldDraw(), view) * 0.5;
  ASSERT_GT(head, 0.0);
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  // A last argument of 0 asks for the arrows at both ends; the 1 used further down asks for a
  // single arrow at the first point.
  view->drawArrows(&recorder.worldDraw(), 0, pts, 0);
  view->close();

  // Each stroke of the head leans 22.5 degrees from the line. A head of 0.5 reaches c = 0.462
  // along the line and s = 0.191 to the side; at the far end the reach along the line is
  // subtracted, so that head opens inwards too.
  const double c = head * std::cos(kPi / 8), s = head * std::sin(kPi / 8);
  const std::vector<Segment> found = segments(recorder);
  // Two arrows of one tick and two head strokes make six lines.
  ASSERT_EQ(found.size(), 6u);
  EXPECT_TRUE(has(found, AcGePoint3d(0, tick, 0), AcGePoint3d(0, -tick, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(0, 0, 0), AcGePoint3d(c, s, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(0, 0, 0), AcGePoint3d(c, -s, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(10, 0, 0), AcGePoint3d(10 - c, s, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(10, 0, 0), AcGePoint3d(10 - c, -s, 0)));

  // One arrow alone: base-line strokes, no tick, turned along the line.
  plat::gi::Recorder single;
  view = openView<KRV_CRcSoBView>(id);
  // A line running up y turns the head by a right angle: the stroke (c, s) becomes (-s, c), so
  // from (1, 1) the strokes end at (1 - s, 1 + c) and (1 + s, 1 + c).
  const AcGePoint3d up[2] = {AcGePoint3d(1, 1, 0), AcGePoint3d(1, 5, 0)};
  view->drawArrows(&single.worldDraw(), 0, up, 1);
  view->close();
  const std::vector<Segment> one = segments(single);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_TRUE(has(one, AcGePoint3d(1, 1, 0), AcGePoint3d(1 - s, 1 + c, 0)));
  EXPECT_TRUE(has(one, AcGePoint3d(1, 1, 0), AcGePoint3d(1 + s, 1 + c, 0)));
}

TEST_F(SoBDrawTest, HarpMarksStandAtTheShownBarsOnTheSideOfTheFirstBar)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_Harp, 2);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  plat::gi::Recorder recorder;
  const double d = sizeOf(KRV_CRcEnums::kLnLayingOffset, &recorder.worldDraw(), view);
  // With a size of zero each mark would shrink to a point and the side it stands on could not be
  // told.
  ASSERT_GT(d, 0.0);
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  view->drawHarpMarks(&recorder.worldDraw(), pts, 0);
  view->close();
  // Three bars 5 apart; the unset distance to the first bar is negative.
  const std::vector<Segment> found = segments(recorder);
  ASSERT_EQ(found.size(), 3u);
  // The marks lie at 0, 5 and 10 and point to negative y, the side chosen by the negative distance
  // to the first bar.
  for (double x : {0.0, 5.0, 10.0}) EXPECT_TRUE(has(found, AcGePoint3d(x, 0, 0), AcGePoint3d(x, -d, 0))) << x;
}

TEST_F(SoBDrawTest, PointerLeadersRunFromTheLabelFrameAlongEachArrow)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV3);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  // Replaces the two vertices from addLaying with the insertion point alone, since a pointer runs
  // from there along its arrow vectors and not along a bar line.
  setVertices(*view, {AcGePoint3d(0, 0, 0)});
  view->addArrow(AcGeVector3d(5, 0, 0), -1);
  view->addArrow(AcGeVector3d(0, -4, 0), -1);
  AcDbPolyline frame;
  // A square of half width 1 about the insertion point. The arrow to (5, 0) leaves it through the
  // right side at (1, 0), the one to (0, -4) through the bottom at (0, -1), and the leaders start
  // at those points.
  setVertices(frame, {AcGePoint3d(-1, -1, 0), AcGePoint3d(1, -1, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(-1, 1, 0)});
  frame.setClosed(Adesk::kTrue);
  plat::gi::RecorderOptions options;
  options.dragging = true;  // no cut markers
  plat::gi::Recorder recorder(options);
  EXPECT_EQ(view->drawBV3Arrows(&recorder.worldDraw(), frame), 1);
  const std::vector<Segment> found = segments(recorder);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(has(found, AcGePoint3d(1, 0, 0), AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(0, -1, 0), AcGePoint3d(0, -4, 0)));

  // A pointer without insertion point draws nothing.
  const AcGePoint3d unset(-DBL_MAX, -DBL_MAX, -DBL_MAX);
  // An insertion point of -DBL_MAX in each coordinate stands for unset, and the draw has to stop
  // on it before it computes with such numbers.
  view->initGeoVO(&unset, nullptr, nullptr, nullptr);
  plat::gi::Recorder none;
  EXPECT_EQ(view->commonDrawBV3(&none.worldDraw()), 0);
  EXPECT_TRUE(none.displayList().empty());
  view->close();
}

TEST_F(SoBDrawTest, TheHarpLineOfACutEndsAtTheFarthestBar)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_S1);
  // Measured along the arrow (1, 0, 0) from the origin the bars lie at 3, 7 and -2. Their y values
  // differ on purpose, to show that only the distance along the arrow counts.
  for (AcGePoint3d p : {AcGePoint3d(3, 1, 0), AcGePoint3d(7, -1, 0), AcGePoint3d(-2, 0, 0)}) {
    KRV_CRcSBView* bar = openView<KRV_CRcSBView>(addSingleBar(id, {p}));
    bar->initGeoVO(&p, nullptr, nullptr, nullptr);
    bar->close();
  }
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  view->setNmCorrect(2.0);
  view->addArrow(AcGeVector3d(1, 0, 0), -1);
  // The line is recomputed only on request, so the request must be standing before the call; the
  // flag is 0 again after it.
  ASSERT_EQ(view->getRecalcS1Harp(), 1);
  view->cutS1HarpLine();
  ASSERT_EQ(view->getNrOfArrows(), 1);
  // The direction of the arrow stays and its length becomes the 7 of the farthest bar; the bar's y
  // of -1 does not tilt it.
  EXPECT_TRUE(view->getVecArrowNr(0).isEqualTo(AcGeVector3d(7, 0, 0)));
  EXPECT_EQ(view->getRecalcS1Harp(), 0);
  view->close();
}

TEST_F(SoBDrawTest, SpiralLabelVectorsAreSetOnce)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_Spiral);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  view->setNmCorrect(2.0);
  view->calcInsertVecSpiral();
  ASSERT_EQ(view->getNrOfArrows(), 2);
  EXPECT_TRUE(view->getVecArrowNr(1).isEqualTo(AcGeVector3d(0.4, 0, 0)));
  EXPECT_EQ(view->getBV2LapText().size(), 4u);
  // One of the two vectors is taken away to make a second computation visible: if the call did its
  // work again there would be two arrows afterwards, not one.
  view->deleteArrow(1);
  view->calcInsertVecSpiral();
  EXPECT_EQ(view->getNrOfArrows(), 1);
  view->close();
}

TEST_F(SoBDrawTest, BaseLineMarkersCrossLinearLayingsOnly)
{
  for (KRV_CRcEnums::LayingType type : {KRV_CRcEnums::kLT_BV1, KRV_CRcEnums::kLT_BV3}) {
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(addLaying(type));
    plat::gi::Recorder recorder;
    const double s = sizeOf(KRV_CRcEnums::kLnBaseLineMarker, &recorder.worldDraw(), view);
    // The direction is passed by reference and changed: its length 3 is replaced by the marker
    // size s, so it comes back as (0, s, 0) and the stroke runs from +s to -s about the point.
    AcGeVector3d dir(0, 3, 0);
    view->cDrawBaseLineMarker(&recorder.worldDraw(), AcGePoint3d(4, 0, 0), dir);
    // A zero vector has no direction to scale and must add no stroke. Both calls draw into one
    // recorder, so the single segment expected below covers this case too.
    AcGeVector3d none(0, 0, 0);
    view->cDrawBaseLineMarker(&recorder.worldDraw(), AcGePoint3d(4, 0, 0), none);
    view->close();
    const std::vector<Segment> found = segments(recorder);
    ASSERT_GT(s, 0.0);
    if (type == KRV_CRcEnums::kLT_BV3) {
      EXPECT_TRUE(found.empty()) << type;
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found, AcGePoint3d(4, s, 0), AcGePoint3d(4, -s, 0)));
    EXPECT_TRUE(dir.isEqualTo(AcGeVector3d(0, s, 0)));
  }
}

TEST_F(SoBDrawTest, CutMarksAreRememberedAndAMarkSwitchedOffStaysOff)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV1);
  addSingleBar(id, {AcGePoint3d(4, -1, 0), AcGePoint3d(4, 1, 0)});
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  {
    plat::gi::Recorder recorder;
    int drawn = 0;
    // The view has been given no arrow, yet the marks are kept in one list per arrow; the draw
    // therefore leaves one arrow behind, with a list that holds the crossing at (4, 0).
    view->cDrawCutMarkerBV1(&recorder.worldDraw(), pts, drawn);
    // A slash in the bar; a crossing on the bar gets no stroke across the
    // bar line while no line runs under the label block.
    const double h = sizeOf(KRV_CRcEnums::kLnCutMarker, &recorder.worldDraw(), view) / std::sqrt(2.0);
    const std::vector<Segment> found = segments(recorder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(has(found, AcGePoint3d(4 - h, -h, 0), AcGePoint3d(4 + h, h, 0)));
  }
  ASSERT_EQ(view->getBV3CutMarks().size(), 1u);
  ASSERT_EQ(view->getBV3CutMarks()[0].size(), 1u);
  EXPECT_TRUE(view->getBV3CutMarks()[0][0].m_PtCut.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(view->getBV3CutMarks()[0][0].m_DrawCut);
  EXPECT_EQ(view->getNrOfArrows(), 1);

  // Switches the mark off as a user's choice would. The second draw finds the same crossing again
  // and must take over the stored flag, without switching it back on or adding a second mark.
  view->getBV3CutMarksNc()[0][0].m_DrawCut = false;
  plat::gi::Recorder again;
  int drawn = 0;
  view->cDrawCutMarkerBV1(&again.worldDraw(), pts, drawn);
  EXPECT_TRUE(again.displayList().empty());
  ASSERT_EQ(view->getBV3CutMarks()[0].size(), 1u);
  EXPECT_FALSE(view->getBV3CutMarks()[0][0].m_DrawCut);
  view->close();
}

// A bar crossing a laying of type BV1 or BV2 within half its diameter (the
// laying's 12 mm: 0.006) of the view's insertion or end point gets no cut
// marker; further in, or on a BV3 laying, it gets its slash.
TEST_F(SoBDrawTest, NoCutMarkerInTheEndZonesOfBV1AndBV2Layings)
{
  // The limit is 0.006 from either end of a line of length 10. 0.005 and 9.995 lie 0.005 from an
  // end and are inside the zone; 0.007 and 9.993 lie 0.007 away and are outside.
  const struct {
    KRV_CRcEnums::LayingType type;
    double x;
    bool marked;
  } cases[] = {
      {KRV_CRcEnums::kLT_BV1, 0.005, false}, {KRV_CRcEnums::kLT_BV1, 9.995, false},
      {KRV_CRcEnums::kLT_BV1, 0.007, true},  {KRV_CRcEnums::kLT_BV1, 9.993, true},
      {KRV_CRcEnums::kLT_BV2, 0.005, false}, {KRV_CRcEnums::kLT_BV2, 9.995, false},
      {KRV_CRcEnums::kLT_BV3, 0.005, true},  {KRV_CRcEnums::kLT_BV3, 9.995, true},
  };
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " at " << c.x);
    // Each case gets a laying of its own, so that exactly one bar crosses the line and no mark is
    // remembered from the case before.
    const AcDbObjectId id = addLaying(c.type);
    addSingleBar(id, {AcGePoint3d(c.x, -1, 0), AcGePoint3d(c.x, 1, 0)});
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
    // The zone widths in the table hold only for this diameter: half of 12 mm is 0.006 in drawing
    // units of a metre.
    ASSERT_DOUBLE_EQ(view->getDiameter(), 12.0);
    plat::gi::Recorder recorder;
    int drawn = 0;
    view->cDrawCutMarkerBV1(&recorder.worldDraw(), pts, drawn);
    const double h = sizeOf(KRV_CRcEnums::kLnCutMarker, &recorder.worldDraw(), view) / std::sqrt(2.0);
    view->close();
    const std::vector<Segment> found = segments(recorder);
    if (c.marked) {
      ASSERT_EQ(found.size(), 1u);
      EXPECT_TRUE(has(found, AcGePoint3d(c.x - h, -h, 0), AcGePoint3d(c.x + h, h, 0)));
    } else {
      EXPECT_TRUE(found.empty());
    }
  }
}

TEST_F(SoBDrawTest, TheExistingBarSearchWrapsInTheDirectionOfTheOffset)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV1);
  std::vector<AcDbObjectId> bars;
  for (int i = 0; i < 3; ++i) bars.push_back(addSingleBar(id));
  // Adds an empty fourth slot after bars 0 to 2, which the search has to step over in either
  // direction.
  addChild(id, AcDbObjectId::kNull);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  EXPECT_EQ(view->getExistingBar(1)->objectId(), bars[1]);
  // The offset is added to the index and its sign gives the direction of the search. Index 0 with
  // offset -1 wraps to slot 3, which is null, and goes on back to slot 2.
  view->setLL2LLOffset(-1);
  // From index 0 back: the null slot at the end is passed by.
  EXPECT_EQ(view->getExistingBar(0)->objectId(), bars[2]);
  view->setLL2LLOffset(1);
  // Slot 2 plus 1 is the null slot 3, so the search goes on forward, wraps and ends at bar 0.
  EXPECT_EQ(view->getExistingBar(2)->objectId(), bars[0]);
  // All bars shown: the middle one leads to the label.
  view->setLL2LLOffset(0);
  // Slot 2 of the four is taken, not slot 1: the null slot counts when the middle is found.
  EXPECT_EQ(view->getMostMiddleBar()->objectId(), bars[2]);
  view->close();
}

}  // namespace

namespace {

TEST_F(SoBDrawTest, ADrawOfAnArrowLayingShowsItsBarLineAndArrowsOnlyWithTheBaseLine)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV1, 2);
  // Opens the view anew and draws it whole into a fresh recorder, so the second call sees the
  // changed base-line flag and no lines from the first.
  const auto drawnLines = [&] {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    std::vector<Segment> found;
    // A full draw delivers scaled geometry. The inverse matrix takes it back to model units,
    // without which the bar line would not compare with (0, 0) to (10, 0).
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    for (const Segment& s : segments(recorder)) found.emplace_back(toModel * s.first, toModel * s.second);
    return found;
  };
  std::vector<Segment> found = drawnLines();
  EXPECT_TRUE(has(found, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  EXPECT_EQ(found.size(), 7u);  // the bar line and two arrows of three lines

  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  view->setDrawBaseLine(0);
  view->close();
  EXPECT_TRUE(drawnLines().empty());
}

}  // namespace

namespace {

TEST_F(SoBDrawTest, BarsTheCutLineMissesArePlacedEvenlyBetweenTheKnownOnes)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV1);
  for (int i = 0; i < 5; ++i) addSingleBar(id);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  AcDbPolyline line;
  setVertices(line, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  std::vector<AcGePoint3d> pts(5);
  std::vector<AcGeVector3d> dirs(5);
  std::vector<CString> labels(5);
  plat::gi::Recorder recorder;
  // Nothing known: the ends of the line and three bars between.
  pts[0] = AcGePoint3d(0, 0, 0);
  pts[4] = AcGePoint3d(10, 0, 0);
  // The two numbers are the first index to fill and how many bars to fill. Covering the whole list
  // puts the outer bars on the given end points, so five bars have four gaps of 10 / 4 = 2.5.
  view->guessIntersectionPoints(line, pts[0], pts[4], 0, 5, &recorder.worldDraw(), pts, dirs, labels);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(pts[i].isEqualTo(AcGePoint3d(2.5 * i, 0, 0))) << i;
  // Bars 1 and 2 missed between bar 0 at 1 and bar 3 at 7.
  pts.assign(5, AcGePoint3d(-1, -1, -1));
  // Two missed bars between known ones leave three gaps: (7 - 1) / 3 = 2 gives x = 3 and 5. The -1
  // values show which entries were written; bar 3 is outside the range and keeps its own.
  view->guessIntersectionPoints(line, AcGePoint3d(1, 0, 0), AcGePoint3d(7, 0, 0), 1, 2, &recorder.worldDraw(), pts,
                                dirs, labels);
  EXPECT_TRUE(pts[1].isEqualTo(AcGePoint3d(3, 0, 0)));
  EXPECT_TRUE(pts[2].isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(pts[3].isEqualTo(AcGePoint3d(-1, -1, -1)));
  // Without alternating marking no bar is labelled.
  EXPECT_FALSE(view->indexHasToBeDisplayedForAlternatingMarking(0));
  EXPECT_TRUE(recorder.displayList().empty());
  view->close();
}

}  // namespace

namespace {

TEST_F(SoBDrawTest, TheLineToTheLabelBlockRunsFromTheBarEndAlongTheBlocksVector)
{
  // The laying holds a single view because with two no line to the label block is drawn.
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV1, 1);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  // The connection picks the end the line starts from, here (10, 0), and the vector set next leads
  // from there to the block at (10, 3).
  view->setTBConnection(KRV_CRcEnums::kEnd);
  view->getTextBlockVecsNc(nullptr).getVectorNc(0) = AcGeVector3d(0, 3, 0);
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
  {
    // The line up to the block and, not reaching it, a stroke there turned
    // a right angle from the one given.
    plat::gi::Recorder recorder;
    AcGeVector3d stroke(0, 1, 0);
    // The stroke is an in-out argument: (0, 1) comes back turned clockwise as (1, 0), and is drawn
    // at the block from (10, 3) to (11, 3).
    view->cDrawLine2TextBlock(&recorder.worldDraw(), pts, stroke, 0);
    const std::vector<Segment> found = segments(recorder);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(has(found, AcGePoint3d(10, 0, 0), AcGePoint3d(10, 3, 0)));
    EXPECT_TRUE(has(found, AcGePoint3d(11, 3, 0), AcGePoint3d(10, 3, 0)));
    EXPECT_TRUE(stroke.isEqualTo(AcGeVector3d(1, 0, 0)));
  }
  plat::gi::Recorder none;
  AcGeVector3d stroke(0, 1, 0);
  // With 1 as the last argument the call goes through the same search but draws no line. The
  // base-line flag is changed on the way, and left at 0 it would suppress the view's next draw.
  view->cDrawLine2TextBlock(&none.worldDraw(), pts, stroke, 1);
  EXPECT_TRUE(segments(none).empty());
  EXPECT_EQ(view->getDrawBaseLine(), 1);  // restored after the search
  view->close();
}

}  // namespace

namespace {

TEST_F(SoBDrawTest, ACutSchemeCopiesItsLabelFrameToTheOtherBarsSpreadByTheStretchFactor)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_S1S);
  for (double x : {0.0, 4.0, 8.0}) {
    const AcGePoint3d at(x, 0, 0);
    KRV_CRcSBView* bar = openView<KRV_CRcSBView>(addSingleBar(id, {at}));
    bar->initGeoVO(&at, nullptr, nullptr, nullptr);
    bar->close();
  }
  // The x of the centres of the arcs drawn: the label frame (a circle in
  // the default style) and its copies.
  const auto centres = [&](double stretch) {
    // The factor is static and so holds for all views of the process; the test puts 1.0 back at
    // its end for the tests that follow.
    KRV_CRcSoBView::setStretchFactor(stretch);
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
    plat::gi::Recorder recorder;
    EXPECT_EQ(view->commonDrawS1S(&recorder.worldDraw()), 1);
    view->close();
    std::vector<double> xs;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* arc = std::get_if<plat::gi::Arc>(&entry.primitive)) xs.push_back(arc->center.x);
    std::sort(xs.begin(), xs.end());
    return xs;
  };
  std::vector<double> xs = centres(1.0);
  ASSERT_FALSE(xs.empty());
  // The copies stand at the outer bars, 4 either side of the middle one.
  EXPECT_NEAR(xs.back() - xs.front(), 8.0, 1e-9);
  // A frame may consist of more than one arc, but the original and its two copies must have
  // equally many.
  EXPECT_EQ(xs.size() % 3, 0u);
  xs = centres(0.0);
  ASSERT_FALSE(xs.empty());
  // A factor of 0 multiplies the offsets of 4 away, so the copies land on the frame of the middle
  // bar.
  EXPECT_NEAR(xs.back() - xs.front(), 0.0, 1e-9);
  KRV_CRcSoBView::setStretchFactor(1.0);
}

}  // namespace

namespace {

TEST_F(SoBDrawTest, ASingleBarOfAnArcHarpGetsOneMarkAtTheStart)
{
  // An arc start, no length: one bar, whose mark must not divide by zero.
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_Harp, 2, 0.0, 5.0);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  setVertices(*view, {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)});
  // A bulge of 1 makes the first segment a half circle, so the marks have to be spread along an
  // arc while the set's length is 0.
  view->setBulgeAt(0, 1.0);
  plat::gi::Recorder recorder;
  const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)};
  view->drawHarpMarks(&recorder.worldDraw(), pts, 0);
  view->close();
  const std::vector<Segment> found = segments(recorder);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].first.isEqualTo(AcGePoint3d(0, 0, 0)));
  // One bar has no gaps to share the arc among; a division by their number would show up here as
  // an infinite or undefined end point.
  EXPECT_TRUE(std::isfinite(found[0].second.x) && std::isfinite(found[0].second.y));
}

}  // namespace
