// Slash marks, lap texts and spiral dimensions of set-of-bars views, checked
// through what a recording draw context receives.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CExDimAdds.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "krvb_rcutils.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_VUVTransactionManager.h"
#include "KRV_CObjOpenPtr.h"

#include "gi/displaylist.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using VO = KRV_CViewObject;
using Segment = std::pair<AcGePoint3d, AcGePoint3d>;
constexpr double kPi = 3.14159265358979323846;

// Each test builds laying views in a test database, calls one draw method with a recording
// context, and compares the recorded strokes and texts with points worked out by hand. The style
// fixes the sizes: a tick of 1 reaches 0.5 to each side of the line, and a slash of 2 reaches 1,
// which at 45 degrees is sqrt(0.5) in x and in y.
class LapMarkTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    // The base set-up has to run first, because the style is added to the database db that the
    // helpers work on.
    LayingViewDbTest::SetUp();
    // Tick 1, slash 2 of a slash mark; the line to the label block 0.4.
    styleId = bmviewtest::addRcStyle(db,
                                     {{KRV_CRcEnums::kLnArrowMark, 1.0},
                                      {KRV_CRcEnums::kLnMark, 2.0},
                                      {KRV_CRcEnums::kLnLayingOffset, 0.4},
                                      {KRV_CRcEnums::kLnSpiralDim, 0.0}},
                                     [](KRV_CRcStyle& style) {
                                       style.setAdjSize(0);
                                       // Metres are the starting unit, which the texts "3.25",
                                       // "2.00" and "50" rely on. A test that needs another unit
                                       // calls setUnit.
                                       style.setUnit(KRV_CNBEnums::kUnitM);
                                     });
  }
  void TearDown() override
  {
    // The slot is static and outlives the test, so data still waiting in it is freed here and the
    // pointer cleared. Without the reset the next test would start with a dangling pointer.
    // Deleting null does nothing, so tests without a spiral pass through here too.
    delete KRV_CBarMark::getStaticSpiralData();
    KRV_CBarMark::getStaticSpiralData() = nullptr;
    LayingViewDbTest::TearDown();
  }

  // Changes the shared style in place, so views made earlier in the test see the new unit as well.
  // Call it while no view is open; the style is closed again before it returns.
  void setUnit(KRV_CNBEnums::Units unit)
  {
    auto* style = openObj<KRV_CRcStyle>(styleId);
    style->setUnit(unit);
    style->close();
  }

  // A laying-line view with the style (below barMark when given) and
  // `views` set-of-bars views of that type laid from the origin along x.
  AcDbObjectId addLaying(KRV_CRcEnums::LayingType type, int views, AcDbObjectId barMark = AcDbObjectId::kNull,
                         VO::ViewType viewType = VO::kOrig_SoB, int drawFilled = 1)
  {
    const AcDbObjectId line = addLineView(type, barMark);
    KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line);
    lineView->setRcStyleId(styleId);
    lineView->close();
    AcDbObjectId first;
    // All views get the same two vertices and lie on top of each other. Their number is what
    // matters, since a line with one laying is drawn differently from a line with several.
    for (int i = 0; i < views; ++i) {
      auto* view = new KRV_CRcSoBView(viewType, AcGePoint3d(0, 0, 0), 0.0, 0.0, nullptr, 1, 0, drawFilled, 1,
                                      nullptr, KRV_CNBEnums::kNoBlock, 10.0, 5.0);
      setVertices(*view, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
      view->setParentIdDBX(line);
      const AcDbObjectId id = append(view);
      addChild(line, id);
      // Only the first view is handed back; the others exist as siblings. With views at 0 the
      // returned id stays null.
      if (i == 0) first = id;
    }
    return first;
  }

  // A spiral barmark with the section lengths start, middle and end.
  AcDbObjectId addSpiralBarMark(double start, double middle, double end)
  {
    // The reference aliases the static slot, so the assignment below puts the data there. It must
    // be filled before newBarMark and append run, because nothing else hands the section lengths
    // to the barmark.
    KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
    waiting = new KRV_CSpiralData(nullptr);
    // Sections 0, 1 and 2 are start, middle and end. With 0.5, 2.0 and 0.75 the whole spiral
    // measures 3.25, the figure the summary dimension is checked against.
    waiting->setDist(0, start);
    waiting->setDist(1, middle);
    waiting->setDist(2, end);
    waiting->setPitch(1, 0.1);
    return append(newBarMark(KRV_CNBEnums::k77));
  }

  // A spiral laying: the set-of-bars view with its spiral child drawn
  // through (0,0) (1,3) (2,0), and its label vectors set.
  AcDbObjectId addSpiralLaying(double start, double middle, double end, int drawFilled)
  {
    const AcDbObjectId id =
        addLaying(KRV_CRcEnums::kLT_Spiral, 1, addSpiralBarMark(start, middle, end), VO::kSpiral, drawFilled);
    // The child bar is added before calcInsertVecSpiral, so that the label vectors are calculated
    // with the bar already in place. The tests read the result back through getPtInsertSpiral.
    addSingleBar(id, {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 3, 0), AcGePoint3d(2, 0, 0)});
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
    view->calcInsertVecSpiral();
    view->close();
    return id;
  }

  // Collects the straight strokes in the order they were drawn. A polyline with any number of
  // points other than two is skipped, so a bar drawn as one polyline through three points does not
  // disturb the counts.
  static std::vector<Segment> segments(const plat::gi::Recorder& recorder)
  {
    std::vector<Segment> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* polyline = std::get_if<plat::gi::Polyline>(&entry.primitive))
        if (polyline->points.size() == 2) found.emplace_back(polyline->points[0], polyline->points[1]);
    return found;
  }
  // Collects the texts in drawing order. Empty ones are dropped, so a size check counts only texts
  // that have characters.
  static std::vector<plat::gi::Text> texts(const plat::gi::Recorder& recorder)
  {
    std::vector<plat::gi::Text> found;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
        if (!text->text.empty()) found.push_back(*text);
    return found;
  }
  // Finds a stroke whichever end it was drawn from. The tolerance of 1e-9 absorbs the rounding of
  // square roots and rotations.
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
  // The width and height the style gives a text of that kind.
  AcGePoint2d extentsOf(const CString& text, KRV_CRcEnums::TextName kind)
  {
    // Measures with the text style that the reinforcement style itself supplies, so the expected
    // positions follow the font's real extents and hold no fixed widths.
    auto* style = openObj<KRV_CRcStyle>(styleId, AcDb::kForRead);
    const AcGePoint2d size = style->set_RcText(nullptr, kind, 1.0).extents(text.GetString(), false, -1, false);
    style->close();
    return size;
  }

  // An E1 barmark whose original view starts with a half circle of
  // diameter 4 and is drawn at scale factor 2, with the style; the view's id.
  AcDbObjectId addE1View()
  {
    // The starting vertex is only a placeholder. It is removed so that the half circle is the
    // first segment of the view.
    KRV_CRcBMView* view = newView({{0, 0}});
    while (view->numVerts() > 0) view->removeVertexAt(0);
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means tan(45 degrees), a half
    // circle. Its chord from (0,0) to (4,0) is then the diameter 4.
    view->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    view->addVertexAt(1, AcGePoint2d(4, 0));
    // The factor doubles what gets drawn: the diameter 4 becomes a line of length 8, and the pitch
    // 0.1 one of 0.2.
    view->setScaleFactor(2.0);
    view->setRcStyleId(styleId);
    const AcDbObjectId viewId = append(view);
    view->close();
    KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
    // As for the spiral barmark, the data has to wait in the static slot before newBarMark is
    // called.
    waiting = new KRV_CSpiralData(nullptr);
    waiting->setPitch(1, 0.1);
    KRV_CBarMark* barMark = newBarMark(KRV_CNBEnums::kE1);
    barMark->getLabelNc() = L"1";
    // These offsets belong to the barmark and apply when the view has no list of its own. Entry 1
    // moves the diameter dimension and entry 2 the pitch dimension.
    barMark->getDimDataNc().setVecDimValues(dims({0, 0, 0}, {0, -1, 0}, {3, 0, 0}));
    const AcDbObjectId id = append(barMark);
    // View and barmark are both closed by now, since the transaction below opens them again for
    // write and an object already open for write would refuse that.
    barMark->close();
    KRV_VUVTransactionManager trans(db);
    krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)
        ->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite));
    return viewId;
  }
  // Builds a list of three dimension values in which only the offsets are set; the other members
  // keep their defaults.
  static std::vector<KRV_CDimValues> dims(AcGeVector3d a, AcGeVector3d b, AcGeVector3d c)
  {
    std::vector<KRV_CDimValues> values(3);
    values[0].m_DimOffset = a;
    values[1].m_DimOffset = b;
    values[2].m_DimOffset = c;
    return values;
  }

  AcDbObjectId styleId;
};

}  // namespace

