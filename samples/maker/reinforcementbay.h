#pragma once
// One bay of the sample slab's reinforcement, built the way the companion
// application builds it: barmarks with their bending-shape views, bar ends
// and additions, layings in a detail frame, a table of variable lengths,
// mesh fields and a barmark grid. Also the drawing-wide objects (parameters,
// styles, stages) the bays use.
#include "KRV_CBarEndDef.h"
#include "KRV_CNBEnums.h"

#include "db/dbdatabase.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

#include <vector>

class KRV_CRcBMStVar;

namespace sample {

// What the bays share: the styles and the stages of construction.
struct DrawingSetup {
  AcDbObjectId rcStyle;
  AcDbObjectId meshStyle;
  int stageBase = -1;
  int stageTop = -1;
};

// A bar as the bending schedule knows it.
struct Bar {
  KRV_CNBEnums::ShapeForm shape;
  double diameter;                    // millimetres
  std::vector<AcGePoint3d> shapePts;  // the bending shape: x, y, bulge (metres)
};

// A barmark and its original bending-shape view.
struct PlacedBar {
  AcDbObjectId barMark;
  AcDbObjectId view;
};

// The label as the barmarks carry it.
CString labelText(int label);

// A barmark of the bar with its original bending-shape view, the shape
// drawn from `at` on.
PlacedBar addBarMark(AcDbDatabase* db, const DrawingSetup& setup, const Bar& bar, int label, const AcGePoint3d& at,
                     KRV_CBarEndDefAcad ends = KRV_CBarEndDefAcad(), KRV_CRcBMStVar* table = nullptr);

// The parameters, the mesh parameters, the styles and the stages.
DrawingSetup setUpDrawing(AcDbDatabase* db);

// The bay whose lower left corner is (x, y), its barmarks labelled from
// `firstLabel` on (the first bay, labelled from 1, gets the drawing's
// grids beside it); the number of reinforcement objects it added.
int addBay(AcDbDatabase* db, const DrawingSetup& setup, double x, double y, int firstLabel);

}  // namespace sample
