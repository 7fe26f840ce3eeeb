// krv_make_crosssections: writes a drawing of the cross-section module's
// entities in the binary format: the structural system made as the document
// sample's (the database "VAVAZ"), its display switches of the cross-section
// titles, vertices and arrows on, the layer X___0001_VAVAZ naming that
// database, the dashed line type of the main axes, and on that layer one
// cross section: its main frame, its calculation object and one entity of
// each of the module's other classes, the inserted steel section with the
// record of its profile.
//   krv_make_crosssections FOLDER    writes FOLDER/crosssections.krvdwg
#include "sampledrawing.h"
#include "section.h"

#include "rx/rxdlinkr.h"

#include <cstdio>

int main(int argc, char** argv)
{
  // The section polygon's parent class comes with the structural-element module.
  if (argc == 2 && !acrxDynamicLinker->loadModule(L"krvidorvane201_x64.dbx", false, false)) {
    std::fprintf(stderr, "the structural-element module could not be loaded\n");
    return 1;
  }
  return docsample::makeSampleDrawing(
      argc, argv, L"krv_brisvane201_x64.dbx", "cross-section", "crosssections.krvdwg", 1.0f, [](AcDbDatabase* db) {
        const crosssections::Append append = [db](AcDbEntity* e, AcDbObjectId* id) {
          return docsample::addToModelSpace(db, e, id);
        };
        return crosssections::showCrossSections(db) && docsample::addSystemLayer(db) &&
               crosssections::addDashedLinetype(db) &&
               crosssections::addSection(1, AcGeVector3d::kIdentity, db, append, true);
      });
}
