/*
 * Checks the world and viewport draw contexts, which record primitives so that they can be read
 * back as line segments, arcs and points. The tests draw through the AcGi interfaces and then
 * inspect the recorded lists through myGeometry(). What gets recorded depends on state set before
 * the primitive: the transform stack, the selection marker and the collect switch. The viewport
 * context also depends on the tile mode and on a viewport entity that it holds open during its
 * lifetime.
 */
#include "BaseTestSupport.h"

#include "KRV_CGiWorldDraw.h"

#include "db/dbpline.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"
#include "gi/gitextstyle.h"

#include <cmath>

using KRV_CGiWorldDrawTest = BaseDbTest;

TEST_F(KRV_CGiWorldDrawTest, DefaultTraits)
{
  KRV_CGiSubEntityTraits traits;
  EXPECT_EQ(traits.color(), 0);
  EXPECT_TRUE(traits.layerId().isNull());
  EXPECT_TRUE(traits.lineTypeId().isNull());
  EXPECT_EQ(traits.fillType(), kAcGiFillNever);
  EXPECT_EQ(traits.thickness(), 1.0);
  EXPECT_EQ(traits.trueColor().color(), 0xC2000000u);
  EXPECT_EQ(traits.lineWeight(), AcDb::kLnWtByLwDefault);
  EXPECT_EQ(traits.lineTypeScale(), 1.0);
  EXPECT_EQ(traits.useTrueColor(), 0);
  // Setting a true colour switches useTrueColor on and setColor() switches it off again. The copy
  // is taken in between, so it has to keep the true colour after the original has changed.
  traits.setTrueColor(AcCmEntityColor(1, 2, 3));
  EXPECT_EQ(traits.useTrueColor(), 1);
  KRV_CGiSubEntityTraits copy(traits);
  EXPECT_EQ(copy.trueColor().color(), traits.trueColor().color());
  traits.setColor(5);
  EXPECT_EQ(traits.useTrueColor(), 0);
  EXPECT_EQ(copy.useTrueColor(), 1);
}

