/*
 * Checks AcDbRegion from its making out of boundary curves to its area figures, drawing,
 * transforms, filing and explosion. Curves keeps the input curves alive and Regions deletes the
 * results, so a test passes the ptrs array of the one to createFromCurves and receives the regions
 * in that of the other. The expected areas and moments come from the formulas for rectangles and
 * circles. Failed calls are checked for their status and, where regions would be returned, for an
 * output array that stays empty.
 */
#include "StdEntTestUtil.h"

#include "DbTestClasses.h"
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbregion.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <memory>

using namespace stdent_test;

namespace {

// Owns the curves in owned and lists the same pointers in ptrs, in the same order, for
// createFromCurves. The call leaves the curves with their owner, which deletes them at the end of
// the test.
struct Curves {
  std::vector<std::unique_ptr<AcDbCurve>> owned;
  AcDbVoidPtrArray ptrs;
  void add(AcDbCurve* c)
  {
    owned.emplace_back(c);
    ptrs.append(c);
  }
};

// Deletes the regions still listed in ptrs when the test ends, also when an ASSERT leaves it
// early. Shortening ptrs to zero hands them over to another owner.
struct Regions {
  AcDbVoidPtrArray ptrs;
  ~Regions()
  {
    for (void* p : ptrs)
      delete static_cast<AcDbRegion*>(p);
  }
  AcDbRegion& at(int i) { return *static_cast<AcDbRegion*>(ptrs[i]); }
};

// A 4 by 2 rectangle of lines, the second and fourth drawn backwards.
void rectangle(Curves& c, double z = 0.0)
{
  // Round the rectangle the ends meet as (4, 0), (4, 2), (0, 2), (0, 0) only if the second and
  // fourth lines are walked from end to start, so the chaining has to turn curves round.
  c.add(new AcDbLine(AcGePoint3d(0, 0, z), AcGePoint3d(4, 0, z)));
  c.add(new AcDbLine(AcGePoint3d(4, 2, z), AcGePoint3d(4, 0, z)));
  c.add(new AcDbLine(AcGePoint3d(4, 2, z), AcGePoint3d(0, 2, z)));
  c.add(new AcDbLine(AcGePoint3d(0, 0, z), AcGePoint3d(0, 2, z)));
}

}  // namespace

