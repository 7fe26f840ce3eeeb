#include "KRV_NODEdReactor.h"

#include "KRV_CObjOpenPtr.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbidmap.h"

using krv::base::kSrcSetupObj;
using krv::base::statusCheck;

namespace {
const wchar_t kCriticalError[] =
    L"Kritischer Fehler in Tekoral, speichern Sie die Zeichnung unter anderem Namen, starten Sie Tekoral neu und "
    L"öffnen Sie die Datei mit 'Wiederherstellen'.";
bool s_criticalReported = false;
}  // namespace

void KRV_NODEdReactor::beginDeepCloneXlation(AcDbIdMapping& idMap, Acad::ErrorStatus*)
{
  if (idMap.deepCloneContext() != AcDb::kDcWblock) return;
  try {
    AcDbDatabase* source = nullptr;
    AcDbDatabase* target = nullptr;
    statusCheck(idMap.origDb(source), kSrcSetupObj, __LINE__);
    statusCheck(idMap.destDb(target), kSrcSetupObj, __LINE__);
    if (!source) return;

    AcDbObjectId dictId;
    {
      AcDbDictionary* nod = nullptr;
      statusCheck(source->getNamedObjectsDictionary(nod, AcDb::kForRead), kSrcSetupObj, __LINE__);
      if (!nod) return;
      const Acad::ErrorStatus es = nod->getAt(L"TEKORAL", dictId);
      statusCheck(nod->close(), kSrcSetupObj, __LINE__);
      if (es == Acad::eKeyNotFound) return;
      statusCheck(es, kSrcSetupObj, __LINE__);
    }

    AcDbDictionary* dict = nullptr;
    statusCheck(krvOpenObject(dict, dictId, AcDb::kForRead), kSrcSetupObj, __LINE__);
    if (!dict) return;
    statusCheck(dict->upgradeOpen(), kSrcSetupObj, __LINE__);
    dict->setTreatElementsAsHard(true);
    statusCheck(dict->downgradeOpen(), kSrcSetupObj, __LINE__);
    AcDbObject* clone = nullptr;
    statusCheck(dict->wblockClone(target, clone, idMap, Adesk::kFalse), kSrcSetupObj, __LINE__);
    if (clone) statusCheck(clone->close(), kSrcSetupObj, __LINE__);
    statusCheck(dict->close(), kSrcSetupObj, __LINE__);
  } catch (...) {
    if (!s_criticalReported) {
      s_criticalReported = true;
      krvBeep << kCriticalError << endl;
    }
  }
}
