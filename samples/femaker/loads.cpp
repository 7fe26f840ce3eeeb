// The loads of the finite-element sample: they find their elements in model
// space and are attached to them as the companion module attaches loads.
#include "loads.h"

#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <memory>

namespace {

// The first element of model space that `pick` takes.
template <class Pick>
AcDbObjectId find(AcDbDatabase* db, Pick pick)
{
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbBlockTableRecordIterator* raw = nullptr;
  space->newIterator(raw);
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  AcDbObjectId found;
  for (; it && !it->done() && found.isNull(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    if (pick(entity)) found = entity->objectId();
    entity->close();
  }
  space->close();
  return found;
}

// Appends the load on the layer and attaches it to its owner.
bool addLoad(AcDbDatabase* db, KRV_CQuilmarLoad* load, const AcDbObjectId& owner, const wchar_t* layer)
{
  load->setDatabaseDefaults(db);
  AcDbBlockTableRecord* space = nullptr;
  if (owner.isNull() || load->setLayer(layer) != Acad::eOk ||
      acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete load;
    return false;
  }
  AcDbObjectId id;
  const bool appended = space->appendAcDbEntity(id, load) == Acad::eOk;
  space->close();
  if (!appended) {
    delete load;
    return false;
  }
  const bool ok = load->setOwnerElement(owner) == Acad::eOk;
  load->close();
  return ok;
}

}  // namespace

bool fesample::addLoads(AcDbDatabase* db, const wchar_t* layer)
{
  const AcDbObjectId node = find(db, [](AcDbEntity* e) {
    const KRV_CWzqNode* n = KRV_CWzqNode::cast(e);
    return n && n->getNumber() == 3;
  });
  const AcDbObjectId quad = find(db, [](AcDbEntity* e) { return KRV_CWzqQuad::cast(e) != nullptr; });

  // Load case 2: 12 along global Y at half a unit beside the node.
  auto* nodeLoad = new KRV_CQuilmarNodeLoad();
  nodeLoad->setLoadType(15);
  nodeLoad->setLoadCase(2);
  nodeLoad->setStartValue(12.0);
  nodeLoad->setEndValue(12.0);
  nodeLoad->setExcentricOffset(AcGeVector3d(0.5, 0, 0));
  if (!addLoad(db, nodeLoad, node, layer)) return false;

  // Load case 3: a pressure across the quad rising from corner to corner.
  auto* quadLoad = new KRV_CWzqQuadLoad();
  quadLoad->setLoadType(13);
  quadLoad->setLoadCase(3);
  quadLoad->setLoadValue1(1.5);
  quadLoad->setLoadValue2(2.5);
  quadLoad->setLoadValue3(3.5);
  quadLoad->setLoadValue4(4.5);
  return addLoad(db, quadLoad, quad, layer);
}
