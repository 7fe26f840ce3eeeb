#pragma once
// A drawing with the sample structural system "VAVAZ" (gravity along -Z),
// for the tests that draw or need the system's settings.
#include "BaseTestSupport.h"
#include "structuralsystem.h"

#include "KRV_CCSysPar.h"
#include "doc.h"
#include "usesystem.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbentity.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

class SystemDbTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
    KRV_CCSysPar::rxInit();
  }
  void SetUp() override
  {
    BaseDbTest::SetUp();
    nameDict = docsample::makeDatabase(db, L"VAVAZ");
    ASSERT_TRUE(docsample::addSystemParameters(db, nameDict));
    ASSERT_TRUE(docsample::addRecords(db));
  }
  // Links the element to the sample system.
  template <class T>
  void link(T& element)
  {
    element.setNodDatabaseId(nameDict, L"VAVAZ");
  }
  // The system of a linked element: shared, so changed settings stay.
  static krv::System& systemOf(const AcDbEntity& entity)
  {
    const krv::UseSystem system(&entity);
    return system.get();
  }
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    return id;
  }
  static std::size_t reports(const std::wstring& expression)
  {
    std::size_t n = 0;
    for (const RecordedAssertion& raised : AssertionRecorder::raised())
      if (raised.expression == expression) ++n;
    return n;
  }

  AcDbObjectId nameDict;
};