TEST(DbRegionTest, RegionsFromCurvesAndTheirAreaProperties)
{
  Curves c;
  rectangle(c, 1.5);
  Regions r;
  ASSERT_EQ(AcDbRegion::createFromCurves(c.ptrs, r.ptrs), Acad::eOk);
  ASSERT_EQ(r.ptrs.length(), 1);
  AcDbRegion& rect = r.at(0);
  EXPECT_FALSE(rect.isNull());
  double area = 0, perimeter = 0;
  ASSERT_EQ(rect.getArea(area), Acad::eOk);
  EXPECT_NEAR(area, 8.0, 1e-14);
  rect.getPerimeter(perimeter);
  EXPECT_NEAR(perimeter, 12.0, 1e-14);

  AcGePoint2d centroid, lo, hi;
  // The moments refer to the given origin and axes, the principal values to the centroid.
  // perimeter and area are written again by this call.
  double mom[2], prod, prin[2], gyr[2];
  AcGeVector2d axes[2];
  ASSERT_EQ(rect.getAreaProp(AcGePoint3d(0, 0, 1.5), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, perimeter, area,
                             centroid, mom, prod, prin, axes, gyr, lo, hi),
            Acad::eOk);
  EXPECT_NEAR(area, 8.0, 1e-12);
  EXPECT_NEAR(perimeter, 12.0, 1e-12);
  EXPECT_NEAR(centroid.x, 2.0, 1e-12);
  EXPECT_NEAR(centroid.y, 1.0, 1e-12);
  EXPECT_NEAR(mom[0], 32.0 / 3.0, 1e-12);   // b h^3 / 3
  EXPECT_NEAR(mom[1], 128.0 / 3.0, 1e-12);  // h b^3 / 3
  // Area times both centroid coordinates: 8 * 2 * 1.
  EXPECT_NEAR(prod, 16.0, 1e-12);
  // The larger principal moment comes first. That it equals mom[0] is a coincidence of the 4 by 2
  // shape.
  EXPECT_NEAR(prin[0], 32.0 / 3.0, 1e-12);  // h b^3 / 12, about the vertical axis
  EXPECT_NEAR(prin[1], 8.0 / 3.0, 1e-12);
  // An axis may point either way, so only its size along y is compared.
  EXPECT_NEAR(std::fabs(axes[0].y), 1.0, 1e-12);
  // The root of moment over area, here the root of 4/3.
  EXPECT_NEAR(gyr[0], std::sqrt(32.0 / 3.0 / 8.0), 1e-12);
  EXPECT_NEAR(lo.x, 0.0, 1e-12);
  EXPECT_NEAR(hi.x, 4.0, 1e-12);
  EXPECT_NEAR(hi.y, 2.0, 1e-12);
  // Axes out of the plane are refused.
  EXPECT_EQ(rect.getAreaProp(AcGePoint3d(), AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, perimeter, area, centroid,
                             mom, prod, prin, axes, gyr, lo, hi),
            Acad::eInvalidInput);

  AcDbExtents ext;
  ASSERT_EQ(rect.getGeomExtents(ext), Acad::eOk);
  expectPoint(ext.minPoint(), AcGePoint3d(0, 0, 1.5), 1e-12);
  expectPoint(ext.maxPoint(), AcGePoint3d(4, 2, 1.5), 1e-12);
  const auto list = drawn(&rect);
  ASSERT_EQ(list.size(), 1u);
  // Four corners and the first one again to close the outline.
  EXPECT_EQ(as<plat::gi::Polyline>(list[0]).points.size(), 5u);

  // Circles and bulged polylines: one region per closed curve.
  Curves round;
  round.add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0));
  round.add(new AcDbCircle(AcGePoint3d(10, 0, 0), AcGeVector3d::kZAxis, 1.0));
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(20, 0));
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 makes a half circle, here of
  // radius 1 on the side of length 2.
  pline->addVertexAt(1, AcGePoint2d(22, 0), 1.0);
  pline->addVertexAt(2, AcGePoint2d(22, 2));
  pline->addVertexAt(3, AcGePoint2d(20, 2));
  pline->setClosed(true);
  round.add(pline);
  Regions three;
  ASSERT_EQ(AcDbRegion::createFromCurves(round.ptrs, three.ptrs), Acad::eOk);
  ASSERT_EQ(three.ptrs.length(), 3);
  // The regions come in the order of their curves.
  three.at(0).getArea(area);
  EXPECT_NEAR(area, 4 * kPi, 1e-12);
  three.at(1).getArea(area);
  EXPECT_NEAR(area, kPi, 1e-12);
  three.at(2).getArea(area);
  // The 2 by 2 square plus the half circle outside it.
  EXPECT_NEAR(area, 4 + kPi / 2, 1e-12);
}

