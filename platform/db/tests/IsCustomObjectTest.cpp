/*
 * Checks that acdbIsCustomObject is true for the tests' own entity class and false for a line, the
 * model space record and a null id.
 */
#include "DbTestClasses.h"

#include "db/dbiscustom.h"
#include "db/dbline.h"

using IsCustomObjectTest = DbTest;

TEST_F(IsCustomObjectTest, ModuleClassesAreCustomPlatformClassesAreNot)
{
  const AcDbObjectId custom = addToModelSpace(new TestEntity());
  const AcDbObjectId line = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(acdbIsCustomObject(custom));
  EXPECT_FALSE(acdbIsCustomObject(line));
  EXPECT_FALSE(acdbIsCustomObject(db->modelSpaceId()));
  EXPECT_FALSE(acdbIsCustomObject(AcDbObjectId::kNull));
}