TEST_F(KRV_CGiWorldDrawTest, NeutralAnswersOfBothContexts)
{
  // The unusual regen type shows that the constructor's value is handed back unchanged, while the
  // default viewport context answers kAcGiStandardDisplay.
  KRV_CGiWorldDraw world(AcGiRegenType(13), 1, KRV_CGiCommonDraw::kAllMarkers);
  KRV_CGiViewportDraw viewport;
  // Both contexts go through their common base, so one set of checks covers the virtual interface
  // of each.
  for (AcGiCommonDraw* draw : {static_cast<AcGiCommonDraw*>(&world), static_cast<AcGiCommonDraw*>(&viewport)}) {
    EXPECT_FALSE(draw->regenAbort());
    EXPECT_FALSE(draw->isDragging());
    EXPECT_FALSE(draw->secondaryCall());
    EXPECT_EQ(draw->numberOfIsolines(), 0u);
    // The answer depends on the kind of deviation asked for: 1.0 for curves and 0.0 for circles.
    EXPECT_EQ(draw->deviation(kAcGiMaxDevForCurve, AcGePoint3d::kOrigin), 1.0);
    EXPECT_EQ(draw->deviation(kAcGiMaxDevForCircle, AcGePoint3d::kOrigin), 0.0);
    EXPECT_EQ(draw->context()->database(), db);
    EXPECT_FALSE(draw->context()->isPlotGeneration());
  }
  EXPECT_EQ(world.regenType(), 13);
  EXPECT_EQ(viewport.regenType(), kAcGiStandardDisplay);
  EXPECT_FALSE(viewport.isValidId(0));
  EXPECT_EQ(viewport.sequenceNumber(), 0u);
  EXPECT_FALSE(world.box(AcGePoint3d::kOrigin, AcGePoint3d(1, 1, 1)));
  EXPECT_FALSE(world.geometry().xline(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  EXPECT_FALSE(world.geometry().ray(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  EXPECT_FALSE(world.geometry().pushClipBoundary(nullptr));
  // The refused calls above, box, xline and ray among them, must not leave any segments behind.
  EXPECT_TRUE(world.myGeometry().getLineSegs().empty());
  // The runtime class descriptors must be registered before cast(), isA() and desc() can be used.
  KRV_CGiWorldDraw::rxInit();
  KRV_CGiViewportDraw::rxInit();
  EXPECT_TRUE(KRV_CGiWorldDraw::cast(&world) != nullptr);
  EXPECT_TRUE(world.isA()->isDerivedFrom(AcGiWorldDraw::desc()));
  EXPECT_TRUE(KRV_CGiViewportDraw::cast(&world) == nullptr);
}

TEST_F(KRV_CGiWorldDrawTest, PrimitivesAreRecordedInWorldCoordinates)
{
  KRV_CGiWorldDraw draw;
  AcGiWorldGeometry& geometry = draw.geometry();
  AcGeMatrix3d move;
  move.setToTranslation(AcGeVector3d(10, 0, 0));
  // The move by 10 in x is in force for the primitives up to the pop, so the recorded points are
  // expected 10 further along x than the points passed in.
  geometry.pushModelTransform(move);
  const AcGePoint3d triangle[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)};
  geometry.polygon(3, triangle);
  // The three-point form records the arc from the first point through the second to the third,
  // here half a turn from (1, 0, 0) to (-1, 0, 0).
  geometry.circle(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
  geometry.circularArc(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1e-12);
  // The sector starts at radius 2 along y and turns a quarter: from (0, 2, 0) to (-2, 0, 0), which
  // the move turns into (10, 2, 0) and (8, 0, 0).
  geometry.circularArc(AcGePoint3d::kOrigin, 2.0, AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, M_PI / 2,
                       kAcGiArcSector);
  geometry.popModelTransform();

  const auto& segments = draw.myGeometry().getLineSegs();
  ASSERT_EQ(segments.size(), 5u);  // the triangle's three sides, then the sector's two radii
  EXPECT_TRUE(segments[0].startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(segments[2].startPoint().isEqualTo(AcGePoint3d(10, 1, 0)));
  // The polygon is closed by a third side that runs back to the first corner.
  EXPECT_TRUE(segments[2].endPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  // The two radii of the sector end at the arc's start and at its end, in that order.
  EXPECT_TRUE(segments[3].endPoint().isEqualTo(AcGePoint3d(10, 2, 0)));
  EXPECT_TRUE(segments[4].endPoint().isEqualTo(AcGePoint3d(8, 0, 0)));

  const auto& arcs = draw.myGeometry().getCircArcs();
  ASSERT_EQ(arcs.size(), 2u);  // the tiny sweep records nothing
  EXPECT_TRUE(arcs[0].startPoint().isEqualTo(AcGePoint3d(11, 0, 0)));
  EXPECT_TRUE(arcs[0].endPoint().isEqualTo(AcGePoint3d(9, 0, 0)));
  EXPECT_NEAR(arcs[0].endAng() - arcs[0].startAng(), M_PI, 1e-9);  // an arc, not the full circle
  // The reference vector is derived from the normal and not taken from the start vector passed in,
  // so the start of the arc is checked as a point and not as an angle.
  EXPECT_TRUE(arcs[1].refVec().isEqualTo(AcGeVector3d::kZAxis.perpVector()));
  EXPECT_TRUE(arcs[1].startPoint().isEqualTo(AcGePoint3d(10, 2, 0)));
}

TEST_F(KRV_CGiWorldDrawTest, MarkerFilterAndCollectSwitch)
{
  // With 7 as the marker filter, the line drawn under marker 6 is dropped and the one under marker
  // 7 is kept, which leaves one segment.
  KRV_CGiWorldDraw filtered(kAcGiStandardDisplay, 1, 7);
  // The 0 switches collecting off, and that wins even though the filter lets every marker through.
  KRV_CGiWorldDraw off(kAcGiStandardDisplay, 0, KRV_CGiCommonDraw::kAllMarkers);
  const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)};
  for (KRV_CGiWorldDraw* draw : {&filtered, &off}) {
    draw->subEntityTraits().setSelectionMarker(6);
    draw->geometry().polyline(2, line);
    draw->subEntityTraits().setSelectionMarker(7);
    draw->geometry().polyline(2, line);
  }
  EXPECT_EQ(filtered.myGeometry().getLineSegs().size(), 1u);
  EXPECT_TRUE(off.myGeometry().getLineSegs().empty());
}

TEST_F(KRV_CGiWorldDrawTest, PointSetAndWorldLineBecomeSegments)
{
  KRV_CGiViewportDraw draw;
  const AcGePoint3d points[3] = {AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(3, 0, 0)};
  const Adesk::LongPtr markers[3] = {5, 6, 7};
  // The call returns false but still records: each point becomes a segment of zero length, giving
  // three, and the world line below adds the fourth.
  EXPECT_FALSE(draw.geometry().polypoint(3, points, nullptr, markers));
  const AcGePoint3d ends[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0)};
  draw.geometry().worldLine(ends);
  const auto& segments = draw.myGeometry().getLineSegs();
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_TRUE(segments[1].startPoint().isEqualTo(segments[1].endPoint()));
  EXPECT_TRUE(segments[3].endPoint().isEqualTo(AcGePoint3d(0, 5, 0)));
}

TEST_F(KRV_CGiWorldDrawTest, TransformStackAndPositionPushes)
{
  KRV_CGiWorldDraw draw;
  AcGeMatrix3d a, b;
  a.setToTranslation(AcGeVector3d(1, 0, 0));
  b.setToScaling(2.0);
  EXPECT_TRUE(draw.geometry().pushModelTransform(a));
  EXPECT_TRUE(draw.geometry().pushModelTransform(b));
  // A newly pushed matrix is multiplied on the right, so it acts on the points first: x = 3
  // becomes 6 under b and then 7 under a. The reverse order would give 8.
  EXPECT_TRUE(draw.myGeometry().common().modelTransform().isEqualTo(a * b));
  EXPECT_TRUE(draw.geometry().popModelTransform());
  EXPECT_TRUE(draw.myGeometry().common().modelTransform().isEqualTo(a));
  // The scale push answers with the identity and leaves the current product at a, whatever point
  // is passed.
  EXPECT_TRUE(draw.geometry().pushScaleTransform(kAcGiWorldScale, AcGePoint3d(3, 3, 3)).isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(draw.myGeometry().common().modelTransform().isEqualTo(a));
  draw.geometry().popModelTransform();
  // Popping too often must be harmless and leave the identity in place.
  draw.geometry().popModelTransform();  // nothing left to pop
  EXPECT_TRUE(draw.myGeometry().common().modelTransform().isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST_F(KRV_CGiWorldDrawTest, CopiedGeometryRecordsOnItsOwn)
{
  KRV_CGiWorldDraw draw;
  const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
  draw.geometry().polyline(2, line);
  // The copy takes over the segment recorded so far and then grows alone, so it ends with two
  // while the source keeps one.
  KRV_CGiWorldGeometry copy(draw.myGeometry());
  copy.polyline(2, line);
  EXPECT_EQ(copy.getLineSegs().size(), 2u);
  EXPECT_EQ(draw.myGeometry().getLineSegs().size(), 1u);
}

TEST_F(KRV_CGiWorldDrawTest, TextRecordsItsCornersAndEmptyTextNothing)
{
  KRV_CGiWorldDraw draw;
  AcGiTextStyle style;
  style.setTextSize(2.0);
  // A length of -1 means that the text runs up to its terminator, so this string has no characters
  // and yields no corners.
  draw.geometry().text(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"", -1, false, style);
  EXPECT_TRUE(draw.myGeometry().getPoints3d().empty());
  draw.geometry().text(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"AB", -1, false, style);
  // Held as a reference, so the last check of this test sees the list as it is after the third
  // text call.
  const auto& points = draw.myGeometry().getPoints3d();
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 5, 0)));
  // Corner 2 lies diagonally opposite the insertion point, so its offset from corner 0 is the
  // width and height that the style reports.
  const AcGePoint2d size = style.extents(L"AB", true, -1, false);
  EXPECT_NEAR(points[2].x - points[0].x, size.x, 1e-9);
  EXPECT_NEAR(points[2].y - points[0].y, size.y, 1e-9);
  // The overload with height, width and oblique angle answers false and records nothing.
  EXPECT_FALSE(draw.geometry().text(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1, 1, 0, L"x"));
  EXPECT_EQ(points.size(), 4u);
}

TEST_F(KRV_CGiWorldDrawTest, ViewportIdIsDroppedInModelSpace)
{
  db->setTilemode(true);
  // With the tile mode on, the viewport id passed in is ignored and the context answers with
  // neutral values.
  KRV_CGiViewportDraw inModel(db->activeViewportId(), kAcGiStandardDisplay, 1, KRV_CGiCommonDraw::kAllMarkers);
  EXPECT_EQ(inModel.viewport().viewportId(), 0u);
  EXPECT_FALSE(inModel.viewport().isPerspective());
  EXPECT_TRUE(inModel.viewportObjectId().isNull());
  db->setTilemode(false);
  {
    // With the tile mode off, the same kind of call keeps the id. The context ends with this
    // block, before the tile mode is switched back.
    KRV_CGiViewportDraw inPaper(db->activeViewportId(), kAcGiStandardDisplay, 1, KRV_CGiCommonDraw::kAllMarkers);
    EXPECT_EQ(inPaper.viewportObjectId(), db->activeViewportId());
    EXPECT_TRUE(inPaper.viewport().viewDir().isEqualTo(AcGeVector3d::kZAxis));
  }
  db->setTilemode(true);
}

TEST_F(KRV_CGiWorldDrawTest, CurrentViewportComesFromTheBridgeWhenInstalled)
{
  struct Bridge : KRV_CGiViewportDraw2ARX {
    AcDbObjectId currentViewportId() override { return id; }
    AcDbObjectId id;
  } bridge;
  EXPECT_EQ(KRV_CGiViewportDraw::getCurrentViewportId(db), acdbGetCurVportId(db));
  // A dictionary id is no viewport id, so it can be told apart from the regular answer. Passing a
  // null database below shows that the bridge alone decides.
  bridge.id = db->namedObjectsDictionaryId();
  KRV_CGiViewportDraw::setProtExt(&bridge);
  EXPECT_EQ(KRV_CGiViewportDraw::getCurrentViewportId(nullptr), bridge.id);
  // Has to happen before the local bridge goes out of scope, or the static pointer would dangle.
  KRV_CGiViewportDraw::setProtExt(nullptr);
}

TEST_F(KRV_CGiWorldDrawTest, PolylineSegmentsBecomeLinesAndArcs)
{
  AcDbPolyline polyline;
  polyline.addVertexAt(0, AcGePoint2d(0, 0));
  // A bulge is the tangent of a quarter of the arc's angle: 1.0 = tan(45°), so the arc spans 180°.
  // Between (10, 0) and (10, 10) that puts the centre at (10, 5) with a radius of 5.
  polyline.addVertexAt(1, AcGePoint2d(10, 0), 1.0);  // a half circle to the next vertex
  polyline.addVertexAt(2, AcGePoint2d(10, 10));
  KRV_CGiWorldDraw all;
  all.geometry().pline(polyline);
  // Three vertices of an open polyline give two segments: the first has no bulge and becomes a
  // line, the second becomes the arc.
  ASSERT_EQ(all.myGeometry().getLineSegs().size(), 1u);
  ASSERT_EQ(all.myGeometry().getCircArcs().size(), 1u);
  const AcGeCircArc3d& arc = all.myGeometry().getCircArcs()[0];
  EXPECT_TRUE(arc.center().isEqualTo(AcGePoint3d(10, 5, 0)));
  // A positive bulge turns counter-clockwise about the polyline's normal, so both normals agree.
  EXPECT_TRUE(arc.normal().isEqualTo(polyline.normal()));
  KRV_CGiWorldDraw part;
  // Starts at segment 1 and takes one segment, which skips the straight part.
  part.geometry().pline(polyline, 1, 1);
  EXPECT_TRUE(part.myGeometry().getLineSegs().empty());
  EXPECT_EQ(part.myGeometry().getCircArcs().size(), 1u);
}

TEST_F(KRV_CGiWorldDrawTest, ViewportAnswersFromItsEntityInALayout)
{
  auto* entity = new AcDbViewport();
  // Perspective is switched on so that a true answer below can only come from this entity and not
  // from a neutral default.
  entity->setPerspectiveOn();
  AcDbObject* owner = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(owner, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  ASSERT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
  // After the append the database owns the viewport, so it is closed and not deleted. It must be
  // closed before the draw context can open it.
  entity->close();
  owner->close();
  db->setTilemode(false);
  {
    KRV_CGiViewportDraw draw(id, kAcGiStandardDisplay, 1, KRV_CGiCommonDraw::kAllMarkers);
    EXPECT_TRUE(draw.viewport().isPerspective());
    EXPECT_EQ(draw.viewportObjectId(), id);
  }
  db->setTilemode(true);
  AcDbObject* closed = nullptr;
  // Opening for write fails while anyone else has the object open, so eOk proves that the context
  // let go of the viewport.
  EXPECT_EQ(acdbOpenAcDbObject(closed, id, AcDb::kForWrite), Acad::eOk);  // released with the draw context
  closed->close();
}
