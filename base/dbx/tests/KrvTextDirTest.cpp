#include "BaseTestSupport.h"

#include "KRV_CObjSetup.h"
#include "krv_setupaccess.h"
#include "krvdrawhelpers.h"

#include "db/dbviewport.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <cmath>
#include <memory>

namespace {
const double kPi = 3.141592653589793;
}

class KrvTextDirTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CObjSetup::rxInit();
  }

  // A viewport in paper space looking along direction, turned by twist.
  AcDbObjectId addViewport(const AcGeVector3d& direction, double twist)
  {
    auto* vp = new AcDbViewport();
    vp->setCenterPoint(AcGePoint3d(100, 100, 0));
    vp->setWidth(80);
    vp->setHeight(50);
    vp->setViewHeight(100);
    vp->setViewDirection(direction);
    vp->setTwistAngle(twist);
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId paperSpace;
    table->getAt(ACDB_PAPER_SPACE, paperSpace);
    table->close();
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, paperSpace, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, vp), Acad::eOk);
    vp->close();
    owner->close();
    return id;
  }

  std::unique_ptr<plat::gi::Recorder> recorderFor(AcDbObjectId viewport, Adesk::ULongPtr number = 1)
  {
    plat::gi::ViewportSpec spec;
    spec.objectId = viewport;
    spec.number = number;
    plat::gi::RecorderOptions options;
    options.database = db;
    return std::make_unique<plat::gi::Recorder>(options, std::vector<plat::gi::ViewportSpec>{spec});
  }
};

TEST_F(KrvTextDirTest, OutsideViewportsTheSetupSystemDecides)
{
  plat::gi::Recorder recorder(plat::gi::RecorderOptions{});
  struct Case {
    AcGeVector3d normal, dir;
    double setupAngle;
    bool back, upsideDown;
  };
  const Case cases[] = {
      {AcGeVector3d::kZAxis, AcGeVector3d(-1, 0, 0), 0.0, false, true},
      {AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 0.0, false, false},
      {AcGeVector3d::kZAxis, AcGeVector3d(0, -1, 0), 0.0, false, true},
      {AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 0.0, false, false},
      {AcGeVector3d(0, 0, -1), AcGeVector3d(1, 0, 0), 0.0, true, false},
      // Setup system turned by pi/2: its x axis is the world's y axis.
      {AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), kPi / 2, false, false},
      {AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), kPi / 2, false, true},
      {AcGeVector3d::kZAxis, AcGeVector3d(-1, 0, 0), kPi / 2, false, false},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(krv_setSetupAngToSetup(c.setupAngle), Acad::eOk);
    bool back = true, upsideDown = false;
    krv_arrangeTextDir(c.normal, c.dir, &recorder.worldDraw(), back, upsideDown);
    EXPECT_EQ(back, c.back) << c.dir.x << " " << c.dir.y << " " << c.setupAngle;
    EXPECT_EQ(upsideDown, c.upsideDown) << c.dir.x << " " << c.dir.y << " " << c.setupAngle;
  }
  // A setup system seen from below has its x axis along the world's -x: a
  // text along x reads upside down in it, and upright once the setup
  // system is the world's again.
  ASSERT_EQ(krv_setSetupAngToSetup(0.0), Acad::eOk);
  for (const double z : {-1.0, 1.0}) {
    ASSERT_EQ(krv_setSetupZDirToSetup(AcGeVector3d(0, 0, z)), Acad::eOk);
    bool back = true, upsideDown = false;
    krv_arrangeTextDir(AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, &recorder.worldDraw(), back, upsideDown);
    EXPECT_EQ(upsideDown, z < 0) << z;
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(KrvTextDirTest, InAViewportThePaperDirectionDecides)
{
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  bool back = false, upsideDown = false;
  // A view turned by pi shows a text along x upside down.
  auto turned = recorderFor(addViewport(AcGeVector3d::kZAxis, kPi));
  krv_arrangeTextDir(AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, &turned->viewportDraw(0), back, upsideDown);
  EXPECT_FALSE(back);
  EXPECT_TRUE(upsideDown);

  auto below = recorderFor(addViewport(AcGeVector3d(0, 0, -1), 0.0));
  krv_arrangeTextDir(AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, &below->viewportDraw(0), back, upsideDown);
  EXPECT_TRUE(back);
  EXPECT_TRUE(upsideDown);  // seen from below, x points to the left

  // A viewport without a number: the text direction itself.
  auto unnumbered = recorderFor(addViewport(AcGeVector3d::kZAxis, kPi), 0);
  krv_arrangeTextDir(AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, &unnumbered->viewportDraw(0), back, upsideDown);
  EXPECT_FALSE(back);
  EXPECT_FALSE(upsideDown);

  // An entity that is no viewport.
  auto wrong = recorderFor(addPoint());
  back = upsideDown = true;
  krv_arrangeTextDir(AcGeVector3d(0, 0, -1), AcGeVector3d(-1, 0, 0), &wrong->viewportDraw(0), back, upsideDown);
  EXPECT_FALSE(back);
  EXPECT_FALSE(upsideDown);
  EXPECT_EQ(raisedCount(L"pViewport != NULL", 1941), 1);
}

TEST_F(KrvTextDirTest, ReadableAngles)
{
  struct Case {
    double angle, expected;
  };
  const Case modelSpace[] = {{kPi, 0.0}, {3 * kPi / 4, -kPi / 4}, {kPi / 4, kPi / 4}, {3 * kPi / 2, kPi / 2},
                             {5.0, 5.0}};
  for (const Case& c : modelSpace) EXPECT_NEAR(krv_ang1(c.angle), c.expected, 1e-12) << c.angle;

  // A UCS turned by pi/2 about z: angles count from its x axis unless the
  // switch is 0.
  ASSERT_EQ(db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  EXPECT_NEAR(krv_ang2(kPi, 1, nullptr), kPi, 1e-12);
  EXPECT_NEAR(krv_ang2(kPi, 0, nullptr), 0.0, 1e-12);

  // The setup angle counts while the UCS lies in the setup plane: pi/4
  // reads at 3pi/4 in a setup system turned by pi/2, so it is turned by pi.
  ASSERT_EQ(krv_setSetupAngToSetup(kPi / 2), Acad::eOk);
  EXPECT_NEAR(krv_ang2(kPi / 4, 0, nullptr), -3 * kPi / 4, 1e-12);
  EXPECT_NEAR(krv_ang2(-kPi / 4, 0, nullptr), -kPi / 4, 1e-12);

  // In a layout, the host's viewport draw of a twisted view.
  ASSERT_EQ(db->setUcs(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis), Acad::eOk);
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  auto rec = recorderFor(addViewport(AcGeVector3d::kZAxis, kPi / 2));
  EXPECT_NEAR(krv_ang3(0.0, &rec->viewportDraw(0)), 0.0, 1e-12);
  EXPECT_NEAR(krv_ang3(kPi / 2, &rec->viewportDraw(0)), -kPi / 2, 1e-12);
  // Without the host's viewport draw nothing turns the view.
  EXPECT_NEAR(krv_ang3(kPi / 2, &rec->worldDraw()), kPi / 2, 1e-12);
}
