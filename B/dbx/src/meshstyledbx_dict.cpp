// The drawing's mesh-style dictionary: its default styles, styles by name,
// the actual style and a style's name.
#include "KRV_CMeshStyle.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krvb_companion.h"

#include "ap/commandline.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"

#include <memory>
#include <string>

namespace {

// Creates the mesh-style dictionary with its default styles on demand and looks styles up in it.
// get_MeshStyleObj and get_actualMeshStyle run init_MeshStyle on the working drawing before they
// search, while getMSObjName does so only after a first lookup failed. Objects are opened and
// closed one by one without a transaction, so the order of closing and reopening matters
// throughout.
constexpr const char* kSrcMeshStyleDict = "B/dbx/src/meshstyledbx_dict";

#define KRV_MSY_CHECK(expr) ::krv::base::statusCheck((expr), kSrcMeshStyleDict, __LINE__)

const wchar_t* const kNoDictionary = L"\nUnable to access MeshStyle dictionary";

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// 1 until the styles of the drawing were checked for proxies.
int& proxyCheckPending()
{
  // Starts at 1; init_MeshStyle sets it to 0 through the returned reference once the proxy check
  // has run.
  static KRV_CDocData<int> pending(1);
  return pending.get(nullptr);
}

// The mesh-style dictionary of db opened for reading, or the status of the
// failed lookup; nodOpened tells whether the named objects could be read.
Acad::ErrorStatus openStyles(AcDbDatabase* db, AcDbDictionary*& styles, bool* nodOpened = nullptr)
{
  // styles stays null on each failing return; after eOk the caller has an open dictionary and must
  // close it.
  styles = nullptr;
  if (nodOpened) *nodOpened = false;
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus opened = db ? db->getNamedObjectsDictionary(nod, AcDb::kForRead) : Acad::eNoDatabase;
  // A null pointer that comes with eOk is turned into an error, so that eOk from this function
  // means there is a dictionary.
  if (opened != Acad::eOk || !nod) return opened != Acad::eOk ? opened : Acad::eNullObjectPointer;
  if (nodOpened) *nodOpened = true;
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus found = nod->getAt(kKrvMeshStyleDict, entry, AcDb::kForRead);
  // Closed before the result is looked at, so neither outcome leaves the named objects open.
  KRV_MSY_CHECK(nod->close());
  if (found != Acad::eOk) return found;
  styles = AcDbDictionary::cast(entry);
  // The key can hold an object of another class; it was opened all the same and has to be closed
  // here.
  if (!styles) {
    KRV_MSY_CHECK(entry->close());
    return Acad::eNotThatKindOfClass;
  }
  return Acad::eOk;
}

// A new dictionary entered under the key while nothing else holds the
// named-object dictionary; left open for writing, null when it failed.
AcDbDictionary* addStyles(AcDbDatabase* db)
{
  KRV_CSimpleDocLockDBX lockCurrent;
  auto dictionary = std::make_unique<AcDbDictionary>();
  KRV_CSimpleDocLockDBX lockDrawing(db);
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus opened = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
  KRV_MSY_CHECK(opened);
  if (opened != Acad::eOk || !nod) return nullptr;
  AcDbObjectId id;
  const Acad::ErrorStatus added = nod->setAt(kKrvMeshStyleDict, dictionary.get(), id);
  KRV_MSY_CHECK(added);
  KRV_MSY_CHECK(nod->close());
  // After a successful setAt the database owns the dictionary, so the pointer is released; after a
  // failure the unique_ptr deletes it.
  return added == Acad::eOk ? dictionary.release() : nullptr;
}

void addDefaultStyles(AcDbDictionary* styles)
{
  // The dictionary arrives open for reading when it was found, but already open for writing when
  // addStyles made it or the proxy removal upgraded it.
  if (!styles->isWriteEnabled()) KRV_MSY_CHECK(styles->upgradeOpen());
  const wchar_t* const names[] = {L"STANDARD", L"KRVI18", L"KRVI25", L"KRVI35", L"KRVI50"};
  // The index serves as both name position and style type. Type 0, STANDARD, is marked actual,
  // which is what get_actualMeshStyle searches for.
  for (int type = 0; type < 5; ++type) {
    auto style = std::make_unique<KRV_CMeshStyle>(type);
    if (type == 0) style->setIsActual(1);
    AcDbObjectId id;
    const Acad::ErrorStatus added = styles->setAt(names[type], style.get(), id);
    KRV_MSY_CHECK(added);
    // Once added, the style belongs to the database and is only closed; one that was not added is
    // deleted by its unique_ptr.
    if (added == Acad::eOk) KRV_MSY_CHECK(style.release()->close());
  }
}

}  // namespace

