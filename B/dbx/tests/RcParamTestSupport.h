#pragma once
// A drawing database made the working database for one test, and the
// parameters of that drawing.
#include "KRV_CRcParam.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "filer/dxfitem.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cstddef>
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
