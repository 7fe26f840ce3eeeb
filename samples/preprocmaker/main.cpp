// krv_make_preprocessor: writes a drawing of the pre-processor module's
// objects in the binary format: the structural system made as the document
// sample's (the database "VAVAZ" with its records and system parameters),
// here with millimetres as the drawing unit, the layer X___0001_VAVAZ naming
// that database, two load cases' parameters in the dictionary "LCPAR" of
// "MARVEXON_DATA", and on that layer a segmented curve of a line and an arc,
// tendon 7 along a line, an arc and a line with a low, a free and a high
// point, and a support line whose value runs linearly from 0.1 to 0.25;
// one free load of each kind (single, line, area and volume load), a
// load-distribution area, and design parameters in the dictionary
// "DESIGNPAR" of "MARVEXON_DATA".
//   krv_make_preprocessor FOLDER    writes FOLDER/preprocessor.krvdwg
#include "loads.h"
#include "sampledrawing.h"

namespace {

// The drawing is in millimetres: one database unit is this many drawing units.
constexpr float kDrawingUnitsPerMetre = 1000.0f;

bool addObjects(AcDbDatabase* db)
{
  using namespace preprocsample;
  const Place place{AcGeVector3d(), kDrawingUnitsPerMetre};
  // The volume load's circle of ten metres around the middle of what the
  // other objects draw (x 0 to 11.5 m, y -9 to 15 m): the picture no wider
  // than that circle, its texts readable on it.
  return docsample::addSystemLayer(db) && addLoadCases(db) && addSegmentedCurve(db, place) &&
         addTendon(db, place, 7) && addSupportLine(db, place) && addSingleLoad(db, place) &&
         addLineLoad(db, place) && addAreaLoad(db, place) && addVolumeLoad(db, place, 5.5, 3.0) &&
         addLoadDistributionArea(db, place) && addDesignParameters(db);
}

}  // namespace

int main(int argc, char** argv)
{
  return docsample::makeSampleDrawing(argc, argv, L"marvexon201_x64.dbx", "pre-processor", "preprocessor.krvdwg",
                                      1.0f / kDrawingUnitsPerMetre, addObjects);
}