void init_MeshStyle(AcDbDatabase* db)
{
  if (!workingDatabase() || !db) return;
  KRV_CDisableUndoRecording noUndo(true);
  AcDbDictionary* nod = nullptr;
  const Acad::ErrorStatus opened = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  KRV_MSY_CHECK(opened);
  if (opened != Acad::eOk || !nod) return;
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus found = nod->getAt(kKrvMeshStyleDict, entry, AcDb::kForRead);
  // Must happen before addStyles, which opens the same dictionary for writing and would fail while
  // it is still open here.
  KRV_MSY_CHECK(nod->close());
  AcDbDictionary* styles = nullptr;
  // A new dictionary is made only when the key is missing and no undo or redo is running. With a
  // foreign object under the key, or another error, styles stays null and nothing is changed.
  if (found == Acad::eOk) {
    styles = AcDbDictionary::cast(entry);
    if (!styles && entry) KRV_MSY_CHECK(entry->close());
  } else if (found == Acad::eKeyNotFound && !KRV_VUVTransactionManager::getUndoRedoActive()) {
    styles = addStyles(db);
  }
  if (!styles) return;

  int& pending = proxyCheckPending();
  // Without the companion, or with an empty dictionary, the check stays pending for a later call.
  if (pending == 1 && styles->numEntries() > 0 && krv::reinf::CompanionExtensions::meshField) {
    remove_ProxyMeshStyles(styles);
    pending = 0;
  }
  // Comes after the proxy removal, so that a dictionary just emptied gets its five defaults in the
  // same call.
  if (styles->numEntries() == 0) addDefaultStyles(styles);
  KRV_MSY_CHECK(styles->close());
}

AcDbObjectId get_MeshStyleObj(const CString& name, AcDbDatabase* db, KRV_CMeshStyle** out)
{
  KRV_CSimpleDocLockDBX lock;
  if (!db) return AcDbObjectId::kNull;
  init_MeshStyle(workingDatabase());
  AcDbDictionary* styles = nullptr;
  bool nodOpened = false;
  if (openStyles(db, styles, &nodOpened) != Acad::eOk) {
    // Only a missing style dictionary is reported.
    if (nodOpened) acutPrintf(kNoDictionary);
    return AcDbObjectId::kNull;
  }
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus got = styles->getAt(name.GetString(), entry, AcDb::kForRead);
  KRV_MSY_CHECK(styles->close());
  // The returns with a null id leave *out as the caller set it, so the id is what tells success.
  if (got != Acad::eOk || !entry) return AcDbObjectId::kNull;
  const AcDbObjectId id = entry->objectId();
  KRV_MSY_CHECK(entry->close());
  if (out) *out = KRV_CMeshStyle::cast(entry);
  return id;
}

AcDbObjectId get_MeshStyleObj(KRV_CMeshStyle** out)
{
  CString name;
  // The status can be ignored, because name holds the default style name even when the lookup
  // fails.
  get_actualMeshStyle(name);
  return get_MeshStyleObj(name, workingDatabase(), out);
}

Acad::ErrorStatus get_actualMeshStyle(CString& name)
{
  init_MeshStyle(workingDatabase());
  // Set before anything can fail; it also remains the answer when no style is marked actual.
  name = KRV_CRcStyle::GetDefaultRcName();
  AcDbDictionary* styles = nullptr;
  const Acad::ErrorStatus found = openStyles(workingDatabase(), styles);
  if (found != Acad::eOk) {
    acutPrintf(kNoDictionary);
    return found;
  }
  const std::unique_ptr<AcDbDictionaryIterator> it(styles->newIterator());
  for (; it && !it->done(); it->next()) {
    AcDbObject* entry = nullptr;
    if (acdbOpenAcDbObject(entry, it->objectId(), AcDb::kForRead) != Acad::eOk || !entry) continue;
    const KRV_CMeshStyle* style = KRV_CMeshStyle::cast(entry);
    // A proxy entry gives a null cast and is passed over. If several styles are marked, the first
    // in iteration order wins.
    const bool actual = style && style->getIsActual() == 1;
    KRV_MSY_CHECK(entry->close());
    if (actual) {
      name = it->name();
      break;
    }
  }
  KRV_MSY_CHECK(styles->close());
  return Acad::eOk;
}

CString KRV_CMeshStyle::getMSObjName() const
{
  const CString fallback = KRV_CRcStyle::GetDefaultRcName();
  AcDbDatabase* db = database() ? database() : workingDatabase();
  AcDbDictionary* styles = nullptr;
  Acad::ErrorStatus found = openStyles(db, styles);
  // Someone holds one of the dictionaries for writing, so the default name is returned at once
  // instead of trying to set the styles up.
  if (found == Acad::eWasOpenForWrite) return fallback;
  if (found != Acad::eOk) {
    init_MeshStyle(workingDatabase());
    found = openStyles(db, styles);
    if (found != Acad::eOk) return fallback;
  }
  CString name = fallback;
  std::wstring key;
  // A style that is erased or not yet in a drawing has no entry to look up and reports the default
  // name.
  if (!isErased() && !objectId().isNull() && styles->nameAt(objectId(), key) == Acad::eOk) name = key.c_str();
  KRV_MSY_CHECK(styles->close());
  return name;
}
