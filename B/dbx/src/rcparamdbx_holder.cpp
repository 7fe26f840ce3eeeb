// The holder of a drawing's reinforcement parameters and the per-drawing
// access to them.
#include "ap/settings.h"
#include "KRV_CDictRcParam.h"
#include "KRV_CRcParam.h"

#include "DIZAZAVU_ZAR.h"
#include "krv_dbhelpers.h"
#include "krvb_companion.h"
#include "krv_versionwarn.h"
#include "krvb_avoidr12.h"
#include "krvb_filing.h"
#include "krvb_resources.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "win/gdi.h"
#include "win/modules.h"
#include "win/resources.h"

// Gives the holder its runtime class under AcDbObject and the name its DXF records carry, which
// the host needs to create holders when it loads a drawing.
ACRX_DXF_DEFINE_MEMBERS(KRV_CDictRcParam, AcDbObject, 31, 81, 0, KRV_CDictRcParam, DIZAZAVU_ZAR)

namespace {

// Separate flags for the holder's four filing methods; the parameter methods have their own.
bool g_holderDwgInReported = false;
bool g_holderDwgOutReported = false;
bool g_holderDxfInReported = false;
bool g_holderDxfOutReported = false;

// Set while a holder reads its record: the parameters being read are made
// without asking the drawing for its holder again.
bool g_readingHolder = false;

// Sets the flag for the lifetime of a local object, so it is reset on early returns and exceptions
// too. Restoring the previous value instead of false keeps it set for an outer read when reads are
// nested.
struct ReadingHolder {
  bool previous;
  ReadingHolder() : previous(g_readingHolder) { g_readingHolder = true; }
  ~ReadingHolder() { g_readingHolder = previous; }
};

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Opening the holder makes the host read one that was not read yet.
void touchHolder()
{
  // The path goes from the named objects dictionary to the parameter dictionary to the holder. A
  // missing step just ends the search, since a drawing without stored parameters is normal.
  // Nothing is created here; that is done by init().
  AcDbDatabase* db = workingDatabase();
  if (!db) return;
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus nodStatus = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  KRV_RC_CHECK(nodStatus);
  if (nodStatus != Acad::eOk || !nod) return;
  if (nod->has(kKrvRcParamDict)) {
    AcDbObject* dictObj = nullptr;
    KRV_RC_CHECK(nod->getAt(kKrvRcParamDict, dictObj, AcDb::kForRead));
    if (AcDbDictionary* dict = AcDbDictionary::cast(dictObj)) {
      if (dict->has(kKrvRcParameters)) {
        AcDbObject* holder = nullptr;
        const Acad::ErrorStatus opened = dict->getAt(kKrvRcParameters, holder, AcDb::kForRead);
        KRV_RC_CHECK(opened);
        // Opening was the whole purpose: if the holder was not loaded yet, its read has filled the
        // parameters by now, so it can be closed at once.
        if (opened == Acad::eOk && holder) KRV_RC_CHECK(holder->close());
      }
    }
    // Closes the entry even if it turned out not to be a dictionary, as it was opened in either
    // case.
    if (dictObj) KRV_RC_CHECK(dictObj->close());
  }
  KRV_RC_CHECK(nod->close());
}


}  // namespace

// Returns the parameters of a drawing and creates them on first use. With the companion
// application present, that application initialises them; without it, the stored holder is loaded,
// unless a holder is being read right now.
const KRV_CRcParam* KRV_CRcParam::instance(AcDbDatabase* db)
{
  KRV_CRcParam* params = ms_pInstance.get(db);
  KRV_CBarMark2ARX* barMark = krv::reinf::CompanionExtensions::barMark;
  if (!params) {
    params = new KRV_CRcParam();
    // The slot must be filled before the next calls. Reading the holder calls instance() again for
    // the same drawing, and with an empty slot that call would create a second object.
    ms_pInstance.get(db) = params;
    if (barMark)
      barMark->initRcParam(params, db);
    else if (!g_readingHolder)
      touchHolder();
  }
  // The companion application is asked until it has initialised them.
  if (barMark && params->getInitDone() == 0) barMark->initRcParam(params, db);
  return params;
}

// The variant for callers that change the parameters. The write check covers the working drawing,
// which a null pointer also stands for; other drawings are not checked.
KRV_CRcParam* KRV_CRcParam::instanceNc(AcDbDatabase* db)
{
  if (!db || db == workingDatabase()) assertWriteEnabled();
  return const_cast<KRV_CRcParam*>(instance(db));
}

// The check is left to the view object; without one, this does nothing.
void KRV_CRcParam::assertWriteEnabled()
{
  if (KRV_CViewObject2ARX* viewObject = krv::reinf::CompanionExtensions::viewObject)
    viewObject->assertRcParamWriteEnabled();
}

