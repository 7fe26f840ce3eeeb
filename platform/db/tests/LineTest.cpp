/*
 * Exercises AcDbLine and AcDbRay through their curve, grip, snap, filing and drawing calls,
 * comparing the answers with numbers worked out by hand. Most line cases start from makeLine,
 * whose 3-4-5 proportions give exact lengths and a unit direction with short decimals. The objects
 * live on the stack outside a database, so curves and grip data that a call hands back are deleted
 * by the case that asked for them. Within a case the order counts: calls that move or extend the
 * object come after the checks that need its first position.
 */
#include "CurveTestUtil.h"

#include "db/dbline.h"
#include "db/dbray.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"

#include <cmath>
#include <memory>

using namespace curvetest;

namespace {

// The line (1,2,0) to (4,6,0): length 5, direction (0.6, 0.8, 0).
AcDbLine makeLine()
{
  // The ends differ by (3, 4, 0), hence the length 5 and the direction (3/5, 4/5, 0).
  return AcDbLine(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0));
}

}  // namespace

TEST(LineTest, ParametersAreDistancesFromTheStart)
{
  AcDbLine line = makeLine();
  // Outputs start at -1, a value no right answer has, so a call that returns eOk without writing
  // its result is noticed.
  double p = -1;
  ASSERT_EQ(line.getStartParam(p), Acad::eOk);
  EXPECT_EQ(p, 0.0);
  ASSERT_EQ(line.getEndParam(p), Acad::eOk);
  EXPECT_DOUBLE_EQ(p, 5.0);

  // One number serves as parameter and as distance, since the direction has length 1: 2.5 gives (1
  // + 0.6 * 2.5, 2 + 0.8 * 2.5) = (2.5, 4).
  struct Row {
    double param;
    AcGePoint3d point;
  };
  const Row rows[] = {{0.0, {1, 2, 0}}, {2.5, {2.5, 4, 0}}, {5.0, {4, 6, 0}}};
  for (const Row& r : rows) {
    AcGePoint3d pt;
    ASSERT_EQ(line.getPointAtParam(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
    double back = -1;
    ASSERT_EQ(line.getParamAtPoint(r.point, back), Acad::eOk);
    EXPECT_NEAR(back, r.param, 1e-12);
    double dist = -1;
    ASSERT_EQ(line.getDistAtPoint(r.point, dist), Acad::eOk);
    EXPECT_NEAR(dist, r.param, 1e-12);
    ASSERT_EQ(line.getPointAtDist(r.param, pt), Acad::eOk);
    EXPECT_POINT_EQ(pt, r.point);
  }
  AcGePoint3d pt;
  // Parameters outside 0 to 5 are refused; they are neither clamped to an end nor carried on along
  // the extension.
  EXPECT_EQ(line.getPointAtParam(5.1, pt), Acad::eInvalidInput);
  EXPECT_EQ(line.getPointAtParam(-0.1, pt), Acad::eInvalidInput);
  // (2, 2, 0) lies 0.8 to the side of the line. The next point is collinear but at distance 10
  // from the start, so being in line is not enough.
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(2, 2, 0), p), Acad::eInvalidInput);
  EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(7, 10, 0), p), Acad::eInvalidInput);  // on the extension

  AcGeVector3d d;
  ASSERT_EQ(line.getFirstDeriv(1.0, d), Acad::eOk);
  // With distance as the parameter the first derivative is the unit direction, not the end minus
  // the start, and it is the same at every point.
  EXPECT_VECTOR_EQ(d, AcGeVector3d(0.6, 0.8, 0));
  ASSERT_EQ(line.getFirstDeriv(AcGePoint3d(2.5, 4, 0), d), Acad::eOk);
  EXPECT_VECTOR_EQ(d, AcGeVector3d(0.6, 0.8, 0));
  ASSERT_EQ(line.getSecondDeriv(1.0, d), Acad::eOk);
  EXPECT_TRUE(d.isZeroLength());

  double area = -1;
  // A line encloses nothing, yet the call succeeds with an area of 0 instead of being refused.
  ASSERT_EQ(line.getArea(area), Acad::eOk);
  EXPECT_EQ(area, 0.0);
  EXPECT_FALSE(line.isClosed());
}

