#pragma once
// One bay of the sample slab's reinforcement, built the way the companion
// application builds it: barmarks with their bending-shape views, bar ends
// and additions, layings in a detail frame, a table of variable lengths,
// mesh fields and a barmark grid. Also the drawing-wide objects (parameters,
// styles, stages) the bays use.
#include "db/dbdatabase.h"

namespace sample {

// What the bays share: the styles and the stages of construction.
struct DrawingSetup {
  AcDbObjectId rcStyle;
  AcDbObjectId meshStyle;
  int stageBase = -1;
  int stageTop = -1;
};

// The parameters, the mesh parameters, the styles and the stages.
DrawingSetup setUpDrawing(AcDbDatabase* db);

// The bay whose lower left corner is (x, y), its barmarks labelled from
// `firstLabel` on (the first bay, labelled from 1, gets the drawing's
// grids beside it); the number of reinforcement objects it added.
int addBay(AcDbDatabase* db, const DrawingSetup& setup, double x, double y, int firstLabel);

}  // namespace sample