// The slot is taken by reference so that the null ends up in the map of drawings. The next
// instance() call then builds a new set instead of returning a deleted one.
void KRV_CRcParam::destroy()
{
  KRV_CRcParam*& slot = ms_pInstance.get(nullptr);
  delete slot;
  slot = nullptr;
}

void KRV_CRcParam::init(AcDbDatabase* db)
{
  // Set before any return, so that instance() stops asking even when there is no drawing or its
  // dictionary cannot be opened.
  initDone = 1;
  if (!db) db = workingDatabase();
  if (!db) return;
  AcDbDictionary* nod = nullptr;
  // Opened for writing because the parameter dictionary may have to be added.
  const Acad::ErrorStatus nodStatus = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
  KRV_RC_CHECK(nodStatus);
  if (nodStatus != Acad::eOk || !nod) return;

  AcDbDictionary* dict = nullptr;
  if (nod->has(kKrvRcParamDict)) {
    AcDbObject* obj = nullptr;
    KRV_RC_CHECK(nod->getAt(kKrvRcParamDict, obj, AcDb::kForWrite));
    dict = AcDbDictionary::cast(obj);
    // An entry of another type under this name is not used, but it is open and must be closed.
    if (!dict && obj) KRV_RC_CHECK(obj->close());
  } else {
    dict = new AcDbDictionary();
    AcDbObjectId id;
    const Acad::ErrorStatus added = nod->setAt(kKrvRcParamDict, dict, id);
    KRV_RC_CHECK(added);
    if (added != Acad::eOk) {
      // A dictionary the drawing did not accept still belongs to this code and has to be deleted.
      // Once accepted, it belongs to the drawing and is only closed.
      delete dict;
      dict = nullptr;
    }
  }
  if (!dict) {
    KRV_RC_CHECK(nod->close());
    return;
  }

  // Adds an empty holder. It needs no values, because its filing methods fetch the drawing's
  // parameters when it is saved.
  auto addHolder = [dict]() {
    auto* holder = new KRV_CDictRcParam();
    AcDbObjectId id;
    const Acad::ErrorStatus added = dict->setAt(kKrvRcParameters, holder, id);
    KRV_RC_CHECK(added);
    if (added != Acad::eOk) {
      delete holder;
      return;
    }
    // Marks the new holder as modified before it is closed, so that the host treats it as changed.
    holder->AcDbObject::assertWriteEnabled(true, true);
    KRV_RC_CHECK(holder->close());
  };

  AcDbObject* entry = nullptr;
  // The returned status, not has(), decides here, because it also tells an erased holder from one
  // that was never there.
  const Acad::ErrorStatus status = dict->getAt(kKrvRcParameters, entry, AcDb::kForWrite);
  KRV_RC_CHECK(status);
  switch (status) {
  case Acad::eKeyNotFound:
    addHolder();
    break;
  case Acad::ePermanentlyErased:
    // The key of the erased holder is removed first, so the new one does not meet the stale entry.
    KRV_RC_CHECK(dict->remove(kKrvRcParameters));
    addHolder();
    break;
  case Acad::eOk:
    // A holder written by a newer module stays as it is, so that its
    // record is saved back unchanged; this drawing works with defaults.
    if (entry) KRV_RC_CHECK(entry->close());
    break;
  default:
    break;
  }
  // Closed from the inside out; objects left open would block later access to them.
  KRV_RC_CHECK(dict->close());
  KRV_RC_CHECK(nod->close());
}

