#pragma once
// A drawing database made the working database for one test, and the
// parameters of that drawing.
#include "KRV_CRcParam.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dxfitem.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "io/drawingfile.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class RcParamDbTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    destroyDatabase(db);
  }

  // What the host does when it closes a drawing.
  static void destroyDatabase(AcDbDatabase*& database)
  {
    if (!database) return;
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }

  KRV_CRcParam* params() { return KRV_CRcParam::instanceNc(db); }

  AcDbDatabase* db = nullptr;
};

// Appends the entity to the block (the drawing's model space when null) and
// closes it.
inline AcDbObjectId appendEntity(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId block = AcDbObjectId::kNull)
{
  AcDbObject* owner = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(owner, block.isNull() ? db->modelSpaceId() : block, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  owner->close();
  return id;
}

// Makes the first DXF record of the class one version newer than the module
// writes: its version group 90 goes from 1200 to 1201. False when the DXF
// holds no such record.
inline bool makeDxfRecordNewer(std::string& dxf, const std::string& className)
{
  const std::string marker = className + "\n 90\n1200\n";
  const std::size_t at = dxf.find(marker);
  if (at == std::string::npos) return false;
  dxf.replace(at, marker.size(), className + "\n 90\n1201\n");
  return true;
}

// Leaves out the subclass marker (group 100) of the first DXF record of the
// class. False when the DXF holds no such marker.
inline bool dropDxfSubclassMarker(std::string& dxf, const std::string& className)
{
  const std::string marker = "100\n" + className + "\n";
  const std::size_t at = dxf.find(marker);
  if (at == std::string::npos) return false;
  dxf.erase(at, marker.size());
  return true;
}

// Reads the drawing back as written in binary (format 0), as DXF (1) and as
// the DXF with a newer record (2), each into a database of its own made the
// working one, and hands `check` the object of the handle, open for read,
// that database and the format; then makes `working` the working database
// again and closes the drawing read.
template <class Check>
void readInEachFormat(AcDbDatabase* working, const std::vector<std::uint8_t>& bytes, const std::string& dxf,
                      const std::string& newer, const std::wstring& name, AcDbHandle handle, Check check)
{
  for (int format = 0; format < 3; ++format) {
    AcDbDatabase* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    const Acad::ErrorStatus es = format == 0   ? plat::readBinaryDrawing(read, bytes, (name + L".bin").c_str())
                                 : format == 1 ? plat::readDxf(read, dxf, (name + L".dxf").c_str())
                                               : plat::readDxf(read, newer, L"newer.dxf");
    ASSERT_EQ(es, Acad::eOk) << format;
    AcDbObjectId readId;
    ASSERT_EQ(read->getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, readId, AcDb::kForRead), Acad::eOk);
    check(obj, read, format);
    obj->close();
    acdbHostApplicationServices()->setWorkingDatabase(working);
    plat::fireDatabaseToBeDestroyed(read);
    delete read;
  }
}

// Puts one application text into the groups of a current DXF parameters
// record: its count follows the diameter table's count (70, 70), before
// norm4Shape (70) and the frame switch (290). False when that place is not
// found.
inline bool insertApplicationText(std::vector<plat::DxfItem>& items, const wchar_t* text)
{
  std::size_t at = 0;
  for (std::size_t i = 0; i + 3 < items.size(); ++i)
    if (items[i].code == 70 && items[i + 1].code == 70 && items[i + 2].code == 70 && items[i + 3].code == 290)
      at = i + 1;
  if (at == 0) return false;
  items[at].value.integer = 1;
  plat::DxfItem item;
  item.code = 1;
  item.value = plat::DxfValue::ofString(text);
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at) + 1, item);
  return true;
}
