// The setup object's values for every module: found (and created when
// missing) in the drawing, opened through a document transaction manager,
// and kept in per-drawing caches where drawing reads them often.
#include "krv_setupaccess.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_CObjSetup.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvibase_module.h"
#include "krvibase_statics.h"
#include "krvibase_strings.h"
#include "krvostream.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"

#include <optional>

using krv::base::kSrcSetupObj;
using krv::base::statusCheck;

namespace {

const wchar_t kNewerVersionText[] =
    L"Die Zeichnung wurde mit einer neueren Version erstellt. Somit werden die Zeichnungselemente als Proxies mit "
    L"Standardeinstellungen aus den Tekoral-Optionen geladen.";

using krv::base::s_angleReRead;
using krv::base::s_scaleReRead;
using krv::base::s_zDirReRead;

// Defaults kept in memory for a drawing whose "SETUP" is a newer version's
// record: the record stays in the drawing untouched and is saved as read.
KRV_CDocDataP<KRV_CObjSetup*> s_memorySetup;
KRV_CDocData<int> s_newerRecordReported(0);

bool undoRedo() { return KRV_VUVTransactionManager::getUndoRedoActive(); }

AcDbDatabase* orWorking(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

bool isNewerRecord(const AcDbObjectId& id, AcDbDatabase* db)
{
  KRV_VUVTransactionManager trans(db);
  AcDbObject* obj = nullptr;
  statusCheck(trans.getObject(obj, id, AcDb::kForRead, true, true), kSrcSetupObj, __LINE__);
  return obj && obj->isAProxy();
}

void reportNewerRecord(AcDbDatabase* db)
{
  int& reported = s_newerRecordReported.get(db);
  if (reported) return;
  reported = 1;
  krvBeep << krv_loadResString(krv::base::IDS_SETUP_PROXY, kNewerVersionText) << kKrvHintBox;
}

// The setup object's id; newerRecord tells a newer version's record apart.
AcDbObjectId findSetup(AcDbDatabase* db, bool& newerRecord)
{
  newerRecord = false;
  const AcDbObjectId dictId = krv_getDictId(L"TEKORAL", db);
  AcDbObjectId setupId;
  if (!dictId.isNull()) setupId = krv_getDictId(L"SETUP", dictId);
  if (!setupId.isNull() && !undoRedo() && isNewerRecord(setupId, db)) {
    reportNewerRecord(db);
    newerRecord = true;
    return AcDbObjectId::kNull;
  }
  if (!dictId.isNull() && setupId.isNull() && !undoRedo()) {
    KRV_CObjOpenPtr<AcDbDictionary> dictionary(dictId, AcDb::kForWrite, false, 0, 1);
    if (dictionary) {
      auto* setup = new KRV_CObjSetup();
      const Acad::ErrorStatus es = dictionary->setAt(L"SETUP", setup, setupId);
      statusCheck(es, kSrcSetupObj, __LINE__);
      if (es == Acad::eOk) {
        statusCheck(setup->close(), kSrcSetupObj, __LINE__);
      } else {
        delete setup;
        setupId.setNull();
      }
    }
  }
  return setupId;
}

// One access to the setup object of a drawing.
class SetupScope {
public:
  SetupScope(AcDbDatabase* db, AcDb::OpenMode mode, bool managerOnWorking)
  {
    db = orWorking(db);
    if (!db) return;
    bool newerRecord = false;
    const AcDbObjectId id = findSetup(db, newerRecord);
    if (newerRecord) {
      KRV_CObjSetup*& defaults = s_memorySetup.get(db);
      if (!defaults) defaults = new KRV_CObjSetup();
      m_setup = defaults;
      m_found = true;
      return;
    }
    if (id.isNull() || !id.isValid()) return;
    m_found = true;
    m_trans.emplace(managerOnWorking ? acdbHostApplicationServices()->workingDatabase() : id.database());
    AcDbObject* obj = nullptr;
    statusCheck(m_trans->getObject(obj, id, mode, false, true), kSrcSetupObj, __LINE__);
    m_setup = KRV_CObjSetup::cast(obj);
  }

  // An id was found (or the drawing works on defaults in memory).
  bool found() const { return m_found; }
  // Null when the entry could not be opened as a setup object.
  KRV_CObjSetup* setup() const { return m_setup; }

private:
  std::optional<KRV_VUVTransactionManager> m_trans;
  KRV_CObjSetup* m_setup = nullptr;
  bool m_found = false;
};

}  // namespace

AcDbObjectId krv_setupDictId(AcDbDatabase* db)
{
  db = orWorking(db);
  if (!db) return AcDbObjectId::kNull;
  bool newerRecord = false;
  return findSetup(db, newerRecord);
}

bool krv_getByLayerOnlyFromSetup(AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForRead, true);
  long value = 0;
  return scope.setup() && scope.setup()->getByLayerOnly(value) == Acad::eOk && value != 0;
}

