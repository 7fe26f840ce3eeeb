#include "KRV_CRightClickRx.h"

#include "db/dbdict.h"
#include "dbextents.h"
#include "db/dbsubeid.h"
#include "ge/gemat3d.h"
#include "ge/geplane.h"
#include "rx/rxclass.h"

#include <gtest/gtest.h>

namespace {

// A companion's extension that overrides one operation.
class MachOnly : public KRV_CRightClickRx {
public:
  int krviMachEnabled(const AcDbEntity*) const override { return 1; }
};

}  // namespace

TEST(RightClickRx, FoundOnlyWhenAttachedAndNeutralByDefault)
{
  KRV_CRightClickRx::rxInit();
  KRV_CRightClickRx::rxInit();  // a second call keeps the one registration
  AcRxClass* cls = KRV_CRightClickRx::desc();
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->myParent(), nullptr);
  EXPECT_STREQ(cls->myParent()->name(), L"AcRxObject");
  EXPECT_EQ(cls->dxfName(), nullptr);

  AcDbDictionary host;
  EXPECT_EQ(host.x(KRV_CRightClickRx::desc()), nullptr);

  KRV_CRightClickRx neutral;
  AcDbDictionary::desc()->addX(cls, &neutral);
  auto* found = KRV_CRightClickRx::cast(host.x(KRV_CRightClickRx::desc()));
  ASSERT_EQ(found, &neutral);

  AcArray<void*> pieces;
  AcGePlane plane;
  AcDb::Planarity planarity = AcDb::kNonPlanar;
  AcDbExtents extents;
  AcArray<AcGePoint3d> points;
  AcArray<int> ints;
  EXPECT_EQ(found->explode(nullptr, pieces), Acad::eNotApplicable);
  EXPECT_EQ(found->getPlane(nullptr, plane, planarity), Acad::eNotApplicable);
  EXPECT_EQ(found->getGeomExtents(nullptr, extents), Acad::eOk);
  EXPECT_EQ(found->getGripPoints(nullptr, points, ints, ints), Acad::eOk);
  EXPECT_EQ(found->transformBy(nullptr, AcGeMatrix3d()), Acad::eOk);
  EXPECT_EQ(found->subErase(nullptr, 1), Acad::eOk);
  EXPECT_EQ(found->infoEditEnabled(nullptr), 0);
  EXPECT_EQ(found->krviExplodeEnabled(nullptr), 0);
  EXPECT_EQ(found->subentPtr(nullptr, AcDbFullSubentPath()), nullptr);
  EXPECT_EQ(AcDbDictionary::desc()->delX(cls), &neutral);

  MachOnly mach;
  EXPECT_EQ(KRV_CRightClickRx::cast(&mach), &mach);
  EXPECT_EQ(KRV_CRightClickRx::cast(&host), nullptr);
  EXPECT_EQ(KRV_CRightClickRx::cast(nullptr), nullptr);
  EXPECT_EQ(mach.krviMachEnabled(nullptr), 1);
}
