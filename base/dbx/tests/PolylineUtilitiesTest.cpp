#include "krvpolyline.h"

#include "AssertionRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(PolylineUtilities, AreaPerimeterAndCentroidTable)
{
  struct Case {
    std::vector<std::array<double, 3>> vertices;  // entry 0 unused
    double area, perimeter, cx, cy;
  };
  const Case cases[] = {
      {{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1, 4, 0.5, 0.5},
      {{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}}, -1, 4, 0.5, 0.5},
      {{{0, 0, 0}, {1, 0, kPi}, {-1, 0, 0}}, 1.5707963267948966, 5.141592653589793, 0, 0.4244131815783876},
      // a repeated vertex adds a zero-length segment that is skipped
      {{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, 4, 8, 1, 1},
  };
  for (const Case& c : cases) {
    double area = -9, perimeter = -9, centroid[3] = {9, 9, 9};
    const int n = static_cast<int>(c.vertices.size()) - 1;
    ASSERT_EQ(krv_gl_area2(reinterpret_cast<const double(*)[3]>(c.vertices.data()), n, &area, &perimeter, centroid),
              5100);
    EXPECT_NEAR(area, c.area, 1e-12);
    EXPECT_NEAR(perimeter, c.perimeter, 1e-12);
    EXPECT_NEAR(centroid[0], c.cx, 1e-12);
    EXPECT_NEAR(centroid[1], c.cy, 1e-12);
    EXPECT_EQ(centroid[2], 0);
  }
  const double one[2][3] = {{0, 0, 0}, {1, 1, 0}};
  double area = 5, perimeter = 5, centroid[3] = {7, 7, 7};
  EXPECT_EQ(krv_gl_area2(one, 1, &area, &perimeter, centroid), -5001);
  EXPECT_EQ(area, 0);
  EXPECT_EQ(perimeter, 0);
  EXPECT_EQ(centroid[0], 7);
}

TEST(PolylineUtilities, PointOnArc)
{
  const AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, kPi / 2);
  const AcGePoint3d mid = krv_PointOnArc(quarter, 0.5);
  EXPECT_NEAR(mid.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(mid.y, std::sqrt(0.5), 1e-12);

  // 270 degrees are taken the short way, in the negative sense.
  const AcGeCircArc3d large(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0,
                            3 * kPi / 2);
  const AcGePoint3d p = krv_PointOnArc(large, 0.5);
  EXPECT_NEAR(p.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(p.y, -std::sqrt(0.5), 1e-12);
}

TEST(PolylineUtilities, ArbitraryXAxis)
{
  const AcGeVector3d x = krv_GetArbitraryXAxis(AcGeVector3d(0, 0, -1));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(-1, 0, 0)));
  AssertionRecorder asserts;
  krv_GetArbitraryXAxis(AcGeVector3d(0, 0, 0));
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"gl_arbaxis ( asDblArray(xAxis), asDblArray(vecNormal))");
}

TEST(PolylineUtilities, ElementAccessors)
{
  ELEM line;
  line.typ = KRV_EL_LINE;
  line.sp[0] = 1;
  const double s[3] = {1, 0, 0}, e[3] = {4, 0, 0};
  gl_line(&line.lin, s, e);
  ELEM arc;
  arc.typ = KRV_EL_ARC;
  arc.bulge = 1;
  gl_bul2cir(&arc.cir, s, (const double[3]){-1, 0, 0}, 1.0, (const double[3]){0, 0, 1});
  std::copy(s, s + 3, arc.sp);

  double p[3] = {9, 9, 9};
  krv_el_ept(&line, p);
  EXPECT_EQ(p[0], 4);
  EXPECT_EQ(krv_el_mpt(&line, p), 0);
  EXPECT_EQ(krv_el_bulge(&line), 0);
  EXPECT_EQ(krv_el_radius(&line), 0);
  EXPECT_EQ(krv_el_winkel(&line), 0);
  EXPECT_EQ(krv_gl_gerade(&line), 1);
  EXPECT_EQ(krv_gl_bogen(&line), 0);

  krv_el_apt(&arc, p);
  EXPECT_EQ(p[0], 1);
  krv_el_ept(&arc, p);
  EXPECT_EQ(p[0], -1);
  EXPECT_EQ(krv_el_mpt(&arc, p), 1);
  EXPECT_NEAR(p[0], 0, 1e-12);
  EXPECT_EQ(krv_el_bulge(&arc), 1);
  EXPECT_NEAR(krv_el_radius(&arc), 1, 1e-12);
  EXPECT_NEAR(krv_el_winkel(&arc), kPi, 1e-12);
  EXPECT_EQ(krv_gl_bogen(&arc), 1);
  EXPECT_EQ(krv_gl_kreis(&arc), 0);

  AssertionRecorder asserts;
  p[0] = 5;
  krv_el_apt(nullptr, p);
  EXPECT_EQ(p[0], 5);
  EXPECT_EQ(krv_el_mpt(nullptr, p), 0);
  EXPECT_EQ(krv_el_radius(nullptr), 0);
  ASSERT_EQ(AssertionRecorder::raised().size(), 3u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"p_el");
}
