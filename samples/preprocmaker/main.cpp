// krv_make_preprocessor: writes a drawing of the pre-processor module's
// objects in the binary format: the structural system of the document
// sample (the database "VAVAZ" with its records and system parameters), the
// layer X___0001_VAVAZ naming that database, and two load cases' parameters
// in the dictionary "LCPAR" of "MARVEXON_DATA".
//   krv_make_preprocessor FOLDER    writes FOLDER/preprocessor.krvdwg
#include "KRV_CLcPar.h"
#include "dictionary.h"
#include "nod.h"
#include "structuralsystem.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"

#include <cstdio>
#include <string>

namespace {

using namespace docsample;

// The layer whose name after its ninth character names the database.
const wchar_t* const kSystemLayer = L"X___0001_VAVAZ";

bool addSystemLayer(AcDbDatabase* db)
{
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(kSystemLayer);
  AcDbObjectId id;
  const bool ok = table->add(id, layer) == Acad::eOk;
  if (ok)
    layer->close();
  else
    delete layer;
  table->close();
  return ok;
}

LC loadCase(int number, const wchar_t* name, double psi0, double psi1, double psi2, double unfavour)
{
  LC r{};
  r.iNb = number;
  KRV_CLcPar::storeName(r, name);
  r.dPsi0 = psi0;
  r.dPsi1 = psi1;
  r.dPsi2 = psi2;
  r.dPsi12 = psi1;
  r.dZFac = -1.0;
  r.dFavourFac = 1.0;
  r.dUnfavourFac = unfavour;
  r.sCode = static_cast<Adesk::Int16>(number);
  r.iCode = 70000 + number;
  r.iCode2 = number;
  r.bFlag = Adesk::kTrue;
  return r;
}

// The parameters of the dead load and of a traffic load.
bool addLoadCases(AcDbDatabase* db)
{
  const AcDbObjectId data = krv::dictionary::getOrCreateMarvexonDATA(db);
  const AcDbObjectId dictId = krv::acad::get_subDict_id(data, L"LCPAR", true, db);
  AcDbDictionary* dict = nullptr;
  if (dictId.isNull() || acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  const struct {
    const wchar_t* key;
    LC record;
  } cases[] = {{L"LC1", loadCase(1, L"Eigengewicht", 1.0, 1.0, 1.0, 1.35)},
               {L"LC2", loadCase(10000, L"Verkehr", 0.7, 0.5, 0.2, 1.5)}};
  for (const auto& c : cases) {
    auto* par = new KRV_CLcPar(c.record);
    AcDbObjectId id;
    if (dict->setAt(c.key, par, id) == Acad::eOk) {
      par->close();
    } else {
      delete par;
      ok = false;
    }
  }
  dict->close();
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(L"marvexon201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the pre-processor module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const AcDbObjectId nameDict = makeDatabase(db, L"VAVAZ");
  bool ok = !nameDict.isNull() && addSystemParameters(db, nameDict) && addRecords(db) && addSystemLayer(db) &&
            addLoadCases(db);
  const std::string path = std::string(argv[1]) + "/preprocessor.krvdwg";
  const std::wstring wide(path.begin(), path.end());
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok) std::fprintf(stderr, "the drawing could not be made\n");
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(L"marvexon201_x64.dbx", false);
  return ok ? 0 : 1;
}
