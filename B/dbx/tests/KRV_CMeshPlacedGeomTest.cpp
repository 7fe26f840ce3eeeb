#include "KRV_CMeshPlacedTestSupport.h"

#include "KRV_CMesh.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CPM.h"
#include "krvb_meshdraw.h"
#include "krvb_meshsection.h"

#include "AssertingDbTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "ge/gemat3d.h"
#include "krvpolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Access = KRV_CMeshPlacedTestAccess;
constexpr double kPi = 3.141592653589793;

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// The same point to the last bit.
void expectSame(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

KRV_CNBEnums::CornerPT corner(int i) { return KRV_CNBEnums::CornerPT(i); }

class MeshPlacedGeom : public AssertingDbTest {
protected:
  void SetUp() override
  {
    AssertingDbTest::SetUp();
    field = new KRV_CAcMeshField;
    Access::meshType(*field).m_Type = L"Q257";
    Access::length(*field) = 5.0;
    Access::width(*field) = 2.0;
    Access::makeRows(*field, 1, 1);
  }
  void TearDown() override
  {
    delete field;
    AssertingDbTest::TearDown();
  }
  KRV_CMeshPlaced& mesh() { return Access::mesh(*field, 0, 0); }
  void place(double dx, double dy, double length, double width)
  {
    const AcGeVector2d d(dx, dy);
    mesh().initGeoPL(&d, &length, &width, nullptr, nullptr, nullptr, nullptr);
  }

  KRV_CAcMeshField* field = nullptr;
};

}  // namespace

TEST_F(MeshPlacedGeom, InsertionCornerAddsRowAndMeshOffsetsScaledAndTurnedWithTheField)
{
  Access::ptInsert(*field).set(10.0, 20.0, 0.0);
  Access::angle(*field) = kPi / 2;
  Access::nm(*field) = 2.0;
  Access::rowDisplacement(Access::row(*field, 0)).set(1.0, 0.0, 0.0);
  place(0.5, 3.0, 4.0, 2.0);
  // Row (1, 0) and mesh (0.5, 3), doubled and turned a quarter.
  expectNear(mesh().getInsertPt(), AcGePoint3d(4.0, 23.0, 0.0));
  // The second direction laid first exchanges the mesh offset's axes.
  Access::displace2nd(*field) = 1;
  expectNear(mesh().getInsertPt(), AcGePoint3d(9.0, 28.0, 0.0));

  // Seen from below, only a polygonal field turns the row offset into its
  // plane.
  Access::displace2nd(*field) = 0;
  Access::angle(*field) = 0.0;
  Access::nm(*field) = 1.0;
  Access::ptInsert(*field).set(0.0, 0.0, 0.0);
  field->setNormal(AcGeVector3d(0.0, 0.0, -1.0));
  place(0.0, 0.0, 4.0, 2.0);
  expectNear(mesh().getInsertPt(), AcGePoint3d(1.0, 0.0, 0.0));
  Access::rectangular(*field) = 0;
  expectNear(mesh().getInsertPt(), AcGePoint3d(-1.0, 0.0, 0.0));
}

TEST_F(MeshPlacedGeom, CornersUseTheRealSizeOrElseTheFields)
{
  expectNear(mesh().getCornerPt(corner(1)), AcGePoint3d(0.0, 5.0, 0.0));
  expectNear(mesh().getCornerPt(corner(2)), AcGePoint3d(2.0, 0.0, 0.0));
  expectNear(mesh().getCornerPt(corner(3)), AcGePoint3d(2.0, 5.0, 0.0));
  expectNear(mesh().getCornerPt(corner(7)), AcGePoint3d(0.0, 0.0, 0.0));
  place(0.0, 1.0, 4.0, 1.5);
  expectNear(mesh().getCornerPt(corner(0)), AcGePoint3d(0.0, 1.0, 0.0));
  expectNear(mesh().getCornerPt(corner(3)), AcGePoint3d(1.5, 5.0, 0.0));
  Access::angle(*field) = kPi / 2;
  expectNear(mesh().getCornerPt(corner(1)), AcGePoint3d(-5.0, 0.0, 0.0));
}

