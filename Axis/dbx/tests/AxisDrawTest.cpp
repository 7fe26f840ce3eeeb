// What an axis draws, through the host's recorder: the symbol radius from
// the measuring string, symbols and captions by their switches, dragging,
// labels turned in a layout viewport, the middle of an arc, and the cut at
// the viewport border.
#include "AxisTestSupport.h"

#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbviewport.h"
#include "gi/displaylist.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>

using plat::gi::DisplayEntry;

namespace {

constexpr double kPi = 3.141592653589793;

// Copies the primitives of one type out of the display list and keeps the order in which they were
// drawn. The tests rely on that order: index 0 is the start symbol's text and index 1 the end's
// when both captions are on.
template <class T>
std::vector<T> all(const plat::gi::DisplayList& list)
{
  std::vector<T> found;
  for (const DisplayEntry& e : list)
    if (const T* p = std::get_if<T>(&e.primitive)) found.push_back(*p);
  return found;
}

// The centre of a recorded text's box (the platform's metric: 0.6 of the
// height per character).
AcGePoint3d boxCentre(const plat::gi::Text& t)
{
  // A recorded text is placed by a corner of its box, so the centre lies half the width along the
  // reading direction and half the height across it. One character of height 5 at scale 1 is 3
  // wide, which puts the centre 1.5 along and 2.5 up from the position.
  const double h = t.style.textSize();
  const double w = 0.6 * h * static_cast<double>(t.text.size()) * t.style.xScale();
  return t.position + t.xAxis * (w / 2.0) + t.yAxis * (h / 2.0);
}

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9)
{
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class AxisDrawTest : public AxisTest {
protected:
  // Builds a recorder with exactly one viewport. Callers take a new one for each drawing, so a
  // display list never mixes the primitives of two draws.
  std::unique_ptr<plat::gi::Recorder> recorder(plat::gi::ViewportSpec spec = {}, bool dragging = false)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    return std::make_unique<plat::gi::Recorder>(options, std::vector<plat::gi::ViewportSpec>{spec});
  }

  // A layout viewport looking down on the plan without twist.
  AcDbObjectId addLayoutViewport()
  {
    auto* vp = new AcDbViewport();
    vp->setCenterPoint(AcGePoint3d(100, 100, 0));
    vp->setWidth(80);
    // Height 50 on paper shows a view height of 100, so the layout viewport works at half scale.
    // The clip boundary test further down counts on this ratio and on the centre (100,100).
    vp->setHeight(50);
    vp->setViewHeight(100);
    vp->setViewDirection(AcGeVector3d::kZAxis);
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paperSpace;
    table->getAt(ACDB_PAPER_SPACE, paperSpace);
    // The table is needed just for the id of the paper space and is closed before the viewport is
    // appended there.
    table->close();
    return add(vp, paperSpace);
  }

  // The symbol radius for a label, as the drawing finds it.
  double drawnRadius(const CString& label, int circleSize)
  {
    // The axis keeps the default captions, start on and end off, so exactly one circle is expected
    // in the list. Its radius is the length of the recorded major axis.
    KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    axis.setPosNumber(label);
    axis.setbCircleSize(circleSize);
    auto r = recorder();
    r->draw(&axis);
    const auto arcs = all<plat::gi::Arc>(r->displayList());
    EXPECT_EQ(arcs.size(), 1u);
    // Without an arc the answer is 0, which fails the caller's comparison instead of indexing an
    // empty vector.
    return arcs.empty() ? 0.0 : arcs[0].major.length();
  }
};

}  // namespace

