// krv_make_document: writes a drawing with a project database in the binary
// format (DXF carries only the host part of its record objects): the
// database "VAVAZ" below "MARVEXON" with its system record 10/0, its display
// settings 10/100 and a general-data text, the system parameters of the
// database, a line in model space and a named selection holding the line.
//   krv_make_document FOLDER    writes FOLDER/document.krvdwg
#include "KRV_CCSysPar.h"
#include "NamedSelection.h"
#include "dictionary.h"
#include "doc.h"
#include "nod.h"
#include "nodztb.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The levels outside applications make: the database and its "ZTBASE".
AcDbObjectId makeDatabase(AcDbDatabase* db, const wchar_t* name)
{
  const AcDbObjectId marvexon = krv::dictionary::getOrCreateMarvexon(db);
  const AcDbObjectId nameDict = krv::acad::get_subDict_id(marvexon, name, true, db);
  krv::acad::get_subDict_id(nameDict, L"ZTBASE", true, db);
  return nameDict;
}

bool addSystemParameters(AcDbDatabase* db, AcDbObjectId nameDict)
{
  const AcDbObjectId systemDict = krv::acad::get_subDict_id(nameDict, L"SYSTEM", true, db);
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, systemDict, AcDb::kForWrite) != Acad::eOk)
    return false;
  ccsys block;
  std::wcscpy(block.projectName, L"Footbridge");
  block.system = krv::SYSTEM_3;
  block.iachs = -3;
  block.anzkn = 4;
  block.maxkn = 4;
  block.norm = 1;
  block.mode = 1;
  std::strcpy(block.codeName, "EC_2");
  std::strcpy(block.codeCategory, "concrete");
  // The version text is the saving application's; a reader keeps what it
  // found apart, so a drawing saved again by the host files none.
  auto* par = new KRV_CCSysPar(block);
  AcDbObjectId id;
  const bool ok = dict->setAt(L"SYST", par, id) == Acad::eOk;
  if (ok)
    par->close();
  else
    delete par;
  dict->close();
  return ok;
}

bool addRecords(AcDbDatabase* db)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE)
    return false;
  // A type-3 system, gravity along -Z, a 20 x 10 box, drawing unit metres.
  krv::tagZTB_SYST syst;
  std::memset(&syst, 0, sizeof syst);
  syst.iprob = 35;
  syst.iachs = -3;
  syst.sys_anzkn = 4;
  syst.sys_maxkn = 4;
  syst.igdiv = 10000;
  const float box[6] = {0, 0, 0, 20, 10, 0};
  std::memcpy(syst.boxMin, box, sizeof box);
  const float frame[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::memcpy(syst.m_tg, frame, sizeof frame);
  if (ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord) != ZT_ERR_NONE)
    return false;
  krv::System system;
  if (!system.updateFrom(ztb) || !system.updateVisTo(ztb))
    return false;
  return krv::acad::nod_writeGeneralData(L"VAVAZ", L"project", std::wstring(L"Footbridge"));
}

AcDbObjectId g_line;

// A named selection in the named-object dictionary, holding the line.
bool addNamedSelection(AcDbDatabase* db)
{
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return false;
  auto* sel = new krv::KRV_NamedSelection;
  sel->m_objectIds.insert(g_line);
  sel->m_secondObjectIds.insert(g_line);
  sel->m_names.insert(AcString(L"Deck"));
  sel->m_names.insert(AcString(L"Footbridge"));
  AcDbObjectId id;
  const bool ok = nod->setAt(L"KRV_SELECTION_DECK", sel, id) == Acad::eOk;
  if (ok)
    sel->close();
  else
    delete sel;
  nod->close();
  return ok;
}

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(L"zodazav201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the document module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const AcDbObjectId nameDict = makeDatabase(db, L"VAVAZ");
  bool ok = !nameDict.isNull() && addSystemParameters(db, nameDict) && addRecords(db) && addLine(db) &&
            addNamedSelection(db);
  const std::string path = std::string(argv[1]) + "/document.krvdwg";
  const std::wstring wide(path.begin(), path.end());
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok)
    std::fprintf(stderr, "the drawing could not be made\n");
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(L"zodazav201_x64.dbx", false);
  return ok ? 0 : 1;
}