TEST(DbRegionTest, CurvesThatMakeNoRegion)
{
  Curves open;
  // The two lines share (1, 0, 0), but the chain never returns to its start.
  open.add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  open.add(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0)));
  Regions none;
  EXPECT_EQ(AcDbRegion::createFromCurves(open.ptrs, none.ptrs), Acad::eInvalidInput);
  EXPECT_EQ(none.ptrs.length(), 0);

  Curves skew;
  rectangle(skew);
  // The rectangle alone would close. One line leaving its plane makes the whole call fail, and no
  // region is returned for the rest.
  skew.add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3)));
  EXPECT_EQ(AcDbRegion::createFromCurves(skew.ptrs, none.ptrs), Acad::eNotPlanar);
  EXPECT_EQ(none.ptrs.length(), 0);
  EXPECT_EQ(AcDbRegion::createFromCurves(AcDbVoidPtrArray(), none.ptrs), Acad::eInvalidInput);

  // A null region answers, draws nothing and files as null.
  AcDbRegion null;
  EXPECT_TRUE(null.isNull());
  double area = 0;
  EXPECT_EQ(null.getArea(area), Acad::eDegenerateGeometry);
  AcDbExtents ext;
  EXPECT_EQ(null.getGeomExtents(ext), Acad::eInvalidExtents);
  EXPECT_TRUE(drawn(&null).empty());
  // Filing has to keep the null state and not fail on the missing outline.
  EXPECT_TRUE(dwgCopy(null)->isNull());
  EXPECT_TRUE(dxfCopy(null)->isNull());
}

TEST(DbRegionTest, TransformsAndRoundTrips)
{
  Curves c;
  // The circle lies inside the rectangle and touches three of its sides, yet the two become
  // separate regions, not one with a hole.
  c.add(new AcDbCircle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 1.0));
  rectangle(c);
  Regions r;
  ASSERT_EQ(AcDbRegion::createFromCurves(c.ptrs, r.ptrs), Acad::eOk);
  ASSERT_EQ(r.ptrs.length(), 2);
  AcDbRegion& disc = r.at(0);
  // Scaling by 2 takes the radius from 1 to 2, and so the area from pi to 4 pi. The turn about x
  // brings the normal from z onto the y axis.
  ASSERT_EQ(disc.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis) *
                             AcGeMatrix3d().setToScaling(2.0)),
            Acad::eOk);
  double area = 0;
  disc.getArea(area);
  EXPECT_NEAR(area, 4 * kPi, 1e-12);
  AcGeVector3d n;
  disc.getNormal(n);
  // Either sense of the normal is accepted.
  EXPECT_NEAR(std::fabs(n.y), 1.0, 1e-12);
  AcGeMatrix3d stretch;
  // The matrix starts as the identity, so this stretches x alone.
  stretch(0, 0) = 2.0;
  EXPECT_EQ(disc.transformBy(stretch), Acad::eInvalidInput);  // the circle would become an ellipse
  ASSERT_EQ(r.at(1).transformBy(stretch), Acad::eOk);        // straight sides stretch
  r.at(1).getArea(area);
  // The 4 by 2 rectangle has become 8 by 2.
  EXPECT_NEAR(area, 16.0, 1e-12);

  for (int i = 0; i < 2; ++i) {
    AcDbRegion& original = r.at(i);
    original.setColorIndex(2);
    AcGePoint3dArray v0, v1, v2;
    AcGeDoubleArray b0, b1, b2;
    // The outline is given as vertices with one bulge each, which covers the straight sides and
    // the arcs of both regions.
    original.getOutline(v0, b0);
    dwgCopy(original)->getOutline(v1, b1);
    dxfCopy(original)->getOutline(v2, b2);
    // The lengths are asserted first because the loop indexes the copies by the original's length.
    ASSERT_EQ(v1.length(), v0.length());
    ASSERT_EQ(v2.length(), v0.length());
    for (int k = 0; k < v0.length(); ++k) {
      expectPoint(v1[k], v0[k], 0.0);
      expectPoint(v2[k], v0[k], 0.0);
      EXPECT_EQ(b1[k], b0[k]);
      EXPECT_EQ(b2[k], b0[k]);
    }
    EXPECT_EQ(dxfCopy(original)->colorIndex(), 2);
  }

  plat::MemoryDwgFiler newer(AcDb::kCopyFiler);
  // Base class data only, followed by a version one above the current, at which the reader has to
  // stop.
  r.at(0).AcDbEntity::dwgOutFields(&newer);
  newer.writeInt16(AcDbRegion::kCurrentVersion + 1);
  newer.rewind();
  AcDbRegion reader;
  EXPECT_EQ(reader.dwgInFields(&newer), Acad::eMakeMeProxy);
  auto items = dxfItems(r.at(0));
  for (auto& item : items)
    if (item.code == 90)
      item.value.integer = 99;
  Acad::ErrorStatus es = Acad::eOk;
  dxfRead<AcDbRegion>(items, es);
  EXPECT_EQ(es, Acad::eInvalidDxfCode);
}