TEST_F(AxisDrawTest, TheSymbolRadiusIsMeasuredOnAStringOfMs)
{
  KRV_CAxis probe;
  // Without a viewport the scale comes from the drawing setup alone. It is the size of one paper
  // millimetre in drawing units, and the default text height of 5 mm gives h.
  const double s = probe.getmmScale(nullptr);
  ASSERT_GT(s, 0.0);
  const double h = 5.0 * s;
  // With circle size 0 the measuring string has at least three characters, so "A" and "AB" get the
  // same symbol and "ABCD" a larger one. With circle size 1 the label's own length counts, down to
  // a single character.
  const struct {
    const wchar_t* label;
    int circleSize;
    int characters;
  } cases[] = {{L"A", 0, 3}, {L"AB", 0, 3}, {L"ABCD", 0, 4}, {L"A", 1, 1}, {L"ABCDE", 1, 5}};
  for (const auto& c : cases) {
    // The circle goes around the text box with one millimetre to spare: half the diagonal plus s.
    // For three characters w is 1.8h, half the diagonal about 1.03h, and with h = 5s the radius is
    // about 6.15s.
    const double w = 0.6 * h * c.characters;
    EXPECT_NEAR(drawnRadius(c.label, c.circleSize), 0.5 * std::sqrt(h * h + w * w) + s, 1e-9) << c.label;
  }
  // An empty label sized to itself: about a millimetre on paper.
  EXPECT_NEAR(drawnRadius(L"", 1), s, 0.5 * h);
  // The probe has no label, yet the minimum of three characters applies: 3 * 0.6 = 1.8 heights of
  // width. The accessor has to agree with what was measured on the drawn circle.
  EXPECT_NEAR(probe.getCircleRadius(s), 0.5 * std::sqrt(h * h + 1.8 * h * 1.8 * h) + s, 1e-9);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AxisDrawTest, SymbolsAndCaptionsFollowTheirSwitches)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  axis.setPosNumber(L"A");
  // A new axis is captioned at its start only, so the end has to be switched on to get two labels.
  axis.setCaptionEnd(1);
  const double s = axis.getmmScale(nullptr);
  const double h = 5.0 * s, w = 1.8 * h;
  const double radius = 0.5 * std::sqrt(h * h + w * w) + s;

  // No symbol: the labels still stand r beyond both ends.
  axis.setSymbolType(0);
  auto r = recorder();
  r->draw(&axis);
  EXPECT_TRUE(all<plat::gi::Arc>(r->displayList()).empty());
  const auto texts = all<plat::gi::Text>(r->displayList());
  ASSERT_EQ(texts.size(), 2u);
  // The text's own position is a corner that shifts with the label's width. The box centre is what
  // sits one radius outside the end, at the point where the circle's centre would be.
  expectNear(boxCentre(texts[0]), AcGePoint3d(-radius, 0, 0));
  expectNear(boxCentre(texts[1]), AcGePoint3d(100 + radius, 0, 0));
  ASSERT_EQ(all<plat::gi::Polyline>(r->displayList()).size(), 1u);

  // Neither caption: the line alone.
  axis.setSymbolType(1);
  // The symbol type is back at 1 here, so the missing circles can be put down to the captions: a
  // symbol is drawn only at an end whose caption is on.
  axis.setCaptionStart(0);
  axis.setCaptionEnd(0);
  r = recorder();
  r->draw(&axis);
  ASSERT_EQ(r->displayList().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<plat::gi::Polyline>(r->displayList()[0].primitive));

  // Dragged: the line alone, whatever the captions.
  axis.setCaptionStart(1);
  // The start caption is on again, which leaves the dragging flag as the one reason for the
  // missing symbol.
  r = recorder({}, true);
  r->draw(&axis);
  ASSERT_EQ(r->displayList().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<plat::gi::Polyline>(r->displayList()[0].primitive));
}

