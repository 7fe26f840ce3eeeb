// What the companion application reaches: the default point number, the
// record of a point reference and the class casts.
#include "BrisvaneTestSupport.h"
#include "KRV_YqxRef99Infos.h"
#include "KRV_Yqxcalculate.h"
#include "KRV_YqxsectionPolygon.h"
#include "beArea.h"

#include <gtest/gtest.h>

// Checks that the default point number is empty, with -1 for both indices, and that a point
// reference's record holds its own copy of the number it is given.
TEST(CrossSectionValues, DefaultPointNumberAndReferenceRecord)
{
  const KRV_YqxcsecPointNumber none;
  EXPECT_EQ(none.getNumberOfPL(), -1);
  EXPECT_EQ(none.getNumberOfVertex(), -1);
  EXPECT_TRUE(none.getTitleOfPoint().IsEmpty());
  EXPECT_TRUE(none.getObjectId().isNull());

  KRV_YqxcsecPointNumber number(2, 5, L"0205", AcDbObjectId::kNull);
  KRV_YQX_Ref99Infos info(AcGePoint3d(1, 2, 3), number, AcDbObjectId::kNull);
  number.setTitleOfPoint(L"changed");
  KRV_YQX_Ref99Infos copy = info;
  // The copy was made before this change, so it must still show 5; the assignment further down
  // then brings the 9 across.
  info.m_pointNumber.setNumberOfVertex(9);
  EXPECT_EQ(copy.m_point, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(copy.m_pointNumber.getNumberOfPL(), 2);
  EXPECT_EQ(copy.m_pointNumber.getNumberOfVertex(), 5);
  EXPECT_EQ(std::wstring(copy.m_pointNumber.getTitleOfPoint().GetString()), L"0205");
  copy = info;
  EXPECT_EQ(copy.m_pointNumber.getNumberOfVertex(), 9);
}

// The casts follow the class tree in one direction: a polygon is also a KRV_BEArea, but a plain
// area is no polygon. Null and an object of an unrelated class both give null.
TEST(CrossSectionValues, CastTakesOnlyObjectsOfTheClass)
{
  yqxtest::startModules();
  EXPECT_EQ(KRV_YqxsectionPolygon::cast(nullptr), nullptr);
  krv::be::KRV_BEArea area;
  EXPECT_EQ(KRV_YqxsectionPolygon::cast(&area), nullptr);
  AcArray<AcGePoint2d> points;
  for (const AcGePoint2d& p : {AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(1, 1)}) points.append(p);
  KRV_YqxsectionPolygon polygon(points, 1);
  EXPECT_EQ(KRV_YqxsectionPolygon::cast(&polygon), &polygon);
  EXPECT_EQ(krv::be::KRV_BEArea::cast(&polygon), &polygon);
  EXPECT_EQ(KRV_Yqxcalculate::cast(&polygon), nullptr);
}