TEST_F(LapMarkTest, ASlashMarkHasATickAcrossTheLineASlashAt45DegreesAndAnExtensionBeyondItsEnd)
{
  // Two views keep the line to the label block out of the picture, which a laying alone in its
  // line also draws.
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV2, 2);
  const AcGePoint3d p(2, 3, 0);
  const double h = std::sqrt(0.5);
  struct Case {
    double angle;
    AcGeVector3d tick, slash, extension;
  };
  // The angle points into the bar line, so the extension runs the opposite way: to -x at angle 0
  // and to -y at pi/2. Tick and slash turn with the angle, which takes the slash from (h, h) to
  // (-h, h).
  const Case cases[] = {
      {0.0, {0, 0.5, 0}, {h, h, 0}, {-0.5, 0, 0}},
      {kPi / 2, {-0.5, 0, 0}, {-h, h, 0}, {0, -0.5, 0}},
  };
  for (const Case& c : cases) {
    for (int extend : {0, 1}) {
      KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id, AcDb::kForRead);
      plat::gi::Recorder recorder;
      // The return value is half the tick length, 0.5, with or without the extension.
      EXPECT_DOUBLE_EQ(view->drawBV2Mark(&recorder.worldDraw(), p, c.angle, extend), 0.5);
      view->close();
      const std::vector<Segment> found = segments(recorder);
      // The exact count proves that nothing else is drawn: tick and slash alone give two strokes,
      // and the extension adds a third.
      ASSERT_EQ(found.size(), extend ? 3u : 2u) << c.angle;
      EXPECT_TRUE(has(found, p + c.tick, p - c.tick)) << c.angle;
      EXPECT_TRUE(has(found, p + c.slash, p - c.slash)) << c.angle;
      EXPECT_EQ(has(found, p, p + c.extension), extend == 1) << c.angle;
    }
  }
}