TEST_F(AxisDrawTest, InALayoutViewportLabelsRunAcrossTheAxisAndReadUpright)
{
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  plat::gi::ViewportSpec spec;
  // The spec names a viewport of the database, so the drawing can find out that it is working in a
  // layout. The tile mode is switched off before that viewport is made.
  spec.objectId = addLayoutViewport();
  const struct {
    AcGePoint3d end;
    AcGeVector3d reading;
    int turned;
  } cases[] = {
      {AcGePoint3d(10, 0, 0), AcGeVector3d(0, 1, 0), 0},  // across +X is +Y
      {AcGePoint3d(0, 10, 0), AcGeVector3d(1, 0, 0), 1},  // across +Y is -X, turned to +X
  };
  for (const auto& c : cases) {
    auto* placed = new KRV_CAxis(AcGePoint3d(0, 0, 0), c.end);
    placed->setPosNumber(L"1");
    // The axis is put into the database and opened by its id, unlike the axes on the stack in the
    // tests above. Opening for read is enough for drawing.
    const AcDbObjectId id = add(placed);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
    KRV_CAxis* axis = KRV_CAxis::cast(object);
    auto r = recorder(spec);
    r->draw(axis);
    const auto texts = all<plat::gi::Text>(r->displayList());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].xAxis.normal().isEqualTo(c.reading)) << c.end.x << " " << c.end.y;
    // The draw leaves its decision in the axis: 1 if the label had to be turned round, otherwise
    // 0. Exploding reads the same flag later and so matches the last picture.
    EXPECT_EQ(axis->bExplTurnText(), c.turned);
    axis->close();
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(AxisDrawTest, TheMiddleOfAnArcLiesHalfwayAlongIt)
{
  KRV_CAxis arc(AcGePoint3d(1, 2, 0), 10.0, 200.0 * kPi / 180.0, 300.0 * kPi / 180.0, AcGeVector3d::kZAxis);
  AcGePoint3d s, e, m;
  arc.calcArcPoints(s, e, m);
  // Halfway between 200 and 300 degrees is 250. With radius 10 about (1,2) the middle is at about
  // (-2.42, -7.40), on the arc itself and not on its chord.
  const double a = 250.0 * kPi / 180.0;
  expectNear(m, AcGePoint3d(1 + 10 * std::cos(a), 2 + 10 * std::sin(a), 0));
  expectNear(s, AcGePoint3d(1 + 10 * std::cos(200.0 * kPi / 180.0), 2 + 10 * std::sin(200.0 * kPi / 180.0), 0));

  KRV_CAxis straight;
  AcGePoint3d p(7, 7, 7), q(8, 8, 8), n(9, 9, 9);
  // For a straight axis the call leaves the arguments as they came in. A caller that has not
  // checked the axis type must not take them for computed points.
  straight.calcArcPoints(p, q, n);
  EXPECT_EQ(p, AcGePoint3d(7, 7, 7));
  EXPECT_EQ(n, AcGePoint3d(9, 9, 9));
}

TEST_F(AxisDrawTest, WithClippingOnALabelledEndOutsideTheViewportIsPulledInside)
{
  // The viewport shows the square (0,0)-(10000,10000) of the plan.
  plat::gi::ViewportSpec spec;
  // The pixel counts set the size of the visible square, here one drawing unit per pixel. The axis
  // starts 5000 units to the left of it and ends in its middle.
  spec.widthPixels = spec.heightPixels = 10000;
  KRV_CAxis axis(AcGePoint3d(-5000, 5000, 0), AcGePoint3d(5000, 5000, 0));
  axis.setPosNumber(L"A");
  const double s = axis.getmmScale(nullptr);
  const double h = 5.0 * s, w = 1.8 * h;
  const double radius = 0.5 * std::sqrt(h * h + w * w) + s;
  // The lambda holds the axis by reference and records afresh on every call, so each setter below
  // shows in the next result. An empty vector stands for a missing line and stops the test at the
  // size check.
  auto drawnLine = [&]() {
    auto r = recorder(spec);
    r->draw(&axis);
    const auto lines = all<plat::gi::Polyline>(r->displayList());
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::vector<AcGePoint3d>{} : lines[0].points;
  };

  // Switched off: the axis as it is.
  ASSERT_LT(2.5 * radius, 5000.0);
  auto points = drawnLine();
  ASSERT_EQ(points.size(), 2u);
  expectNear(points[0], AcGePoint3d(-5000, 5000, 0));

  // Clipping is a switch outside the axis. The same object is drawn again without any change to
  // its own data.
  krv_setAxisVpClip(true);
  points = drawnLine();
  ASSERT_EQ(points.size(), 2u);
  // The start lands 2.5 radii inside the border at x = 0. A circle of radius r that touches the
  // line there reaches back to 0.5r, so the whole symbol fits into the view with half a radius to
  // spare.
  expectNear(points[0], AcGePoint3d(2.5 * radius, 5000, 0));
  expectNear(points[1], AcGePoint3d(5000, 5000, 0));

  // An unlabelled end outside stays outside.
  axis.setCaptionStart(0);
  // The end is now the labelled one, but it already lies inside and has no reason to move. The
  // start lies outside without a label and keeps its place.
  axis.setCaptionEnd(1);
  points = drawnLine();
  ASSERT_EQ(points.size(), 2u);
  expectNear(points[0], AcGePoint3d(-5000, 5000, 0));
  expectNear(points[1], AcGePoint3d(5000, 5000, 0));

  // Both labelled, the end far outside on the right: both move in.
  axis.setCaptionStart(1);
  axis.setEndPoint(AcGePoint3d(30000, 5000, 0));
  points = drawnLine();
  ASSERT_EQ(points.size(), 2u);
  expectNear(points[0], AcGePoint3d(2.5 * radius, 5000, 0));
  // On the right the same 2.5 radii are taken off the border at 10000, not off the axis end at
  // 30000.
  expectNear(points[1], AcGePoint3d(10000 - 2.5 * radius, 5000, 0));
  // The stored axis is not changed.
  EXPECT_EQ(axis.startPoint(), AcGePoint3d(-5000, 5000, 0));
}

