#pragma once
// Helpers of the tendon and support-line tests: a drawing with the classes
// registered, entities put into model space, the moved-element list, and
// counting of recorded assertions.
#include "BaseTestSupport.h"
#include "KRV_TendonGeometry.h"
#include "KRV_TendonSupportLine.h"
#include "MovedElements.h"
#include "SegmentedCurveEntity.h"

#include <string>

class TendonDbTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    krv::SegmentedCurveEntity::rxInit();
    krv::KRV_TendonGeometry::rxInit();
    krv::KRV_TendonSupportLine::rxInit();
    acrxBuildClassHierarchy();
  }

  // Appends the entity to model space and closes it.
  AcDbObjectId addToModelSpace(AcDbEntity* entity)
  {
    AcDbObject* owner = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(owner, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    owner->close();
    return id;
  }

  bool isMoved(const AcDbObjectId& id) { return krv::MovedElements::instance(db).getAllMovedElements().count(id) > 0; }
  void clearMoved() { krv::MovedElements::instance(db).clear(); }

  static int raised(const std::wstring& expression)
  {
    int n = 0;
    for (const RecordedAssertion& a : AssertionRecorder::raised())
      if (a.expression == expression) ++n;
    return n;
  }
};

// Opens an object of class T for the length of a scope.
template <class T>
class Opened {
public:
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode), Acad::eOk);
    m_object = T::cast(obj);
    EXPECT_TRUE(m_object);
  }
  ~Opened()
  {
    if (m_object)
      m_object->close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }

private:
  T* m_object = nullptr;
};
