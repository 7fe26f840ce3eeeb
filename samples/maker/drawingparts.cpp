// Small helpers of the reinforcement sample maker.
#include "drawingparts.h"

namespace sample {

// Takes over the entity: on failure it is deleted before the throw, on success it is closed, so
// callers go on with the returned id only.
AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId block)
{
  if (block.isNull()) block = db->modelSpaceId();
  AcDbObject* owner = nullptr;
  if (acdbOpenAcDbObject(owner, block, AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    fail("opening a block");
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(id, entity);
  // Closed before the status is looked at, since check throws and would leave the block open.
  owner->close();
  if (es != Acad::eOk) {
    delete entity;
    check(es, "appending an entity");
  }
  entity->close();
  return id;
}

namespace {

// On failure this deletes the object and closes the dictionary before throwing; on success the
// dictionary stays open for the caller to close.
AcDbObjectId setAt(AcDbDictionary* dict, const wchar_t* key, AcDbObject* object)
{
  AcDbObjectId id;
  const Acad::ErrorStatus es = dict->setAt(key, object, id);
  if (es != Acad::eOk) {
    delete object;
    dict->close();
    check(es, "adding to a dictionary");
  }
  object->close();
  return id;
}

}  // namespace

AcDbObjectId addToDictionary(AcDbDatabase* db, const wchar_t* dictName, const wchar_t* key, AcDbObject* object)
{
  AcDbDictionary* nod = nullptr;
  check(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), "opening the named objects");
  AcDbObject* found = nullptr;
  AcDbDictionary* dict = nullptr;
  if (nod->getAt(dictName, found, AcDb::kForWrite) == Acad::eOk) {
    dict = AcDbDictionary::cast(found);
  } else {
    dict = new AcDbDictionary();
    AcDbObjectId dictId;
    check(nod->setAt(dictName, dict, dictId), "adding a dictionary");
  }
  // Closed before the entry is added, because a failing setAt closes only the dictionary it was
  // given.
  nod->close();
  const AcDbObjectId id = setAt(dict, key, object);
  dict->close();
  return id;
}

AcDbObjectId addToNamedObjects(AcDbDatabase* db, const wchar_t* key, AcDbObject* object)
{
  AcDbDictionary* nod = nullptr;
  check(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), "opening the named objects");
  const AcDbObjectId id = setAt(nod, key, object);
  nod->close();
  return id;
}

// The z of a point is taken as the bulge, so (5.8, 0, 0) starts a straight segment; an empty list
// leaves no vertices.
void setVertices(AcDbPolyline& pline, const std::vector<AcGePoint3d>& pts)
{
  while (pline.numVerts() > 0) pline.removeVertexAt(0);
  unsigned int i = 0;
  for (const AcGePoint3d& p : pts) pline.addVertexAt(i++, AcGePoint2d(p.x, p.y), p.z);
}

}  // namespace sample