TEST_F(AxisDrawTest, ClippingUtilities)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcGePoint3dArray points;
  AcGePoint3d b(0, 0, 0), result;
  // The segment (5,-5)-(5,5) crosses the axis segment at (5,0,0).
  EXPECT_EQ(axis.krv_interceptPoints(AcGePoint2d(5, 5), AcGePoint3d(5, -5, 0), b, AcGePoint3d(0, 0, 0),
                                     AcGePoint3d(10, 0, 0), result, AcGeMatrix3d::kIdentity, points),
            1);
  EXPECT_EQ(points.length(), 1);
  // The same call again answers 0 and adds nothing, now that the list holds the crossing. An
  // answer of 0 therefore does not prove that the segments miss each other.
  EXPECT_EQ(axis.krv_interceptPoints(AcGePoint2d(5, 5), AcGePoint3d(5, -5, 0), b, AcGePoint3d(0, 0, 0),
                                     AcGePoint3d(10, 0, 0), result, AcGeMatrix3d::kIdentity, points),
            0);
  EXPECT_EQ(points.length(), 1);

  axis.setCaptionEnd(1);
  // With both captions on and neither flag set there is no length to report, although the two
  // points are 3 apart.
  EXPECT_EQ(axis.krv_lengthAxis(AcGePoint3d(1, 0, 0), AcGePoint3d(4, 0, 0), 0, 0), 0.0);
  // Both flags set: the distance between the two given points, 4 - 1 = 3.
  EXPECT_EQ(axis.krv_lengthAxis(AcGePoint3d(1, 0, 0), AcGePoint3d(4, 0, 0), 1, 1), 3.0);
  // Only the first flag set: the length runs from the first point to the axis's own end, 10 - 1 =
  // 9. The second point plays no part.
  EXPECT_EQ(axis.krv_lengthAxis(AcGePoint3d(1, 0, 0), AcGePoint3d(4, 0, 0), 1, 0), 9.0);
  axis.setCaptionEnd(0);
  // With the end caption off the result is 9 again, this time without any flag. The captions
  // decide along with the flags which end counts.
  EXPECT_EQ(axis.krv_lengthAxis(AcGePoint3d(1, 0, 0), AcGePoint3d(4, 0, 0), 0, 0), 9.0);

  // A new start point from the first of the list; a flag that is no
  // boolean is reported and the operation goes on.
  AcGePoint3d start(1, 1, 1);
  int flag = 2;
  // The list still holds the crossing (5,0,0) from above, which becomes the start point. The flag
  // of 2 raises one assertion and comes back as 1, so the caller can see that a point was taken.
  axis.krv_newStartPoint(points, start, flag);
  EXPECT_EQ(start, points[0]);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"(boControl == TRUE) || (boControl == FALSE)");
  // The flag is set back first because the call before left it at 1. An empty list offers no
  // point, and the flag stays 0.
  flag = 0;
  axis.krv_newStartPoint(AcGePoint3dArray(), start, flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(AxisDrawTest, InTheZeroDirectionBothLabelsOfAnArcRunAlongX)
{
  // The arc runs from 45 to 135 degrees, so its two radii point in clearly different directions
  // and a label that followed its radius could not pass for one along X.
  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 5000.0, kPi / 4, 3 * kPi / 4, AcGeVector3d::kZAxis);
  arc.setPosNumber(L"R");
  arc.setCaptionEnd(1);
  arc.setAngleZero(1);
  auto r = recorder();
  r->draw(&arc);
  const auto texts = all<plat::gi::Text>(r->displayList());
  ASSERT_EQ(texts.size(), 2u);
  for (const auto& t : texts) EXPECT_TRUE(t.xAxis.normal().isEqualTo(AcGeVector3d::kXAxis));

  // Without it each label runs along its own radius, turned only where it
  // would read upside down: outwards at the start (225 degrees turned to
  // 45), inwards at the end (315 degrees reads upright).
  arc.setAngleZero(0);
  r = recorder();
  r->draw(&arc);
  const auto radial = all<plat::gi::Text>(r->displayList());
  ASSERT_EQ(radial.size(), 2u);
  EXPECT_TRUE(radial[0].xAxis.normal().isEqualTo(AcGeVector3d(1, 1, 0).normal()));
  // At 135 degrees the inward radius points along (1,-1), which is the 315 degrees named above.
  EXPECT_TRUE(radial[1].xAxis.normal().isEqualTo(AcGeVector3d(1, -1, 0).normal()));
}

