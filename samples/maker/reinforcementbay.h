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
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <initializer_list>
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

// Where a view's label stands from the start of its bar unless told.
const AcGeVector3d kToLabel(0.2, 0.25, 0.0);

// A barmark of the bar with its original bending-shape view, the shape
// drawn from `at` on, its label at `toLabel` from the bar's start.
PlacedBar addBarMark(AcDbDatabase* db, const DrawingSetup& setup, const Bar& bar, int label, const AcGePoint3d& at,
                     KRV_CBarEndDefAcad ends = KRV_CBarEndDefAcad(), KRV_CRcBMStVar* table = nullptr,
                     const AcGeVector3d& toLabel = kToLabel);

// The names of the stages of construction.
extern const wchar_t* const kStageBase;
extern const wchar_t* const kStageTop;

// The parameters, the mesh parameters, the styles and the stages.
DrawingSetup setUpDrawing(AcDbDatabase* db);

// A bay's parts, each answering the number of reinforcement objects it
// added.
// The slab's outline, `width` along x and `length` along y from `corner`.
AcDbObjectId addSlabOutline(AcDbDatabase* db, const AcGePoint3d& corner, double width, double length);
// The bars laid in the slab (6 x 5 m from `slab`), labelled from `label`
// on: straight bottom bars, hooked edge bars with their bending symbols,
// stirrups of the edge beam; their bending-shape views from `schedule` on
// down (8.5 x 1.7 m), the stirrup's label at `stirrupLabel` from its start.
int addSlabBars(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& slab, const AcGePoint3d& schedule,
                int label, const AcGeVector3d& stirrupLabel = kToLabel);
// A spiral of a column (its shape 0.4 x 2.8 m from `at`).
int addSpiral(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& at, int label);
// A bar bent in three dimensions (1.2 x 0.6 m from `at`).
int addBentBar(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& at, int label);
// An addition drawn on a vertex of a bar's original view.
struct BarAddition {
  enum Kind { kCoupling, kThread, kNut } kind;
  Adesk::Int16 vertex;
};
// A starter bar of 2 m from `at`, threaded at its start, an anchor nut at
// its end, with these additions on its view.
int addStarterBar(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& at, int label,
                  std::initializer_list<BarAddition> additions, const AcGeVector3d& toLabel = kToLabel);
// Bars of varying length with their table at `tableAt`, their bar's view
// (2.5 x 0.3 m) from `barAt`.
int addVaryingBars(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& tableAt, const AcGePoint3d& barAt,
                   int label);
// The detail frame of the upper right corner (2 x 2 m) of the slab whose
// lower left corner is `slab`, with a laying of distribution bars.
int addDetailFrame(AcDbDatabase* db, const AcGePoint3d& slab);
// The grids of the positions, one per stage and kind in a drawing: the
// barmarks of the base slab, the meshes of the top slab.
int addGrids(AcDbDatabase* db, const DrawingSetup& setup, const AcGePoint3d& barMarks, const AcGePoint3d& meshes);

// The bay whose lower left corner is (x, y), its barmarks labelled from
// `firstLabel` on (the first bay, labelled from 1, gets the drawing's
// grids beside it); the number of reinforcement objects it added.
int addBay(AcDbDatabase* db, const DrawingSetup& setup, double x, double y, int firstLabel);
// The sample's bay at (x, y) with the drawing's grids, its barmarks labelled
// from 1: the parts of a bay laid out so that no text stands over another
// (two starter bars, each end with one addition; the meshes on a slab of
// their own 11 m to the right).
int addReadableBay(AcDbDatabase* db, const DrawingSetup& setup, double x, double y);

}  // namespace sample
