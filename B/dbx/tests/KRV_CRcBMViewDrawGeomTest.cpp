/*
 * Checks two geometry helpers without drawing anything: the test whether a direction is parallel
 * to a segment, and the turning of a dimension offset with its leg.
 */
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CExGeoAdds.h"

#include <cmath>

namespace {

using BMViewDrawGeomTest = BMViewDrawTest;

}  // namespace

// Vertex n stands for the segment from n to n + 1, so vertex 2, the last of three, has none and
// gives 0. A slope of 1e-3 already counts as not parallel.
TEST_F(BMViewDrawGeomTest, ASegmentIsParallelToADirectionAlongOrAgainstIt)
{
  std::unique_ptr<KRV_CRcBMView> view(newView({{0, 0}, {4, 0}, {4, 3}}));
  const struct {
    unsigned int vertex;
    AcGeVector3d dir;
    int parallel;
  } cases[] = {
      {0, AcGeVector3d(1, 0, 0), 1},  {0, AcGeVector3d(-2, 0, 0), 1}, {0, AcGeVector3d(1, 1e-3, 0), 0},
      {1, AcGeVector3d(0, -1, 0), 1}, {1, AcGeVector3d(1, 0, 0), 0},  {2, AcGeVector3d(1, 0, 0), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertex);
    EXPECT_EQ(view->offsetParallel2Vertex(c.vertex, c.dir), c.parallel);
  }
}

TEST_F(BMViewDrawGeomTest, ADimensionOffsetTurnsWithItsLeg)
{
  AcDbPolyline poly;
  poly.addVertexAt(0, AcGePoint2d(0, 0));
  poly.addVertexAt(1, AcGePoint2d(0, 1));
  KRV_CExGeoAdds adds;
  adds.setShape(KRV_CNBEnums::kX3D);
  const std::vector<AcGePoint3d> pts = {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)};
  // Given for a leg along x, the leg now runs along y.
  AcGeVector3d offset(0, 1, 0);
  // The offset stays perpendicular to the leg but becomes +x, where a plain quarter turn from x to
  // y would give -x.
  krvMgpDimTurnOffset(0, 0, offset, adds, poly, pts, 0.0, 0.0, 0.0, 0.0, 0, 0.0);
  EXPECT_TRUE(offset.isEqualTo(AcGeVector3d(1, 0, 0))) << offset.x << " " << offset.y;
  // A leg whose points are not found leaves the offset.
  offset.set(0, 1, 0);
  krvMgpDimTurnOffset(5, 0, offset, adds, poly, pts, 0.0, 0.0, 0.0, 0.0, 0, 0.0);
  EXPECT_TRUE(offset.isEqualTo(AcGeVector3d(0, 1, 0)));
}