// The corners as each was worked out alone: the plane system, the row's and
// the mesh's offsets and both sides turned one by one about the normal.
std::vector<AcGePoint3d> cornersOneByOne(const KRV_CAcMeshField& field, const AcGeVector3d& rowOffset,
                                         const AcGeVector2d& offset, double length, double width)
{
  const AcGeVector3d n = field.normal();
  const AcGeVector3d x = krv_GetArbitraryXAxis(n);
  const AcGeVector3d y = n.crossProduct(x).normal();
  AcGeMatrix3d m;
  m.setCoordSystem(AcGePoint3d::kOrigin, x, y, n);
  const double c = field.getNmCorrect();
  AcGeVector3d r = rowOffset;
  if (!field.isRectangular()) r.transformBy(m);
  r *= c;
  r.rotateBy(field.getAngle(), n);
  AcGeVector3d d(offset.x, offset.y, 0.0);
  d.transformBy(m);
  d *= c;
  d.rotateBy(field.getAngle(), n);
  const AcGePoint3d p = field.getPtInsert() + r + d;
  AcGeVector3d along = y * (length * c);
  along.rotateBy(field.getAngle(), n);
  AcGeVector3d across = x * (width * c);
  across.rotateBy(field.getAngle(), n);
  return {p, p + along, p + across, p + along + across};
}

TEST_F(MeshPlacedGeom, CornersAtOnceAreBitForBitThoseWorkedOutOneByOne)
{
  // Odd values in a tilted plane, where another order of operations would
  // round differently.
  Access::ptInsert(*field).set(1234.5678, -98.7654321, 3.3333333);
  Access::angle(*field) = 0.7390851332151607;
  Access::nm(*field) = 1.0 / 3.0;
  field->setNormal(AcGeVector3d(0.3, -0.4, 0.8660254037844386).normal());
  const AcGeVector3d rowOffset(0.123456789, 7.654321, 0.0);
  Access::rowDisplacement(Access::row(*field, 0)) = rowOffset;
  const AcGeVector2d offset(0.1, 2.0 / 7.0);
  place(offset.x, offset.y, 4.1234567, 2.2222222);
  for (int rectangular : {1, 0}) {
    Access::rectangular(*field) = rectangular;
    const std::vector<AcGePoint3d> expected = cornersOneByOne(*field, rowOffset, offset, 4.1234567, 2.2222222);
    AcGePoint3d corners[4];
    mesh().getCornerPts(corners);
    SCOPED_TRACE(rectangular ? "rectangular" : "polygonal");
    expectSame(mesh().getInsertPt(), expected[0]);
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE(c);
      expectSame(corners[c], expected[c]);
      expectSame(mesh().getCornerPt(corner(c)), expected[c]);
    }
  }
}

TEST_F(MeshPlacedGeom, AStirrupMeshShowsItsShownLengthOnOneSide)
{
  Access::isAStirrup(*field) = 1;
  place(0.0, 0.0, 4.0, 1.5);
  mesh().setShownLength(3.0);
  // Without a shown angle the real size applies.
  expectNear(mesh().getCornerPt(corner(3)), AcGePoint3d(1.5, 4.0, 0.0));

  // The shown angle comes from the record.
  plat::MemoryDwgFiler record(AcDb::kFileFiler);
  record.writeVector2d(AcGeVector2d(0.0, 0.0));
  record.writeDouble(4.0);
  record.writeDouble(1.5);
  record.writeString(L"");
  record.writeInt32(1);
  record.writeString(L"");
  record.writeBoolean(0);
  record.writeDouble(0.0);
  record.writeInt16(-1);
  record.writeDouble(3.0);
  record.writeBoolean(0);
  record.writeInt32(0);
  record.writeInt32(0);
  unsigned char byte = 0;
  record.writeBChunk(ads_binary{1, reinterpret_cast<char*>(&byte)});
  record.writeInt32(KRV_CMeshPlaced::kEndMarker);
  record.rewind();
  long version = 1200;
  ASSERT_EQ(mesh().dwgInFields(&record, &Access::row(*field, 0), version), Acad::eOk);
  // Without an extract the shown length is the length ...
  expectNear(mesh().getCornerPt(corner(3)), AcGePoint3d(1.5, 3.0, 0.0));
  // ... unless the field's type is a "-BT" one: then it is the width.
  Access::meshType(*field).m_Type = L"Q257-BT";
  expectNear(mesh().getCornerPt(corner(3)), AcGePoint3d(3.0, 4.0, 0.0));
}

