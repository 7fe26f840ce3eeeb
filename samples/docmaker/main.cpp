// krv_make_document: writes a drawing with a project database in the binary
// format (DXF carries only the host part of its record objects): the
// database "VAVAZ" below "MARVEXON" with its system record 10/0, its display
// settings 10/100 and a general-data text, the system parameters of the
// database, a line in model space and a named selection holding the line.
//   krv_make_document FOLDER    writes FOLDER/document.krvdwg
#include "namedselection.h"
#include "sampledrawing.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace docsample;

AcDbObjectId g_line;

bool addLine(AcDbDatabase* db)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return false;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 10, 0));
  line->setDatabaseDefaults(db);
  AcDbObjectId id;
  const bool ok = space->appendAcDbEntity(id, line) == Acad::eOk;
  g_line = id;
  if (ok)
    line->close();
  else
    delete line;
  space->close();
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  return makeSampleDrawing(argc, argv, L"zodazav201_x64.dbx", "document", "document.krvdwg", 1.0f,
                           [](AcDbDatabase* db) { return addLine(db) && addNamedSelection(db, L"KRV_SELECTION_DECK", {g_line}, {g_line}, {L"Deck", L"Footbridge"}); });
}
