#pragma once
#include "db/dbobject.h"
#include "db/dbplat.h"

#include <map>
#include <string>

class AcDbDictionaryIterator;

// A dictionary of objects by name. Names compare without case; iteration
// runs in name order. The dictionary owns its entries (soft ownership, or
// hard with setTreatElementsAsHard). Erased entries are left out of every
// lookup until they are un-erased.
class AcDbDictionary : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbDictionary);

  AcDbDictionary();
  ~AcDbDictionary() override;

  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
  Acad::ErrorStatus getAt(const ACHAR* entryName, AcDbObjectId& entryId) const;
  Acad::ErrorStatus nameAt(AcDbObjectId objId, ACHAR*& name) const;
  Acad::ErrorStatus nameAt(AcDbObjectId objId, std::wstring& name) const;
  bool has(const ACHAR* entryName) const;
  bool has(AcDbObjectId objId) const;
  Adesk::UInt32 numEntries() const;

  // Adds newValue (into the database if it is not in one yet) under the
  // name. An entry of that name is replaced and its object erased.
  Acad::ErrorStatus setAt(const ACHAR* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);
  // Takes the entry out without erasing its object.
  Acad::ErrorStatus remove(const ACHAR* key);
  Acad::ErrorStatus remove(const ACHAR* key, AcDbObjectId& returnId);
  Acad::ErrorStatus remove(AcDbObjectId objId);
  bool setName(const ACHAR* oldName, const ACHAR* newName);

  bool isTreatElementsAsHard() const;
  void setTreatElementsAsHard(bool doIt);

  AcDbDictionaryIterator* newIterator() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  struct Entry {
    std::wstring name;
    AcDbObjectId id;
  };
  // All entries, also erased ones, keyed by folded name.
  const std::map<std::wstring, Entry>& entries() const;

private:
  friend std::size_t plat::dropDictionaryEntries(AcDbObjectId, AcDbObjectId);
  std::map<std::wstring, Entry> mEntries;
  bool mHard = false;
};

// Walks a snapshot of a dictionary's entries in name order, leaving out
// entries whose object is erased.
class AcDbDictionaryIterator {
public:
  explicit AcDbDictionaryIterator(const AcDbDictionary* dict);
  virtual ~AcDbDictionaryIterator() = default;

  const ACHAR* name() const;
  AcDbObjectId objectId() const;
  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDb::OpenMode mode = AcDb::kForRead);
  bool next();
  bool done() const;
  bool setPosition(AcDbObjectId objId);

private:
  void skipErased();
  std::vector<AcDbDictionary::Entry> mEntries;
  size_t mPos = 0;
};
