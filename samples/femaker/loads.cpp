// The loads of krv_make_fe: a node load and a quad load on the sample's
// elements.
#include "loads.h"

#include "modelspace.h"

#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CWzqQuadLoad.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"

// Appends the load and attaches it to its owner.
bool femaker::addLoad(AcDbDatabase* db, KRV_CQuilmarLoad* load, const AcDbObjectId& owner)
{
  AcDbObjectId id;
  if (owner.isNull()) {
    delete load;
    return false;
  }
  if (!femaker::addToModelSpace(db, load, &id)) return false;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  KRV_CQuilmarLoad* opened = KRV_CQuilmarLoad::cast(object);
  const bool ok = opened && opened->setOwnerElement(owner) == Acad::eOk;
  object->close();
  return ok;
}

bool femaker::addLoads(AcDbDatabase* db, const AcDbObjectId& node, const AcDbObjectId& quad)
{
  // Load case 2: 12 along global Y at half a unit beside the node.
  auto* nodeLoad = new KRV_CQuilmarNodeLoad();
  nodeLoad->setLoadType(15);
  nodeLoad->setLoadCase(2);
  nodeLoad->setStartValue(12.0);
  nodeLoad->setEndValue(12.0);
  nodeLoad->setExcentricOffset(AcGeVector3d(0.5, 0, 0));
  if (!addLoad(db, nodeLoad, node)) return false;

  // Load case 3: a pressure across the quad rising from corner to corner.
  auto* quadLoad = new KRV_CWzqQuadLoad();
  quadLoad->setLoadType(13);
  quadLoad->setLoadCase(3);
  quadLoad->setLoadValue1(1.5);
  quadLoad->setLoadValue2(2.5);
  quadLoad->setLoadValue3(3.5);
  quadLoad->setLoadValue4(4.5);
  return addLoad(db, quadLoad, quad);
}
