/*
 * Runs small scripted drawables through a Recorder and compares the display list that results with
 * values worked out by hand. A test sets callbacks on a TestDrawable, Recorder::draw calls them
 * with a draw context, and the geometry calls made inside turn into list entries in call order.
 * The tests then pick entries by position and unpack them with as<T>, so an added or moved draw
 * call shifts the indices checked below it. The callbacks capture locals by reference and hand
 * results out through them, so those locals must outlive the draw. Two tests work on the
 * recorder's contexts directly, with no drawable at all.
 */
#include "ge/gecurv2d.h"
#include "ge/gelnsg2d.h"
#include "gi/acgi.h"
#include "gi/girecorder.h"
#include "rx/rxclass.h"
#include "TestDrawable.h"

#include <gtest/gtest.h>

#include <cmath>

using plat::gi::DisplayEntry;
using plat::gi::Recorder;
using plat::gi::ViewportSpec;

namespace {

constexpr double kPi = 3.141592653589793;

// The tolerance is absolute and applies per coordinate. An exact comparison would fail under
// kTurnScale, because the cosine of kPi / 2 comes out near 6e-17 rather than 0.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

// Hangs both vectors on the origin so that expectPoint can compare them. Length counts as well as
// direction: (0, 2, 0) does not match (0, 1, 0).
void expectVector(const AcGeVector3d& actual, const AcGeVector3d& expected)
{
  expectPoint(AcGePoint3d::kOrigin + actual, AcGePoint3d::kOrigin + expected);
}

void expectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected)
{
  // Sizes must agree before the loop, which indexes both vectors by the size of the first. A
  // failed ASSERT leaves this helper alone; the calling test runs on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    expectPoint(actual[i], expected[i]);
  }
}

// Unpacks the primitive of an entry as T. A different kind throws, which ends the running test as
// a failure instead of reading the wrong alternative. The reference points into the entry, so it
// lasts no longer than the entry does.
template <class T>
const T& as(const DisplayEntry& e)
{
  const T* p = std::get_if<T>(&e.primitive);
  if (!p)
    throw std::runtime_error("unexpected primitive kind");
  return *p;
}

// Makes specs numbered 11, 12, ... with object ids fakeId(21), fakeId(22), ...; the other fields
// keep their defaults. The gap of 10 between number and id is relied on in
// WorldDrawFalseAsksEveryViewport, and all three numberings (position 0, number 11, id 21) differ
// so that a mix-up shows.
std::vector<ViewportSpec> viewports(int count)
{
  std::vector<ViewportSpec> specs(count);
  for (int i = 0; i < count; ++i) {
    specs[i].number = 11 + i;
    specs[i].objectId = fakeId(21 + i);
  }
  return specs;
}

// The model transform p -> (10 - 2y, 2x, 2z): a translation, then a turn by
// a right angle and a scaling by 2.
const AcGeMatrix3d kShift = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
// The right factor acts first: (1, 0, 0) is scaled to (2, 0, 0), then turned to (0, 2, 0). As the
// scaling is uniform, the order of these two factors does not change the result; the order against
// kShift does.
const AcGeMatrix3d kTurnScale = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis) * AcGeMatrix3d::scaling(2.0);