TEST_F(MeshPlacedGeom, ABentFieldPlacesTheMeshOnItsArc)
{
  Access::radius(*field) = 10.0;
  Access::sideView(*field) = 1;
  field->addVertexAt(0, AcGePoint2d(10.0, 0.0));
  field->addVertexAt(1, AcGePoint2d(0.0, 10.0));
  // A quarter of the arc in, a quarter of the arc long.
  place(5.0 * kPi, 0.0, 4.0, 5.0 * kPi);
  double bulge = 0.0;
  AcGeVector3d ends[2];
  mesh().getBendedValues(bulge, ends);
  EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);
  expectNear(AcGePoint3d::kOrigin + ends[0], AcGePoint3d(0.0, 10.0, 0.0));
  expectNear(AcGePoint3d::kOrigin + ends[1], AcGePoint3d(-10.0, 0.0, 0.0));
  expectNear(mesh().getCornerPt(corner(0)), AcGePoint3d(0.0, 10.0, 0.0));
  expectNear(mesh().getCornerPt(corner(3)), AcGePoint3d(-10.0, 0.0, 0.0));
  // On the arc any other corner but 0 is its end.
  expectNear(mesh().getCornerPt(corner(7)), AcGePoint3d(-10.0, 0.0, 0.0));
  // The chord from corner 0 to corner 2 gives the bent angle.
  EXPECT_NEAR(mesh().getAngle(1), 5 * kPi / 4, 1e-12);
  EXPECT_EQ(mesh().getAngle(0), 0.0);
  // Side view 0 measures the arc with the real length.
  Access::sideView(*field) = 0;
  mesh().getBendedValues(bulge, ends);
  EXPECT_NEAR(bulge, std::tan(0.4 / 4), 1e-12);
}

TEST_F(MeshPlacedGeom, PolygonalLimitsComeFromTheMinimalSizeOrTheLaps)
{
  Access::minLap(*field)[0] = 0.5;
  Access::minLap(*field)[1] = 0.5;
  place(0.0, 0.0, 0.75, 2.0);
  EXPECT_EQ(mesh().tooSmall4Poly(), TRUE);
  place(0.0, 0.0, 0.76, 0.75);
  EXPECT_EQ(mesh().tooSmall4Poly(), TRUE);
  place(0.0, 0.0, 0.76, 0.76);
  EXPECT_EQ(mesh().tooSmall4Poly(), FALSE);
  // A minimal size: x the width, y the length.
  Access::minimalSize(*field).set(1.0, 2.0);
  EXPECT_EQ(mesh().tooSmall4Poly(), TRUE);
  place(0.0, 0.0, 2.5, 1.5);
  EXPECT_EQ(mesh().tooSmall4Poly(), FALSE);
  place(0.0, 0.0, 2.0, 1.5);
  EXPECT_EQ(mesh().tooSmall4Poly(), TRUE);
}

TEST_F(MeshPlacedGeom, SnapNodesLieWhereTheLapsEnd)
{
  Access::meshType(*field).m_LapLength[0] = 0.5;
  Access::meshType(*field).m_LapLength[1] = 1.0;
  place(0.0, 0.0, 4.0, 2.0);
  AcArray<AcGePoint3d> points;
  EXPECT_EQ(mesh().osnapNode(points), Acad::eOk);
  const std::vector<AcGePoint3d> expected = {{0, 1, 0},   {0, 3, 0},   {2, 1, 0}, {2, 3, 0},
                                             {0.5, 0, 0}, {1.5, 0, 0}, {1.5, 4, 0}, {0.5, 4, 0}};
  ASSERT_EQ(points.length(), 8);
  for (int i = 0; i < 8; ++i) expectNear(points[i], expected[i]);

  // A lap as long as the mesh: nothing along the length.
  points.setLogicalLength(0);
  place(0.0, 0.0, 1.0, 2.0);
  mesh().osnapNode(points);
  EXPECT_EQ(points.length(), 4);
  // The side view of side 1 shows no length laps, the one of side 0 no
  // width laps.
  place(0.0, 0.0, 4.0, 2.0);
  Access::meshView(*field) = 2;
  points.setLogicalLength(0);
  mesh().osnapNode(points);
  ASSERT_EQ(points.length(), 4);
  expectNear(points[0], AcGePoint3d(0.5, 0.0, 0.0));
  Access::sideView(*field) = 0;
  points.setLogicalLength(0);
  mesh().osnapNode(points);
  ASSERT_EQ(points.length(), 4);
  expectNear(points[0], AcGePoint3d(0.0, 1.0, 0.0));
}

