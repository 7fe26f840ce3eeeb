#pragma once
#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbid.h"

class AcDbDatabase;

// An object reached through a path of block references: the path from the
// outermost reference inwards, then the object itself (the leaf), with the
// database the path starts in.
class AcDbCompoundObjectId {
public:
  AcDbCompoundObjectId() = default;
  AcDbCompoundObjectId(const AcDbObjectId& objectId, const AcDbObjectIdArray& path = AcDbObjectIdArray(),
                       AcDbDatabase* hostDatabase = nullptr);

  Acad::ErrorStatus set(const AcDbObjectId& objectId, AcDbDatabase* hostDatabase = nullptr);
  Acad::ErrorStatus set(const AcDbObjectId& objectId, const AcDbObjectIdArray& path,
                        AcDbDatabase* hostDatabase = nullptr);
  void setEmpty();

  bool isEmpty() const { return mLeaf.isNull(); }
  // Not empty, and every id of the path and the leaf reaches a live object.
  bool isValid() const;
  AcDbObjectId leafId() const { return mLeaf; }
  // The first id of the path, or the leaf without a path.
  AcDbObjectId topId() const;
  Acad::ErrorStatus getPath(AcDbObjectIdArray& path) const;
  Acad::ErrorStatus getFullPath(AcDbObjectIdArray& fullPath) const;
  // The host database given, else the leaf's.
  AcDbDatabase* database() const;

  bool operator==(const AcDbCompoundObjectId& other) const;
  bool operator!=(const AcDbCompoundObjectId& other) const { return !(*this == other); }

private:
  AcDbObjectId mLeaf;
  AcDbObjectIdArray mPath;
  AcDbDatabase* mHostDatabase = nullptr;
};