// One long drawing covers the primitive kinds, first under both transforms, then under the shift
// alone, then under none. The checks after the draw go through the list in that same order.
TEST(GiRecorder, PrimitivesAreRecordedInWorldCoordinates)
{
  Recorder rec;
  AcGiPixelBGRA32 pixels[2] = {AcGiPixelBGRA32(1, 2, 3, 4), AcGiPixelBGRA32(5, 6, 7, 8)};
  // Starts as true so that the false expected later can come from nothing but the surplus pop.
  Adesk::Boolean popBelowStart = Adesk::kTrue;
  AcGeMatrix3d modelToWorld, worldToModel;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw* wd) {
    AcGiWorldGeometry& g = wd->geometry();
    g.pushModelTransform(kShift);
    // The second push composes with the first instead of replacing it: points now go through
    // kTurnScale and then kShift.
    g.pushModelTransform(kTurnScale);
    g.getModelToWorldTransform(modelToWorld);
    g.getWorldToModelTransform(worldToModel);
    const AcGePoint3d chain[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    const AcGePoint3d tri[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // False from a geometry call means that drawing goes on; AbortStopsDrawing shows the other
    // answer. The 7 is the base marker looked for in the entry.
    EXPECT_FALSE(g.polyline(3, chain, nullptr, 7));
    g.polygon(3, tri);
    g.circle(AcGePoint3d(1, 0, 0), 1.0, AcGeVector3d::kZAxis);
    // Three points of the unit circle about the origin, so the centre has to be worked out from
    // them and then lands at (10, 0, 0).
    g.circle(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
    // Starts in the direction (0, 1, 0) and sweeps a quarter turn about z, which ends at model
    // (-1, 0, 0).
    g.circularArc(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), kPi / 2);
    g.circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0), kAcGiArcSector);
    AcGiTextStyle style;
    style.setTextSize(0.5);
    // The count of 2 cuts the string: "AB" is recorded out of "ABCD".
    g.text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), L"ABCD", 2, Adesk::kFalse, style);
    g.xline(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
    g.ray(AcGePoint3d::kOrigin, AcGePoint3d(0, 1, 0));
    const AcGePoint3d worldPts[2] = {{5, 5, 5}, {6, 6, 6}};
    g.worldLine(worldPts);
    // Three dots from the origin in steps of (1, 0, 0): model x is 0, 1 and 2, which becomes world
    // y 0, 2 and 4.
    g.rowOfDots(3, AcGePoint3d::kOrigin, AcGeVector3d(1, 0, 0));
    g.popModelTransform();
    const AcGePoint3d dots[2] = {{0, 0, 0}, {1, 1, 1}};
    g.polypoint(2, dots);
    const AcGePoint3d grid[4] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    g.mesh(2, 2, grid);
    // Two faces, each written as a vertex count followed by that many indices: 3 with 0, 1, 2,
    // then 3 with 1, 3, 2.
    const Adesk::Int32 faces[8] = {3, 0, 1, 2, 3, 1, 3, 2};
    g.shell(4, grid, 8, faces);
    // Radii 2 and 1, from angle 0 to kPi, with the major axis tilted by a quarter turn. The arc
    // therefore starts 2 above the centre in y and passes 1 to the left of it halfway.
    g.ellipticalArc(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 2.0, 1.0, 0.0, kPi, kPi / 2);
    g.image(AcGiImageBGRA32(2, 1, pixels), AcGePoint3d::kOrigin, AcGeVector3d(2, 0, 0), AcGeVector3d(0, 1, 0));
    g.popModelTransform();
    // Two pushes have been undone by now, so this third pop has nothing to take off and must
    // answer false.
    popBelowStart = g.popModelTransform();
    // Drawn after the refused pop to show that it left the transform at identity: these points
    // must come out unchanged.
    const AcGePoint3d plain[2] = {{1, 1, 1}, {2, 2, 2}};
    g.polyline(2, plain);
    return true;
  };
  rec.draw(&d);

  EXPECT_FALSE(popBelowStart);
  // (1, 0, 0) goes to (10 - 0, 2, 0).
  expectPoint(modelToWorld * AcGePoint3d(1, 0, 0), AcGePoint3d(10, 2, 0));
  EXPECT_TRUE((modelToWorld * worldToModel).isEqualTo(AcGeMatrix3d::kIdentity));

  const plat::gi::DisplayList& list = rec.displayList();
  // An ASSERT, because the indexing below would run past a shorter list.
  ASSERT_EQ(list.size(), 17u);
  // A viewport of -1 marks what was recorded in a world draw; viewport passes store the position
  // of their viewport, from 0.
  for (const DisplayEntry& e : list)
    EXPECT_EQ(e.viewport, -1);

  const auto& chain = as<plat::gi::Polyline>(list[0]);
  // The last point by the formula: (1, 1, 0) goes to (10 - 2, 2, 0) = (8, 2, 0).
  expectPoints(chain.points, {{10, 0, 0}, {10, 2, 0}, {8, 2, 0}});
  EXPECT_FALSE(chain.closed);
  EXPECT_EQ(chain.baseMarker, 7);

  const auto& tri = as<plat::gi::Polyline>(list[1]);
  expectPoints(tri.points, {{10, 0, 0}, {10, 2, 0}, {8, 0, 0}});
  EXPECT_TRUE(tri.closed);

  const auto& circle = as<plat::gi::Arc>(list[2]);
  expectPoint(circle.center, AcGePoint3d(10, 2, 0));
  // The model radius of 1 times the scaling of 2. Lengths and normal are checked, not a start
  // point, since this form of circle is given none.
  EXPECT_NEAR(circle.major.length(), 2.0, 1e-12);
  EXPECT_NEAR(circle.minor.length(), 2.0, 1e-12);
  EXPECT_NEAR(circle.sweep, 2 * kPi, 1e-15);
  expectVector(circle.normal(), AcGeVector3d::kZAxis);

  const auto& circle3 = as<plat::gi::Arc>(list[3]);
  expectPoint(circle3.center, AcGePoint3d(10, 0, 0));
  expectPoint(circle3.pointAt(circle3.start), AcGePoint3d(10, 2, 0));
  EXPECT_NEAR(circle3.sweep, 2 * kPi, 1e-15);

  const auto& arc = as<plat::gi::Arc>(list[4]);
  expectPoint(arc.pointAt(arc.start), AcGePoint3d(8, 0, 0));  // model (0, 1, 0)
  expectPoint(arc.pointAt(arc.start + arc.sweep), AcGePoint3d(10, -2, 0));  // model (-1, 0, 0)
  EXPECT_EQ(arc.type, kAcGiArcSimple);

  const auto& arc3 = as<plat::gi::Arc>(list[5]);
  // The three defining points must come back in their order, the second at half the sweep because
  // the points lie a quarter turn apart.
  expectPoint(arc3.pointAt(arc3.start), AcGePoint3d(10, 2, 0));
  expectPoint(arc3.pointAt(arc3.start + arc3.sweep / 2), AcGePoint3d(8, 0, 0));
  expectPoint(arc3.pointAt(arc3.start + arc3.sweep), AcGePoint3d(10, -2, 0));
  EXPECT_EQ(arc3.type, kAcGiArcSector);

  const auto& text = as<plat::gi::Text>(list[6]);
  expectPoint(text.position, AcGePoint3d(8, 2, 0));
  // The scaling by 2 goes into the axes, while the text size in the style stays at the 0.5 that
  // was set. Applying it to both would count it twice.
  expectVector(text.xAxis, AcGeVector3d(0, 2, 0));
  expectVector(text.yAxis, AcGeVector3d(-2, 0, 0));
  expectVector(text.normal, AcGeVector3d::kZAxis);
  EXPECT_EQ(text.text, L"AB");
  EXPECT_EQ(text.style.textSize(), 0.5);

  const auto& xline = as<plat::gi::InfiniteLine>(list[7]);
  expectPoint(xline.base, AcGePoint3d(10, 0, 0));
  // The direction is the transformed difference of the two points given and is not brought to unit
  // length.
  expectVector(xline.direction, AcGeVector3d(0, 2, 0));
  EXPECT_TRUE(xline.bothWays);
  const auto& ray = as<plat::gi::InfiniteLine>(list[8]);
  expectVector(ray.direction, AcGeVector3d(-2, 0, 0));
  EXPECT_FALSE(ray.bothWays);

  expectPoints(as<plat::gi::Polyline>(list[9]).points, {{5, 5, 5}, {6, 6, 6}});  // world line: no transform
  expectPoints(as<plat::gi::Points>(list[10]).points, {{10, 0, 0}, {10, 2, 0}, {10, 4, 0}});

  // After the first pop only the shift is in force.
  expectPoints(as<plat::gi::Points>(list[11]).points, {{10, 0, 0}, {11, 1, 1}});
  const auto& mesh = as<plat::gi::Mesh>(list[12]);
  EXPECT_EQ(mesh.rows, 2u);
  EXPECT_EQ(mesh.columns, 2u);
  expectPoints(mesh.vertices, {{10, 0, 0}, {11, 0, 0}, {10, 1, 0}, {11, 1, 0}});
  const auto& shell = as<plat::gi::Shell>(list[13]);
  // Mesh and shell were given the same grid under the same transform, so their vertices must
  // agree.
  expectPoints(shell.vertices, mesh.vertices);
  ASSERT_EQ(shell.loops.size(), 2u);
  // A loop keeps the indices without the leading count.
  EXPECT_EQ(shell.loops[1].indices, (std::vector<Adesk::UInt32>{1, 3, 2}));
  const auto& ellipse = as<plat::gi::Arc>(list[14]);
  expectPoint(ellipse.pointAt(ellipse.start), AcGePoint3d(10, 2, 0));  // major axis turned to y
  expectPoint(ellipse.pointAt(ellipse.start + ellipse.sweep / 2), AcGePoint3d(9, 0, 0));
  const auto& image = as<plat::gi::Image>(list[15]);
  expectPoint(image.position, AcGePoint3d(10, 0, 0));
  // The shift moves the position but not u, which is a direction with length: translations do not
  // act on vectors.
  expectVector(image.u, AcGeVector3d(2, 0, 0));
  // A pixel is packed with its first constructor argument in the lowest byte: (1, 2, 3, 4) becomes
  // 0x04030201.
  EXPECT_EQ(image.pixels, (std::vector<Adesk::UInt32>{0x04030201u, 0x08070605u}));

  expectPoints(as<plat::gi::Polyline>(list[16]).points, {{1, 1, 1}, {2, 2, 2}});
}