TEST_F(LapMarkTest, ASlashLayingDrawsItsMarksAtBothEndsOfTheBarLine)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV2, 2);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  plat::gi::Recorder recorder;
  EXPECT_EQ(view->commonDrawBV1(&recorder.worldDraw()), 1);
  view->close();
  const std::vector<Segment> found = segments(recorder);
  const double h = std::sqrt(0.5);
  EXPECT_TRUE(has(found, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  // Start: extension to -x; end (angle pi): extension to +x.
  EXPECT_TRUE(has(found, AcGePoint3d(0, 0.5, 0), AcGePoint3d(0, -0.5, 0)));
  // The marks lie outside the bar: the extension leaves the start at x 0 towards -0.5 and the end
  // at x 10 towards 10.5.
  EXPECT_TRUE(has(found, AcGePoint3d(0, 0, 0), AcGePoint3d(-0.5, 0, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(h, h, 0), AcGePoint3d(-h, -h, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(10, 0.5, 0), AcGePoint3d(10, -0.5, 0)));
  EXPECT_TRUE(has(found, AcGePoint3d(10, 0, 0), AcGePoint3d(10.5, 0, 0)));
  // Turning the slash by pi only swaps its two ends, so it slopes the same way at both ends of the
  // bar.
  EXPECT_TRUE(has(found, AcGePoint3d(10 + h, h, 0), AcGePoint3d(10 - h, -h, 0)));
}

TEST_F(LapMarkTest, TheLapTextShowsTheBarSpacingCentredAboveTheMiddleOfTheLine)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV2, 2);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  // The expected text is built from the view's own spacing, times 100 to read in centimetres. It
  // must not be empty, because texts() would drop it and the count below would fail for the wrong
  // reason.
  const CString expected = krv_GetStr4Block(view->getMaxDistOfBars(1, 0) * 100.0, view->getRcStyle(), nullptr);
  ASSERT_FALSE(expected.IsEmpty());
  // The view was never drawn: its list of lap-text offsets is empty, and an
  // offset it does not hold moves nothing.
  ASSERT_TRUE(view->getBV2LapText().empty());
  plat::gi::Recorder recorder;
  view->drawBV2Laps(&recorder.worldDraw(), AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 0.2, 1);
  view->close();
  const std::vector<plat::gi::Text> found = texts(recorder);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].text, std::wstring(expected.GetString()));
  const AcGePoint2d size = extentsOf(expected, KRV_CRcEnums::kTxLapAlt);
  ASSERT_GT(size.y, 0.0);
  // The text position is its left edge, so centring on x 5 puts it half a text width further left.
  // In y it stands 0.75 of the text height above the line plus the 0.2 passed in; a height of 1
  // would give 0.95.
  EXPECT_NEAR(found[0].position.x, 5.0 - 0.5 * size.x, 1e-9);
  EXPECT_NEAR(found[0].position.y, 0.75 * size.y + 0.2, 1e-9);
}

