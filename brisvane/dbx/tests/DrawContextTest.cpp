// The drawing context from the main frame the companion names, and its
// defaults without companion, without frame or with an object of another
// class.
#include "BrisvaneTestSupport.h"
#include "KRV_YqxDrawContext.h"
#include "CompanionDouble.h"
#include "KRV_YqxmainFrame.h"

#include "db/dbline.h"

#include <gtest/gtest.h>

namespace {

using DrawContextTest = yqxtest::CrossSectionDbTest;

void expectDefaults(const KRV_YqxDrawContext& context)
{
  EXPECT_EQ(context.scale, 1.0);
  EXPECT_EQ(context.normal, AcGeVector3d::kZAxis);
  EXPECT_TRUE(context.matrix.isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_FALSE(context.editable);
}

}  // namespace

TEST_F(DrawContextTest, TakesScaleNormalAndEditabilityFromTheCurrentMainFrame)
{
  auto* frame = new KRV_YqxmainFrame();
  frame->setPointMaMi(AcGePoint3d(20, 0, 0), AcGePoint3d::kOrigin);
  const AcDbObjectId frameId = append(frame);
  AcDbLine line(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  line.setDatabaseDefaults(db);

  yqxtest::CompanionDouble companion;
  companion.mainFrame = frameId;
  const KRV_YqxDrawContext context(&line);
  EXPECT_DOUBLE_EQ(context.scale, 1.0 * 20 * 0.05);
  // The frame's system mirrors x and y and keeps z.
  EXPECT_TRUE(context.normal.isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(context.matrix.isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_TRUE(context.editable);

  KRV_YqxmainFrame* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, frameId, AcDb::kForWrite), Acad::eOk);
  opened->setPointMaMi(AcGePoint3d(40, 0, 0), AcGePoint3d::kOrigin);
  opened->setCurrentCsecType(kKRVYQX_standart);
  opened->setCurrentScaleFactor(-1.0);
  opened->close();
  const KRV_YqxDrawContext standard(&line);
  EXPECT_DOUBLE_EQ(standard.scale, 2.0);
  EXPECT_TRUE(standard.normal.isEqualTo(-AcGeVector3d::kZAxis));
  EXPECT_FALSE(standard.editable);

  // An extent of zero keeps the default size.
  ASSERT_EQ(acdbOpenObject(opened, frameId, AcDb::kForWrite), Acad::eOk);
  opened->setPointMaMi(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
  opened->close();
  EXPECT_EQ(KRV_YqxDrawContext(&line).scale, 1.0);
  EXPECT_EQ(raised(L"pMainFrame"), 0);
}

TEST_F(DrawContextTest, DefaultsWithoutCompanionFrameOrEntity)
{
  AcDbLine line(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0));
  line.setDatabaseDefaults(db);
  expectDefaults(KRV_YqxDrawContext(&line));

  yqxtest::CompanionDouble companion;
  expectDefaults(KRV_YqxDrawContext(&line));
  EXPECT_EQ(raised(L"pMainFrame"), 0);

  // Another class under the frame's id.
  companion.mainFrame = append(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(2, 0, 0)));
  expectDefaults(KRV_YqxDrawContext(&line));
  EXPECT_EQ(raised(L"pMainFrame"), 1);

  expectDefaults(KRV_YqxDrawContext(nullptr));
  EXPECT_EQ(raised(L"elem"), 1);
}