// Pushing a vector instead of a matrix makes the model's z axis point along that vector.
TEST(GiRecorder, NormalPushTurnsThePlane)
{
  Recorder rec;
  TestDrawable d;
  const AcGeVector3d n = AcGeVector3d(1, 1, 0).normal();
  d.world = [&](AcGiWorldDraw* wd) {
    // Given with a length of about 4.24, yet the recorded normals must match the unit vector n:
    // the length must not act as a scaling.
    wd->geometry().pushModelTransform(AcGeVector3d(3, 3, 0));
    wd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
    wd->geometry().text(AcGePoint3d(1, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 0.0, L"x");
    return true;
  };
  rec.draw(&d);
  ASSERT_EQ(rec.displayList().size(), 2u);
  expectVector(as<plat::gi::Arc>(rec.displayList()[0]).normal(), n);
  const auto& text = as<plat::gi::Text>(rec.displayList()[1]);
  expectVector(text.normal, n);
  // The text point lies in the model's z = 0 plane, so its image must have no component along n.
  // Where in that plane it lands is left open here.
  EXPECT_NEAR(text.position.asVector().dotProduct(n), 0.0, 1e-12);
}

TEST(GiRecorder, EachTextTakesItsNormalThroughTheTransformInForce)
{
  // The same normal under a transform, another transform, none; then other
  // normals under one transform, a zero's sign apart too.
  Recorder rec;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw* wd) {
    AcGiGeometry& g = wd->geometry();
    // perpVector supplies a reading direction that is at right angles to whichever normal is
    // passed in.
    auto text = [&](const AcGeVector3d& normal) {
      g.text(AcGePoint3d::kOrigin, normal, normal.perpVector(), 1.0, 1.0, 0.0, L"x");
    };
    text(AcGeVector3d::kZAxis);
    // Turns z to about (0, -0.479, 0.878). The normal passed before and after is the same, so a
    // result carried over from the previous call would show up on either side of this push and
    // pop.
    g.pushModelTransform(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kXAxis));
    text(AcGeVector3d::kZAxis);
    g.popModelTransform();
    text(AcGeVector3d::kZAxis);
    text(AcGeVector3d::kXAxis);
    text(AcGeVector3d(0, 0, -1));
    // -0.0 compares equal to 0.0 though its bits differ; both spellings must give the normal (0,
    // 0, -1).
    text(AcGeVector3d(-0.0, 0, -1));
    return true;
  };
  rec.draw(&d);
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 6u);
  const AcGeVector3d wanted[] = {AcGeVector3d::kZAxis, AcGeMatrix3d::rotation(0.5, AcGeVector3d::kXAxis) * AcGeVector3d::kZAxis,
                                 AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, AcGeVector3d(0, 0, -1),
                                 AcGeVector3d(0, 0, -1)};
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(i);
    expectVector(as<plat::gi::Text>(list[i]).normal, wanted[i]);
  }
}

