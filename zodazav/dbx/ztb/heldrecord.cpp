// Records held without their bytes, and new records put in their place.
#include "heldrecord.h"

#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbobject.h"
#include "db/dbopen.h"

namespace krv {
namespace ztb {

bool isRecordWithoutBytes(const AcDbObject* obj)
{
  if (!obj || obj->isAProxy())
    return false;
  if (const auto* rec = KRV_ZtbRecord::cast(obj))
    return rec->getDataSize() == 0;
  if (const auto* old = KRV_CObjZtbRecord::cast(obj))
    return old->getLen() <= 0;
  return false;
}

bool isRecordWithoutBytes(AcDbObjectId id, AcDbObjectId owner)
{
  AcDbObject* obj = nullptr;
  if (id.isNull() || acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk || !obj)
    return false;
  const bool empty = obj->ownerId() == owner && isRecordWithoutBytes(obj);
  obj->close();
  return empty;
}

bool takePlaceOfRecord(AcDbObjectId id, AcDbObject* record)
{
  if (id.isNull() || !record)
    return false;
  AcDbObject* held = nullptr;
  if (acdbOpenObject(held, id, AcDb::kForWrite) != Acad::eOk || !held)
    return false;
  if (!isRecordWithoutBytes(held) || held->handOverTo(record) != Acad::eOk) {
    held->close();
    return false;
  }
  delete held;
  record->close();
  return true;
}

}  // namespace ztb
}  // namespace krv
