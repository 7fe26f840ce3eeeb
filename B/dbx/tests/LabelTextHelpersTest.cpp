// The helpers of label texts: turning offsets with the kept rotations
// (every answer the one AcGeVector3d::rotateBy gives, to the bit, whichever
// angle and axis were asked before) and whole numbers written as "%d"
// writes them.
#include "krvb_decimal.h"
#include "viewobjtdbx_label_turn.h"

#include "ge/gevec3d.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace {

struct Turn {
  double angle;
  AcGeVector3d axis;
};

bool sameBits(const AcGeVector3d& a, const AcGeVector3d& b)
{
  const double x[3] = {a.x, a.y, a.z};
  const double y[3] = {b.x, b.y, b.z};
  return std::memcmp(x, y, sizeof x) == 0;
}

TEST(LabelTextHelpersTest, EveryTurnIsTheRotationOfItsOwnAngleAndAxis)
{
  // Angles and axes a nearly equal key must not take for another: a sign
  // of zero, one unit in the last place, a reversed axis, more turns than
  // are kept at once, and the first turns asked again after them.
  const std::vector<Turn> turns = {
      {0.0, AcGeVector3d(0, 0, 1)},
      {-0.0, AcGeVector3d(0, 0, 1)},
      {0.7853981633974483, AcGeVector3d(0, 0, 1)},
      {0.7853981633974484, AcGeVector3d(0, 0, 1)},
      {0.7853981633974483, AcGeVector3d(0, 0, -1)},
      {2.5, AcGeVector3d(0.3, -0.4, 0.8660254037844386)},
      {0.0, AcGeVector3d(0, 0, 1)},
      {3.141592653589793, AcGeVector3d(0, 0, 1)},
      {0.7853981633974483, AcGeVector3d(0, 0, 1)},
  };
  const std::vector<AcGeVector3d> vectors = {AcGeVector3d(1.25, -3.5, 0.0), AcGeVector3d(0.0, 0.0, 0.0),
                                             AcGeVector3d(-0.0, 2.0, 0.1)};
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < turns.size(); ++i)
      for (const AcGeVector3d& v : vectors) {
        const AcGeVector3d expected = AcGeVector3d(v).rotateBy(turns[i].angle, turns[i].axis);
        EXPECT_TRUE(sameBits(krv::reinf::turnedBy(v, turns[i].angle, turns[i].axis), expected))
            << "turn " << i << " of pass " << pass;
      }
}

TEST(LabelTextHelpersTest, WholeNumbersReadAsTheFormatterWritesThem)
{
  for (const int n : {0, 7, -7, 10, 99, -100, 123456789, INT_MAX, INT_MIN}) {
    CString formatted;
    formatted.Format(L"%d", n);
    EXPECT_EQ(krv::reinf::decimalText(n), formatted) << n;
  }
}

}  // namespace
