// krv_make_fe: writes a drawing of the finite-element module's objects in
// the binary format: the structural system made as the document sample's
// (the database "VAVAZ" with its records and system parameters), its display
// settings switching nodes, supports, node numbers and quads on, the layer
// X___0001_VAVAZ naming that database, the dashed line type the continuous
// beam draws its reference geometry with, and on that layer four numbered
// nodes, the first of them supported in its three translations, quad 5 on
// these nodes, brick 6 beside them, continuous beam 12 cut into three
// segments along a line below them, a truss and a cable across the quad,
// beam element 22 from node 2 to node 3 with its cross-section stations,
// spring 31 from node 1 to node 3, the kinematic constraint 32 at node 2 and
// boundary 33 along nodes 4, 3 and 2, a node load at node 3, a load on the
// quad, and loads on the beam element, the truss, the cable and the boundary.
//   krv_make_fe FOLDER    writes FOLDER/fe.krvdwg
#include "element_loads.h"
#include "elements.h"
#include "loads.h"
#include "rods.h"
#include "sampledrawing.h"
#include "supports.h"

namespace {

using namespace femaker;

const AcGePoint3d kCorners[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0),
                                 AcGePoint3d(0, 3, 0)};

bool addNodes(const Append& append, AcDbObjectId (&ids)[4])
{
  for (Adesk::UInt32 k = 0; k < 4; ++k)
    if (!addNode(append, k + 1, kCorners[k], k == 0 ? kHeldNode : kFreeNode, &ids[k])) return false;
  return true;
}

// A box of 2 x 2 x 1 beside the quad.
bool addSampleBrick(const Append& append)
{
  AcGePoint3d corners[8];
  for (int k = 0; k < 8; ++k) {
    const AcGePoint3d& base = kCorners[k % 4];
    corners[k] = AcGePoint3d(6 + base.x / 2, base.y * 2 / 3, k < 4 ? 0 : 1);
  }
  return addBrick(append, 6, corners);
}

// The sample's objects in their order: nodes first, as the elements link to
// them, and the loads last, as they find their elements: quad 5 on the
// nodes, brick 6 beside them, continuous beam 12 along a line of 9 below
// them, truss 41 from node 1 to node 3, cable 42 from node 2 to node 4, beam
// element 22 from node 2 to node 3, spring 31 from node 1 to node 3,
// constraint 32 at node 2, boundary 33 along nodes 4, 3 and 2.
bool fillDrawing(AcDbDatabase* db)
{
  AcDbObjectId nodes[4], quad;
  LoadedElements loaded;
  const Append append = [db](AcDbEntity* e, AcDbObjectId* id) { return addToModelSpace(db, e, id); };
  return showFiniteElements(db) && docsample::addSystemLayer(db) && addDashedLinetype(db) && addNodes(append, nodes) &&
         addQuad(append, 5, kCorners, nodes, &quad) && addSampleBrick(append) &&
         addContinuousBeam(append, 12, AcGePoint3d(0, -2, 0), AcGePoint3d(9, -2, 0), 3) &&
         addTruss(append, kSampleTruss, nodes[0], nodes[2], &loaded.truss) &&
         addCable(append, kSampleCable, nodes[1], nodes[3], &loaded.cable) &&
         addBeamElement(append, 22, nodes[1], nodes[2], &loaded.beam) && addSpring(append, 31, nodes[0], nodes[2]) &&
         addConstraint(append, 32, nodes[1]) &&
         addBoundary(append, 33, {nodes[3], nodes[2], nodes[1]}, &loaded.boundary) &&
         addLoads(db, nodes[2], quad) &&
         addElementLoads(db, {loaded.beam, loaded.truss, loaded.cable, loaded.boundary, nodes[3], nodes[1]});
}

}  // namespace

int main(int argc, char** argv)
{
  return docsample::makeSampleDrawing(argc, argv, L"krviquilmar201_x64.dbx", "finite-element", "fe.krvdwg", 1.0f,
                                      fillDrawing);
}