bool krv_getDispCoorZvalFromSetup(AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForRead, true);
  long value = 0;
  return scope.setup() && scope.setup()->getDispCoorZval(value) == Acad::eOk && value != 0;
}

bool krv_getSmallMmFromSetup(AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForRead, false);
  Adesk::Int16 value = 0;
  return scope.setup() && scope.setup()->getSmallMm(value) == Acad::eOk && value != 0;
}

double krv_getDwgScaleFromSetup(AcDbDatabase* db)
{
  static KRV_CDocData<double> cache(0.0);
  // Flag and value are the working drawing's, asked for once.
  AcDbDatabase* const working = acdbHostApplicationServices()->workingDatabase();
  int& reRead = s_scaleReRead.get(working);
  if (!reRead) return cache.get(working);
  SetupScope scope(db, AcDb::kForRead, false);
  if (!scope.found()) return cache.get();
  if (!scope.setup()) return 1.0;
  scope.setup()->getMasstab(cache.get());
  reRead = 0;
  return cache.get();
}

double krv_getSetupAngFromSetup(AcDbDatabase* db)
{
  static KRV_CDocData<double> cache(-1.0);
  // Flag and value are the working drawing's, asked for once.
  AcDbDatabase* const working = acdbHostApplicationServices()->workingDatabase();
  int& reRead = s_angleReRead.get(working);
  if (!reRead) return cache.get(working);
  SetupScope scope(db, AcDb::kForRead, false);
  if (!scope.found()) return cache.get();
  if (!scope.setup()) return 0.0;
  scope.setup()->getSetupAng(cache.get());
  reRead = 0;
  return cache.get();
}

AcGeVector3d krv_getSetupZDirFromSetup(AcDbDatabase* db)
{
  static KRV_CDocData<AcGeVector3d> cache(AcGeVector3d::kZAxis);
  int& reRead = s_zDirReRead.get();
  if (!reRead) return cache.get();
  SetupScope scope(db, AcDb::kForRead, false);
  if (!scope.found() || !scope.setup()) return cache.get();
  scope.setup()->getSetupZDir(cache.get());
  reRead = 0;
  return cache.get();
}

CString krv_getLastPosition(AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForRead, false);
  if (!scope.found()) return CString();
  if (!scope.setup()) return CString(L"POS0");
  CString value;
  scope.setup()->getLastPosition(value);
  return value;
}

void krv_getLayDefFile(CString& out, AcDbDatabase* db)
{
  if (undoRedo()) return;
  SetupScope scope(db, AcDb::kForRead, false);
  if (scope.setup()) scope.setup()->getLayDefFile(out);
}

Acad::ErrorStatus krv_setDwgScaleToSetup(const double& value, AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForWrite, false);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setMasstab(value);
  s_scaleReRead.get() = 1;
  return Acad::eOk;
}

Acad::ErrorStatus krv_setSetupAngToSetup(const double& value, AcDbDatabase* db)
{
  if (undoRedo()) return Acad::eOk;
  SetupScope scope(db, AcDb::kForWrite, false);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setSetupAng(value);
  s_angleReRead.get() = 1;
  return Acad::eOk;
}

Acad::ErrorStatus krv_setSetupZDirToSetup(const AcGeVector3d& value, AcDbDatabase* db)
{
  if (undoRedo()) return Acad::eOk;
  SetupScope scope(db, AcDb::kForWrite, false);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setSetupZDir(value);
  s_zDirReRead.get() = 1;
  return Acad::eOk;
}

Acad::ErrorStatus krv_setByLayerOnlyToSetup(const bool& value, AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForWrite, true);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setByLayerOnly(value ? 1 : 0);
  return Acad::eOk;
}

Acad::ErrorStatus krv_setDispCoorZvalToSetup(const bool& value, AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForWrite, true);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setDispCoorZval(value ? 1 : 0);
  return Acad::eOk;
}

Acad::ErrorStatus krv_setSmallMmToSetup(const bool& value, AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForWrite, false);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setSmallMm(value ? 1 : 0);
  return Acad::eOk;
}

Acad::ErrorStatus krv_setLastPosition(const CString& value, AcDbDatabase* db)
{
  SetupScope scope(db, AcDb::kForWrite, true);
  if (!scope.setup()) return Acad::eNotApplicable;
  scope.setup()->setLastPosition(value);
  return Acad::eOk;
}

void krv_setupValuesChanged()
{
  s_scaleReRead.get() = 1;
  s_angleReRead.get() = 1;
  s_zDirReRead.get() = 1;
}