TEST_F(MeshPlacedGeom, TheLabelTakesTheDiagonalThatTheTiltAngleChooses)
{
  KRV_CMeshStyle style;
  style.setTiltAngle(0.0);
  // Corners 0, 2, 3, 1 of a 2 x 4 mesh.
  const AcGePoint3d c[4] = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0}};
  AcGeVector3d dir;
  AcGePoint3d out[2];
  getDiagonalPts(c, dir, out, 0, &style, 0.0, nullptr);
  expectNear(out[0], c[0]);
  expectNear(out[1], c[2]);
  EXPECT_TRUE(dir.isEqualTo(c[2] - c[0]));
  // The other plan view takes the other diagonal.
  getDiagonalPts(c, dir, out, 1, &style, 0.0, nullptr);
  expectNear(out[0], c[1]);
  expectNear(out[1], c[3]);
  // Without a style nothing is set.
  out[0].set(9.0, 9.0, 9.0);
  getDiagonalPts(c, dir, out, 0, nullptr, 0.0, nullptr);
  expectNear(out[0], AcGePoint3d(9.0, 9.0, 9.0));
}

TEST_F(MeshPlacedGeom, ThePolygonDialogGetsTheOutlineButNoLabelPoint)
{
  place(0.0, 0.0, 4.0, 2.0);
  Access::draw4PolymeshDlg(*field) = 1;
  AcGePoint3d pts[5];
  AcGeVector3d dir;
  AcGePoint3d diagonal[2] = {{7, 7, 7}, {7, 7, 7}};
  expectNear(mesh().getPtsMesh(pts, dir, diagonal, nullptr), AcGePoint3d::kOrigin);
  const AcGePoint3d outline[5] = {{0, 0, 0}, {2, 0, 0}, {2, 4, 0}, {0, 4, 0}, {0, 0, 0}};
  for (int i = 0; i < 5; ++i) expectNear(pts[i], outline[i]);
  // A label plane of its own: the outline is laid into it through corner 0.
  Access::draw4PolymeshDlg(*field) = 0;
  mesh().getTextBlockVecsNc(nullptr).getNormalNc() = AcGeVector3d(0.0, 1.0, 0.0);
  diagonal[0].set(0.0, 0.0, 0.0);
  diagonal[1].set(1.0, 0.0, 0.0);
  mesh().getPtsMesh(pts, dir, diagonal, nullptr);
  expectNear(pts[2], AcGePoint3d(2.0, 0.0, 0.0));
  expectNear(pts[3], AcGePoint3d(0.0, 0.0, 0.0));
}

TEST_F(MeshPlacedGeom, TheSectionLineLiesBesideTheMeshOrOnTheArcOfABentField)
{
  place(0.0, 0.0, 4.0, 2.0);
  const AcGePoint3d p[2] = {{0.0, 0.0, 0.0}, {4.0, 0.0, 0.0}};
  AcGeVector3d dir;
  AcGePoint3d out[2];
  double dist = 2.0;
  EXPECT_EQ(getSectionViewPts(p, dir, out, 1, &mesh(), dist, nullptr, 0), 1);
  expectNear(out[0], AcGePoint3d(0.0, -2.0, 0.0));
  expectNear(out[1], AcGePoint3d(4.0, -2.0, 0.0));
  EXPECT_TRUE(dir.isParallelTo(AcGeVector3d::kXAxis));
  // An unset distance counts as 1.
  dist = -3.4028234663852886e38;
  getSectionViewPts(p, dir, out, 0, &mesh(), dist, nullptr, 0);
  EXPECT_EQ(dist, 1.0);
  expectNear(out[1], AcGePoint3d(4.0, -1.0, 0.0));
  // A bent field: on the circle of that radius about its insertion point.
  Access::radius(*field) = 10.0;
  const AcGePoint3d q[2] = {{10.0, 0.0, 0.0}, {0.0, 10.0, 0.0}};
  dist = 4.0;
  getSectionViewPts(q, dir, out, 1, &mesh(), dist, nullptr, 0);
  expectNear(out[0], AcGePoint3d(4.0, 0.0, 0.0));
  expectNear(out[1], AcGePoint3d(0.0, 4.0, 0.0));
}
