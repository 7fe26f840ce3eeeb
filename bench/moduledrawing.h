#pragma once
// What the bench's makers of a drawing of one module's objects share: the
// command line "N PATH", the module loaded, a new drawing (in metres,
// without proxy graphics: the files stay small, the steps the same) made
// the working one, and the drawing written as PATH.dxf and PATH.krvdwg.
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxevent.h"
#include "win/codepage.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace bench {

inline bool saveDrawing(AcDbDatabase* db, const std::string& path, plat::DrawingFormat format)
{
  const std::wstring wide = plat::fromUtf8(path);
  if (plat::writeDrawingFile(db, wide.c_str(), format) == Acad::eOk) return true;
  std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
  return false;
}

// The maker's exit status: 2 for a wrong command line (N below `least`),
// 1 when the module does not load or `make` (given the drawing and N)
// fails, else 0 with a line "PATH: N <what>".
inline int makeModuleDrawing(int argc, char** argv, const wchar_t* module, const char* what, long least,
                             const std::function<bool(AcDbDatabase* db, long n)>& make)
{
  char* end = nullptr;
  const long n = argc == 3 ? std::strtol(argv[1], &end, 10) : -1;
  if (argc != 3 || *end != '\0' || n < least) {
    std::fprintf(stderr, "usage: %s N PATH\n", argv[0]);
    return 2;
  }
  if (!acrxDynamicLinker->loadModule(module, false, false)) {
    std::fprintf(stderr, "the module %ls could not be loaded\n", module);
    return 1;
  }
  auto* db = new AcDbDatabase(true, true);
  db->setInsunits(AcDb::kUnitsMeters);
  db->setSaveproxygraphics(0);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const std::string path = argv[2];
  const bool ok = make(db, n) && saveDrawing(db, path + ".dxf", plat::DrawingFormat::Dxf) &&
                  saveDrawing(db, path + ".krvdwg", plat::DrawingFormat::Binary);
  if (ok) std::printf("%s: %ld %s\n", path.c_str(), n, what);
  plat::fireDatabaseToBeDestroyed(db);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadModule(module, false);
  return ok ? 0 : 1;
}

}  // namespace bench