TEST(LineTest, ClosestPoints)
{
  AcDbLine line = makeLine();
  AcGePoint3d pt;
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(10, 0, 0), pt), Acad::eOk);
  // The foot comes from the dot product (9, -2) . (0.6, 0.8) = 3.8, which gives (1 + 2.28, 2 +
  // 3.04).
  EXPECT_POINT_EQ(pt, AcGePoint3d(3.28, 5.04, 0));
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(10, 10, 0), pt), Acad::eOk);
  // Here the dot product is 5.4 + 6.4 = 11.8, beyond the length 5, so without extension the answer
  // stops at the end point. With kTrue below, 11.8 is used as it is: (1 + 7.08, 2 + 9.44).
  EXPECT_POINT_EQ(pt, AcGePoint3d(4, 6, 0));
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(10, 10, 0), pt, Adesk::kTrue), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(8.08, 11.44, 0));
  // Seen from above, a point high over (10, 0) is as near as (10, 0).
  ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(10, 0, 50), AcGeVector3d(0, 0, -2), pt), Acad::eOk);
  // The viewing direction has length 2 and points down, so the call must accept a normal that is
  // neither of unit length nor upward.
  EXPECT_POINT_EQ(pt, AcGePoint3d(3.28, 5.04, 0));
  // A zero vector gives no direction to look along.
  EXPECT_EQ(line.getClosestPointTo(AcGePoint3d(), AcGeVector3d(), pt), Acad::eInvalidInput);
}

