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
#include "KRV_CBeam.h"
#include "KRV_CQuilmarContinuousBeam.h"
#include "KRV_CWzqBric.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "geomSegmentedCurve.h"
#include "element_loads.h"
#include "loads.h"
#include "modelspace.h"
#include "nodztb.h"
#include "rods.h"
#include "sampledrawing.h"
#include "supports.h"
#include "system.h"
#include "usesystem.h"

#include "beam_element.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"

namespace {

using namespace docsample;
using femaker::Numbered;

// Display switches: elements, supports, nodes, quads, node numbers,
// springs, kinematic constraints, boundaries, spring numbers.
const unsigned kShownSwitches[] = {0, 3, 21, 26, 41, 28, 29, 30, 48};

// The dashed line type of the reference geometry: dashes of 0.5, gaps of 0.25.
bool addDashedLinetype(AcDbDatabase* db)
{
  AcDbLinetypeTable* table = nullptr;
  if (db->getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  auto* linetype = new AcDbLinetypeTableRecord();
  linetype->setName(L"STRICHLINIE");
  linetype->setNumDashes(2);
  linetype->setDashLengthAt(0, 0.5);
  linetype->setDashLengthAt(1, -0.25);
  linetype->setPatternLength(0.75);
  AcDbObjectId id;
  const bool ok = table->add(id, linetype) == Acad::eOk;
  if (ok)
    linetype->close();
  else
    delete linetype;
  table->close();
  return ok;
}

// The display settings of "VAVAZ" with the finite-element switches on.
bool showFiniteElements(AcDbDatabase* db)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE) return false;
  krv::System system;
  if (!system.updateFrom(ztb)) return false;
  system.updateVisFrom(ztb);
  for (unsigned s : kShownSwitches) system.visSettings().setSwitch(s, 1);
  return system.updateVisTo(ztb);
}

const AcGePoint3d kCorners[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(4, 3, 0),
                                 AcGePoint3d(0, 3, 0)};

bool addNodes(AcDbDatabase* db, AcDbObjectId (&ids)[4])
{
  for (Adesk::UInt32 k = 0; k < 4; ++k) {
    auto* node = new Numbered<KRV_CWzqNode>(k + 1);
    node->setKnotPoint(kCorners[k]);
    node->setKnotFix(k == 0 ? 0x78 : 127);
    node->setKnotInr(static_cast<int>(k + 1));
    if (!addToModelSpace(db, node, &ids[k])) return false;
  }
  return true;
}

// Quad 5 on the nodes, 0.2 thick, a plate of materials 1 and 2 with its
// normal along Z: the companion module links a quad to its nodes through
// the quad's record, as it is read here.
bool addQuad(AcDbDatabase* db, const AcDbObjectId (&nodes)[4])
{
  auto* quad = new KRV_CWzqQuad();
  for (Adesk::UInt16 k = 0; k < 4; ++k) quad->setVertexAt(k, kCorners[k]);
  plat::MemoryDwgFiler filer;
  quad->AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt32(3);
  for (const AcDbObjectId& id : nodes) filer.writeHardPointerId(AcDbHardPointerId(id));
  for (int k = 0; k < 4; ++k) filer.writeDouble(0.2);
  filer.writeBoolean(true);
  filer.writeDouble(0.2);
  for (int k = 0; k < 5; ++k) filer.writeInt32(0);
  filer.writeInt32(KRV_CWzqQuad::EXC_CENTRED);
  filer.writeInt32(5);
  filer.writeInt16(0);
  filer.writeInt32(1);
  filer.writeInt32(2);
  for (bool flag : {true, false, false, false}) filer.writeBoolean(flag);
  for (int k = 0; k < 3; ++k) filer.writeDouble(0.0);
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeVector3d(AcGeVector3d::kXAxis);
  filer.writeInt32(0);
  filer.writeBool(false);
  filer.rewind();
  if (quad->dwgInFields(&filer) != Acad::eOk) {
    delete quad;
    return false;
  }
  return addToModelSpace(db, quad);
}

// A box of 2 x 2 x 1 beside the quad.
bool addBrick(AcDbDatabase* db)
{
  auto* brick = new KRV_CWzqBric();
  for (int k = 0; k < 8; ++k) {
    const AcGePoint3d& base = kCorners[k % 4];
    brick->setCp(k, AcGePoint3d(6 + base.x / 2, base.y * 2 / 3, k < 4 ? 0 : 1));
  }
  brick->setElnr(6);
  return addToModelSpace(db, brick);
}

// Beam 12 along a line of 9 below the quad, cut into three segments on the
// structural system, which the editing commands make editable. The beam
// finds its system in the drawing: it is put there first.
bool addBeam(AcDbDatabase* db)
{
  using Beam = KRV_CQuilmarContinuousBeam;
  AcDbObjectId id;
  if (!addToModelSpace(db, new Numbered<Beam>(12), &id)) return false;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  Beam* beam = Beam::cast(object);
  bool ok = beam != nullptr;
  if (ok) {
    krv::UseSystem system(beam);
    ok = static_cast<bool>(system);
    if (ok) {
      system->setEditable(true);
      std::deque<boost::shared_ptr<krv::geom::KRV_GeomCurve>> reference;
      reference.push_back(krv::geom::KRV_SegmentedCurve::createSegment(
          boost::shared_ptr<AcDbCurve>(new AcDbLine(AcGePoint3d(0, -2, 0), AcGePoint3d(9, -2, 0)))));
      ok = beam->setReferenceGeometry(reference);
      if (ok) beam->setSegmentator(Beam::EqualDistributionSegmentator::create(3));
      system->setEditable(false);
    }
  }
  object->close();
  return ok;
}

// Beam element 22 from node 2 to node 3 (femaker/beam_element.cpp).
bool addBeamElement(AcDbDatabase* db, const AcDbObjectId (&nodes)[4])
{
  AcDbObjectId id;
  if (!addToModelSpace(db, new Numbered<KRV_CBeam>(22), &id)) return false;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  KRV_CBeam* beam = KRV_CBeam::cast(object);
  const bool ok = beam && femaker::fillBeamElement(*beam, nodes[1], nodes[2]);
  object->close();
  return ok;
}

// The sample's objects in their order: nodes first, as the elements link to
// them, and the loads last, as they find their elements.
bool fillDrawing(AcDbDatabase* db)
{
  AcDbObjectId nodes[4];
  const auto append = [db](AcDbEntity* e, AcDbObjectId* id) { return addToModelSpace(db, e, id); };
  return showFiniteElements(db) && addSystemLayer(db) && addDashedLinetype(db) && addNodes(db, nodes) &&
         addQuad(db, nodes) && addBrick(db) && addBeam(db) && femaker::addTrussAndCable(nodes, append) &&
         addBeamElement(db, nodes) && femaker::addSupports(nodes, append) && femaker::addLoads(db, nodes) &&
         femaker::addElementLoads(db, nodes);
}

}  // namespace

int main(int argc, char** argv)
{
  return makeSampleDrawing(argc, argv, L"krviquilmar201_x64.dbx", "finite-element", "fe.krvdwg", 1.0f, fillDrawing);
}
