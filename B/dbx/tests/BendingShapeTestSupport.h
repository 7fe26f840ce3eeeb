#pragma once
// Reading a built bending shape back: its vertices (world coordinates)
// with their bulges, compared with the expected ones.
#include "db/dbpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bendshape {

const double kPi = std::acos(-1.0);
const double kQuarter = std::tan(kPi / 8.0);

struct Vtx {
  double x, y, bulge;
};

inline std::vector<Vtx> contents(const AcDbPolyline& poly, double z = 0.0)
{
  std::vector<Vtx> out;
  for (unsigned int i = 0; i < poly.numVerts(); ++i) {
    AcGePoint3d p;
    double b = 0.0;
    EXPECT_EQ(poly.getPointAt(i, p), Acad::eOk);
    EXPECT_EQ(poly.getBulgeAt(i, b), Acad::eOk);
    EXPECT_NEAR(p.z, z, 1e-9) << "vertex " << i;
    out.push_back({p.x, p.y, b});
  }
  return out;
}

// The vertices, each moved by (dx, dy), against the expected ones.
inline void expectShape(const AcDbPolyline& poly, const std::vector<Vtx>& expected, const std::string& what,
                        double dx = 0.0, double dy = 0.0, double tol = 1e-9)
{
  const std::vector<Vtx> got = contents(poly);
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x - dx, expected[i].x, tol) << what << " vertex " << i;
    EXPECT_NEAR(got[i].y - dy, expected[i].y, tol) << what << " vertex " << i;
    EXPECT_NEAR(got[i].bulge, expected[i].bulge, 1e-12) << what << " bulge " << i;
  }
}

// A polyline through the corners, all segments straight.
inline void fillCorners(AcDbPolyline& poly, const std::vector<AcGePoint2d>& corners)
{
  for (const AcGePoint2d& p : corners) ASSERT_EQ(poly.addVertexAt(poly.numVerts(), p), Acad::eOk);
}

}  // namespace bendshape
