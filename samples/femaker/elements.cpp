/*
 * Switches on the display settings in the system's database and builds nodes, quads, bricks and
 * beams that the caller's Append puts into the drawing. Nodes, quads and bricks get their values
 * before they are appended. The continuous beam and the beam element go in first and are then
 * reopened by id, as their filling relies on their place in the drawing.
 */
#include "elements.h"

#include "beam_element.h"

#include "KRV_CBeam.h"
#include "KRV_CQuilmarContinuousBeam.h"
#include "KRV_CWzqBric.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "geomSegmentedCurve.h"
#include "nodztb.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbdatabase.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"

namespace femaker {

namespace {

const unsigned kShownSwitches[] = {0, 3, 21, 26, 41, 28, 29, 30, 48};

// Opens the appended element for write and fills it.
template <class Element, class Fill>
bool fillAppended(const AcDbObjectId& id, Fill fill)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  // A null cast skips the fill, yet the object is still closed below; left open for write, it
  // would refuse the next open.
  Element* element = Element::cast(object);
  const bool ok = element && fill(*element);
  object->close();
  return ok;
}

}  // namespace

bool showFiniteElements(AcDbDatabase* db, double symbolScale)
{
  krv::ztb::NodZtb ztb(db);
  if (ztb.open(L"VAVAZ", krv::ztb::kSharedLocking) != ZT_ERR_NONE) return false;
  krv::System system;
  if (!system.updateFrom(ztb)) return false;
  // The stored settings are read before the switches are set, as reading them afterwards could
  // undo the changes.
  system.updateVisFrom(ztb);
  for (unsigned s : kShownSwitches) system.visSettings().setSwitch(s, 1);
  if (symbolScale > 0.0) system.visSettings().setSize(1, symbolScale);
  return system.updateVisTo(ztb);
}

bool addNode(const Append& append, Adesk::UInt32 number, const AcGePoint3d& point, int fixity, AcDbObjectId* id)
{
  auto* node = new Numbered<KRV_CWzqNode>(number);
  node->setKnotPoint(point);
  node->setKnotFix(fixity);
  node->setKnotInr(static_cast<int>(number));
  return append(node, id);
}

// The companion module links a quad to its nodes through the quad's record,
// as it is read here.
bool addQuad(const Append& append, Adesk::UInt32 number, const AcGePoint3d (&corners)[4],
             const AcDbObjectId (&nodes)[4], AcDbObjectId* quadId)
{
  auto* quad = new KRV_CWzqQuad();
  for (Adesk::UInt16 k = 0; k < 4; ++k) quad->setVertexAt(k, corners[k]);
  // The record is sequential: fields must be written in the order and type in which dwgInFields
  // reads them, so one added, dropped or retyped here shifts those behind it.
  plat::MemoryDwgFiler filer;
  // The qualified call writes the entity part alone; the quad's own fields follow by hand, and a
  // virtual call could write them twice.
  quad->AcDbEntity::dwgOutFields(&filer);
  filer.writeUInt32(3);
  for (const AcDbObjectId& id : nodes) filer.writeHardPointerId(AcDbHardPointerId(id));
  for (int k = 0; k < 4; ++k) filer.writeDouble(0.2);
  filer.writeBoolean(true);
  filer.writeDouble(0.2);
  for (int k = 0; k < 5; ++k) filer.writeInt32(0);
  filer.writeInt32(KRV_CWzqQuad::EXC_CENTRED);
  filer.writeInt32(static_cast<Adesk::Int32>(number));
  filer.writeInt16(0);
  filer.writeInt32(1);
  filer.writeInt32(2);
  for (bool flag : {true, false, false, false}) filer.writeBoolean(flag);
  for (int k = 0; k < 3; ++k) filer.writeDouble(0.0);
  filer.writeVector3d(AcGeVector3d::kZAxis);
  filer.writeVector3d(AcGeVector3d::kXAxis);
  filer.writeInt32(0);
  filer.writeBool(false);
  // Reading goes on from the filer's position, so without this it would start behind the last
  // field.
  filer.rewind();
  if (quad->dwgInFields(&filer) != Acad::eOk) {
    // No drawing owns the quad yet, so it is deleted here; once handed to append, the pointer is
    // not used again.
    delete quad;
    return false;
  }
  return append(quad, quadId);
}

bool addBrick(const Append& append, Adesk::UInt32 number, const AcGePoint3d (&corners)[8])
{
  auto* brick = new KRV_CWzqBric();
  for (int k = 0; k < 8; ++k) brick->setCp(k, corners[k]);
  brick->setElnr(static_cast<int>(number));
  AcDbObjectId id;
  return append(brick, &id);
}

bool addContinuousBeam(const Append& append, Adesk::UInt32 number, const AcGePoint3d& from, const AcGePoint3d& to,
                       int segments)
{
  using Beam = KRV_CQuilmarContinuousBeam;
  AcDbObjectId id;
  if (!append(new Numbered<Beam>(number), &id)) return false;
  return fillAppended<Beam>(id, [&](Beam& beam) {
    krv::UseSystem system(&beam);
    if (!system) return false;
    // The system is editable just while the geometry is set. The result is kept in ok rather than
    // returned at once, so that a refused geometry also reaches the call that ends editing.
    system->setEditable(true);
    std::deque<boost::shared_ptr<krv::geom::KRV_GeomCurve>> reference;
    reference.push_back(
        krv::geom::KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(from, to))));
    const bool ok = beam.setReferenceGeometry(reference);
    if (ok) beam.setSegmentator(Beam::EqualDistributionSegmentator::create(segments));
    system->setEditable(false);
    return ok;
  });
}

bool addBeamElement(const Append& append, Adesk::UInt32 number, const AcDbObjectId& start, const AcDbObjectId& end,
                    AcDbObjectId* beamId)
{
  if (!append(new Numbered<KRV_CBeam>(number), beamId)) return false;
  // The new id is read back through beamId to reopen the beam, so the pointer must not be null.
  return fillAppended<KRV_CBeam>(*beamId, [&](KRV_CBeam& beam) { return fillBeamElement(beam, start, end); });
}

}  // namespace femaker