using DbRegionDbTest = DbTest;

TEST_F(DbRegionDbTest, MaterialOfARegionInADrawing)
{
  Curves c;
  rectangle(c);
  Regions r;
  ASSERT_EQ(AcDbRegion::createFromCurves(c.ptrs, r.ptrs), Acad::eOk);
  auto* region = static_cast<AcDbRegion*>(r.ptrs[0]);
  // The drawing takes over the region, so it leaves the array first. Otherwise the destructor of
  // Regions would delete it a second time.
  r.ptrs.setLogicalLength(0);
  const AcDbObjectId id = addToModelSpace(region);
  AcDbRegion* open = nullptr;
  // Setting the material changes the region, which needs it open for write.
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(open->setMaterial(db->globalMaterial()), Acad::eOk);
  EXPECT_EQ(open->materialId(), db->globalMaterial());
  double area = 0;
  open->getArea(area);
  EXPECT_NEAR(area, 8.0, 1e-14);
  // An object opened by id has to be closed again before the drawing goes away.
  open->close();
}

TEST(DbRegionTest, ExplodesIntoLinesAndArcs)
{
  Curves c;
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0));
  pline->addVertexAt(1, AcGePoint2d(2, 0), 1.0);    // a half circle bulging out
  // Half the chord times the bulge gives the depth of the arc, 1 * 0.5, so it dips from y = 2 to y
  // = 1.5.
  pline->addVertexAt(2, AcGePoint2d(2, 2), -0.5);   // an arc bulging in
  pline->addVertexAt(3, AcGePoint2d(0, 2));
  pline->setClosed(true);
  // Lifts the outline off z = 0, so the start points below show whether the pieces keep the
  // height.
  pline->setElevation(1.0);
  c.add(pline);
  Regions r;
  ASSERT_EQ(AcDbRegion::createFromCurves(c.ptrs, r.ptrs), Acad::eOk);
  ASSERT_EQ(r.ptrs.length(), 1);
  r.at(0).setColorIndex(6);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(r.at(0).explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 4);
  // explode leaves its pieces to the caller. They are taken over before the checks, so an ASSERT
  // in the loop cannot leak them.
  std::vector<std::unique_ptr<AcDbEntity>> owned;
  for (void* p : pieces)
    owned.emplace_back(static_cast<AcDbEntity*>(p));
  int lines = 0, arcs = 0;
  double length = 0;
  for (const auto& e : owned) {
    EXPECT_EQ(e->colorIndex(), 6);
    const auto* curve = AcDbCurve::cast(e.get());
    ASSERT_NE(curve, nullptr);
    double end = 0, dist = 0;
    curve->getEndParam(end);
    // The distance at the end parameter is the whole length of a line or an arc alike.
    curve->getDistAtParam(end, dist);
    length += dist;
    AcGePoint3d s;
    curve->getStartPoint(s);
    EXPECT_NEAR(s.z, 1.0, 1e-12);
    // The comparison adds 1 for a line and 0 otherwise.
    lines += AcDbLine::cast(e.get()) != nullptr;
    arcs += AcDbArc::cast(e.get()) != nullptr;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(arcs, 2);
  double perimeter = 0;
  r.at(0).getPerimeter(perimeter);
  // The pieces together are as long as the outline, so none is missing, doubled or cut short.
  EXPECT_NEAR(length, perimeter, 1e-12);
  AcDbRegion null;
  EXPECT_EQ(null.explode(pieces), Acad::eDegenerateGeometry);
}