TEST(GiRecorder, TraitsAreCapturedPerPrimitive)
{
  // Four different ids, so that a value stored under the wrong trait is noticed.
  const AcDbObjectId layer = fakeId(101), linetype = fakeId(102), material = fakeId(103), plotStyle = fakeId(104);
  Recorder rec(plat::gi::RecorderOptions(), viewports(1));
  AcGiSubEntityTraits* seen = nullptr;
  TestDrawable d;
  // These settings are made before the world draw and form the base to which the viewport pass
  // returns.
  d.attributes = [&](AcGiDrawableTraits* t) {
    t->setColor(3);
    t->setLayer(layer);
    t->setLineType(linetype);
    t->setLineWeight(AcDb::kLnWt030);
  };
  const AcGePoint3d seg[2] = {{0, 0, 0}, {1, 0, 0}};
  d.world = [&](AcGiWorldDraw* wd) {
    AcGiSubEntityTraits& t = wd->subEntityTraits();
    seen = &t;
    wd->geometry().polyline(2, seg);
    t.setSelectionMarker(1201);
    t.setTrueColor(AcCmEntityColor(10, 20, 30));
    t.setFillType(kAcGiFillAlways);
    t.setLineWeight(AcDb::kLnWt050);
    t.setLineTypeScale(2.5);
    t.setThickness(4.0);
    t.setMaterial(material);
    t.setTransparency(AcCmTransparency(Adesk::UInt8(128)));
    t.setPlotStyleName(AcDb::kPlotStyleNameById, plotStyle);
    // With a true colour set, color() answers with the colour index looked up for it. The steps
    // below change the colour back and forth so that an index kept from an earlier colour would be
    // caught.
    EXPECT_EQ(t.color(), AcCmEntityColor::lookUpACI(10, 20, 30));
    // The index of another true colour, of an index colour between, and of
    // the first again.
    t.setTrueColor(AcCmEntityColor(250, 5, 5));
    EXPECT_EQ(t.color(), AcCmEntityColor::lookUpACI(250, 5, 5));
    EXPECT_NE(t.color(), AcCmEntityColor::lookUpACI(10, 20, 30));
    t.setColor(5);
    EXPECT_EQ(t.color(), 5);
    t.setTrueColor(AcCmEntityColor(10, 20, 30));
    EXPECT_EQ(t.color(), AcCmEntityColor::lookUpACI(10, 20, 30));
    // Takes the traits as they stand at this call: the last true colour set is (10, 20, 30),
    // whatever was set in between.
    wd->geometry().polygon(2, seg);
    // 256 is the colour index for ByLayer. The other traits stay, which is why the marker 1201 is
    // expected on this entry too.
    t.setColor(256);
    wd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
    // Answers false so that the viewport callback below is reached.
    return false;
  };
  d.viewport = [&](AcGiViewportDraw* vd) { vd->geometry().polyline(2, seg); };
  rec.draw(&d);

  const plat::gi::DisplayList& list = rec.displayList();
  // Three entries from the world draw and one from the single viewport.
  ASSERT_EQ(list.size(), 4u);
  const plat::gi::Traits& first = list[0].traits;
  EXPECT_EQ(first.color.colorIndex(), 3);
  EXPECT_EQ(first.layer, layer);
  EXPECT_EQ(first.linetype, linetype);
  EXPECT_EQ(first.lineWeight, AcDb::kLnWt030);
  EXPECT_EQ(first.marker, 0);
  EXPECT_EQ(first.fill, kAcGiFillNever);

  const plat::gi::Traits& second = list[1].traits;
  EXPECT_EQ(second.marker, 1201);
  EXPECT_EQ(second.color, AcCmEntityColor(10, 20, 30));
  EXPECT_EQ(second.fill, kAcGiFillAlways);
  EXPECT_EQ(second.lineWeight, AcDb::kLnWt050);
  EXPECT_EQ(second.linetypeScale, 2.5);
  EXPECT_EQ(second.thickness, 4.0);
  EXPECT_EQ(second.material, material);
  EXPECT_EQ(second.transparency.alpha(), 128);
  EXPECT_EQ(second.plotStyleType, AcDb::kPlotStyleNameById);
  EXPECT_EQ(second.plotStyle, plotStyle);
  // The layer was set in the attributes callback and not touched since, so it must still be there
  // among the changed traits.
  EXPECT_EQ(second.layer, layer);

  EXPECT_TRUE(list[2].traits.color.isByLayer());
  EXPECT_EQ(list[2].traits.marker, 1201);

  // The viewport pass starts again from what setAttributes left.
  const plat::gi::Traits& vp = list[3].traits;
  // The position of the viewport in the recorder's list, not its number 11.
  EXPECT_EQ(list[3].viewport, 0);
  EXPECT_EQ(vp.color.colorIndex(), 3);
  EXPECT_EQ(vp.marker, 0);
  EXPECT_EQ(vp.fill, kAcGiFillNever);
  EXPECT_EQ(vp.lineWeight, AcDb::kLnWt030);

  // The next drawable starts from fresh traits.
  TestDrawable plain;
  plain.world = [&](AcGiWorldDraw* wd) {
    wd->geometry().polyline(2, seg);
    return true;
  };
  rec.clear();
  rec.draw(&plain);
  ASSERT_EQ(rec.displayList().size(), 1u);
  const plat::gi::Traits& fresh = rec.displayList()[0].traits;
  EXPECT_TRUE(fresh.color.isByLayer());
  EXPECT_TRUE(fresh.layer.isNull());
  EXPECT_EQ(fresh.lineWeight, AcDb::kLnWtByLwDefault);
  EXPECT_EQ(fresh.material, AcDbObjectId::kNull);
  EXPECT_EQ(fresh.transparency.serializeOut(), 0u);
  // Starts as a real id, so a null afterwards proves that the call wrote to it.
  AcDbObjectId ps = fakeId(1);
  // The pointer was taken during the first draw and is read after a clear and a second draw, so
  // the traits object has to live on between draws. The plot style set by id must be gone from it.
  EXPECT_EQ(seen->getPlotStyleNameId(ps), AcDb::kPlotStyleNameByLayer);
  EXPECT_TRUE(ps.isNull());
}

TEST(GiRecorder, WorldDrawFalseAsksEveryViewport)
{
  Recorder rec(plat::gi::RecorderOptions(), viewports(3));
  std::vector<Adesk::UInt32> sequence;
  TestDrawable d;
  // Draws a line and still answers false: the line stays recorded and the viewports are asked in
  // addition.
  d.world = [](AcGiWorldDraw* wd) {
    const AcGePoint3d seg[2] = {{0, 0, 0}, {1, 0, 0}};
    wd->geometry().polyline(2, seg);
    return false;
  };
  d.viewport = [&](AcGiViewportDraw* vd) {
    // The viewport number serves as the radius, which lets the list show later which viewport made
    // which circle: 11, 12 and 13.
    const double id = static_cast<double>(vd->viewport().viewportId());
    vd->geometry().circle(AcGePoint3d::kOrigin, id, AcGeVector3d::kZAxis);
    EXPECT_EQ(vd->viewportObjectId(), fakeId(static_cast<Adesk::IntPtr>(id) + 10));
    // Validity is a matter of the whole recorder: 12 is accepted from all three viewports, not
    // just from the one that bears it.
    EXPECT_TRUE(vd->isValidId(12));
    EXPECT_FALSE(vd->isValidId(99));
    sequence.push_back(vd->sequenceNumber());
  };
  rec.draw(&d);

  EXPECT_EQ(d.worldCalls, 1);
  EXPECT_EQ(d.viewportCalls, 3);
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].viewport, -1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list[1 + i].viewport, i);
    EXPECT_NEAR(as<plat::gi::Arc>(list[1 + i]).major.length(), 11.0 + i, 1e-12);
  }
  ASSERT_EQ(sequence.size(), 3u);
  // The numbers must rise from one viewport to the next; their values and the size of the steps
  // are left open.
  EXPECT_LT(sequence[0], sequence[1]);
  EXPECT_LT(sequence[1], sequence[2]);

  // A world draw that answers true is all there is.
  TestDrawable done;
  // This drawable has no callbacks set, so what counts is the default answer of its world draw.
  rec.draw(&done);
  EXPECT_EQ(done.worldCalls, 1);
  EXPECT_EQ(done.viewportCalls, 0);

  // Without viewports there is nobody to ask.
  Recorder noViews;
  TestDrawable again;
  again.world = [](AcGiWorldDraw*) { return false; };
  noViews.draw(&again);
  EXPECT_EQ(again.viewportCalls, 0);
}

