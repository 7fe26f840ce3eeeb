// The analysis model of the storey in the analysis region: the
// finite-element model over the panels between axes 1 and 3 (the sample
// maker's elements, femaker/), the slab model over the panels between axes 3
// and 5 (analysisslab.cpp).
//   Nodes every 3 m on axes A and B and halfway between them, and on axis C;
//   the nodes at the grid's intersections held (the columns). Quads of 3 m
//   over the panels between axes A and B, a load on the first of them. Beam
//   element along axis 2 from B to C with its load, truss along axis C from
//   1 to 2 with its load, cable along axis 3 from B to C with its load,
//   spring from the node between axes 1 and 2 on B to the one on C,
//   kinematic constraint at the node between axes 2 and 3 on C, boundary
//   along axis A from 1 to 2 with its load, a node load at the node between
//   axes 2 and 3 on B.
//   Brick under the panel between axes 2 and 3 beyond axis C, continuous
//   beam along axis D from 1 to 3 in three segments.
// Element numbers run from 100 times the bay's index up, so that each bay's
// are its own.
#include "analysisslab.h"
#include "building.h"

#include "../femaker/element_loads.h"
#include "../femaker/elements.h"
#include "../femaker/loads.h"
#include "../femaker/modelspace.h"
#include "../femaker/rods.h"
#include "../femaker/supports.h"

#include <cstdio>

namespace building {

namespace {

// Node columns at x = 0, 3, ... 12 on the rows y = 0, 3, 6 and 12.
constexpr double kNodeX[] = {0.0, 3.0, 6.0, 9.0, 12.0};
constexpr double kNodeY[] = {0.0, 3.0, 6.0, 12.0};
constexpr int kColumns = 5, kRows = 4;

// The symbols and texts of the structural system at a size that reads
// beside the storey's 6 m panels: numbers 0.6 high.
constexpr double kSymbolScale = 4.0;

struct Mesh {
  AcDbObjectId nodes[kRows][kColumns];
  AcDbObjectId firstQuad;
  femaker::LoadedElements loaded;
};

bool failed(const char* what, const Bay& bay)
{
  std::fprintf(stderr, "analysis model of bay %d: %s could not be made\n", bay.index, what);
  return false;
}

bool onGrid(int column, int row)
{
  return column % 2 == 0 && row != 1;
}

bool addNodes(const femaker::Append& append, const Bay& bay, Adesk::UInt32 base, Mesh& mesh)
{
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Adesk::UInt32 number = base + 1 + row * kColumns + column;
      const int fixity = onGrid(column, row) ? femaker::kHeldNode : femaker::kFreeNode;
      if (!femaker::addNode(append, number, bay.at(kAnalysis, kNodeX[column], kNodeY[row]), fixity,
                            &mesh.nodes[row][column]))
        return false;
    }
  return true;
}

// The quads between rows 0 and 2, counterclockwise from the lower left.
bool addQuads(const femaker::Append& append, const Bay& bay, Adesk::UInt32 base, Mesh& mesh)
{
  Adesk::UInt32 number = base + 21;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column + 1 < kColumns; ++column, ++number) {
      const int corners[4][2] = {{row, column}, {row, column + 1}, {row + 1, column + 1}, {row + 1, column}};
      AcGePoint3d points[4];
      AcDbObjectId nodes[4];
      for (int k = 0; k < 4; ++k) {
        points[k] = bay.at(kAnalysis, kNodeX[corners[k][1]], kNodeY[corners[k][0]]);
        nodes[k] = mesh.nodes[corners[k][0]][corners[k][1]];
      }
      AcDbObjectId quad;
      if (!femaker::addQuad(append, number, points, nodes, &quad)) return false;
      if (mesh.firstQuad.isNull()) mesh.firstQuad = quad;
    }
  return true;
}

// A block of 2 x 2 x 1 under the panel between axes 2 and 3 beyond axis C.
bool addBrick(const femaker::Append& append, const Bay& bay, Adesk::UInt32 number)
{
  const double corners[4][2] = {{8.0, 14.0}, {10.0, 14.0}, {10.0, 16.0}, {8.0, 16.0}};
  AcGePoint3d points[8];
  for (int k = 0; k < 8; ++k) points[k] = bay.at(kAnalysis, corners[k % 4][0], corners[k % 4][1], k < 4 ? 0.0 : 1.0);
  return femaker::addBrick(append, number, points);
}

bool addFiniteElements(Drawing& drawing, const Bay& bay)
{
  AcDbDatabase* db = drawing.db;
  const femaker::Append append = [db](AcDbEntity* e, AcDbObjectId* id) {
    return femaker::addToModelSpace(db, e, id);
  };
  if (bay.index == 0 && (!femaker::showFiniteElements(db, kSymbolScale) || !femaker::addDashedLinetype(db)))
    return failed("the finite-element display settings or line type", bay);
  const Adesk::UInt32 base = static_cast<Adesk::UInt32>(bay.index) * 100;
  Mesh mesh;
  if (!addNodes(append, bay, base, mesh)) return failed("a node", bay);
  if (!addQuads(append, bay, base, mesh)) return failed("a quad", bay);
  if (!addBrick(append, bay, base + 31)) return failed("the brick", bay);
  if (!femaker::addContinuousBeam(append, base + 32, bay.at(kAnalysis, 0.0, 18.0), bay.at(kAnalysis, 12.0, 18.0), 3))
    return failed("the continuous beam", bay);
  const auto& n = mesh.nodes;
  femaker::LoadedElements& loaded = mesh.loaded;
  if (!femaker::addTruss(append, {base + 33, 2, 10.5}, n[3][0], n[3][2], &loaded.truss) ||
      !femaker::addCable(append, {base + 34, 3, 0.0}, n[2][4], n[3][4], &loaded.cable))
    return failed("the truss or the cable", bay);
  if (!femaker::addBeamElement(append, base + 35, n[2][2], n[3][2], &loaded.beam))
    return failed("the beam element", bay);
  if (!femaker::addSpring(append, base + 36, n[2][1], n[3][1]) ||
      !femaker::addConstraint(append, base + 37, n[3][3]) ||
      !femaker::addBoundary(append, base + 38, {n[0][0], n[0][1], n[0][2]}, &loaded.boundary))
    return failed("the spring, the constraint or the boundary", bay);
  loaded.boundaryStart = n[0][0];
  loaded.boundaryEnd = n[0][2];
  if (!femaker::addLoads(db, n[2][3], mesh.firstQuad) || !femaker::addElementLoads(db, loaded))
    return failed("a finite-element load", bay);
  return true;
}

}  // namespace

bool addAnalysisModel(Drawing& drawing, const Bay& bay)
{
  return addFiniteElements(drawing, bay) && addSlabModel(drawing, bay);
}

}  // namespace building
