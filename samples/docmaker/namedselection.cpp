/*
 * Stores a new selection object in the drawing's named-object dictionary, where it is found again
 * by its key.
 */
#include "namedselection.h"

#include "NamedSelection.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"

namespace docsample {

bool addNamedSelection(AcDbDatabase* db, const wchar_t* key, const std::set<AcDbObjectId>& objects,
                       const std::set<AcDbObjectId>& secondObjects, std::initializer_list<const wchar_t*> names)
{
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return false;
  auto* sel = new krv::KRV_NamedSelection;
  sel->m_objectIds = objects;
  sel->m_secondObjectIds = secondObjects;
  for (const wchar_t* name : names)
    sel->m_names.insert(AcString(name));
  AcDbObjectId id;
  // Once setAt succeeds the dictionary owns the object, so it is only closed; after a failure it
  // is still ours to delete.
  const bool ok = nod->setAt(key, sel, id) == Acad::eOk;
  if (ok)
    sel->close();
  else
    delete sel;
  nod->close();
  return ok;
}

}  // namespace docsample
