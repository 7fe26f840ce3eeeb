// The reinforcement detail of the storey and its cross section, in the
// bay's detail region: a slab of laid bars with their schedule and a detail
// frame at its corner, the special bars (a bar bent in three dimensions,
// starter bars with a coupling, a thread and a nut, bars of varying length
// with their table, a column's spiral), a slab of meshes, and beside them
// the cross section with its reinforcement. The parameters and styles of
// the reinforcement, the grids of the positions and the display switches of
// the cross sections exist once in the drawing: bay 0 adds them.
#include "building.h"

#include "../crosssectionsmaker/section.h"
#include "../maker/drawingparts.h"
#include "../maker/meshfieldplacing.h"
#include "../maker/reinforcementbay.h"
#include "sampledrawing.h"

#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"

#include <cstdio>
#include <exception>
#include <string>

namespace building {

namespace {

// Where the drawing keeps the styles for the later bays.
const wchar_t* const kRcStyleName = L"reinforcement style";
const wchar_t* const kMeshStyleName = L"mesh style";

// Each bay's positions are numbered from its own first label on.
constexpr int kLabelsPerBay = 20;

// The parameters, styles and stages: made for bay 0, found again for the
// others.
sample::DrawingSetup drawingSetup(Drawing& drawing, const Bay& bay)
{
  if (bay.index == 0) {
    const sample::DrawingSetup setup = sample::setUpDrawing(drawing.db);
    drawing.named[kRcStyleName] = setup.rcStyle;
    drawing.named[kMeshStyleName] = setup.meshStyle;
    return setup;
  }
  sample::DrawingSetup setup;
  setup.rcStyle = drawing.named[kRcStyleName];
  setup.meshStyle = drawing.named[kMeshStyleName];
  const KRV_CRcParam* params = KRV_CRcParam::instance(drawing.db);
  const KRV_CSoCList* stages = params ? params->getSoCList() : nullptr;
  if (stages) {
    setup.stageBase = stages->getId(sample::kStageBase);
    setup.stageTop = stages->getId(sample::kStageTop);
  }
  if (setup.rcStyle.isNull() || setup.meshStyle.isNull() || setup.stageBase < 0 || setup.stageTop < 0)
    sample::fail("the styles or stages of construction that bay 0 made are missing");
  return setup;
}

void addDetail(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  const sample::DrawingSetup setup = drawingSetup(drawing, bay);
  int label = 1 + kLabelsPerBay * bay.index;

  // The slab of laid bars, the detail frame at its upper right corner, the
  // bars' schedule below it; the stirrup's label above its hook's text.
  const AcGePoint3d bars = bay.at(kDetail, 1.0, 24.0);
  sample::addSlabOutline(db, bars, 6.0, 5.0);
  sample::addSlabBars(db, setup, bars, bay.at(kDetail, 1.0, 22.0), label, AcGeVector3d(0.2, 0.4, 0));
  label += 3;
  sample::addDetailFrame(db, bars);

  // The special bars below the schedule, each with room for its texts: the
  // coupling on one starter bar's start, the thread and the nut on the
  // other's ends.
  sample::addBentBar(db, setup, bay.at(kDetail, 1.0, 17.5), label++);
  // The starter bars' labels stand clear of the texts of their threaded
  // starts.
  const AcGeVector3d toLabel(0.6, 0.25, 0.0);
  sample::addStarterBar(db, setup, bay.at(kDetail, 4.5, 18.0), label++, {{sample::BarAddition::kCoupling, 0}},
                        toLabel);
  sample::addStarterBar(db, setup, bay.at(kDetail, 4.5, 16.0), label++,
                        {{sample::BarAddition::kThread, 0}, {sample::BarAddition::kNut, 1}}, toLabel);
  sample::addVaryingBars(db, setup, bay.at(kDetail, 8.5, 16.0), bay.at(kDetail, 8.5, 17.5), label++);
  sample::addSpiral(db, setup, bay.at(kDetail, 13.0, 16.0), label++);

  // The slab of meshes: a standard mesh over its bottom, a list mesh over
  // the support at its top.
  const AcGePoint3d meshes = bay.at(kDetail, 10.0, 24.0);
  sample::addSlabOutline(db, meshes, 6.0, 5.0);
  sample::addMeshField(db, setup.meshStyle, sample::standardMesh(), L"M" + std::to_wstring(label), meshes, 5.0, 6.0,
                       setup.stageBase);
  sample::addMeshField(db, setup.meshStyle, sample::listMesh(), L"M" + std::to_wstring(label + 1),
                       bay.at(kDetail, 10.0, 27.8), 1.2, 6.0, setup.stageTop);

  // The grids of the positions, once in the drawing, right of the meshes.
  if (bay.index == 0) sample::addGrids(db, setup, bay.at(kDetail, 18.0, 24.0), bay.at(kDetail, 18.0, 27.0));
}

// The cross section below the reinforcement, numbered by its bay, on the
// structural system's layer.
bool addCrossSection(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  if (bay.index == 0 && !crosssections::showCrossSections(db)) {
    std::fprintf(stderr, "the display switches of the cross sections could not be set\n");
    return false;
  }
  if (bay.index == 0 && !crosssections::addDashedLinetype(db)) {
    std::fprintf(stderr, "the line type of the cross sections' main axes could not be added\n");
    return false;
  }
  const crosssections::Append append = [db](AcDbEntity* e, AcDbObjectId* id) {
    return docsample::addToModelSpace(db, e, id);
  };
  if (!crosssections::addSection(bay.index + 1, bay.at(kDetail, 2.0, 4.5).asVector(), db, append)) {
    std::fprintf(stderr, "the cross section of bay %d could not be added\n", bay.index);
    return false;
  }
  return true;
}

}  // namespace

bool addReinforcement(Drawing& drawing, const Bay& bay)
{
  try {
    addDetail(drawing, bay);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the reinforcement detail of bay %d: %s\n", bay.index, e.what());
    return false;
  }
  return addCrossSection(drawing, bay);
}

}  // namespace building
