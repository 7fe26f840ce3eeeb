/*
 * Checks two geometry helpers on bare geometry, without a drawing or a view: isItASaucePan on
 * polylines that makePoly builds from vertex tables, and getOpenAngle on circular arcs. Each
 * refused pan departs from the accepted one in a single respect, so the traced case name tells
 * which condition broke.
 */
#include "KRV_CRcBMView.h"

#include "ge/gearc3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Vx {
  double x, y, bulge;
};

void makePoly(const std::vector<Vx>& vxs, AcDbPolyline& poly)
{
  unsigned int i = 0;
  for (const Vx& v : vxs) poly.addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
}

}  // namespace

TEST(BMViewPolyUtilTest, ASaucePanIsAUWithBothEndLegsTurnedOutwardAtRightAngles)
{
  struct Case {
    const char* name;
    std::vector<Vx> vxs;
    int start;
    int want;
  };
  // The accepted start is 1, where the first side leg begins; the same pan counted from 0 is
  // refused. In the 89.9 degree case the first vertex is lifted by 2 * tan(0.1 degrees), about
  // 0.0035, over an end leg of 2.
  const std::vector<Case> cases = {
      {"pan", {{-2, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {12, 10, 0}}, 1, 1},
      {"mirrored pan", {{-2, -10, 0}, {0, -10, 0}, {0, 0, 0}, {10, 0, 0}, {10, -10, 0}, {12, -10, 0}}, 1, 1},
      {"counted from the wrong vertex", {{-2, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {12, 10, 0}}, 0, 0},
      {"five vertices", {{0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {12, 10, 0}}, 1, 0},
      {"an arc leg", {{-2, 10, 0}, {0, 10, 0}, {0, 0, 0.2}, {10, 0, 0}, {10, 10, 0}, {12, 10, 0}}, 1, 0},
      {"a corner of 89.9 degrees",
       {{-2, 10 + 2 * std::tan(0.1 * kPi / 180), 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {12, 10, 0}},
       1,
       0},
      {"end legs turned inward", {{2, 10, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {8, 10, 0}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbPolyline poly;
    makePoly(c.vxs, poly);
    EXPECT_EQ(isItASaucePan(poly, c.start), c.want);
  }
}

TEST(BMViewPolyUtilTest, TheOpenAngleOfAnArcIsBetweenItsRadiusDirections)
{
  const AcGeCircArc3d quarter(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3.0, 0.5, 0.5 + kPi / 2);
  // The arc sweeps pi/2, so flag 0 gives 90 degrees and flag 1 the rest of the turn, 270. The
  // start angle of 0.5 must not enter the result.
  EXPECT_NEAR(getOpenAngle(quarter, 0), kPi / 2, 1e-12);
  EXPECT_NEAR(getOpenAngle(quarter, 1), 3 * kPi / 2, 1e-12);
  // More than a half turn: the smaller angle between the directions.
  const AcGeCircArc3d wide(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, 1.5 * kPi);
  EXPECT_NEAR(getOpenAngle(wide, 0), kPi / 2, 1e-12);
}
