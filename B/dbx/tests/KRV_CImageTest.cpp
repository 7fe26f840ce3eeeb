/*
 * Checks how KRV_CImage turns a start point, an angle and a length into an end point, and which
 * element it adds to the caller's list when it has one. Every test runs inside a new working
 * drawing, from whose UCS the recorded normal comes.
 */
#include "KRV_CImage.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ImageTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    // The host services let go of the drawing before it is deleted, so they keep no pointer to
    // freed memory.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};

TEST_F(ImageTest, WithoutListOnlyAnswersEndPoints)
{
  KRV_CImage image;
  EXPECT_EQ(image.IsImage(), 0);
  EXPECT_EQ(image.getpLimaBarsDiam(), nullptr);
  AcGePoint3d end;
  // The angle is in radians: from (1, 2) a length of 4 at a quarter turn ends at (1, 6), with z
  // unchanged.
  image.DrawLine(AcGePoint3d(1, 2, 3), M_PI / 2, 4.0, 2, end, 0.01, 1);
  EXPECT_NEAR(end.x, 1.0, 1e-12);
  EXPECT_NEAR(end.y, 6.0, 1e-12);
  EXPECT_DOUBLE_EQ(end.z, 3.0);
}

TEST_F(ImageTest, RecordsBarsInDrawingOrder)
{
  std::list<KRV_CElemDiam> elems;
  KRV_CImage image(&elems);
  EXPECT_EQ(image.getpLimaBarsDiam(), &elems);
  AcGePoint3d end;
  image.DrawLine(AcGePoint3d(0, 0, 0), 0.0, 2.0, 2, end, 0.008, 0);
  // A length of 0 is still recorded, and start and end coincide whatever the angle.
  image.DrawLine(AcGePoint3d(5, 5, 0), 1.0, 0.0, 1, end, 0.012, 1);
  EXPECT_EQ(end, AcGePoint3d(5, 5, 0));

  ASSERT_EQ(elems.size(), 2u);
  const KRV_CElemDiam& first = elems.front();
  EXPECT_EQ(first.m_Elem.typ, KRV_EL_LINE);
  EXPECT_DOUBLE_EQ(first.m_Elem.lin.ep[0], 2.0);
  EXPECT_DOUBLE_EQ(first.m_Elem.lin.dir[0], 1.0);
  EXPECT_DOUBLE_EQ(first.m_Elem.nor[2], 1.0);  // the UCS normal of a new drawing
  EXPECT_DOUBLE_EQ(first.m_Diam, 0.008);
  EXPECT_EQ(first.m_Kind, 0);
  const KRV_CElemDiam& zero = elems.back();
  EXPECT_DOUBLE_EQ(zero.m_Elem.sp[0], 5.0);
  EXPECT_DOUBLE_EQ(zero.m_Elem.lin.ep[0], 5.0);
  EXPECT_DOUBLE_EQ(zero.m_Elem.lin.ep[1], 5.0);
  EXPECT_DOUBLE_EQ(zero.m_Diam, 0.012);
  EXPECT_EQ(zero.m_Kind, 1);
}

}  // namespace