TEST_F(LapMarkTest, MeasuredLengthsReadInTheStylesUnit)
{
  const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV2, 2);
  struct Case {
    KRV_CNBEnums::Units unit;
    double length;
    const wchar_t* text;
  };
  // From one metre up kUnitM writes metres with two decimals and kUnitMWithMm three. Below one
  // metre kUnitM changes to whole centimetres, so 0.95 reads "95".
  const Case cases[] = {{KRV_CNBEnums::kUnitM, 2.35, L"2.35"},
                        {KRV_CNBEnums::kUnitMWithMm, 2.35, L"2.350"},
                        {KRV_CNBEnums::kUnitM, 0.95, L"95"}};
  for (const Case& c : cases) {
    setUnit(c.unit);
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id, AcDb::kForRead);
    plat::gi::Recorder recorder;
    AcGePoint3d position;
    AcGeVector3d normal, direction;
    CString text;
    // The measured line starts at (1, 1), so the text can only be right if it comes from the
    // distance between the points and not from a coordinate.
    view->calcBV2LapsPts(&recorder.worldDraw(), position, AcGePoint3d(1, 1, 0), AcGePoint3d(1 + c.length, 1, 0), 0.0,
                         0, normal, direction, text, 1);
    view->close();
    EXPECT_EQ(text, CString(c.text)) << c.length;
    EXPECT_TRUE(direction.isEqualTo(AcGeVector3d::kXAxis)) << c.length;
    EXPECT_TRUE(normal.isEqualTo(AcGeVector3d::kZAxis)) << c.length;
  }
}

TEST_F(LapMarkTest, ASpiralsSummaryDimensionStartsAtItsLabelPointAndSpansTheWholeSpiral)
{
  // The last argument, drawFilled 0, selects the single summary dimension; the next test passes 1
  // and gets one dimension for each section.
  const AcDbObjectId id = addSpiralLaying(0.5, 2.0, 0.75, 0);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  plat::gi::Recorder recorder;
  EXPECT_EQ(view->commonDrawSpiral(&recorder.worldDraw()), 1);
  const AcGePoint3d start = view->getPtInsertSpiral(1);
  // The line is drawn 3.25 times getNmCorrect long and turned by the view's angle, while the text
  // below still reads the uncorrected 3.25. Both values are fetched before the view is closed.
  AcGeVector3d along(3.25 * view->getNmCorrect(), 0, 0);
  along.rotateBy(view->getAngle(), AcGeVector3d::kZAxis);
  view->close();

  const std::vector<Segment> found = segments(recorder);
  EXPECT_TRUE(has(found, start, start + along));
  // A slash mark at each end: the tick across the line.
  AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(along).normal() * 0.5;
  EXPECT_TRUE(has(found, start + across, start - across));
  EXPECT_TRUE(has(found, start + along + across, start + along - across));

  const std::vector<plat::gi::Text> written = texts(recorder);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].text, L"3.25");
  const AcGePoint2d size = extentsOf(CString(L"3.25"), KRV_CRcEnums::kTxLap);
  const AcGePoint3d middle = start + along * 0.5;
  // Half the width along the line and 0.75 of the height across it give this distance at any angle
  // of the view, so the check needs no rotated coordinates.
  EXPECT_NEAR(written[0].position.distanceTo(middle), std::hypot(0.5 * size.x, 0.75 * size.y), 1e-9);
}