TEST(GiRecorder, DrawContextsAreRuntimeClasses)
{
  Recorder rec(plat::gi::RecorderOptions(), viewports(1));
  // The contexts can be fetched without any draw under way, but viewportDraw(0) needs the recorder
  // to have a viewport, hence viewports(1).
  AcGiViewportDraw& vd = rec.viewportDraw(0);
  EXPECT_TRUE(vd.isKindOf(AcGiViewportDraw::desc()));
  EXPECT_TRUE(vd.isKindOf(AcGiCommonDraw::desc()));
  EXPECT_FALSE(vd.isKindOf(AcGiWorldDraw::desc()));
  // isA gives the class of the object itself, here the implementing one, whereas isKindOf above
  // also accepts its bases.
  EXPECT_STREQ(vd.isA()->name(), L"AcGiViewportDrawImp");
  EXPECT_EQ(AcGiViewportDraw::cast(&vd), &vd);
  // A cast to an unrelated class gives null instead of a wrong pointer.
  EXPECT_EQ(AcGiWorldDraw::cast(&vd), nullptr);

  AcGiWorldDraw& wd = rec.worldDraw();
  EXPECT_TRUE(wd.isKindOf(AcGiWorldDraw::desc()));
  EXPECT_STREQ(wd.isA()->name(), L"AcGiWorldDrawImp");
  EXPECT_TRUE(wd.subEntityTraits().isKindOf(AcGiDrawableTraits::desc()));
  EXPECT_TRUE(wd.rawGeometry()->isKindOf(AcGiWorldGeometry::desc()));
  EXPECT_TRUE(vd.rawGeometry()->isKindOf(AcGiViewportGeometry::desc()));
  EXPECT_TRUE(vd.viewport().isKindOf(AcGiViewport::desc()));
  EXPECT_TRUE(wd.context()->isKindOf(AcGiContext::desc()));
}

// The child is drawn from within the parent's world draw, inheriting its transform but not its
// colour, and whatever the child leaves behind must be undone before the parent goes on.
TEST(GiRecorder, NestedDrawableDrawsUnderItsParent)
{
  Recorder rec(plat::gi::RecorderOptions(), viewports(2));
  TestDrawable child;
  child.objectId = fakeId(2);
  child.attributes = [](AcGiDrawableTraits* t) { t->setColor(5); };
  Adesk::Boolean childPop = Adesk::kTrue;
  child.world = [&](AcGiWorldDraw* wd) {
    childPop = wd->geometry().popModelTransform();  // the parent's shift is not the child's to pop
    const AcGePoint3d seg[2] = {{0, 0, 0}, {0, 1, 0}};
    wd->geometry().polyline(2, seg);
    wd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100)));  // left pushed
    // False brings viewport passes for the child, although the parent itself will answer true.
    return false;
  };
  child.viewport = [](AcGiViewportDraw* vd) {
    vd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
  };
  TestDrawable parent;
  parent.objectId = fakeId(1);
  parent.world = [&](AcGiWorldDraw* wd) {
    wd->geometry().pushModelTransform(kShift);
    wd->subEntityTraits().setColor(1);
    // Runs the child completely, its two viewport passes included, before it returns. That is why
    // the child's entries take places 0 to 2 and the parent's line comes last.
    wd->geometry().draw(&child);
    const AcGePoint3d seg[2] = {{0, 0, 0}, {1, 0, 0}};
    wd->geometry().polyline(2, seg);
    return true;
  };
  rec.draw(&parent);

  EXPECT_FALSE(childPop);
  EXPECT_EQ(child.viewportCalls, 2);
  EXPECT_EQ(parent.viewportCalls, 0);
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 4u);
  expectPoints(as<plat::gi::Polyline>(list[0]).points, {{10, 0, 0}, {10, 1, 0}});
  EXPECT_EQ(list[0].drawable, fakeId(2));
  // The child's own colour 5, not the 1 that the parent had set just before.
  EXPECT_EQ(list[0].traits.color.colorIndex(), 5);
  for (int i = 0; i < 2; ++i) {
    const DisplayEntry& e = list[1 + i];
    EXPECT_EQ(e.viewport, i);
    EXPECT_EQ(e.drawable, fakeId(2));
    EXPECT_EQ(e.traits.color.colorIndex(), 5);
    // The z of 0 shows that the child's leftover push of 100 was taken off before its viewport
    // passes, while the parent's shift stayed in force.
    expectPoint(as<plat::gi::Arc>(e).center, AcGePoint3d(10, 0, 0));
  }
  // The parent's transform and traits are back.
  expectPoints(as<plat::gi::Polyline>(list[3]).points, {{10, 0, 0}, {11, 0, 0}});
  EXPECT_EQ(list[3].drawable, fakeId(1));
  EXPECT_EQ(list[3].traits.color.colorIndex(), 1);
  EXPECT_EQ(list[3].viewport, -1);
}

TEST(GiRecorder, AbortStopsDrawing)
{
  Recorder rec(plat::gi::RecorderOptions(), viewports(1));
  const AcGePoint3d seg[2] = {{0, 0, 0}, {1, 0, 0}};
  // The three flags start opposite to what is expected, so a callback that did not run cannot
  // pass.
  Adesk::Boolean before = Adesk::kTrue, after = Adesk::kFalse, abortSeen = Adesk::kFalse;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw* wd) {
    before = wd->geometry().polyline(2, seg);
    // Requested in the middle of a drawing; the very next geometry call must already answer true
    // and record nothing.
    rec.requestAbort();
    after = wd->geometry().polyline(2, seg);
    abortSeen = wd->regenAbort();
    // Would normally send the recorder on to the viewport; the abort must prevent that as well.
    return false;
  };
  rec.draw(&d);
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
  EXPECT_TRUE(abortSeen);
  EXPECT_EQ(rec.displayList().size(), 1u);
  EXPECT_EQ(d.viewportCalls, 0);

  TestDrawable later;
  // The request outlasts the draw in which it was made: a further drawable is not even asked for
  // its world draw.
  rec.draw(&later);
  EXPECT_EQ(later.worldCalls, 0);
}

