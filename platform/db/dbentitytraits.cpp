/*
 * Copies the entity's own properties into the traits it is drawn with; the returned flags come
 * from the base class, and null traits yield them alone.
 */
#include "db/dbentity.h"
#include "gi/gitraits.h"

// The entity's properties as drawing traits.

Adesk::UInt32 AcDbEntity::subSetAttributes(AcGiDrawableTraits* traits)
{
  const Adesk::UInt32 flags = AcDbObject::subSetAttributes(traits);
  if (traits == nullptr)
    return flags;
  traits->setTrueColor(entityColor());
  traits->setLayer(layerId());
  traits->setLineType(linetypeId());
  traits->setLineTypeScale(linetypeScale());
  traits->setLineWeight(lineWeight());
  traits->setMaterial(materialId());
  return flags;
}
