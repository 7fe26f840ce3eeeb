#pragma once
// Reinforcement-area objects as the tests build them: closed outlines in
// the XY plane and a fixture that registers the class.
#include "CarpetTestSupport.h"

#include "KRV_CReinfAreaObject.h"

#include "db/dbpline.h"
#include "rx/rxdlinkr.h"

#include <memory>
#include <vector>

namespace reinfareatest {

inline std::unique_ptr<AcDbPolyline> outline(const std::vector<AcGePoint2d>& points)
{
  auto polyline = std::make_unique<AcDbPolyline>();
  for (unsigned int i = 0; i < points.size(); ++i) polyline->addVertexAt(i, points[i]);
  polyline->setClosed(Adesk::kTrue);
  return polyline;
}

inline std::unique_ptr<AcDbPolyline> rectangle(double width, double height)
{
  return outline({{0, 0}, {width, 0}, {width, height}, {0, height}});
}

// An L: the arm along X is 4 high, the arm along Y 4 wide.
inline std::unique_ptr<AcDbPolyline> lShape()
{
  return outline({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
}

inline std::vector<AcGePoint2d> vertices(const AcDbPolyline& polyline)
{
  std::vector<AcGePoint2d> points(polyline.numVerts());
  for (unsigned int i = 0; i < points.size(); ++i) polyline.getPointAt(i, points[i]);
  return points;
}

}  // namespace reinfareatest

class ReinfAreaTest : public CarpetTest {
protected:
  static void SetUpTestSuite()
  {
    CarpetTest::SetUpTestSuite();
    KRV_CReinfAreaObject::rxInit();
    acrxBuildClassHierarchy();
  }
  // No host call failed on the way.
  void TearDown() override
  {
    EXPECT_EQ(carpettest::asserts(), std::vector<std::string>());
    CarpetTest::TearDown();
  }
};
