#include "CurveTestUtil.h"

#include "db/dbcircle.h"
#include "db/dbline.h"
#include "ge/geplane.h"

using namespace curvetest;

namespace {

// An entity without geometry: its extents query fails.
class Shapeless : public AcDbEntity {};

AcGePoint3dArray boxCross(const AcDbEntity& a, const AcDbEntity& b, Acad::ErrorStatus expected = Acad::eOk)
{
  AcGePoint3dArray points;
  EXPECT_EQ(a.boundingBoxIntersectWith(&b, AcDb::kOnBothOperands, points), expected);
  return points;
}

}  // namespace

TEST(BoundingBoxIntersectTest, CommonBoxOfTheExtents)
{
  // The boxes of a diagonal line and a circle share (2,0,0)-(4,3,0), though
  // the curves themselves never meet.
  const AcDbLine diagonal(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0));
  const AcDbCircle circle(AcGePoint3d(5, 3, 0), AcGeVector3d::kZAxis, 3);
  AcGePoint3dArray points = boxCross(diagonal, circle);
  ASSERT_EQ(points.length(), 2);
  EXPECT_POINT_EQ(points[0], AcGePoint3d(2, 0, 0));
  EXPECT_POINT_EQ(points[1], AcGePoint3d(4, 3, 0));

  // Points are appended to what the array holds.
  AcGePoint3dArray kept;
  kept.append(AcGePoint3d(9, 9, 9));
  ASSERT_EQ(circle.boundingBoxIntersectWith(&diagonal, AcDb::kExtendBoth, kept), Acad::eOk);
  ASSERT_EQ(kept.length(), 3);
  EXPECT_POINT_EQ(kept[0], AcGePoint3d(9, 9, 9));

  // Boxes that only touch at a corner meet in that one point.
  const AcDbLine touching(AcGePoint3d(4, 3, 0), AcGePoint3d(6, 8, 0));
  points = boxCross(diagonal, touching);
  ASSERT_EQ(points.length(), 1);
  EXPECT_POINT_EQ(points[0], AcGePoint3d(4, 3, 0));

  // Apart in x, or only in z: nothing, and the status is still eOk.
  EXPECT_EQ(boxCross(diagonal, AcDbLine(AcGePoint3d(5, 0, 0), AcGePoint3d(6, 3, 0))).length(), 0);
  EXPECT_EQ(boxCross(diagonal, AcDbLine(AcGePoint3d(0, 0, 2), AcGePoint3d(4, 3, 2))).length(), 0);
}

TEST(BoundingBoxIntersectTest, OnAPlaneTheOutlinesCross)
{
  // Two lines apart in z overlap as seen on the XY plane and on a plane
  // lifted to z = 5 (the corners lie on the plane).
  const AcDbLine low(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0));
  const AcDbLine high(AcGePoint3d(2, 1, 2), AcGePoint3d(6, 6, 2));
  AcGePoint3dArray points;
  ASSERT_EQ(low.boundingBoxIntersectWith(&high, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_POINT_EQ(points[0], AcGePoint3d(2, 1, 0));
  EXPECT_POINT_EQ(points[1], AcGePoint3d(4, 3, 0));

  points.setLogicalLength(0);
  const AcGePlane lifted(AcGePoint3d(0, 0, 5), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
  ASSERT_EQ(low.boundingBoxIntersectWith(&high, AcDb::kOnBothOperands, lifted, points), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_POINT_EQ(points[0], AcGePoint3d(2, 1, 5));
  EXPECT_POINT_EQ(points[1], AcGePoint3d(4, 3, 5));

  // Seen on the YZ plane, the lines' outlines (y 0..3 against 1..6, z 0
  // against 2) lie apart.
  points.setLogicalLength(0);
  ASSERT_EQ(low.boundingBoxIntersectWith(&high, AcDb::kOnBothOperands, AcGePlane::kYZPlane, points), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
}

TEST(BoundingBoxIntersectTest, MissingExtentsOrEntity)
{
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 3, 0));
  const Shapeless shapeless;
  EXPECT_EQ(boxCross(line, shapeless, Acad::eInvalidExtents).length(), 0);
  EXPECT_EQ(boxCross(shapeless, line, Acad::eInvalidExtents).length(), 0);
  AcGePoint3dArray points;
  EXPECT_EQ(line.boundingBoxIntersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullEntityPointer);
  EXPECT_EQ(line.boundingBoxIntersectWith(nullptr, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
            Acad::eNullEntityPointer);
}
