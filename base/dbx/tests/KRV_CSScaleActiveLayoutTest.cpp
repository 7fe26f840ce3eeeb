// The secondary scale at a model-space point while a paper-space viewport
// of the drawing's list covers the same coordinates on its sheet.
#include "KRV_CSScale.h"

#include "KRV_CObjSetup.h"
#include "RegionTestSupport.h"
#include "krv_setupaccess.h"

#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbsimple.h"
#include "db/dbviewport.h"

#include <gtest/gtest.h>

namespace {

class ActiveLayoutScaleTest : public RegionDbTest {
protected:
  void SetUp() override
  {
    RegionDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
    // An A3 sheet's viewport at about 1:75, its paper extents x 37..383,
    // y 15.5..281.5, listed before the region.
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(db);
    viewport->setCenterPoint(AcGePoint3d(210.0, 148.5, 0));
    viewport->setWidth(346.0);
    viewport->setHeight(266.0);
    EXPECT_EQ(viewport->setCustomScale(1000.0 / 75.0), Acad::eOk);
    viewportId = append(viewport, db->paperSpaceId());
    get_SecScaleList().append(viewportId);
    // The model-space region that draws its contents 1.5 times larger.
    regionId = append(new KRV_CSecondaryScale(AcGePoint2d(30, 12), AcGePoint2d(60, 20), 100.0 / 1.5, 0));
    get_SecScaleList().append(regionId);
  }

  static double ratioAt(const AcGePoint3d& p, const AcDbEntity* entity)
  {
    const double point[3] = {p.x, p.y, p.z};
    return krv_nm_checkEnt(point, 0, entity);
  }

  AcDbObjectId viewportId;
  AcDbObjectId regionId;
};

}  // namespace

TEST_F(ActiveLayoutScaleTest, ModelSpacePointUnderASheetsViewport)
{
  const AcGePoint3d inBoth(40.0, 16.0, 0);
  const KRV_CSScale viewportRecord(viewportId);
  ASSERT_EQ(viewportRecord.blockId(), db->paperSpaceId());
  ASSERT_DOUBLE_EQ(viewportRecord.nmst(), 7.5);

  AcDbEntity* modelEntity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(modelEntity, addPoint(), AcDb::kForRead), Acad::eOk);
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  ASSERT_NE(layouts, nullptr);

  struct Case {
    const wchar_t* active;
    bool withEntity;
    double ratio;
  };
  // Without an entity the point is one of the active layout's: a sheet's
  // point under its viewport takes the viewport's scale, 7.5 / 100.
  const Case cases[] = {
      {L"Model", false, 1.0 / 1.5},
      {L"Model", true, 1.0 / 1.5},
      {L"Layout1", true, 1.0 / 1.5},
      {L"Layout1", false, 0.075},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(layouts->setCurrentLayout(c.active, db), Acad::eOk);
    ASSERT_EQ(layouts->getActiveLayoutBTRId(db), c.active[0] == L'M' ? db->modelSpaceId() : db->paperSpaceId());
    EXPECT_NEAR(ratioAt(inBoth, c.withEntity ? modelEntity : nullptr), c.ratio, 1e-12)
        << (c.active[0] == L'M' ? "model space" : "layout") << ", entity " << c.withEntity;
    // The records kept from one query to the next do not carry the answer
    // over to the next layout.
    EXPECT_NEAR(ratioAt(inBoth, c.withEntity ? modelEntity : nullptr), c.ratio, 1e-12);
  }
  modelEntity->close();
  ASSERT_EQ(layouts->setCurrentLayout(L"Model", db), Acad::eOk);
}
