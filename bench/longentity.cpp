// krv_make_long_entity: writes a drawing of one standard entity that owns a
// long list, in DXF and in the binary format, for the growth of the steps
// with the entity's own size:
//   polyline2d N   a 2D polyline of N vertices (VERTEX records in DXF)
//   polyline3d N   a 3D polyline of N vertices
//   hatch N        a hatch (ANSI31) of N loops: one outline holding N - 1
//                  unit squares side by side, each an island
//   krv_make_long_entity KIND N PATH
// writes PATH.dxf and PATH.krvdwg. Not a test: entity-figures.py makes and
// times the drawings.
#include "db/dbdatabase.h"
#include "db/dbhatch.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool fail(const char* what)
{
  std::fprintf(stderr, "krv_make_long_entity: %s\n", what);
  return false;
}

// A zigzag of n vertices along x, rising along z for the 3D polyline.
AcGePoint3dArray zigzag(long n, bool rising)
{
  AcGePoint3dArray points(static_cast<int>(n));
  for (long i = 0; i < n; ++i)
    points.append(AcGePoint3d(static_cast<double>(i), static_cast<double>(i % 2), rising ? 0.001 * i : 0.0));
  return points;
}

AcGePoint2dArray square(double x, double y, double side)
{
  AcGePoint2dArray corners(4);
  corners.append(AcGePoint2d(x, y));
  corners.append(AcGePoint2d(x + side, y));
  corners.append(AcGePoint2d(x + side, y + side));
  corners.append(AcGePoint2d(x, y + side));
  return corners;
}

// The islands stand in a square field, two units apart; the outline goes
// round the field one unit out. The pattern's lines run 0.375 apart: a few
// cross each island, so that what is drawn grows with the loops.
AcDbHatch* loopsHatch(long loops)
{
  auto* hatch = new AcDbHatch();
  hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  hatch->setPatternScale(3.0);
  const long islands = loops - 1;
  const long side = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(islands))));
  const double extent = 2.0 * static_cast<double>(side) + 1.0;
  if (hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, square(-1.0, -1.0, extent + 1.0),
                        AcGeDoubleArray()) != Acad::eOk) {
    delete hatch;
    return nullptr;
  }
  for (long i = 0; i < islands; ++i)
    if (hatch->appendLoop(AcDbHatch::kPolyline, square(2.0 * static_cast<double>(i % side), 2.0 * static_cast<double>(i / side), 1.0),
                          AcGeDoubleArray()) != Acad::eOk) {
      delete hatch;
      return nullptr;
    }
  return hatch;
}

bool addEntity(AcDbDatabase* db, const std::string& kind, long n)
{
  AcDbEntity* entity = nullptr;
  if (kind == "polyline2d")
    entity = new AcDb2dPolyline(AcDb::k2dSimplePoly, zigzag(n, false));
  else if (kind == "polyline3d")
    entity = new AcDb3dPolyline(AcDb::k3dSimplePoly, zigzag(n, true));
  else if (kind == "hatch")
    entity = loopsHatch(n);
  if (entity == nullptr)
    return fail("the entity cannot be made");
  entity->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return fail("model space does not open");
  }
  const bool added = space->appendAcDbEntity(entity) == Acad::eOk;
  space->close();
  if (!added) {
    delete entity;
    return fail("the entity cannot be added");
  }
  entity->close();
  return true;
}

bool save(AcDbDatabase* db, const std::string& path, plat::DrawingFormat format)
{
  const std::wstring wide = plat::fromUtf8(path);
  if (plat::writeDrawingFile(db, wide.c_str(), format) == Acad::eOk)
    return true;
  std::fprintf(stderr, "%s: %ls\n", path.c_str(), plat::lastIoError().text().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv)
{
  char* end = nullptr;
  const long n = argc == 4 ? std::strtol(argv[2], &end, 10) : -1;
  const std::string kind = argc == 4 ? argv[1] : "";
  if (argc != 4 || *end != '\0' || n < 2 || (kind != "polyline2d" && kind != "polyline3d" && kind != "hatch")) {
    std::fprintf(stderr, "usage: %s polyline2d|polyline3d|hatch N PATH   (N at least 2)\n", argv[0]);
    return 2;
  }
  auto* db = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const std::string path = argv[3];
  const bool ok = addEntity(db, kind, n) && save(db, path + ".dxf", plat::DrawingFormat::Dxf) &&
                  save(db, path + ".krvdwg", plat::DrawingFormat::Binary);
  if (ok)
    std::printf("%s: %s of %ld\n", path.c_str(), kind.c_str(), n);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return ok ? 0 : 1;
}
