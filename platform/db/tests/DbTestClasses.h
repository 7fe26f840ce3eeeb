#pragma once
// Classes the database tests derive as the modules do, and a fixture with a
// working database.
#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An object with a value, the four kinds of reference and a record of the
// notifications it hears as a persistent reactor.
class TestObject : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(TestObject);

  int value() const
  {
    assertReadEnabled();
    return mValue;
  }
  void setValue(int v)
  {
    assertWriteEnabled();
    mValue = v;
  }

  AcDbHardPointerId hard;
  AcDbSoftPointerId soft;
  AcDbHardOwnershipId child;
  bool refuseErase = false;   // subErase answers 105
  bool eraseWhenRead = false;  // filed: the object erases itself while read
  mutable std::vector<std::string> heard;
  int lastInFilerType = -1;

  void setHard(AcDbObjectId id)
  {
    assertWriteEnabled();
    hard = id;
  }
  void setSoft(AcDbObjectId id)
  {
    assertWriteEnabled();
    soft = id;
  }
  void setChild(AcDbObjectId id)
  {
    assertWriteEnabled();
    child = id;
  }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  void modified(const AcDbObject* dbObj) override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing) override;
  void copied(const AcDbObject* dbObj, const AcDbObject* newObj) override;
  void modifiedGraphics(const AcDbEntity* dbEnt) override;

private:
  int mValue = 0;
};

// An entity with one point as its geometry.
class TestEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(TestEntity);

  AcGePoint3d position() const
  {
    assertReadEnabled();
    return mPosition;
  }
  void setPosition(const AcGePoint3d& p)
  {
    assertWriteEnabled();
    mPosition = p;
  }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

private:
  AcGePoint3d mPosition;
};

// A fresh working database per test.
class DbTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Adds obj to the named-object dictionary under key; closed.
  AcDbObjectId addToNod(AcDbObject* obj, const ACHAR* key);
  // Appends ent to model space; closed.
  AcDbObjectId addToModelSpace(AcDbEntity* ent, AcDbDatabase* database = nullptr);
  // The value of a test object, read through an open.
  int valueOf(AcDbObjectId id);

  AcDbDatabase* db = nullptr;
};