TEST_F(LapMarkTest, ASpiralsSingleDimensionsMeasureItsSections)
{
  const AcDbObjectId id = addSpiralLaying(0.5, 2.0, 0.75, 1);
  KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
  view->setDrawBaseLine(0);
  plat::gi::Recorder recorder;
  EXPECT_EQ(view->commonDrawSpiral(&recorder.worldDraw()), 1);
  // The section dimensions start at insert point 0, whereas the summary dimension starts at point
  // 1.
  const AcGePoint3d p0 = view->getPtInsertSpiral(0);
  AcGeVector3d u(1, 0, 0);
  u.rotateBy(view->getAngle(), AcGeVector3d::kZAxis);
  const double n = view->getNmCorrect();
  view->close();

  const std::vector<Segment> found = segments(recorder);
  const AcGePoint3d p1 = p0 + u * (3.25 * n);
  EXPECT_TRUE(has(found, p0, p1));
  // Ticks at both ends and at the two section borders.
  const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(u).normal() * 0.5;
  // The borders are measured in from both ends. With a factor n of 1 the ticks stand at 0, 0.5,
  // 2.5 and 3.25, which leaves 2.0 for the middle section.
  for (const AcGePoint3d& at : {p0, p0 + u * (0.5 * n), p1 - u * (0.75 * n), p1})
    EXPECT_TRUE(has(found, at + across, at - across)) << at.x << ' ' << at.y;

  std::vector<std::wstring> written;
  for (const plat::gi::Text& text : texts(recorder)) written.push_back(text.text);
  // The texts come in section order, and each picks its unit by itself: 0.5 and 0.75 are below one
  // metre and read in centimetres, 2.0 reads in metres.
  EXPECT_EQ(written, (std::vector<std::wstring>{L"50", L"2.00", L"75"}));
}

TEST_F(LapMarkTest, AnE1ViewDimensionsDiameterAndPitchAtItsSpiralPointsMovedByTheLegOffsets)
{
  const AcDbObjectId id = addE1View();
  const std::vector<AcGePoint3d> points{{0, 0, 0}, {1, 1, 0}, {2, 5, 0}, {3, 3, 0}};
  struct Case {
    bool ownList;
    Segment diameter, pitch;
  };
  // Diameter 4 and pitch 0.1 at scale factor 2; the diameter is centred on
  // the last point, the pitch starts at point 2, its offset turned by pi/2.
  const Case cases[] = {
      {true, {{0, 3, 0}, {8, 3, 0}}, {{0, 5, 0}, {0, 5.2, 0}}},
      {false, {{-1, 2, 0}, {7, 2, 0}}, {{2, 8, 0}, {2, 8.2, 0}}},
  };
  for (const Case& c : cases) {
    KRV_CRcBMView* view = openObj<KRV_CRcBMView>(id);
    // An empty list makes the view fall back on the offsets of its barmark.
    view->getVecDimValuesNc() = c.ownList ? dims({0, 0, 0}, {1, 0, 0}, {0, 2, 0}) : std::vector<KRV_CDimValues>();
    view->close();
    // Open for read, as the barmark opens its original view to measure it.
    view = openObj<KRV_CRcBMView>(id, AcDb::kForRead);
    plat::gi::Recorder recorder;
    const KRV_CSpiralData* spiral = view->getBarMark()->getSpiralData();
    ASSERT_NE(spiral, nullptr);
    // The last argument picks one dimension for each call, so both calls are needed before the two
    // strokes and the two texts can be checked.
    view->cDrawSpiralSummaryDim(&recorder.worldDraw(), *spiral, &points, 0);
    view->cDrawSpiralSummaryDim(&recorder.worldDraw(), *spiral, &points, 1);
    view->close();
    const std::vector<Segment> found = segments(recorder);
    EXPECT_TRUE(has(found, c.diameter.first, c.diameter.second)) << c.ownList;
    EXPECT_TRUE(has(found, c.pitch.first, c.pitch.second)) << c.ownList;
    EXPECT_EQ(texts(recorder).size(), 2u);
  }
}

TEST_F(LapMarkTest, ASlashLayingAloneInItsLineLeadsFromItsEndToTheLabelBlock)
{
  for (int views : {1, 2}) {
    const AcDbObjectId id = addLaying(KRV_CRcEnums::kLT_BV2, views);
    KRV_CRcSoBView* view = openView<KRV_CRcSoBView>(id);
    view->setTBConnection(KRV_CRcEnums::kEnd);
    // The label vector is taken from the connection point. With the connection at the end (10,0)
    // and the vector (0,3) the line must lead to (10,3).
    view->getTextBlockVecsNc(nullptr).getVectorNc(0) = AcGeVector3d(0, 3, 0);
    const AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
    plat::gi::Recorder recorder;
    view->drawBV2Marks(&recorder.worldDraw(), pts, 0);
    view->close();
    const std::vector<Segment> found = segments(recorder);
    EXPECT_TRUE(has(found, AcGePoint3d(10, 0.5, 0), AcGePoint3d(10, -0.5, 0))) << views;
    // The end tick is drawn in both rounds, but the line to the label block only when the laying
    // has no sibling.
    EXPECT_EQ(has(found, AcGePoint3d(10, 0, 0), AcGePoint3d(10, 3, 0)), views == 1) << views;
  }
}
