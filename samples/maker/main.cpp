// krv_make_reinforcement: writes a drawing full of the reinforcement
// module's objects, in DXF and in the binary format, made through the
// module's interfaces the way its companion application makes them.
//   krv_make_reinforcement [--objects N | --copies N] [--name NAME] FOLDER
// writes FOLDER/NAME.dxf and FOLDER/NAME.krvdwg (NAME: reinforcement). The
// drawing holds bays of a slab, each with its barmarks, views, layings,
// meshes and grid, until it holds at least N reinforcement objects (one bay
// by default), and a sheet with two detail viewports at 1:20 and 1:10.
// With --copies it holds the sample's bay N times side by side instead, as
// a user copies it: every copy with the same labels.
// Without --objects and --name it writes the samples: one bay laid out so
// that no text stands over another (addReadableBay), these two and
// FOLDER/reinforcement-older.krvdwg, a drawing whose layings an older
// program version described (binary only: those versions' records carry
// what DXF records of them cannot).
#include "detaillayout.h"
#include "olderdrawing.h"
#include "krvb_loadedpositions.h"
#include "reinforcementbay.h"

#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int usage(const char* program)
{
  std::fprintf(stderr, "usage: %s [--objects N | --copies N] [--name NAME] FOLDER\n", program);
  return 2;
}

bool save(AcDbDatabase* db, const std::string& path, plat::DrawingFormat format)
{
  const std::wstring wide = plat::fromUtf8(path);
  if (plat::writeDrawingFile(db, wide.c_str(), format) == Acad::eOk) return true;
  std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
  return false;
}

// Makes a drawing with `build` (which answers the number of reinforcement
// objects it made) and saves it as PATH.krvdwg, with `dxf` as PATH.dxf
// too; false (after saying why) when that failed.
template <class Build>
bool makeDrawing(const std::string& path, bool dxf, Build&& build)
{
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  bool ok = true;
  try {
    const long objects = build(db);
    // Saved with the positions and grids entered as a host that loaded it
    // enters them, so that it saves again as it was read.
    krv::reinf::enterLoadedPositions();
    ok = (!dxf || save(db, path + ".dxf", plat::DrawingFormat::Dxf)) &&
         save(db, path + ".krvdwg", plat::DrawingFormat::Binary);
    if (ok) std::printf("%s: %ld reinforcement objects\n", path.c_str(), objects);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    ok = false;
  }
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return ok;
}

}  // namespace

int main(int argc, char** argv)
{
  long wanted = 0, copies = 0;
  std::string name = "reinforcement";
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--objects" || arg == "--copies") && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || n < 0) return usage(argv[0]);
      (arg == "--objects" ? wanted : copies) = n;
    } else if (arg == "--name" && i + 1 < argc) {
      name = argv[++i];
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      return usage(argv[0]);
    }
  }
  if (folder.empty() || (wanted > 0 && copies > 0)) return usage(argv[0]);
  const bool samples = wanted == 0 && copies == 0 && name == "reinforcement";

  if (!acrxDynamicLinker->loadModule(L"tekoralb201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the reinforcement module could not be loaded\n");
    return 1;
  }
  bool ok = makeDrawing(folder + "/" + name, true, [wanted, copies, samples](AcDbDatabase* db) {
    const sample::DrawingSetup setup = sample::setUpDrawing(db);
    if (samples || copies > 0) {
      // The copies in rows of ten, 20 m apart (the bay with its meshes is
      // 17 m wide), the rows 15 m apart (its schedule reaches 8 m down).
      long objects = 0;
      for (long copy = 0; copy < std::max(copies, 1L); ++copy)
        objects += sample::addReadableBay(db, setup, 20.0 * static_cast<double>(copy % 10),
                                          static_cast<double>(-15 * (copy / 10)));
      sample::addDetailLayout(db);
      return objects;
    }
    long objects = 0;
    int label = 1;
    // Bays side by side in rows of ten, 11 m apart (a bay with its grids
    // and schedule is 10.5 m wide), the schedules below.
    for (int bay = 0; bay == 0 || objects < wanted; ++bay) {
      const double x = 11.0 * (bay % 10), y = -10.0 * (bay / 10);
      objects += sample::addBay(db, setup, x, y, label);
      label += 10;
    }
    sample::addDetailLayout(db);
    return objects;
  });
  if (ok && samples)
    ok = makeDrawing(folder + "/reinforcement-older", false, [](AcDbDatabase* db) {
      // As the older program saved it: without proxy graphics (making them
      // draws the old bar objects, and an old bar object that is drawn
      // erases itself).
      db->setSaveproxygraphics(0);
      return static_cast<long>(sample::addOlderLayings(db, sample::setUpDrawing(db)));
    });
  acrxDynamicLinker->unloadModule(L"tekoralb201_x64.dbx", false);
  return ok ? 0 : 1;
}
