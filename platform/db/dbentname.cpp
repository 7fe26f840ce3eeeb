/*
 * Converts object ids to two-slot names and back; slot 0 carries the id, slot 1 is written as
 * zero.
 */
#include "db/dbentname.h"

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name)
{
  if (name == nullptr)
    return Acad::eNullPtr;
  id.setFromOldId(name[0]);
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id)
{
  name[0] = id.asOldId();
  name[1] = 0;
  return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}
