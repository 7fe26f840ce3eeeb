// The drawing setup as the level marks read it: only from a setup object the
// drawing already has, so that a save or a draw never adds one.
#include "gm_common.h"

#include "krv_setupaccess.h"

#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "db/dbopen.h"

namespace krv {
namespace gm {

bool smallMmOfSetup(AcDbDatabase* db)
{
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return false;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk || !nod) return false;
  AcDbObjectId tekoral;
  const bool hasDict = nod->getAt(L"TEKORAL", tekoral) == Acad::eOk;
  nod->close();
  if (!hasDict) return false;
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, tekoral, AcDb::kForRead) != Acad::eOk || !dict) return false;
  const bool hasSetup = dict->has(L"SETUP");
  dict->close();
  return hasSetup && krv_getSmallMmFromSetup(db);
}

}  // namespace gm
}  // namespace krv
