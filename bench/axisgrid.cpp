// krv_make_axis_grid: writes a drawing of one axis grid of N member axes
// (half along, half across, each labelled at both ends), in DXF and in the
// binary format (without proxy graphics), for the growth of the steps with
// the grid's size: every member asks which family it is of while the grid
// is drawn and saved.
//   krv_make_axis_grid N PATH
// writes PATH.dxf and PATH.krvdwg. Not a test: scale-figures.py makes and
// times the drawings.
#include "KRV_CAxisRaster.h"

#include "moduledrawing.h"

#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <cstdio>
#include <string>

namespace {

bool fail(const char* what)
{
  std::fprintf(stderr, "krv_make_axis_grid: %s\n", what);
  return false;
}

bool addGrid(AcDbDatabase* db, long axes)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return fail("model space does not open");
  auto* grid = new KRV_CAxisRaster(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  grid->setDatabaseDefaults(db);
  grid->setTextStyleId(db->textstyle());
  grid->setCaptionStart(1);
  grid->setCaptionEnd(1);
  grid->setCaptionCross(0, 1);
  grid->setCaptionCross(1, 1);
  const long along = axes / 2;
  const double length = 2.0 * static_cast<double>(axes);
  for (long i = 0; i < axes; ++i) {
    const int family = i < along ? 0 : 1;
    const double at = 2.0 * static_cast<double>(family == 0 ? i : i - along);
    auto* axis = family == 0 ? new KRV_CAxis(AcGePoint3d(0, at, 0), AcGePoint3d(length, at, 0))
                             : new KRV_CAxis(AcGePoint3d(at, 0, 0), AcGePoint3d(at, length, 0));
    axis->setAxisRaster(grid);
    axis->setPosNumber(CString(std::to_wstring(i + 1).c_str()));
    grid->vecAxisNc(family).push_back(axis);
  }
  const bool added = space->appendAcDbEntity(grid) == Acad::eOk;
  if (added)
    grid->close();
  else
    delete grid;
  space->close();
  return added || fail("the grid cannot be added");
}

}  // namespace

int main(int argc, char** argv)
{
  return bench::makeModuleDrawing(argc, argv, L"krviaxis201_x64.dbx", "axes of one grid", 2, addGrid);
}
