// The position plan's scale in a drawing and in layout viewports, and the
// axes the symbols lay out their texts along.
#include "LevelMarkTestSupport.h"

#include "krv_postools.h"

#include "KRV_CObjSetup.h"
#include "krv_setupaccess.h"

#include "db/dbviewport.h"

namespace {

class PlanScaleTest : public LevelMarkTest {
protected:
  void SetUp() override
  {
    LevelMarkTest::SetUp();
    KRV_CObjSetup::rxInit();
  }

  AcDbObjectId viewport(double customScale, int number)
  {
    auto* vp = new AcDbViewport();
    vp->setHeight(100.0);
    vp->setWidth(100.0);
    EXPECT_EQ(vp->setCustomScale(customScale), Acad::eOk);
    vp->setUcs(AcGePoint3d(5, 6, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis);
    plat::setViewportNumber(vp, number);
    return append(vp, db->paperSpaceId());
  }
};

void expectAxes(const AcGeMatrix3d& m, const AcGePoint3d& o, const AcGeVector3d& x, const AcGeVector3d& y)
{
  AcGePoint3d origin;
  AcGeVector3d ax, ay, az;
  m.getCoordSystem(origin, ax, ay, az);
  EXPECT_TRUE(origin.isEqualTo(o));
  EXPECT_TRUE(ax.isEqualTo(x));
  EXPECT_TRUE(ay.isEqualTo(y));
  EXPECT_TRUE(az.isEqualTo(AcGeVector3d::kZAxis));
}

}  // namespace

TEST_F(PlanScaleTest, MillimetreScaleOfADrawingAndOfItsViewports)
{
  struct Case {
    AcDb::UnitsValue units;
    double dwgScale, expected;
  };
  for (const Case& c : {Case{AcDb::kUnitsMillimeters, 50.0, 50.0}, Case{AcDb::kUnitsMeters, 100.0, 0.1}}) {
    db->setInsunits(c.units);
    ASSERT_EQ(krv_setDwgScaleToSetup(c.dwgScale, db), Acad::eOk);
    EXPECT_NEAR(getmmScale(db, AcDbObjectId::kNull), c.expected, 1e-12) << c.units;
  }
  EXPECT_NEAR(getmmScale(db, viewport(0.02, 2)), 50.0, 1e-9);
  EXPECT_NEAR(getmmScale(db, viewport(1.0, 2)), 0.1, 1e-12);  // the drawing's own scale
  EXPECT_DOUBLE_EQ(getmmScale(db, viewport(0.02, 1)), 1.0);   // the layout's paper viewport
  EXPECT_NEAR(getmmScale(db, db->modelSpaceId()), 0.1, 1e-12);  // no viewport: as a null id
}

TEST_F(PlanScaleTest, PlanAxesFollowTheSetupTheUcsOrAViewportOfALayout)
{
  ASSERT_EQ(krv_setSetupAngToSetup(1.5707963267948966, db), Acad::eOk);
  AcGeMatrix3d m;
  getMatSetup(AcDbObjectId::kNull, AcGeVector3d::kZAxis, m);
  expectAxes(m, AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis);
  m.setToTranslation(AcGeVector3d(1, 2, 3));
  getMatSetup(AcDbObjectId::kNull, -AcGeVector3d::kZAxis, m);
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));  // the world UCS

  const AcDbObjectId vp = viewport(0.5, 2);
  db->setTilemode(false);
  getMatSetup(vp, AcGeVector3d::kZAxis, m);
  expectAxes(m, AcGePoint3d(5, 6, 0), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis);
  // A layout current and an id of no viewport: the caller's matrix stays.
  m.setToTranslation(AcGeVector3d(1, 2, 3));
  getMatSetup(db->modelSpaceId(), AcGeVector3d::kZAxis, m);
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3))));
}
