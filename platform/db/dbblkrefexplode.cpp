// Exploding a block reference into copies of its block's entities.
#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "db/dbsymtb.h"
#include "objectstate.h"
#include "ownedents.h"

#include <vector>

Acad::ErrorStatus AcDbBlockReference::explodeBlock(const AcGeMatrix3d& xform, AcDbVoidPtrArray& entitySet) const
{
  const auto* block = AcDbBlockTableRecord::cast(plat::db::peek(blockTableRecord()));
  // An explode that finds no live block here succeeds and adds nothing.
  if (block == nullptr || block->isErased())
    return Acad::eOk;
  // Copies wait here until every one is made, so a failure midway deletes them and leaves
  // entitySet as it came.
  std::vector<AcDbEntity*> copies;
  for (const AcDbObjectId& id : block->entityIds()) {
    const AcDbEntity* entity = plat::db::liveEntity(id);
    if (entity == nullptr)
      continue;
    // Attribute definitions that are not constant are left out; constant ones are copied like
    // other entities.
    if (const auto* definition = AcDbAttributeDefinition::cast(entity); definition && !definition->isConstant())
      continue;
    AcDbEntity* copy = nullptr;
    const Acad::ErrorStatus es = entity->getTransformedCopy(xform, copy);
    if (es != Acad::eOk || copy == nullptr) {
      for (AcDbEntity* made : copies)
        delete made;
      delete copy;
      // A call that reports eOk without a copy still ends in an error, eNotApplicable.
      return es != Acad::eOk ? es : Acad::eNotApplicable;
    }
    copies.push_back(copy);
  }
  for (AcDbEntity* copy : copies)
    entitySet.append(copy);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  return explodeBlock(blockTransform(), entitySet);
}
