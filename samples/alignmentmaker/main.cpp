// krv_make_alignment: writes a drawing of the alignment-sections module in
// the binary format (DXF keeps only part of the records): the standard
// cross sections "0001" and "0002" in "STCS" of "TEKORALV"; along an axis
// of 240 m, a region naming "0001" between stations 0+040 and 0+200, a
// cross section from "0001" that stands upright at station 0+120 with its
// flat copy beside it and the height labels it names as its level marks,
// and below the axis the gradient band of the axis (with a crest and a
// sag) and its cross-fall band.
//   krv_make_alignment FOLDER    writes FOLDER/alignment.krvdwg
#include "alignment.h"
#include "KRV_CV164StCrSect.h"

#include "krv_setupaccess.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <cstdio>
#include <string>

namespace {

const wchar_t* const kBase = L"krvibase201_x64.dbx";
const wchar_t* const kModule = L"tekoralv201_x64.dbx";

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(kBase, false, false) || !acrxDynamicLinker->loadModule(kModule, false, false)) {
    std::fprintf(stderr, "the base or the alignment-sections module could not be loaded\n");
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  // Drawn at 1:1000 with one drawing unit a metre: band texts of 3.5 mm
  // stand 3.5 units high.
  bool ok = krv_setDwgScaleToSetup(1000.0, db) == Acad::eOk;
  KRV_CV164StCrSect* first = nullptr;
  // Stations without leading zeros: the option is not filed, and the
  // graphics the bands file here must be those the drawing read back
  // displays.
  ok = alignment::addSections(db, first, false) && ok;
  if (first) {
    // Laid out to be read on the whole picture (about 270 units wide): the
    // height labels 1.4 high, the side label ending before the ground
    // label, the bands' names clear of their first station, the cross
    // falls drawn high enough that the band's name stands between its
    // zero line and its lowest value.
    alignment::Layout layout;
    layout.labelHeight = 1.4;
    layout.sideLabelX = -3.5 - 6 * 0.6 * layout.labelHeight;
    layout.gradName = L"Gradiente";
    layout.qnbName = L"Querneigung";
    layout.qnbSuperelevation = 4.0;
    ok = alignment::addCrossSection(db, first, layout) && ok;
    first->close();
  }
  const std::string path = std::string(argv[1]) + "/alignment.krvdwg";
  const std::wstring wide = plat::fromUtf8(path);
  if (ok && plat::writeDrawingFile(db, wide.c_str(), plat::DrawingFormat::Binary) != Acad::eOk) {
    std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
    ok = false;
  }
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(kModule, false);
  acrxDynamicLinker->unloadModule(kBase, false);
  return ok ? 0 : 1;
}