TEST_F(AxisDrawTest, ScreenConstantSymbolsOnScreenButNotInAPlot)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
  // The scale without a viewport serves as the reference for the two cases in which the screen
  // must not matter.
  const double setupScale = axis.getmmScale(nullptr);
  plat::gi::ViewportSpec spec;
  spec.pixelsPerUnit = 2.0;
  krv_setAxisVpAdjust(true);
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder screen(options, {spec});
  // With 2 pixels to the unit the scale is 5 / 2 * 1.5 = 3.75. Twice the pixels per unit would
  // halve it, so the symbol keeps its size on the screen while zooming.
  EXPECT_DOUBLE_EQ(axis.getmmScale(&screen.viewportDraw(0)), 5.0 / 2.0 * 1.5);
  options.plotGeneration = true;
  plat::gi::Recorder plot(options, {spec});
  // A plot has a true paper size, so the setup scale holds there even with the switch on.
  EXPECT_DOUBLE_EQ(axis.getmmScale(&plot.viewportDraw(0)), setupScale);
  krv_setAxisVpAdjust(false);
  // The same screen viewport gives the setup scale once the switch is off: the scale is worked out
  // on each call and not remembered from the earlier one.
  EXPECT_DOUBLE_EQ(axis.getmmScale(&screen.viewportDraw(0)), setupScale);
}

