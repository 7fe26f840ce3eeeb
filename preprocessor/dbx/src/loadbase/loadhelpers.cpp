// Helpers shared by the load bases.
#include "loadhelpers.h"

#include "SmartAssert.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"

void krv::preproc::raiseDeactivated(const char* file, int line)
{
  KRV_REPORT_AT("false", file, line).debug("DEACTIVATED");
}

AcDbObjectId krv::preproc::standardTextStyle(const char* file)
{
  AcDbObjectId style;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return style;
  AcDbTextStyleTable* table = nullptr;
  const Acad::ErrorStatus opened = db->getTextStyleTable(table, AcDb::kForRead);
  krv::base::statusCheck(opened, file, __LINE__);
  if (opened != Acad::eOk) return style;
  krv::base::statusCheck(table->getAt(L"Standard", style), file, __LINE__);
  table->close();
  return style;
}
