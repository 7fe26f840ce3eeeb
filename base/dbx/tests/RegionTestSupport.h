#pragma once
// Regions in a test drawing.
#include "BaseTestSupport.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CSecondaryScale.h"

#include "db/dbblkref.h"
#include "db/dbopen.h"

#include <gtest/gtest.h>

// A region bridge that lets every edit through unchanged.
class AllowingRegionBridge : public KRV_CRegion2ARX {
public:
  Acad::ErrorStatus subErase(const AcDbObject*, Adesk::Boolean) override { return Acad::eOk; }
  Acad::ErrorStatus explode(const AcDbEntity*, AcDbVoidPtrArray&) override { return Acad::eOk; }
  Acad::ErrorStatus transformBy(AcDbEntity*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus getGripPoints(const AcDbEntity*, AcDbGripDataPtrArray&, const double, const int,
                                  const AcGeVector3d&, const int) override
  {
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(AcDbEntity*, const AcDbIntArray&, const AcGeVector3d&, const int,
                                     const AcDbVoidPtrArray&) override
  {
    return Acad::eOk;
  }
  void lockDocument(const AcDbDatabase*) override {}
  void lockCurrentDocument() override {}
  void unlockDocument() override {}
  CString currentCommandName() override { return CString(); }
};

class RegionDbTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CRegion::rxInit();
    KRV_CSecondaryScale::rxInit();
    KRV_CMultiplArea::rxInit();
  }

  // Erases a region through a bridge that allows it.
  static void eraseRegion(AcDbObjectId id)
  {
    AllowingRegionBridge bridge;
    KRV_CRegion::setProtExt(&bridge);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->erase(), Acad::eOk);
    entity->close();
    KRV_CRegion::setProtExt(nullptr);
  }

  // Appends the entity to the block (model space when null) of the database
  // (the test's when null) and closes it.
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull, AcDbDatabase* database = nullptr)
  {
    if (!database) database = db;
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, block.isNull() ? database->modelSpaceId() : block, AcDb::kForWrite),
              Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    owner->close();
    return id;
  }

  static AcArray<AcGePoint2d> points(std::initializer_list<AcGePoint2d> list)
  {
    AcArray<AcGePoint2d> result;
    for (const AcGePoint2d& p : list) result.append(p);
    return result;
  }

  // The region's vertices in order.
  static std::vector<AcGePoint2d> vertices(const AcDbPolyline& polyline)
  {
    std::vector<AcGePoint2d> result;
    for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
      AcGePoint2d p;
      polyline.getPointAt(i, p);
      result.push_back(p);
    }
    return result;
  }
};

inline bool samePoints(const std::vector<AcGePoint2d>& actual, std::initializer_list<AcGePoint2d> expected)
{
  if (actual.size() != expected.size()) return false;
  std::size_t i = 0;
  for (const AcGePoint2d& p : expected)
    if (!actual[i++].isEqualTo(p)) return false;
  return true;
}
