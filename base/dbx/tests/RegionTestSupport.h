#pragma once
// Regions in a test drawing.
#include "BaseTestSupport.h"
#include "KRV_CMultiplArea.h"
#include "KRV_CSecondaryScale.h"

#include "db/dbblkref.h"
#include "db/dbopen.h"

#include <gtest/gtest.h>

class RegionDbTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    KRV_CRegion::rxInit();
    KRV_CSecondaryScale::rxInit();
    KRV_CMultiplArea::rxInit();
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
