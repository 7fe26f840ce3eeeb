#include "db/dbcompoundid.h"

#include "db/dbobject.h"
#include "objectstate.h"

namespace {

bool live(const AcDbObjectId& id)
{
  const AcDbObject* object = plat::db::peek(id);
  return object != nullptr && !object->isErased();
}

}  // namespace

AcDbCompoundObjectId::AcDbCompoundObjectId(const AcDbObjectId& objectId, const AcDbObjectIdArray& path,
                                           AcDbDatabase* hostDatabase)
{
  set(objectId, path, hostDatabase);
}

Acad::ErrorStatus AcDbCompoundObjectId::set(const AcDbObjectId& objectId, AcDbDatabase* hostDatabase)
{
  return set(objectId, AcDbObjectIdArray(), hostDatabase);
}

Acad::ErrorStatus AcDbCompoundObjectId::set(const AcDbObjectId& objectId, const AcDbObjectIdArray& path,
                                            AcDbDatabase* hostDatabase)
{
  for (int i = 0; i < path.length(); ++i)
    if (path[i].isNull())
      return Acad::eNullObjectId;
  mLeaf = objectId;
  mPath = path;
  mHostDatabase = hostDatabase;
  return Acad::eOk;
}

void AcDbCompoundObjectId::setEmpty()
{
  mLeaf.setNull();
  mPath.setLogicalLength(0);
  mHostDatabase = nullptr;
}

bool AcDbCompoundObjectId::isValid() const
{
  if (!live(mLeaf))
    return false;
  for (int i = 0; i < mPath.length(); ++i)
    if (!live(mPath[i]))
      return false;
  return true;
}

AcDbObjectId AcDbCompoundObjectId::topId() const
{
  return mPath.length() > 0 ? mPath[0] : mLeaf;
}

Acad::ErrorStatus AcDbCompoundObjectId::getPath(AcDbObjectIdArray& path) const
{
  path = mPath;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCompoundObjectId::getFullPath(AcDbObjectIdArray& fullPath) const
{
  fullPath = mPath;
  if (!mLeaf.isNull())
    fullPath.append(mLeaf);
  return Acad::eOk;
}

AcDbDatabase* AcDbCompoundObjectId::database() const
{
  return mHostDatabase != nullptr ? mHostDatabase : mLeaf.database();
}

bool AcDbCompoundObjectId::operator==(const AcDbCompoundObjectId& other) const
{
  if (mLeaf != other.mLeaf || mPath.length() != other.mPath.length())
    return false;
  for (int i = 0; i < mPath.length(); ++i)
    if (mPath[i] != other.mPath[i])
      return false;
  return true;
}