TEST(GiRecorder, ShellFaceListsAreChecked)
{
  // A face list as handed to shell, and how many loops should be recorded from it.
  struct Case {
    std::vector<Adesk::Int32> faces;
    std::size_t loops;  // 0: nothing drawn
  };
  // A count is followed by that many vertex indices, and a negative count makes a hole in the face
  // before it: -3, 0, 1, 2 is a hole of three vertices. With four vertices, valid indices are 0 to
  // 3.
  const Case cases[] = {
      {{4, 0, 1, 2, 3, -3, 0, 1, 2}, 2},  // a face and its hole
      {{3, 0, 1, 2, 0, 3, 1, 2, 3}, 1},   // a zero count ends the list
      {{3, 0, 1, 4}, 0},                  // no vertex 4
      {{3, 0, 1, -1}, 0},                 // negative index
      {{5, 0, 1, 2}, 0},                  // runs past the list
      {{-3, 0, 1, 2}, 0},                 // a hole without a face
      {{0}, 0},
  };
  const AcGePoint3d vertices[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    Recorder rec;
    TestDrawable d;
    d.world = [&](AcGiWorldDraw* wd) {
      // A rejected list answers false too, so it does not look like an abort to the caller.
      EXPECT_FALSE(wd->geometry().shell(4, vertices, static_cast<Adesk::UInt32>(c.faces.size()), c.faces.data()));
      return true;
    };
    rec.draw(&d);
    if (c.loops == 0) {
      EXPECT_TRUE(rec.displayList().empty());
    } else {
      ASSERT_EQ(rec.displayList().size(), 1u);
      const auto& shell = as<plat::gi::Shell>(rec.displayList()[0]);
      ASSERT_EQ(shell.loops.size(), c.loops);
      // Tells whether the last loop should be a hole by looking where the second count stands: at
      // index 4 after a triangle, at index 5 after a quadrilateral. It fits the two drawn rows
      // above (-3 at index 5, and 0 then 3); a new drawn row needs at least six numbers and a
      // first face of three or four vertices.
      EXPECT_EQ(shell.loops.back().hole, c.faces[4] < 0 || c.faces[5] < 0);
    }
  }
}

TEST(GiRecorder, ClipBoundariesAreClosedWithTheirDrawable)
{
  Recorder rec;
  bool clippingInside = false;
  TestDrawable d;
  d.world = [&](AcGiWorldDraw* wd) {
    // A null boundary is refused and leaves no entry, as the total of three below confirms.
    EXPECT_FALSE(wd->geometry().pushClipBoundary(nullptr));
    wd->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)));
    AcGiClipBoundary clip;
    // Two points stand for opposite corners of a rectangle. (0, 0) and (2, 1) become four corners,
    // which the transform then moves by 5 in x.
    clip.m_aptPoints.append(AcGePoint2d(0, 0));
    clip.m_aptPoints.append(AcGePoint2d(2, 1));
    EXPECT_TRUE(wd->geometry().pushClipBoundary(&clip));
    clippingInside = wd->context()->isBoundaryClipping();
    const AcGePoint3d seg[2] = {{0, 0, 0}, {1, 0, 0}};
    wd->geometry().polyline(2, seg);
    return true;  // leaves the clip pushed
  };
  rec.draw(&d);
  EXPECT_TRUE(clippingInside);
  // Clipping must be off again after the draw, although the drawable did not pop its clip.
  EXPECT_FALSE(rec.worldDraw().context()->isBoundaryClipping());
  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 3u);
  expectPoints(as<plat::gi::ClipBegin>(list[0]).boundary, {{5, 0, 0}, {7, 0, 0}, {7, 1, 0}, {5, 1, 0}});
  EXPECT_TRUE(std::holds_alternative<plat::gi::Polyline>(list[1].primitive));
  // This entry comes from no call in the callback; it is added when the drawable ends.
  EXPECT_TRUE(std::holds_alternative<plat::gi::ClipEnd>(list[2].primitive));
}

// The upper half of the unit circle, from (1, 0) to (-1, 0).
class HalfCircle : public AcGeCurve2d {
public:
  // Reports the general curve type, so nothing here marks it as a circular arc and its shape has
  // to be found by evaluating points.
  AcGe::EntityId type() const override { return AcGe::kCurve2d; }
  AcGeEntity2d* copy() const override { return new HalfCircle(*this); }
  // Leaves the curve where it is; the test below places it through the model transform instead.
  AcGeEntity2d& transformBy(const AcGeMatrix2d&) override { return *this; }
  // Compares identity, not shape: a copy is not equal to its original.
  bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& = AcGeContext::gTol) const override
  {
    return &other == this;
  }
  void getInterval(AcGeInterval& range) const override { range.set(0.0, kPi); }
  AcGeCurve2d& reverseParam() override { return *this; }
  AcGePoint2d evalPoint(double t) const override { return AcGePoint2d(std::cos(t), std::sin(t)); }
  AcGePoint2d evalPoint(double t, int numDeriv, AcGeVector2dArray& derivs) const override
  {
    // Emptied first, since the caller may pass an array still holding derivatives from an earlier
    // point. Afterwards the first derivative is at 0 and the second at 1; asking for more than two
    // still gives two.
    derivs.setLogicalLength(0);
    if (numDeriv > 0)
      derivs.append(AcGeVector2d(-std::sin(t), std::cos(t)));
    if (numDeriv > 1)
      derivs.append(AcGeVector2d(-std::cos(t), -std::sin(t)));
    return evalPoint(t);
  }
};

