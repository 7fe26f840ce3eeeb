// krv_make_prestressing: writes a drawing of the prestressing module's
// plugins and action kinds in the binary format (DXF carries only the host
// part of the structural lines and of the network object): the structural
// system made as the document sample's, an axis along x, a duct on a
// structural line over it and a tendon on a second structural line beside
// the duct, referenced to it and marked for arrows at both ends. The
// network relates them through the module's kinds: the duct relative to the
// axis ("pt/erase_duct"), the tendon relative to the duct ("pt/erase_pt"),
// and a clone of the duct.
//   krv_make_prestressing FOLDER    writes FOLDER/prestressing.krvdwg
#include "beam.h"
#include "sampledrawing.h"

int main(int argc, char** argv)
{
  return docsample::makeSampleDrawing(argc, argv, L"krvidorvane201_x64.dbx", "structural-element",
                                      "prestressing.krvdwg", 1.0f, [](AcDbDatabase* db) {
                                        return docsample::addSystemLayer(db) &&
                                               prestressingsample::addPrestressing(db, AcGeVector3d());
                                      });
}
