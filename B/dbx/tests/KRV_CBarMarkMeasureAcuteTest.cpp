#include "KRV_CBarMarkTestSupport.h"

#include "krvb_leglengths.h"

#include <cfloat>
#include <cmath>
#include <memory>

namespace {

class AcuteAngleTest : public BarMarkDbTest {};

TEST_F(AcuteAngleTest, AcuteCornersLoseTheRollAndBarDiameterTimesTheHalfAngleCotangent)
{
  KRV_CExGeoAdds geo;
  geo.setShape(KRV_CNBEnums::kX1);
  geo.m_StDiam = 12.0;
  KRV_CBarMark mark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.0, L"B500B", L"", 0, KRV_CNBEnums::kNoBlock,
                    nullptr, 0.03, -FLT_MAX);
  const double d = 0.03 + mark.getRealDiameter() / 1000.0;
  ASSERT_GT(mark.getRealDiameter(), 0.0);
  const AcGePoint3d corner(1.0, 1.0, 0.0);
  const AcGeVector3d normal(0.0, 0.0, 1.0);
  // The first leg comes in along the X axis; the second leaves at angle a.
  auto correction = [&](double a) {
    return correct4AcuteVertex(mark, corner + AcGeVector3d(2.0, 0.0, 0.0), corner,
                               corner + 3.0 * AcGeVector3d(std::cos(a), std::sin(a), 0.0), normal);
  };
  const double pi = 3.141592653589793;
  EXPECT_NEAR(correction(pi / 3.0), d * (std::sqrt(3.0) - 1.0), 1e-12);
  EXPECT_NEAR(correction(5.0 * pi / 3.0), d * (std::sqrt(3.0) - 1.0), 1e-12);
  EXPECT_NEAR(correction(pi / 4.0), d * (1.0 / std::tan(pi / 8.0) - 1.0), 1e-12);
  EXPECT_EQ(correction(pi / 2.0), 0.0);
  EXPECT_EQ(correction(2.0 * pi / 3.0), 0.0);
  EXPECT_EQ(correction(pi), 0.0);
  EXPECT_EQ(correction(1.5 * pi), 0.0);
  // Legs on top of each other give no angle to correct.
  EXPECT_EQ(correction(0.0), 0.0);

  // A stirrup bar has no real diameter: only the roll counts.
  mark.setSMTypeDBX(L"Q1");
  EXPECT_NEAR(correction(pi / 3.0), 0.03 * (std::sqrt(3.0) - 1.0), 1e-12);
}

}  // namespace