TEST(GiRecorder, EdgeBoundaryIsSampledWithinTheDeviation)
{
  plat::gi::RecorderOptions options;
  // On a unit circle a chord spanning the angle a strays by 1 - cos(a / 2). To stay within 0.01, a
  // may be at most about 0.283, so the half turn needs at least 12 chords.
  options.deviation = 0.01;
  Recorder rec(options);
  HalfCircle arc;
  AcGeLineSeg2d chord(AcGePoint2d(1, 0), AcGePoint2d(-1, 0));  // runs against the boundary
  TestDrawable d;
  d.world = [&](AcGiWorldDraw* wd) {
    wd->geometry().pushModelTransform(kShift);
    // Holds plain pointers to curves on the stack; they stay the test's own and must outlive the
    // edge calls.
    AcArray<AcGeCurve2d*> boundary;
    boundary.append(&arc);
    boundary.append(&chord);
    wd->geometry().edge(boundary);
    boundary.append(nullptr);
    wd->geometry().edge(boundary);  // a missing curve draws nothing
    return true;
  };
  rec.draw(&d);

  // One entry from two edge calls: the boundary with the null pointer adds nothing, not even the
  // part that its valid curves would give.
  ASSERT_EQ(rec.displayList().size(), 1u);
  const auto& outline = as<plat::gi::Polyline>(rec.displayList()[0]);
  EXPECT_TRUE(outline.closed);
  const std::vector<AcGePoint3d>& pts = outline.points;
  ASSERT_GT(pts.size(), 8u);
  // The start of the arc, (1, 0), moved by 10.
  expectPoint(pts.front(), AcGePoint3d(11, 0, 0));
  expectPoint(pts.back(), AcGePoint3d(9, 0, 0));  // the chord brings the outline back to its start
  const AcGePoint3d centre(10, 0, 0);
  // Looks at neighbouring pairs and stops before the closing chord, whose middle is meant to pass
  // through the centre.
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    EXPECT_NEAR(pts[i].distanceTo(centre), 1.0, 1e-12);
    // No point may appear twice in a row, in particular where one curve joins the next.
    EXPECT_GT(pts[i].distanceTo(pts[i + 1]), 0.0);
    const AcGePoint3d mid = pts[i] + (pts[i + 1] - pts[i]) * 0.5;
    // The gap between the middle of a chord and the circle is the largest error of that chord.
    EXPECT_LE(1.0 - mid.distanceTo(centre), 0.01);
  }
}

// Two views of the same target, one from above and one from the side, are checked first through
// their queries and then by drawing in device and eye coordinates.
TEST(GiRecorder, ViewportDescribesItsView)
{
  ViewportSpec top;
  top.target = AcGePoint3d(1, 2, 3);
  top.camera = AcGePoint3d(1, 2, 13);
  top.pixelsPerUnit = 4.0;
  top.widthPixels = 100;
  top.heightPixels = 50;
  top.hiddenLayers = {fakeId(7)};
  // Copied after the other fields are set, so the side view shares target, scale and pixel size
  // and differs in camera and up direction.
  ViewportSpec side = top;
  side.camera = AcGePoint3d(11, 2, 3);  // looking along -x
  side.up = AcGeVector3d::kZAxis;
  plat::gi::RecorderOptions options;
  options.plotGeneration = true;
  Recorder rec(options, {top, side});

  AcGiViewportDraw& vd = rec.viewportDraw(0);
  AcGeMatrix3d worldToEye;
  vd.viewport().getWorldToEyeTransform(worldToEye);
  // Eye coordinates have their origin at the target, not at the camera: the camera itself lies at
  // (0, 0, 10).
  expectPoint(worldToEye * AcGePoint3d(1, 2, 13), AcGePoint3d(0, 0, 10));
  expectPoint(worldToEye * AcGePoint3d(2, 3, 3), AcGePoint3d(1, 1, 0));
  // Points from the target to the camera and keeps the full distance of 10.
  expectVector(vd.viewport().viewDir(), AcGeVector3d(0, 0, 10));
  AcGePoint2d pixels;
  vd.viewport().getNumPixelsInUnitSquare(AcGePoint3d::kOrigin, pixels);
  EXPECT_EQ(pixels.x, 4.0);
  // Equal to half a pixel at 4 pixels per unit: 0.5 / 4.
  EXPECT_EQ(vd.deviation(kAcGiMaxDevForCurve, AcGePoint3d::kOrigin), 0.125);
  EXPECT_FALSE(vd.viewport().layerVisible(fakeId(7)));
  EXPECT_TRUE(vd.viewport().layerVisible(fakeId(8)));
  EXPECT_TRUE(vd.context()->isPlotGeneration());

  // Pixel (50, 25) is the middle of the 100 by 50 view and so falls on the target. Four pixels to
  // the right make one unit.
  const AcGePoint3d dc[2] = {{50, 25, 0}, {54, 25, 0}};
  // Recorded straight into the list, without a draw around it.
  vd.geometry().polylineDc(2, dc);
  AcGiViewportDraw& sideDraw = rec.viewportDraw(1);
  sideDraw.geometry().polylineDc(2, dc);
  // One unit up in the eye's own axes, which in the side view means one unit along world z: from
  // (1, 2, 3) to (1, 2, 4).
  const AcGePoint3d eye[2] = {{0, 0, 0}, {0, 1, 0}};
  sideDraw.geometry().polygonEye(2, eye);

  const plat::gi::DisplayList& list = rec.displayList();
  ASSERT_EQ(list.size(), 3u);
  expectPoints(as<plat::gi::Polyline>(list[0]).points, {{1, 2, 3}, {2, 2, 3}});
  EXPECT_EQ(list[0].viewport, 0);
  // From the side, screen x runs along world y and screen y along world z.
  expectPoints(as<plat::gi::Polyline>(list[1]).points, {{1, 2, 3}, {1, 3, 3}});
  EXPECT_EQ(list[1].viewport, 1);
  expectPoints(as<plat::gi::Polyline>(list[2]).points, {{1, 2, 3}, {1, 2, 4}});
  EXPECT_TRUE(as<plat::gi::Polyline>(list[2]).closed);
}

}  // namespace

