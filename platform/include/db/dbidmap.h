#pragma once
#include "acadstrc.h"
#include "db/dbdefs.h"
#include "db/dbid.h"

#include <map>

// One entry of a clone map: the source id (key), its counterpart (value),
// whether the counterpart is a clone made by this operation, whether the
// source was one of the objects asked for, and whether the clone's owner is
// already the translated owner.
class AcDbIdPair {
public:
  AcDbIdPair() = default;
  AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false, bool isOwnerXlated = true)
      : mKey(key), mValue(value), mIsCloned(isCloned), mIsPrimary(isPrimary), mIsOwnerXlated(isOwnerXlated)
  {
  }

  AcDbObjectId key() const { return mKey; }
  AcDbObjectId value() const { return mValue; }
  bool isCloned() const { return mIsCloned; }
  bool isPrimary() const { return mIsPrimary; }
  bool isOwnerXlated() const { return mIsOwnerXlated; }
  void setKey(AcDbObjectId key) { mKey = key; }
  void setValue(AcDbObjectId value) { mValue = value; }
  void setIsCloned(bool isCloned) { mIsCloned = isCloned; }
  void setIsPrimary(bool isPrimary) { mIsPrimary = isPrimary; }
  void setIsOwnerXlated(bool isOwnerXlated) { mIsOwnerXlated = isOwnerXlated; }

private:
  AcDbObjectId mKey;
  AcDbObjectId mValue;
  bool mIsCloned = false;
  bool mIsPrimary = false;
  bool mIsOwnerXlated = true;
};

class AcDbIdMappingIter;

// The map a deep clone or wblock clone builds from source ids to their
// counterparts. Iteration runs in key order.
class AcDbIdMapping {
public:
  AcDbIdMapping() = default;
  virtual ~AcDbIdMapping() = default;

  // Adds or replaces the entry of pair.key().
  virtual Acad::ErrorStatus assign(const AcDbIdPair& pair);
  // Fills in the entry of pair.key(); false when there is none.
  virtual bool compute(AcDbIdPair& pair) const;
  // Replaces an existing entry; false when there is none.
  virtual bool change(const AcDbIdPair& pair);
  virtual bool del(AcDbObjectId key);

  Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
  Acad::ErrorStatus setDestDb(AcDbDatabase* db);
  Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
  AcDb::DeepCloneType deepCloneContext() const { return mContext; }
  AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return mDrc; }

  AcDbIdMappingIter* newIterator() const;

  // Set by the operation that fills the map.
  void setOrigDb(AcDbDatabase* db) { mOrigDb = db; }
  void setDeepCloneContext(AcDb::DeepCloneType context) { mContext = context; }
  void setDuplicateRecordCloning(AcDb::DuplicateRecordCloning drc) { mDrc = drc; }
  size_t size() const { return mPairs.size(); }

private:
  friend class AcDbIdMappingIter;
  std::map<AcDbObjectId, AcDbIdPair> mPairs;
  AcDbDatabase* mOrigDb = nullptr;
  AcDbDatabase* mDestDb = nullptr;
  AcDb::DeepCloneType mContext = AcDb::kDcCopy;
  AcDb::DuplicateRecordCloning mDrc = AcDb::kDrcIgnore;
};

// Walks the entries of a map in key order. Entries added behind the current
// position while walking are visited too.
class AcDbIdMappingIter {
public:
  explicit AcDbIdMappingIter(const AcDbIdMapping& map);
  virtual ~AcDbIdMappingIter() = default;

  virtual Acad::ErrorStatus iterateOn(const AcDbIdMapping& map);
  virtual void start();
  virtual bool getMap(AcDbIdPair& pair);
  virtual bool next();
  virtual bool done();

private:
  const AcDbIdMapping* mMap;
  std::map<AcDbObjectId, AcDbIdPair>::const_iterator mPos;
};
