// krv_make_assoc: writes a drawing with an associativity network in the
// binary format (DXF carries only the host part of the network object): two
// lines in model space, an action that erases the second line when the first
// is erased, and a network action that follows modifications of the first;
// the network object watches the first line. The drawing's global link
// graph joins the first line to the second; its actions come from element
// modules, so the link carries none here. Its reactor watches the first
// line too.
//   krv_make_assoc FOLDER    writes FOLDER/assoc.krvdwg
#include "networks.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <cstdio>
#include <string>

namespace {

AcDbObjectId addLine(AcDbDatabase* db, const AcGePoint3d& from, const AcGePoint3d& to)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId::kNull;
  auto* line = new AcDbLine(from, to);
  line->setDatabaseDefaults(db);
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, line) == Acad::eOk)
    line->close();
  else
    delete line;
  space->close();
  return id;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(L"krv_assoc201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the associativity module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const AcDbObjectId source = addLine(db, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  const AcDbObjectId target = addLine(db, AcGePoint3d(0, 2, 0), AcGePoint3d(10, 2, 0));
  bool ok = !source.isNull() && !target.isNull() && assocsample::addNetwork(db, source, target) &&
            assocsample::addLinkGraph(db, source, target);
  const std::string path = std::string(argv[1]) + "/assoc.krvdwg";
  const std::wstring wide = plat::fromUtf8(path);
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok)
    std::fprintf(stderr, "the drawing could not be made\n");
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(L"krv_assoc201_x64.dbx", false);
  return ok ? 0 : 1;
}
