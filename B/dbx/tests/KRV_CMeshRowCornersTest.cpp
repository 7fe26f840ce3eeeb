// Mesh rows: the corners of a row, the outline of a run of its meshes and
// what the row answers for all of its meshes.
#include "KRV_CMeshRow.h"

#include "KRV_CMeshRowDrawTestSupport.h"

#include <gtest/gtest.h>

using namespace meshrowtest;

namespace {
class MeshRowCorners : public MeshRowDrawTest {};
}  // namespace

TEST_F(MeshRowCorners, OutlineOfARunAndCornersOfTheRow)
{
  KRV_CMeshRow& r = row({5.0, 5.0, 4.0});
  AcGePoint3d out[5];
  r.rowsCornerPts(out, 0, 2);
  const std::vector<AcGePoint3d> plan{{0, 0, 0}, {6, 0, 0}, {6, 4, 0}, {0, 5, 0}, {0, 0, 0}};
  EXPECT_TRUE(samePoints({out, out + 5}, plan));
  // A row along the meshes' length takes the other corners.
  A::displace2nd(*field) = 1;
  r.rowsCornerPts(out, 0, 1);
  EXPECT_TRUE(out[1].isEqualTo(r[0].getCornerPt(corner(2))));
  EXPECT_TRUE(out[3].isEqualTo(r[1].getCornerPt(corner(1))));
  A::displace2nd(*field) = 0;

  // Side view: from the first mesh's corner 0 to the last's corner 1 or 2.
  A::meshView(*field) = 2;
  A::sideView(*field) = 0;
  r.rowsCornerPts(out, 0, 2);
  EXPECT_TRUE(out[0].isEqualTo(AcGePoint3d(0, 0, 0)));
  for (int i = 1; i < 4; ++i) EXPECT_TRUE(out[i].isEqualTo(AcGePoint3d(4, 4, 0)));
  A::sideView(*field) = 1;
  r.rowsCornerPts(out, 0, 2);
  EXPECT_TRUE(out[2].isEqualTo(AcGePoint3d(6, 0, 0)));
  // Other views write nothing.
  A::meshView(*field) = 3;
  out[0].set(9, 9, 9);
  r.rowsCornerPts(out, 0, 2);
  EXPECT_TRUE(out[0].isEqualTo(AcGePoint3d(9, 9, 9)));

  EXPECT_TRUE(r.getCornerPt(corner(4), 0).isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(r.getCornerPt(corner(-1), 0).isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(r.getCornerPt(corner(1), 0).isEqualTo(AcGePoint3d(0, 5, 0)));
  EXPECT_TRUE(r.getCornerPt(corner(3), 1).isEqualTo(AcGePoint3d(2, 5, 0)));
  EXPECT_TRUE(r.getCornerPt(corner(3), 0).isEqualTo(AcGePoint3d(6, 4, 0)));

  A::angle(*field) = 0.75;
  A::radius(*field) = 3.0;
  EXPECT_EQ(r.getAngle(0), 0.75);
  A::radius(*field) = 0.0;
  EXPECT_EQ(r.getAngle(1), 0.75);
}

TEST_F(MeshRowCorners, AnswersForAllItsMeshes)
{
  KRV_CMeshRow& r = row({5.0, 5.0, 4.0});
  AcArray<AcGePoint3d> expected, nodes;
  for (const KRV_CMeshPlaced* mesh : r.getMeshPlacedArray()) mesh->osnapNode(expected);
  ASSERT_GT(expected.length(), 0);
  EXPECT_EQ(r.osnapNode(nodes), Acad::eOk);
  ASSERT_EQ(nodes.length(), expected.length());
  for (int i = 0; i < nodes.length(); ++i) EXPECT_TRUE(nodes[i].isEqualTo(expected[i]));
  // Not a stirrup row: no extract and no stirrup bars.
  EXPECT_EQ(r.getExtract(), nullptr);
  EXPECT_EQ(r.getTotalNr(L"P1"), 0.0);
}
