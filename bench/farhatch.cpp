// krv_make_far_hatch: writes a drawing of one timber hatch whose outline is
// a fan of N long edges, each from near the box's corner out to a vertex a
// billion units away, in DXF and in the binary format (without proxy
// graphics): every edge stretches over every ring, for the growth of the
// steps with the number of such edges.
//   krv_make_far_hatch N PATH
// writes PATH.dxf and PATH.krvdwg. Not a test: scale-figures.py makes and
// times the drawings.
#include "KRV_CWoodHatch.h"

#include "moduledrawing.h"

#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <cstdio>
#include <string>

namespace {

bool fail(const char* what)
{
  std::fprintf(stderr, "krv_make_far_hatch: %s\n", what);
  return false;
}

bool addHatch(AcDbDatabase* db, long edges)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return fail("model space does not open");
  auto* hatch = new KRV_CWoodHatch();
  hatch->setDatabaseDefaults(db);
  hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  AcGePoint2dArray fan;
  for (long k = 0; k < edges / 2; ++k) {
    fan.append(AcGePoint2d(0.0, 2.0 * static_cast<double>(k)));
    fan.append(AcGePoint2d(1e9, 2.0 * static_cast<double>(k) + 1.0));
  }
  const bool made = hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, fan, AcGeDoubleArray()) == Acad::eOk;
  const bool added = made && space->appendAcDbEntity(hatch) == Acad::eOk;
  if (added)
    hatch->close();
  else
    delete hatch;
  space->close();
  return added || fail("the hatch cannot be added");
}

}  // namespace

int main(int argc, char** argv)
{
  return bench::makeModuleDrawing(argc, argv, L"tekoral201_x64.dbx", "far edges of one timber hatch", 2, addHatch);
}
