// The loads region of a bay: the pre-processor's objects laid out on the
// storey's grid, on the database's layer, and the prestressed beam along
// grid line D. Grid fields are 6 m; coordinates below are the region's.
//   volume load   its reference point at (12, 4.5); its symbol, a circle of
//                 10 m radius, spans the region;
//   tendon        9 m up grid line 5 from A, a quarter arc of 3 m onto C
//                 and 8 m along it; its support line 1.5 m above C from
//                 1 m right of grid line 3 to grid line 5;
//   segmented curve  3 m up from 3 m right of B1, then a quarter arc onto
//                 grid line 1 at C;
//   free loads    the single load at C2, the line load up grid line 1 from
//                 A, the area load a square of 3 m in the middle of field
//                 B2-C3, the load-distribution area a triangle in field
//                 A1-B2;
//   beam          the axis "P1" on grid line D from x 2 to 22, the duct
//                 2 m and the prestressing tendon 3 m below it.
// The load cases' and the design parameters' records are made once, with
// bay 0.
#include "building.h"

#include "../preprocmaker/loads.h"
#include "../prestressingmaker/beam.h"

#include <cstdio>

namespace building {

namespace {

// A place of the pre-processor's sample shapes whose sample origin lies at
// (x, y) of the bay's loads region, in metres.
preprocsample::Place placeAt(const Bay& bay, double x, double y)
{
  return preprocsample::Place{bay.at(kLoads, x, y) - AcGePoint3d::kOrigin, 1.0};
}

bool fail(const char* what)
{
  std::fprintf(stderr, "the loads region: %s could not be made\n", what);
  return false;
}

}  // namespace

bool addLoadsAndTendon(Drawing& drawing, const Bay& bay)
{
  using namespace preprocsample;
  AcDbDatabase* db = drawing.db;
  if (bay.index == 0 && !addLoadCases(db)) return fail("the load cases' parameters");
  if (!addVolumeLoad(db, placeAt(bay, 32.0, 4.5))) return fail("the volume load");
  if (!addTendon(db, placeAt(bay, 13.0, 6.0), bay.index + 1)) return fail("the tendon");
  if (!addSupportLine(db, placeAt(bay, 13.0, 22.5))) return fail("the tendon's support line");
  if (!addSegmentedCurve(db, placeAt(bay, -8.0, -3.0))) return fail("the segmented curve");
  if (!addSingleLoad(db, placeAt(bay, 9.0, 12.0))) return fail("the single load");
  if (!addLineLoad(db, placeAt(bay, 6.0, 0.0))) return fail("the line load");
  if (!addAreaLoad(db, placeAt(bay, 19.5, 7.5))) return fail("the area load");
  if (!addLoadDistributionArea(db, placeAt(bay, 12.0, 7.0))) return fail("the load-distribution area");
  if (bay.index == 0 && !addDesignParameters(db)) return fail("the design parameters");
  if (!prestressingsample::addPrestressing(db, bay.at(kLoads, 2.0, 16.0) - AcGePoint3d::kOrigin))
    return fail("the prestressed beam");
  return true;
}

}  // namespace building