// Shows the notice at most once per drawing and session, however many times the parameters are
// read.
void KRV_CRcParam::warnDisplayChanged()
{
  static KRV_CDocData<bool> shown(false);
  bool& flag = shown.get(nullptr);
  if (flag) return;
  plat::ScopedResourceHandle resources(krv::reinf::moduleInstance());
  // The viewer product gets no notice.
  bool show = plat::viewerProductName() != acdbHostApplicationServices()->product();
  if (show) {
    using GetVar = int (*)(const ACHAR*, resbuf*);
    // Looked up at run time, so this module also loads in hosts without the editor. If the
    // function is not found, there is no editor to show a dialog in, and the notice is dropped.
    auto getVar = reinterpret_cast<GetVar>(krvGetARXFunctPtr(plat::kHostCoreModuleName, "acedGetVar"));
    if (!getVar) {
      show = false;
    } else {
      resbuf rb{};
      // CMDDIA set to 0 means the user has turned dialogs off. If the variable cannot be read, the
      // notice is still shown.
      if (getVar(L"CMDDIA", &rb) == RTNORM && rb.resval.rint == 0) show = false;
    }
  }
  if (show) {
    const CString text = krv_loadResString(
        krv::reinf::kIdsDisplayChanged,
        CString(L"Die Einstellung \"Ganze St\u00fcckzahl\" bei Verteilereisen wird nun nur noch bei Positionen "
                L"angewendet, welche in Schnitten pro laufende Meter verlegt wurden."));
    const CString option =
        krv_loadResString(krv::reinf::kIdsDisplayChangedOption, CString(L"Meldung nicht mehr anzeigen."));
    krv_ReinfDisplayDependentMessage(CString(L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\"),
                                     CString(L"DISPLAY_CHANGED_WARNING"), CString(L"Tekoral"), text,
                                     LoadIcon(nullptr, IDI_WARNING), option);
  }
  // Also set when the notice was suppressed, so the tests above run once per drawing.
  flag = true;
}

// The holder has no parameter data of its own: it reads its base part and then lets the drawing's
// shared parameters read the rest from the same filer. The order must match dwgOutFields.
Acad::ErrorStatus KRV_CDictRcParam::dwgInFields(AcDbDwgFiler* filer)
{
  try {
    assertReadEnabled();
    KRV_RC_CHECK(AcDbObject::dwgInFields(filer));
    krv::reinf::takeHoldersDatabase(this, filer->filerType());
    // An erased holder's record (a binary file files erased objects, a DXF
    // file does not) is read into parameters of its own, let go after: the
    // drawing keeps the parameters its DXF copy, without the holder, has.
    const std::unique_ptr<KRV_CRcParam> own = isErased() ? KRV_CRcParam::detached() : nullptr;
    // Parameters read for an erased holder are private, so they need no write check. Otherwise the
    // rule is that of instanceNc(), with a holder outside any drawing treated like one in the
    // working drawing.
    if (!own && (!database() || database() == workingDatabase())) KRV_CRcParam::assertWriteEnabled();
    // Must stand before the instance() call below, which would otherwise open the very holder that
    // is being read.
    ReadingHolder reading;
    KRV_CRcParam* params = own ? own.get() : const_cast<KRV_CRcParam*>(KRV_CRcParam::instance(database()));
    const Acad::ErrorStatus status = params->dwgInFields(filer);
    // A newer record is refused: the host keeps the holder as a proxy.
    if (status == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    KRV_RC_CHECK(status);
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_holderDwgInReported);
    return Acad::eDwgObjectImproperlyRead;
  }
}

Acad::ErrorStatus KRV_CDictRcParam::dwgOutFields(AcDbDwgFiler* filer) const
{
  try {
    KRV_RC_CHECK(AcDbObject::dwgOutFields(filer));
    // Saving can be the first use of the parameters, in which case instance() creates them here.
    KRV_RC_CHECK(KRV_CRcParam::instance(database())->dwgOutFields(filer));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_holderDwgOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CDictRcParam::dxfOutFields(AcDbDxfFiler* filer) const
{
  try {
    // When this returns true, the holder is left out of the file and success is reported, so the
    // export goes on.
    if (avoidR12DXFOUT(this, filer)) return Acad::eOk;
    KRV_RC_CHECK(AcDbObject::dxfOutFields(filer));
    // dxfInFields looks for this same name before it reads the parameters, so both must be changed
    // together.
    KRV_RC_CHECK(filer->writeString(AcDb::kDxfSubclass, L"KRV_CDictRcParam"));
    KRV_RC_CHECK(KRV_CRcParam::instance(database())->dxfOutFields(filer));
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_holderDxfOutReported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_CDictRcParam::dxfInFields(AcDbDxfFiler* filer)
{
  try {
    if (AcDbObject::dxfInFields(filer) != Acad::eOk) return filer->filerStatus();
    // Without the expected subclass marker the groups are not the parameters, so none is read into
    // them.
    if (!filer->atSubclassData(L"KRV_CDictRcParam")) return krv::base::passOverRecord(filer);
    {
      // The check comes before anything is read, because the parameters are overwritten field by
      // field.
      if (!database() || database() == workingDatabase()) KRV_CRcParam::assertWriteEnabled();
      // The inner block ends the guard before the filer's status is returned.
      ReadingHolder reading;
      KRV_CRcParam* params = const_cast<KRV_CRcParam*>(KRV_CRcParam::instance(database()));
      // A newer record is refused and kept: the holder stays a proxy.
      if (params->dxfInFields(filer) == Acad::eMakeMeProxy) return Acad::eMakeMeProxy;
    }
    return filer->filerStatus();
  } catch (...) {
    krv::base::reportCriticalError(g_holderDxfInReported);
    return Acad::eNotApplicable;
  }
}