TEST(LineTest, GripsAreStartMiddleAndEnd)
{
  AcDbLine line = makeLine();
  AcGePoint3dArray grips;
  AcDbIntArray modes;
  AcDbIntArray ids;
  ASSERT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 3);
  EXPECT_POINT_EQ(grips[0], AcGePoint3d(1, 2, 0));
  EXPECT_POINT_EQ(grips[1], AcGePoint3d(2.5, 4, 0));
  EXPECT_POINT_EQ(grips[2], AcGePoint3d(4, 6, 0));
  // The modes run parallel to the grips, so index 1 describes the middle one.
  EXPECT_EQ(modes[1], AcDb::kOsModeMid);

  // The offset differs from zero on all three axes, so a move that drops one of them shows up.
  const AcGeVector3d offset(1, -1, 2);
  struct Row {
    int index;
    AcGePoint3d start;
    AcGePoint3d end;
  };
  // An end grip moves its own end and leaves the other; the middle grip carries both. For index 1,
  // (1, 2, 0) becomes (2, 1, 2) and (4, 6, 0) becomes (5, 5, 2).
  const Row rows[] = {{0, {2, 1, 2}, {4, 6, 0}}, {1, {2, 1, 2}, {5, 5, 2}}, {2, {1, 2, 0}, {5, 5, 2}}};
  for (const Row& r : rows) {
    // Each row needs a fresh line, or the moves would add up.
    AcDbLine moved = makeLine();
    AcDbIntArray indices;
    indices.append(r.index);
    ASSERT_EQ(moved.moveGripPointsAt(indices, offset), Acad::eOk);
    EXPECT_POINT_EQ(moved.startPoint(), r.start);
    EXPECT_POINT_EQ(moved.endPoint(), r.end);
  }
  AcDbIntArray bad;
  // The valid indices are 0 to 2. The refused move must leave the line where it was, which the
  // steps below rely on too.
  bad.append(3);
  EXPECT_EQ(line.moveGripPointsAt(bad, offset), Acad::eInvalidIndex);
  EXPECT_POINT_EQ(line.startPoint(), AcGePoint3d(1, 2, 0));

  // The grip-data form hands out the same grips; moving the middle one
  // through its application data moves the line.
  AcDbGripDataPtrArray data;
  ASSERT_EQ(line.getGripPoints(data, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  ASSERT_EQ(data.length(), 3);
  EXPECT_POINT_EQ(data[1]->gripPoint(), AcGePoint3d(2.5, 4, 0));
  AcDbVoidPtrArray appData;
  // The application data is the key that names the middle grip. The grip data has to outlive the
  // move, because a key whose data was deleted is refused.
  appData.append(data[1]->appData());
  ASSERT_EQ(line.moveGripPointsAt(appData, offset, 0), Acad::eOk);
  EXPECT_POINT_EQ(line.startPoint(), AcGePoint3d(2, 1, 2));
  EXPECT_POINT_EQ(line.endPoint(), AcGePoint3d(5, 5, 2));
  for (int i = 0; i < data.length(); ++i)
    delete data[i];

  // Stretching knows only the ends.
  AcGePoint3dArray stretch;
  ASSERT_EQ(line.getStretchPoints(stretch), Acad::eOk);
  EXPECT_EQ(stretch.length(), 2);
}

// The splits and offsets leave the source line as it was and hand out new curves, while extend and
// reverseCurve change it in place, so those come last.
TEST(LineTest, SplitOffsetExtendReverse)
{
  AcDbLine line = makeLine();
  line.setColorIndex(3);
  AcGeDoubleArray params;
  // Unsorted, with 1.0 twice and with the end parameter 5.0. Only 1 and 4 really cut the line,
  // which makes three pieces: 0 to 1, 1 to 4 and 4 to 5.
  for (double p : {4.0, 1.0, 5.0, 1.0})
    params.append(p);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(line.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 3);
  const double cuts[] = {0, 1, 4, 5};
  for (int i = 0; i < 3; ++i) {
    auto* piece = static_cast<AcDbLine*>(pieces[i]);
    // Piece i runs from cuts[i] to cuts[i + 1]; for i = 1 that is (1.6, 2.8) to (3.4, 5.2).
    EXPECT_POINT_EQ(piece->startPoint(), AcGePoint3d(1 + 0.6 * cuts[i], 2 + 0.8 * cuts[i], 0));
    EXPECT_POINT_EQ(piece->endPoint(), AcGePoint3d(1 + 0.6 * cuts[i + 1], 2 + 0.8 * cuts[i + 1], 0));
    EXPECT_EQ(piece->colorIndex(), 3);
    delete piece;
  }
  AcGePoint3dArray points;
  points.append(AcGePoint3d(2.5, 4, 0));
  // The array still holds pointers to the deleted pieces; they must go before it is used again, or
  // the loop below could delete them twice.
  pieces.setLogicalLength(0);
  ASSERT_EQ(line.getSplitCurves(points, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  EXPECT_POINT_EQ(static_cast<AcDbLine*>(pieces[1])->startPoint(), AcGePoint3d(2.5, 4, 0));
  for (int i = 0; i < pieces.length(); ++i)
    delete static_cast<AcDbLine*>(pieces[i]);
  // One parameter past the end refuses the whole split: no piece is handed out for the valid ones
  // either.
  params.append(7.0);
  pieces.setLogicalLength(0);
  EXPECT_EQ(line.getSplitCurves(params, pieces), Acad::eInvalidInput);
  EXPECT_EQ(pieces.length(), 0);

  // Offsets go to the right of the direction: (0.8, -0.6) for +1.
  AcDbVoidPtrArray offsets;
  ASSERT_EQ(line.getOffsetCurves(1.0, offsets), Acad::eOk);
  ASSERT_EQ(offsets.length(), 1);
  auto* off = static_cast<AcDbLine*>(offsets[0]);
  EXPECT_POINT_EQ(off->startPoint(), AcGePoint3d(1.8, 1.4, 0));
  EXPECT_POINT_EQ(off->endPoint(), AcGePoint3d(4.8, 5.4, 0));
  delete off;
  offsets.setLogicalLength(0);
  // Turning the normal over swaps right and left, so the same distance now moves by (-0.8, 0.6)
  // and the start (1, 2) goes to (0.2, 2.6).
  ASSERT_EQ(line.getOffsetCurvesGivenPlaneNormal(AcGeVector3d(0, 0, -1), 1.0, offsets), Acad::eOk);
  EXPECT_POINT_EQ(static_cast<AcDbLine*>(offsets[0])->startPoint(), AcGePoint3d(0.2, 2.6, 0));
  delete static_cast<AcDbLine*>(offsets[0]);

  EXPECT_EQ(line.extend(2.0), Acad::eInvalidInput);  // inside the line
  // Parameter -5 lies before the start: (1 - 3, 2 - 4). A parameter outside the line also decides
  // which end moves.
  ASSERT_EQ(line.extend(-5.0), Acad::eOk);
  EXPECT_POINT_EQ(line.startPoint(), AcGePoint3d(-2, -2, 0));
  EXPECT_EQ(line.extend(Adesk::kFalse, AcGePoint3d(8, 6, 0)), Acad::eInvalidInput);  // off the line
  // kFalse picks the end, not the start. The point has to lie on the line's extension; (7, 10, 0)
  // is 15 from the new start in the same direction.
  ASSERT_EQ(line.extend(Adesk::kFalse, AcGePoint3d(7, 10, 0)), Acad::eOk);
  EXPECT_POINT_EQ(line.endPoint(), AcGePoint3d(7, 10, 0));
  ASSERT_EQ(line.reverseCurve(), Acad::eOk);
  EXPECT_POINT_EQ(line.startPoint(), AcGePoint3d(7, 10, 0));
  EXPECT_POINT_EQ(line.endPoint(), AcGePoint3d(-2, -2, 0));
}

TEST(LineTest, ProjectionTransformAndExtents)
{
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 1));
  AcDbCurve* projected = nullptr;
  // The plane is z = -1 and the projection runs along its normal, so x and y stay and both ends
  // get z = -1. The new curve belongs to the caller.
  ASSERT_EQ(line.getOrthoProjectedCurve(AcGePlane(AcGePoint3d(0, 0, -1), AcGeVector3d::kZAxis), projected),
            Acad::eOk);
  auto* flat = AcDbLine::cast(projected);
  ASSERT_NE(flat, nullptr);
  EXPECT_POINT_EQ(flat->startPoint(), AcGePoint3d(0, 0, -1));
  EXPECT_POINT_EQ(flat->endPoint(), AcGePoint3d(1, 0, -1));
  delete projected;
  // The X axis runs parallel to the default plane, so projecting along it never meets the plane.
  EXPECT_EQ(line.getProjectedCurve(AcGePlane(), AcGeVector3d::kXAxis, projected), Acad::eInvalidInput);

  AcDbLine thick = makeLine();
  thick.setThickness(2.0);
  // acos(-1) / 2 is a quarter turn, which takes (x, y) to (-y, x): (1, 2) becomes (-2, 1).
  ASSERT_EQ(thick.transformBy(AcGeMatrix3d::rotation(std::acos(-1.0) / 2, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_POINT_EQ(thick.startPoint(), AcGePoint3d(-2, 1, 0));
  EXPECT_POINT_EQ(thick.endPoint(), AcGePoint3d(-6, 4, 0));
  // Scaling applies to the thickness as well as to the ends, which go to (-4, 2, 0) and (-12, 8,
  // 0).
  ASSERT_EQ(thick.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  EXPECT_DOUBLE_EQ(thick.thickness(), 4.0);
  AcDbExtents ext;
  ASSERT_EQ(thick.getGeomExtents(ext), Acad::eOk);
  EXPECT_POINT_EQ(ext.minPoint(), AcGePoint3d(-12, 2, 0));
  // The top z of 4 comes from the thickness alone, since both ends lie at z = 0.
  EXPECT_POINT_EQ(ext.maxPoint(), AcGePoint3d(-4, 8, 4));
}

TEST(LineTest, OsnapPoints)
{
  AcDbLine line = makeLine();
  struct Row {
    AcDb::OsnapMode mode;
    int count;
    AcGePoint3d first;
  };
  // The nearest point is measured from the pick point (10, 0, 0), the perpendicular from the last
  // point (0, -3, 0). For the latter (-1, -5) . (0.6, 0.8) = -4.6, so its foot lies on the
  // extension before the start. A line has no centre: the call still succeeds, with no points.
  const Row rows[] = {{AcDb::kOsModeEnd, 2, {1, 2, 0}},
                      {AcDb::kOsModeMid, 1, {2.5, 4, 0}},
                      {AcDb::kOsModeNear, 1, {3.28, 5.04, 0}},
                      {AcDb::kOsModePerp, 1, {-1.76, -1.68, 0}},
                      {AcDb::kOsModeCen, 0, {}}};
  for (const Row& r : rows) {
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(line.getOsnapPoints(r.mode, 0, AcGePoint3d(10, 0, 0), AcGePoint3d(0, -3, 0), AcGeMatrix3d(), snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), r.count) << r.mode;
    if (r.count > 0)
      EXPECT_POINT_EQ(snaps[0], r.first);
  }
}

TEST(LineTest, FilesDwgAndDxf)
{
  AcDbLine line = makeLine();
  line.setThickness(1.5);
  // A normal and a thickness that differ from the defaults are needed here, since default values
  // are left out of the DXF groups.
  line.setNormal(AcGeVector3d(0, 1, 1));
  for (AcDb::FilerType type : {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler}) {
    auto copy = dwgRoundTrip(line, type);
    // The comparison is exact, without tolerance: filing must give back the same doubles.
    EXPECT_EQ(copy->startPoint(), line.startPoint());
    EXPECT_EQ(copy->endPoint(), line.endPoint());
    EXPECT_EQ(copy->normal(), line.normal());
    EXPECT_EQ(copy->thickness(), 1.5);
  }
  EXPECT_EQ(readNewerVersion(line), Acad::eMakeMeProxy);

  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(line, &dxf);
  EXPECT_EQ(fromDxf->startPoint(), line.startPoint());
  EXPECT_EQ(fromDxf->endPoint(), line.endPoint());
  EXPECT_EQ(fromDxf->normal(), line.normal());
  EXPECT_EQ(fromDxf->thickness(), 1.5);
  std::vector<int> codes = codesOf(dxf);
  // The line's own groups are the last ones written: the subclass marker 100, thickness 39, start
  // 10, end 11 and normal 210.
  const std::vector<int> tail(codes.end() - 5, codes.end());
  EXPECT_EQ(tail, (std::vector<int>{100, 39, 10, 11, 210}));
  EXPECT_EQ(plat::dxfValueText(dxf.items()[codes.size() - 5].value), "AcDbLine");

  // A plain line writes neither thickness nor normal.
  plat::MemoryDxfFiler plain(AcDb::kFileFiler);
  makeLine().dxfOutFields(&plain);
  codes = codesOf(plain);
  EXPECT_EQ(std::vector<int>(codes.end() - 3, codes.end()), (std::vector<int>{100, 10, 11}));

  // A record without its end point is refused.
  plat::MemoryDxfFiler broken(AcDb::kFileFiler);
  auto items = plain.items();
  // The last item of a plain line is group 11, the end point, so dropping it leaves a record with
  // a start alone.
  items.pop_back();
  broken.setItems(items);
  AcDbLine reader;
  EXPECT_EQ(reader.dxfInFields(&broken), Acad::eInvalidDxfCode);

  // A truncated binary record too.
  plat::MemoryDwgFiler cut(AcDb::kFileFiler);
  // The qualified call writes the entity's part only. A version and one point follow by hand, so
  // reading runs out of data at the second point.
  line.AcDbEntity::dwgOutFields(&cut);
  cut.writeInt16(1);
  cut.writePoint3d(AcGePoint3d(1, 1, 1));
  cut.rewind();
  EXPECT_EQ(reader.dwgInFields(&cut), Acad::eDwgObjectImproperlyRead);
}

TEST(LineTest, DrawsOneSegment)
{
  AcDbLine line = makeLine();
  const plat::gi::DisplayList list = drawn(&line);
  ASSERT_EQ(list.size(), 1u);
  // The pointer refers into the list, which therefore has to stay alive; it is null when the
  // primitive is of another kind.
  const auto* poly = std::get_if<plat::gi::Polyline>(&list[0].primitive);
  ASSERT_NE(poly, nullptr);
  ASSERT_EQ(poly->points.size(), 2u);
  EXPECT_POINT_EQ(poly->points[0], AcGePoint3d(1, 2, 0));
  EXPECT_POINT_EQ(poly->points[1], AcGePoint3d(4, 6, 0));
  EXPECT_FALSE(poly->closed);
}

TEST(RayTest, CurveProtocolAndFiling)
{
  AcDbRay ray;
  ASSERT_EQ(ray.setBasePoint(AcGePoint3d(1, 1, 0)), Acad::eOk);
  ASSERT_EQ(ray.setUnitDir(AcGeVector3d(0, 2, 0)), Acad::eOk);
  // The zero vector is refused and the direction set before stays, already brought to length 1.
  EXPECT_EQ(ray.setUnitDir(AcGeVector3d()), Acad::eInvalidInput);
  EXPECT_VECTOR_EQ(ray.unitDir(), AcGeVector3d(0, 1, 0));
  AcGePoint3d pt;
  double p = 0;
  ASSERT_EQ(ray.getPointAtParam(3.0, pt), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, 4, 0));
  ASSERT_EQ(ray.getParamAtPoint(AcGePoint3d(1, 11, 0), p), Acad::eOk);
  EXPECT_DOUBLE_EQ(p, 10.0);
  EXPECT_EQ(ray.getParamAtPoint(AcGePoint3d(1, -1, 0), p), Acad::eInvalidInput);
  // A ray has no end, so asking for it answers eNotApplicable, whereas a point behind the base is
  // bad input.
  EXPECT_EQ(ray.getEndParam(p), Acad::eNotApplicable);
  EXPECT_EQ(ray.getEndPoint(pt), Acad::eNotApplicable);
  ASSERT_EQ(ray.getClosestPointTo(AcGePoint3d(5, -3, 0), pt), Acad::eOk);
  // (4, -4) . (0, 1) = -4 lies behind the base, so the answer is the base itself; with extension
  // it is (1, 1 - 4).
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, 1, 0));
  ASSERT_EQ(ray.getClosestPointTo(AcGePoint3d(5, -3, 0), pt, Adesk::kTrue), Acad::eOk);
  EXPECT_POINT_EQ(pt, AcGePoint3d(1, -3, 0));

  AcGeDoubleArray params;
  params.append(2.0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ray.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  // The pieces differ in class: a bounded line up to the cut and a ray from there on. The void
  // pointers go through AcRxObject so that the cast can check which is which.
  auto* first = AcDbLine::cast(static_cast<AcRxObject*>(pieces[0]));
  auto* rest = AcDbRay::cast(static_cast<AcRxObject*>(pieces[1]));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(rest, nullptr);
  EXPECT_POINT_EQ(first->endPoint(), AcGePoint3d(1, 3, 0));
  EXPECT_POINT_EQ(rest->basePoint(), AcGePoint3d(1, 3, 0));
  delete first;
  delete rest;

  // Only the base can move: parameter -1 takes it from (1, 1) to (1, 0), which the filing and
  // drawing below then show.
  ASSERT_EQ(ray.extend(-1.0), Acad::eOk);
  EXPECT_POINT_EQ(ray.basePoint(), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(ray.extend(Adesk::kFalse, AcGePoint3d(1, 20, 0)), Acad::eNotApplicable);

  auto copy = dwgRoundTrip(ray);
  EXPECT_EQ(copy->basePoint(), ray.basePoint());
  EXPECT_EQ(copy->unitDir(), ray.unitDir());
  EXPECT_EQ(readNewerVersion(ray), Acad::eMakeMeProxy);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler);
  auto fromDxf = dxfRoundTrip(ray, &dxf);
  EXPECT_EQ(fromDxf->basePoint(), ray.basePoint());
  EXPECT_EQ(fromDxf->unitDir(), ray.unitDir());
  const std::vector<int> codes = codesOf(dxf);
  EXPECT_EQ(std::vector<int>(codes.end() - 3, codes.end()), (std::vector<int>{100, 10, 11}));

  const plat::gi::DisplayList list = drawn(&ray);
  ASSERT_EQ(list.size(), 1u);
  const auto* half = std::get_if<plat::gi::InfiniteLine>(&list[0].primitive);
  ASSERT_NE(half, nullptr);
  EXPECT_FALSE(half->bothWays);
  EXPECT_POINT_EQ(half->base, AcGePoint3d(1, 0, 0));
}