// Entries recorded after a clear hold only what their own drawing gave
// them, whatever the entries cleared before held.
TEST(GiRecorder, EntriesAfterAClearHoldNothingOfTheClearedOnes)
{
  const AcGePoint3d three[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)};
  const AcGePoint3d two[2] = {AcGePoint3d(5, 5, 0), AcGePoint3d(6, 5, 0)};
  const AcGeVector3d up(0, 0, 1);
  // Differs from a default style in size, font and name, so anything left over from it would be
  // seen in the later text.
  AcGiTextStyle big;
  big.setTextSize(7.0);
  big.setFont(L"a font of a long name", true, false, 0, 0);
  big.setStyleName(L"a style of a long name");
  TestDrawable first;
  // Its three entries match those of the second drawable by kind and place, but with more in them:
  // an extra point, a normal, a marker, a closed outline and longer strings.
  first.world = [&](AcGiWorldDraw* wd) {
    wd->geometry().polyline(3, three, &up, 17);
    wd->geometry().text(three[1], up, AcGeVector3d::kXAxis, L"%%c12 a long text", -1, Adesk::kFalse, big);
    wd->geometry().polygon(3, three);
    return true;
  };
  TestDrawable second;
  second.world = [&](AcGiWorldDraw* wd) {
    wd->geometry().polyline(2, two);
    // The count of 1 keeps "a" out of "ab", and the raw flag is the opposite of the one used in
    // the first drawable.
    wd->geometry().text(two[0], up, AcGeVector3d::kYAxis, L"ab", 1, Adesk::kTrue, AcGiTextStyle());
    wd->geometry().polyline(2, two);
    return true;
  };

  // The yardstick: a recorder that has held nothing but the second drawable.
  Recorder fresh(plat::gi::RecorderOptions{}, {});
  fresh.draw(&second);
  Recorder reused(plat::gi::RecorderOptions{}, {});
  // Two rounds, so that the first drawable too is once recorded after a clear.
  for (int round = 0; round < 2; ++round) {
    reused.draw(&first);
    reused.clear();
  }
  reused.draw(&second);

  const plat::gi::DisplayList& want = fresh.displayList();
  const plat::gi::DisplayList& got = reused.displayList();
  ASSERT_EQ(got.size(), 3u);
  ASSERT_EQ(want.size(), 3u);
  // Entries 0 and 2 are the lines. Before the clear, place 0 held a line with normal and marker,
  // place 2 a closed polygon.
  for (std::size_t i : {0u, 2u}) {
    SCOPED_TRACE(i);
    const auto& line = as<plat::gi::Polyline>(got[i]);
    expectPoints(line.points, {two[0], two[1]});
    EXPECT_FALSE(line.closed);
    EXPECT_TRUE(line.normal.isZeroLength());
    // -1 stands for a marker that was not given; a leftover would read 17.
    EXPECT_EQ(line.baseMarker, -1);
    EXPECT_TRUE(line.widths.empty());
  }
  const auto& text = as<plat::gi::Text>(got[1]);
  const auto& wanted = as<plat::gi::Text>(want[1]);
  EXPECT_EQ(text.text, L"a");
  EXPECT_TRUE(text.raw);
  expectPoint(text.position, two[0]);
  // Compared with the fresh recorder rather than with written numbers, as the axes and the default
  // style's values are not spelled out in this test.
  expectVector(text.xAxis, wanted.xAxis);
  expectVector(text.yAxis, wanted.yAxis);
  expectVector(text.normal, wanted.normal);
  EXPECT_EQ(text.style.textSize(), wanted.style.textSize());
  EXPECT_STREQ(text.style.styleName(), wanted.style.styleName());
  EXPECT_STREQ(text.style.fileName(), wanted.style.fileName());
}

// A drawable of many primitives handed on while it draws: runs of the size
// asked for, in the order drawn, a clip's end and texts among them; what
// comes after the last run stays in the list.
TEST(GiRecorder, AFullListIsHandedOnInRunsWhileADrawableDraws)
{
  TestDrawable d;
  // Depends on nothing that changes between draws, so drawing it twice gives two sequences that
  // can be compared entry by entry.
  d.world = [&](AcGiWorldDraw* wd) {
    AcGiWorldGeometry& g = wd->geometry();
    AcGiClipBoundary clip;
    clip.m_aptPoints.append(AcGePoint2d(0, 0));
    clip.m_aptPoints.append(AcGePoint2d(9, 9));
    g.pushClipBoundary(&clip);
    for (int i = 0; i < 9; ++i) {
      g.circle(AcGePoint3d(i, 0, 0), 1.0, AcGeVector3d::kZAxis);
      if (i % 3 == 0) {
        const AcGePoint3d seg[2] = {{double(i), 1, 0}, {double(i), 2, 0}};
        g.polyline(2, seg);
      }
      // The string passed is a temporary that ends with the call, so the entry needs its own copy
      // of the characters.
      if (i % 4 == 0)
        g.text(AcGePoint3d(i, 3, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 0.0,
               (L"text " + std::to_wstring(i)).c_str());
    }
    return true;  // leaves the clip to be closed
  };
  Recorder whole;
  whole.draw(&d);
  // One clip start, 9 circles, 3 lines (i = 0, 3, 6), 3 texts (i = 0, 4, 8) and one clip end.
  ASSERT_EQ(whole.displayList().size(), 17u);

  Recorder runs;
  std::vector<std::size_t> sizes;
  plat::gi::DisplayList handed;
  // The callback gets a run as soon as 4 entries are there, while the drawable is still drawing.
  // It copies them because they leave the recorder's list afterwards.
  runs.handOn(4, [&](const plat::gi::DisplayList& run) {
    sizes.push_back(run.size());
    handed.insert(handed.end(), run.begin(), run.end());
  });
  runs.draw(&d);
  EXPECT_EQ(sizes, (std::vector<std::size_t>{4, 4, 4, 4}));
  // 17 entries make four runs of 4 with one left over: the clip end that is added as the drawable
  // finishes.
  ASSERT_EQ(runs.displayList().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<plat::gi::ClipEnd>(runs.displayList()[0].primitive));
  // Put behind the runs, the remainder completes the sequence for the comparison below.
  handed.insert(handed.end(), runs.displayList().begin(), runs.displayList().end());

  const plat::gi::DisplayList& want = whole.displayList();
  ASSERT_EQ(handed.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    // Kinds are compared first, so the unpacking below cannot meet the wrong one. For the clip
    // entries this is the whole check.
    ASSERT_EQ(handed[i].primitive.index(), want[i].primitive.index());
    if (const auto* arc = std::get_if<plat::gi::Arc>(&want[i].primitive)) {
      expectPoint(as<plat::gi::Arc>(handed[i]).center, arc->center);
    } else if (const auto* line = std::get_if<plat::gi::Polyline>(&want[i].primitive)) {
      expectPoints(as<plat::gi::Polyline>(handed[i]).points, line->points);
    } else if (const auto* text = std::get_if<plat::gi::Text>(&want[i].primitive)) {
      EXPECT_EQ(as<plat::gi::Text>(handed[i]).text, text->text);
    }
  }
}
