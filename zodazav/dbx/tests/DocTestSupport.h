#pragma once
// A drawing for the document module's tests: the record classes registered,
// the in-drawing creator in place, and a project database made below
// "MARVEXON" → name → "ZTBASE" the way outside applications make it.
#include "BaseTestSupport.h"

#include "dictionary.h"
#include "nod.h"
#include "nodztb.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "db/dbdict.h"

#include <string>

class DocDbTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    KRV_CObjZtbRecord::rxInit();
    krv::KRV_ZtbRecord::rxInit();
  }

  // The database dictionary and its "ZTBASE" below "MARVEXON".
  AcDbObjectId makeProjectDatabase(const std::wstring& name)
  {
    const AcDbObjectId marvexon = krv::dictionary::getOrCreateMarvexon(db);
    const AcDbObjectId nameDict = krv::acad::get_subDict_id(marvexon, name.c_str(), true, db);
    krv::acad::get_subDict_id(nameDict, L"ZTBASE", true, db);
    return nameDict;
  }

  // The names of a dictionary's entries, in order.
  std::wstring entryNames(AcDbObjectId dictId)
  {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, dictId, AcDb::kForRead) != Acad::eOk)
      return L"?";
    std::wstring names;
    for (const auto& entry : AcDbDictionary::cast(obj)->entries())
      names += (names.empty() ? L"" : L",") + entry.second.name;
    obj->close();
    return names;
  }
};
