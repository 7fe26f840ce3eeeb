// krv_make_building: writes the building drawing in the binary format (the
// records of several modules keep only their host part in DXF): the
// document sample's structural system "VAVAZ", then, for each bay, the
// objects of every module as they are used together in one storey (see
// building.h for where each family stands), made through the modules' own
// interfaces with every module loaded through the object-enabler loader, as
// an installation loads them.
//   krv_make_building FOLDER [--bays N]    writes FOLDER/building.krvdwg
// N bays (default 1) side by side make the drawing at building size.
#include "building.h"
#include "krvb_loadedpositions.h"
#include "sampledrawing.h"
#include "structuralsystem.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"
#include "win/files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

const wchar_t* const kLoader = L"krv_oe_loader201_x64.dbx";

// The loader beside this program, as the host finds it in its folder.
std::wstring loaderPath()
{
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::wstring(kLoader) : plat::widePath(self.parent_path() / kLoader);
}

bool addBay(building::Drawing& drawing, const building::Bay& bay)
{
  using namespace building;
  for (auto* family : {addAxesAndStructure, addAnalysisModel, addLoadsAndTendon, addSlabAndCarpets,
                       addReinforcement, addPlanSymbols}) {
    if (!family(drawing, bay)) return false;
  }
  return true;
}

bool makeBuilding(AcDbDatabase* db, int bays)
{
  // The building is drawn in metres, and the drawing says so before any
  // module takes its unit from it.
  if (db->setInsunits(AcDb::kUnitsMeters) != Acad::eOk) return false;
  const AcDbObjectId nameDict = docsample::makeDatabase(db, L"VAVAZ");
  if (nameDict.isNull() || !docsample::addSystemParameters(db, nameDict) || !docsample::addRecords(db, 1.0f) ||
      !docsample::addSystemLayer(db))
    return false;
  building::Drawing drawing;
  drawing.db = db;
  for (int i = 0; i < bays; ++i) {
    building::Bay bay;
    bay.index = i;
    bay.offset = AcGeVector3d(i * building::kBayPitch, 0.0, 0.0);
    if (!addBay(drawing, bay)) {
      std::fprintf(stderr, "bay %d of the building could not be made\n", i);
      return false;
    }
  }
  // The sheets of bay 0; the drawing is saved with model space active, as a
  // user leaves it on the model tab.
  return building::addSheets(drawing, building::Bay()) && db->setTilemode(true) == Acad::eOk;
}

}  // namespace

int main(int argc, char** argv)
{
  int bays = 1;
  if (argc == 4 && std::strcmp(argv[2], "--bays") == 0) {
    char* end = nullptr;
    const long n = std::strtol(argv[3], &end, 10);
    if (*end != '\0' || n < 1 || n > 100000) {
      std::fprintf(stderr, "%s: --bays takes a number from 1 to 100000\n", argv[0]);
      return 2;
    }
    bays = static_cast<int>(n);
  } else if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--bays N]\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(loaderPath().c_str(), false, false)) {
    std::fprintf(stderr, "the object-enabler loader could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  bool ok = makeBuilding(db, bays);
  // The reinforcement's positions and grids entered as a host that loaded
  // the drawing enters them, so that it saves again as it was read.
  if (ok) krv::reinf::enterLoadedPositions();
  const std::string path = std::string(argv[1]) + "/building.krvdwg";
  const std::wstring wide = plat::fromUtf8(path);
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  if (!ok) std::fprintf(stderr, "the building drawing could not be made\n");
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(kLoader, false);
  return ok ? 0 : 1;
}