TEST_F(AxisDrawTest, AnArcTooSmallForItsSymbolStillGetsAFiniteSymbolCentre)
{
  KRV_CAxis arc(AcGePoint3d(0, 0, 0), 0.1, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  const AcGeCircArc3d carrier(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.1, 0.0, kPi / 2);
  for (int atStart : {1, 0}) {
    // The symbol radius of 10 is a hundred times the arc's. A root such as sqrt(R*R - r*r) would
    // be taken of 0.01 - 100 and give no number. The centre must still come out finite and on the
    // carrier, 0.1 from the origin.
    const AcGePoint3d c = arc.symbCenterPt(carrier, 10.0, atStart);
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
    EXPECT_NEAR(c.distanceTo(AcGePoint3d::kOrigin), 0.1, 1e-12);
  }
  auto r = recorder();
  arc.setPosNumber(L"S");
  r->draw(&arc);
  for (const auto& a : all<plat::gi::Arc>(r->displayList()))
    EXPECT_TRUE(std::isfinite(a.center.x) && std::isfinite(a.center.y));
}

TEST_F(AxisDrawTest, SnapsIntersectionsAndClosestPointsComeFromWhatIsDrawn)
{
  KRV_CAxis axis(AcGePoint3d(0, 0, 0), AcGePoint3d(10000, 0, 0));
  axis.setPosNumber(L"A");
  AcDbLine line(AcGePoint3d(5000, -1000, 0), AcGePoint3d(5000, 1000, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(axis.intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
  bool crossing = false;
  // The order and number of the intersections are left open, because the symbol's parts may take
  // part as well. The crossing with the line itself has to be among them.
  for (int i = 0; i < points.length(); ++i) crossing = crossing || points[i].isEqualTo(AcGePoint3d(5000, 0, 0));
  EXPECT_TRUE(crossing);

  KRV_CAxisRaster grid;
  auto* member = new KRV_CAxis(AcGePoint3d(0, 3000, 0), AcGePoint3d(10000, 3000, 0));
  // The member and its grid are tied from both sides: the axis gets its grid here, and the next
  // line enters it in the grid's list.
  member->setAxisRaster(&grid);
  grid.vecAxisNc(0).push_back(member);
  AcGePoint3d onCurve;
  // The grid itself has no curve to offer, so the answer comes from its member at y = 3000: the
  // foot of the perpendicular from (4000,3500).
  EXPECT_EQ(grid.getClosestPointTo(AcGePoint3d(4000, 3500, 0), onCurve), Acad::eOk);
  expectNear(onCurve, AcGePoint3d(4000, 3000, 0), 1e-6);
}

TEST_F(AxisDrawTest, InANonRectangularViewportALabelledEndIsPulledInsideTheClipBoundary)
{
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId paperSpace;
  table->getAt(ACDB_PAPER_SPACE, paperSpace);
  table->close();
  const AcDbObjectId viewportId = addLayoutViewport();

  // The symbol radius as this viewport sizes it.
  auto* placed = new KRV_CAxis(AcGePoint3d(-20, 0, 0), AcGePoint3d(5, 0, 0));
  placed->setPosNumber(L"A");
  const AcDbObjectId axisId = add(placed);
  plat::gi::ViewportSpec spec;
  spec.objectId = viewportId;
  // The axis is opened by its id on each call, and the spec is held by reference. Changes made
  // further down to the axis, the viewport or the spec take effect in the next drawing.
  auto drawn = [&]() {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(object, axisId, AcDb::kForRead), Acad::eOk);
    auto r = recorder(spec);
    r->draw(object);
    // Closed before the test goes on, since the axis and then the viewport are opened for write
    // below.
    object->close();
    return std::make_pair(all<plat::gi::Polyline>(r->displayList()), all<plat::gi::Arc>(r->displayList()));
  };
  // A first drawing just to learn the radius. The points of the axis, the view and the clip
  // boundary are all set as multiples of it afterwards.
  const auto arcs = drawn().second;
  ASSERT_EQ(arcs.size(), 1u);
  const double radius = arcs[0].major.length();

  // The axis from -20r to 5r, the whole of it inside the viewport's
  // rectangle; its clip boundary (in paper space, the view at half scale
  // about (100,100)) shows the model from -10r to 10r only.
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(object, axisId, AcDb::kForWrite), Acad::eOk);
  KRV_CAxis::cast(object)->setStartPoint(AcGePoint3d(-20 * radius, 0, 0));
  KRV_CAxis::cast(object)->setEndPoint(AcGePoint3d(5 * radius, 0, 0));
  object->close();
  // The view is 100 radii wide and starts at -50 radii, so it reaches to about 50 on the other
  // side. The whole axis lies within this rectangle, and only the clip boundary can cut it.
  spec.widthPixels = spec.heightPixels = static_cast<Adesk::UInt32>(100 * radius);
  spec.target = AcGePoint3d(-50 * radius, -50 * radius, 0);
  spec.camera = spec.target + AcGeVector3d::kZAxis;
  auto* clip = new AcDbPolyline();
  // Half the boundary's side is 5 radii on paper, which at half scale stands for 10 radii of the
  // model.
  const double h = 5 * radius;
  const AcGePoint2d corners[4] = {AcGePoint2d(100 - h, 100 - h), AcGePoint2d(100 + h, 100 - h),
                                  AcGePoint2d(100 + h, 100 + h), AcGePoint2d(100 - h, 100 + h)};
  for (unsigned int i = 0; i < 4; ++i) clip->addVertexAt(i, corners[i]);
  clip->setClosed(true);
  const AcDbObjectId clipId = add(clip, paperSpace);
  ASSERT_EQ(acdbOpenAcDbObject(object, viewportId, AcDb::kForWrite), Acad::eOk);
  // The viewport learns which entity bounds it before the clipping is switched on. The boundary
  // lies in the same paper space block as the viewport.
  AcDbViewport::cast(object)->setNonRectClipEntityId(clipId);
  AcDbViewport::cast(object)->setNonRectClipOn();
  object->close();

  krv_setAxisVpClip(true);
  const auto lines = drawn().first;
  ASSERT_EQ(lines.size(), 1u);
  // The boundary crosses the axis at -10 radii, and 2.5 radii further in is -7.5. The end at 5
  // radii is inside and unlabelled, so it stays. The tolerance grows with the radius, as the
  // coordinates do.
  expectNear(lines[0].points[0], AcGePoint3d(-7.5 * radius, 0, 0), 1e-6 * radius);
  expectNear(lines[0].points[1], AcGePoint3d(5 * radius, 0, 0), 1e-6 * radius);
}

TEST_F(AxisDrawTest, WithClippingOnAnArcStartsWhereItEntersTheViewport)
{
  KRV_CAxis probe;
  const double s = probe.getmmScale(nullptr);
  const double h = 5.0 * s, w = 1.8 * h;
  const double r = 0.5 * std::sqrt(h * h + w * w) + s;
  // The arc is a hundred times larger than its symbol, so the two recorded arcs cannot be confused
  // by their radii.
  const double R = 100 * r;
  KRV_CAxis arc(AcGePoint3d(0, 0, 0), R, 0.0, kPi / 2, AcGeVector3d::kZAxis);
  arc.setPosNumber(L"A");
  krv_setAxisVpClip(true);
  auto drawnArc = [&](const AcGePoint3d& lowerLeft, double width, double height) {
    plat::gi::ViewportSpec spec;
    spec.target = lowerLeft;
    spec.camera = lowerLeft + AcGeVector3d::kZAxis;
    spec.widthPixels = static_cast<Adesk::UInt32>(width);
    spec.heightPixels = static_cast<Adesk::UInt32>(height);
    auto rec = recorder(spec);
    rec->draw(&arc);
    // The list holds the symbol's circle as well as the axis. Only the axis has the radius R, to
    // within a millionth.
    for (const auto& a : all<plat::gi::Arc>(rec->displayList()))
      if (std::fabs(a.major.length() - R) < 1e-6 * R) return a;
    // A lambda that returns a value cannot use the fatal assertions, which return nothing. The
    // failure is recorded here and an empty arc handed back.
    ADD_FAILURE() << "no axis arc drawn";
    return plat::gi::Arc();
  };

  // The viewport ends at x = 80r: the start moves to where the arc enters it,
  // plus the angle of the symbol.
  const double delta = 4 * std::atan((R - std::sqrt(R * R - r * r)) / r);
  // (A recorded arc starts along its major axis.)
  auto startAngle = [](const plat::gi::Arc& a) { return std::atan2(a.major.y, a.major.x) + a.start; };
  const auto cut = drawnArc(AcGePoint3d(-200 * r, -200 * r, 0), 280 * r, 400 * r);
  const double border = -200 * r + std::floor(280 * r);  // the viewport is whole pixels wide
  // The border is near x = 80r, so the arc enters at about acos(0.8), or 36.9 degrees. To this
  // comes delta, which equals 2 * asin(r / R), about 0.02 radians here: one symbol diameter
  // measured along the arc.
  EXPECT_NEAR(startAngle(cut), std::acos(border / R) + delta, 1e-9);
  // The unlabelled end stays at 90 degrees, so the sweep shrinks by exactly what the start moved.
  EXPECT_NEAR(startAngle(cut) + cut.sweep, kPi / 2, 1e-9);

  // A viewport the extended arc does not meet: the arc as it is.
  const auto away = drawnArc(AcGePoint3d(-300 * r, -300 * r, 0), 100 * r, 100 * r);
  EXPECT_NEAR(startAngle(away), 0.0, 1e-9);
  EXPECT_NEAR(away.sweep, kPi / 2, 1e-9);
}
