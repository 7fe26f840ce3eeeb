/*
 * Keeps named int, double and string values per dialog inside the drawing, with the current user's
 * Windows registry as a second source. A store object maps value names to tagged entries, and its
 * DWG and DXF readers and writers work in pairs that must keep the same field order. Stores sit in
 * a "REGISTRY" dictionary below a parent dictionary chosen by the caller: the read opener returns
 * null when dictionary or store is missing, the write opener creates them. The krv_readRegistry
 * and krv_writeRegistry overloads share templates that open the store, get or set one value and
 * close it again.
 */
#include "KRV_CRegistry.h"

#include "krvdxfitems.h"

#include "krvresbuf.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_registry.h"
#include "krv_regkeys.h"
#include "krv_versionwarn.h"

#include "db/dbdict.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "krv_versionrule.h"

// KRV_CREGISTRY is the class name that DXF files carry, so changing it would cut existing drawings
// off from this class.
ACRX_DXF_DEFINE_MEMBERS(KRV_CRegistry, AcDbObject, 31, 81, 0, KRV_CREGISTRY, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrcRegistry = "base/dbx/src/registry";
// The key is stored in drawings. Under a changed key the existing stores would not be found, and
// the write opener would start a second dictionary.
const wchar_t* const kRegistryDictName = L"REGISTRY";
const wchar_t* const kSubclass = L"KRV_CREGISTRY";
const wchar_t* const kModuleName = L"KRViBASE.ARX";

// These are macros and not functions so that __LINE__ gives the line of the checked call.
#define KRV_REG_CHECK(expr) krv::base::statusCheck((expr), kSrcRegistry, __LINE__)
#define KRV_LIB_CHECK(expr) krv::base::statusCheck((expr), krv::base::kSrcLibDbx, __LINE__)
#define KRV_LIB_ASSERT(cond, text) KRV_BASE_CHECK((cond), (text), krv::base::kSrcLibDbx, __LINE__)

// Reading and writing both build their key here, so a value is looked up under the key it was
// written to.
CString registryKey(const CString& registryPath) { return registryPath + L"\\dialogBoxName"; }

}  // namespace

KRV_CRegistry::KRV_CRegistry() = default;
KRV_CRegistry::~KRV_CRegistry() = default;

// A missing name returns false and leaves value untouched; readRegistry relies on that to keep its
// default. The three overloads differ in the Entry field they return. None looks at entryType or
// converts, so a value has to be read with the type it was set with.
bool KRV_CRegistry::getValue(const CString& valueName, int& value) const
{
  assertReadEnabled();
  const auto it = m_entries.find(valueName);
  if (it == m_entries.end()) return false;
  value = it->second.intValue;
  return true;
}

bool KRV_CRegistry::getValue(const CString& valueName, double& value) const
{
  assertReadEnabled();
  const auto it = m_entries.find(valueName);
  if (it == m_entries.end()) return false;
  value = it->second.doubleValue;
  return true;
}

bool KRV_CRegistry::getValue(const CString& valueName, CString& value) const
{
  assertReadEnabled();
  const auto it = m_entries.find(valueName);
  if (it == m_entries.end()) return false;
  value = it->second.stringValue;
  return true;
}

// Builds a fresh Entry instead of changing the stored one, so nothing of an earlier type survives:
// setting "w" to 3 and then to 2.5 leaves one entry with tag 1. The tags 0, 1 and 2 for int,
// double and string are written to files and must stay as they are.
void KRV_CRegistry::setValue(const CString& valueName, int value)
{
  assertWriteEnabled();
  Entry entry;
  entry.entryType = 0;
  entry.intValue = value;
  m_entries[valueName] = entry;
}

void KRV_CRegistry::setValue(const CString& valueName, double value)
{
  assertWriteEnabled();
  Entry entry;
  entry.entryType = 1;
  entry.doubleValue = value;
  m_entries[valueName] = entry;
}

void KRV_CRegistry::setValue(const CString& valueName, const CString& value)
{
  assertWriteEnabled();
  Entry entry;
  entry.entryType = 2;
  entry.stringValue = value;
  m_entries[valueName] = entry;
}

// Filing. Each filer reports the first exception it catches after load and
// answers eNotApplicable then.

Acad::ErrorStatus KRV_CRegistry::dwgInFields(AcDbDwgFiler* filer)
{
  // Being static, the flag is shared by all objects of the class, and each of the four filing
  // methods has its own.
  static bool reported = false;
  return krv::base::guardCritical(reported, [&] { return readDwg(filer); });
}

Acad::ErrorStatus KRV_CRegistry::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&] { return writeDwg(filer); });
}

Acad::ErrorStatus KRV_CRegistry::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&] { return readDxf(filer); });
}

Acad::ErrorStatus KRV_CRegistry::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&] { return writeDxf(filer); });
}

// DWG data carries no field names, so the reads must match writeDwg in order and width: base
// class, version, count, then name, tag and value per entry, then the end marker. A new field
// needs a change in both methods and a new version.
Acad::ErrorStatus KRV_CRegistry::readDwg(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  KRV_REG_CHECK(AcDbObject::dwgInFields(filer));
  Adesk::Int32 version = 0;
  // The version is checked before m_entries is touched. For a record that is too new, eMakeMeProxy
  // makes the host keep the data as a proxy object instead of losing it.
  KRV_REG_CHECK(filer->readInt32(&version));
  // A version below zero is the same bits as a newer one unsigned.
  if (krv::isNewerVersion(version, kVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, kModuleName);

  // An object can be filed in more than once, as undo does. Without the clear, names absent from
  // the record would survive from the earlier state.
  m_entries.clear();
  Adesk::Int32 count = 0;
  KRV_REG_CHECK(filer->readInt32(&count));
  // No writer stores a negative count: the record is damaged.
  if (count < 0) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  // A count beyond the record ends at the first failed read.
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcString name;
    KRV_REG_CHECK(filer->readString(name));
    Entry entry;
    Adesk::Int16 type = 0;
    KRV_REG_CHECK(filer->readInt16(&type));
    entry.entryType = type;
    // The tag decides what is read next: 0 takes an Int32, 1 a double, 2 a string. For another tag
    // the writer files no value, so the next item is already the name of the following entry.
    switch (type) {
    case 0: KRV_REG_CHECK(filer->readInt32(&entry.intValue)); break;
    case 1: KRV_REG_CHECK(filer->readDouble(&entry.doubleValue)); break;
    case 2: {
      AcString text;
      KRV_REG_CHECK(filer->readString(text));
      entry.stringValue = text.kwszPtr();
      break;
    }
    default: continue;  // no value in the record, not stored
    }
    // An entry whose reads failed halfway is dropped here. If a name occurs twice in the record,
    // the later entry replaces the earlier one.
    if (filer->filerStatus() == Acad::eOk) m_entries[CString(name.kwszPtr())] = entry;
  }
  // The marker is read to move past it; its value is not compared with anything.
  Adesk::Int32 marker = 0;
  KRV_REG_CHECK(filer->readInt32(&marker));
  return filer->filerStatus();
}

// A store holding only "w" = 2.5 is filed as version, 1, "w", 1, 2.5, end marker, where the first
// 1 is the count and the second the tag for a double.
Acad::ErrorStatus KRV_CRegistry::writeDwg(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  KRV_REG_CHECK(AcDbObject::dwgOutFields(filer));
  KRV_REG_CHECK(filer->writeInt32(kVersion));
  // The count goes first because the reader has no other way to tell where the entries end. It
  // includes entries with an unknown tag, so those must still file their name and tag below.
  KRV_REG_CHECK(filer->writeInt32(static_cast<Adesk::Int32>(m_entries.size())));
  for (const auto& [name, entry] : m_entries) {
    KRV_REG_CHECK(filer->writeString(name.GetString()));
    KRV_REG_CHECK(filer->writeInt16(static_cast<Adesk::Int16>(entry.entryType)));
    switch (entry.entryType) {
    case 0: KRV_REG_CHECK(filer->writeInt32(entry.intValue)); break;
    case 1: KRV_REG_CHECK(filer->writeDouble(entry.doubleValue)); break;
    case 2: KRV_REG_CHECK(filer->writeString(entry.stringValue.GetString())); break;
    default: break;
    }
  }
  KRV_REG_CHECK(filer->writeUInt32(kEndMarker));
  return filer->filerStatus();
}

// Follows the sequence of writeDxf. A record without this class's subclass marker is passed over,
// and the entries then stay as they were.
Acad::ErrorStatus KRV_CRegistry::readDxf(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  KRV_REG_CHECK(AcDbObject::dxfInFields(filer));
  if (!filer->atSubclassData(kSubclass)) return krv::base::passOverRecord(filer);

  // An item of another kind gives its field's zero value: a name or a text
  // out of its place is never taken for a text.
  krv::base::DxfItemReader items(filer, kSrcRegistry, krv::base::kZeroForWrongKind);
  // A version below zero is the same bits as a newer one unsigned.
  Adesk::Int32 version = 0;
  const Acad::ErrorStatus head = items.version(version, kVersion, AcDb::kDxfInt32, __LINE__);
  if (head != Acad::eOk) return head;
  krv_warnOnNewVersion(static_cast<int>(version), kVersion, kModuleName);

  // The entries are cleared only after version and count have been read, so a record that fails in
  // its head leaves the present contents alone.
  Adesk::Int32 count = 0;
  if (!items.int32(count, AcDb::kDxfInt32, __LINE__)) return filer->filerStatus();
  m_entries.clear();
  const bool read = items.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
    const CString name = items.text(AcDb::kDxfText, __LINE__);
    Entry entry;
    entry.entryType = items.int16(AcDb::kDxfInt16, __LINE__);
    switch (entry.entryType) {
    case 0: items.int32(entry.intValue, AcDb::kDxfInt32, __LINE__); break;
    case 1: items.real(entry.doubleValue, AcDb::kDxfReal, __LINE__); break;
    case 2: items.text(entry.stringValue, AcDb::kDxfText, __LINE__); break;
    default: break;  // no value in the record, as the writer files it
    }
    // Unlike the DWG reader, this one also keeps an entry with an unknown tag, by name and tag
    // alone; writeDxf files it again in the same form.
    if (filer->filerStatus() == Acad::eOk) m_entries[name] = entry;
  });
  if (!read) return filer->filerStatus();
  // Moves past the end marker that writeDxf puts after the last entry.
  items.skip(AcDb::kDxfInt32, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CRegistry::writeDxf(AcDbDxfFiler* filer) const
{
  assertReadEnabled();
  KRV_REG_CHECK(AcDbObject::dxfOutFields(filer));
  // The subclass marker must come directly after the base class data, since readDxf looks for it
  // there before it reads anything else.
  KRV_REG_CHECK(filer->writeItem(AcDb::kDxfSubclass, kSubclass));
  // Version, count, int values and end marker all use the same group code, so only their position
  // tells them apart.
  KRV_REG_CHECK(filer->writeInt32(AcDb::kDxfInt32, kVersion));
  KRV_REG_CHECK(filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(m_entries.size())));
  for (const auto& [name, entry] : m_entries) {
    KRV_REG_CHECK(filer->writeString(AcDb::kDxfText, name.GetString()));
    KRV_REG_CHECK(filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(entry.entryType)));
    switch (entry.entryType) {
    case 0: KRV_REG_CHECK(filer->writeInt32(AcDb::kDxfInt32, entry.intValue)); break;
    case 1: KRV_REG_CHECK(filer->writeDouble(AcDb::kDxfReal, entry.doubleValue)); break;
    case 2: KRV_REG_CHECK(filer->writeString(AcDb::kDxfText, entry.stringValue.GetString())); break;
    default: break;
    }
  }
  KRV_REG_CHECK(filer->writeUInt32(AcDb::kDxfInt32, kEndMarker));
  return filer->filerStatus();
}

// Finding the store.

namespace {

// The parent dictionary opened for read through the manager, or null after
// the check's assertion.
AcDbDictionary* openParent(KRV_VUVTransactionManager& tm, const AcDbObjectId& parentDictId, const char* text)
{
  AcDbObject* object = nullptr;
  KRV_LIB_CHECK(tm.getObject(object, parentDictId, AcDb::kForRead, false, true));
  // The cast gives null for a failed open as well as for an object of another class, so one test
  // covers both.
  AcDbDictionary* dict = AcDbDictionary::cast(object);
  KRV_LIB_ASSERT(dict, text);
  return dict;
}

// The store entry of the "REGISTRY" dictionary, opened for write directly
// (the caller closes it); null when it is of another class.
KRV_CRegistry* openStoreEntry(AcDbDictionary* registryDict, const CString& dialogBoxName)
{
  KRV_LIB_ASSERT(!KRV_VUVTransactionManager::getUndoRedoActive(), "!KRV_VUVTransactionManager::getUndoRedoActive ( )");
  AcDbObject* object = nullptr;
  KRV_LIB_CHECK(registryDict->getAt(dialogBoxName, object, AcDb::kForWrite));
  KRV_CRegistry* store = KRV_CRegistry::cast(object);
  if (!store) {
    KRV_LIB_ASSERT(false, "pRegistry");
    // The object was opened directly and not through a transaction manager. The caller gets null
    // and could not close it, so it has to be closed here.
    if (object) object->close();
  }
  return store;
}

}  // namespace

// Goes from the parent to "REGISTRY" to the entry named after the dialog and creates nothing. The
// returned store is open for write and does not depend on the local manager, so the caller must
// close it.
KRV_CRegistry* krv_openRegistryForRead(const CString& dialogBoxName, const AcDbObjectId& parentDictId)
{
  KRV_VUVTransactionManager tm;
  AcDbDictionary* parent = openParent(tm, parentDictId, "pParentDict");
  // The has() test comes before getAt because a drawing without stored values is an ordinary case
  // and should not be reported as a failed call.
  if (!parent || !parent->has(kRegistryDictName)) return nullptr;
  AcDbObjectId registryId;
  KRV_LIB_CHECK(parent->getAt(kRegistryDictName, registryId));
  AcDbObject* object = nullptr;
  KRV_LIB_CHECK(tm.getObject(object, registryId, AcDb::kForRead, false, true));
  AcDbDictionary* registryDict = AcDbDictionary::cast(object);
  KRV_LIB_ASSERT(registryDict, "pRegDict");
  if (!registryDict || !registryDict->has(dialogBoxName)) return nullptr;
  return openStoreEntry(registryDict, dialogBoxName);
}

// Returns the store open for write, to be closed by the caller whether it was found or created.
// Null means that the parent or the dictionary could not be opened, or that the entry is of
// another class.
KRV_CRegistry* krv_openRegistryForWrite(const CString& dialogBoxName, const AcDbObjectId& parentDictId)
{
  KRV_VUVTransactionManager tm;
  AcDbDictionary* parent = openParent(tm, parentDictId, "pParentDict");
  if (!parent) return nullptr;

  AcDbObjectId registryId;
  if (parent->has(kRegistryDictName)) {
    KRV_LIB_CHECK(parent->getAt(kRegistryDictName, registryId));
  } else {
    auto* created = new AcDbDictionary();
    AcDbObject* object = nullptr;
    // The parent is opened for write only when the dictionary is missing; otherwise read access is
    // enough.
    KRV_LIB_CHECK(tm.getObject(object, parentDictId, AcDb::kForWrite, false, true));
    AcDbDictionary* parentForWrite = AcDbDictionary::cast(object);
    if (!parentForWrite) {
      KRV_LIB_ASSERT(false, "pParentDict4Write");
      // Nothing has taken ownership of the new dictionary yet, so it is deleted. Once setAt has
      // put it into the database it must be closed instead.
      delete created;
      return nullptr;
    }
    KRV_LIB_CHECK(parentForWrite->setAt(kRegistryDictName, created, registryId));
    // The dictionary has to be closed before it is opened for read below, because an object still
    // open for write refuses a further open.
    KRV_LIB_CHECK(created->close());
  }

  AcDbObject* object = nullptr;
  KRV_LIB_CHECK(tm.getObject(object, registryId, AcDb::kForRead, false, true));
  AcDbDictionary* registryDict = AcDbDictionary::cast(object);
  KRV_LIB_ASSERT(registryDict, "pRegDict");
  if (!registryDict) return nullptr;

  KRV_CRegistry* store = nullptr;
  if (registryDict->has(dialogBoxName)) {
    store = openStoreEntry(registryDict, dialogBoxName);
  } else {
    auto* created = new KRV_CRegistry();
    object = nullptr;
    KRV_LIB_CHECK(tm.getObject(object, registryId, AcDb::kForWrite, false, true));
    AcDbDictionary* registryForWrite = AcDbDictionary::cast(object);
    if (!registryForWrite) {
      KRV_LIB_ASSERT(false, "pChildDict4Write");
      delete created;
      return nullptr;
    }
    AcDbObjectId storeId;
    // After setAt the new store belongs to the database but stays open for write, the same state
    // openStoreEntry returns, so callers need not tell the two cases apart.
    KRV_LIB_CHECK(registryForWrite->setAt(dialogBoxName, created, storeId));
    store = created;
  }
  KRV_LIB_ASSERT(store, "pRegistry");
  return store;
}

// Reading and writing values.

namespace {

// False means that there is no store or no such name; value is unchanged in both cases.
template <class T>
bool readFromDrawing(T& value, const CString& dialogBoxName, const CString& valueName, const AcDbObjectId& parentDictId)
{
  KRV_LIB_ASSERT(!dialogBoxName.IsEmpty() && !valueName.IsEmpty(), "!dialogBoxName.IsEmpty() && !valueName.IsEmpty()");
  KRV_CRegistry* store = krv_openRegistryForRead(dialogBoxName, parentDictId);
  if (!store) return false;
  const bool found = store->getValue(valueName, value);
  // A store left open would make the next attempt to open it fail.
  KRV_LIB_CHECK(store->close());
  return found;
}

// Without a store the value is dropped and the caller gets no sign of it, since the function
// returns nothing. emptyNamesText serves only as the text of the assertion.
template <class T>
void writeToDrawing(const T& value, const CString& dialogBoxName, const CString& valueName,
                    const AcDbObjectId& parentDictId, const char* emptyNamesText)
{
  KRV_LIB_ASSERT(!dialogBoxName.IsEmpty() && !valueName.IsEmpty(), emptyNamesText);
  KRV_CRegistry* store = krv_openRegistryForWrite(dialogBoxName, parentDictId);
  if (!store) return;
  store->setValue(valueName, value);
  KRV_LIB_CHECK(store->close());
}

// The drawing comes first, then the user's registry, with the default already in value before
// either is asked. With default 10 and 25 in the drawing the result is 25; with registryOnly set,
// the drawing is not asked and krv_readKey starts from 10.
template <class T, class D>
void readRegistry(T& value, const CString& dialogBoxName, const CString& valueName, const AcDbObjectId& parentDictId,
                  const CString& registryPath, const D& defaultValue, bool registryOnly)
{
  value = defaultValue;
  const CString key = registryKey(registryPath);
  if (!registryOnly && readFromDrawing(value, dialogBoxName, valueName, parentDictId)) return;
  krv_readKey(value, valueName, key, HKEY_CURRENT_USER);
}

// The drawing is written in either case and the registry only on request. Since reading prefers
// the drawing, a value put into the registry alone would stay hidden behind an older one in the
// drawing.
template <class T>
void writeRegistry(const T& value, const CString& dialogBoxName, const CString& valueName,
                   const AcDbObjectId& parentDictId, const CString& registryPath, bool alsoToRegistry,
                   const char* emptyNamesText)
{
  if (alsoToRegistry) krv_writeKey(value, valueName, registryKey(registryPath), HKEY_CURRENT_USER);
  writeToDrawing(value, dialogBoxName, valueName, parentDictId, emptyNamesText);
}

const char* const kEmptyModuleNames = "!moduleName.IsEmpty() && !valueName.IsEmpty()";
const char* const kEmptyDialogNames = "!dialogBoxName.IsEmpty() && !valueName.IsEmpty()";

}  // namespace

// The overloads fix the value type, which selects the matching getValue and krv_readKey.
void krv_readRegistry(int& value, const CString& dialogBoxName, const CString& valueName,
                      const AcDbObjectId& parentDictId, const CString& registryPath, int defaultValue,
                      bool registryOnly)
{
  readRegistry(value, dialogBoxName, valueName, parentDictId, registryPath, defaultValue, registryOnly);
}

void krv_readRegistry(double& value, const CString& dialogBoxName, const CString& valueName,
                      const AcDbObjectId& parentDictId, const CString& registryPath, double defaultValue,
                      bool registryOnly)
{
  readRegistry(value, dialogBoxName, valueName, parentDictId, registryPath, defaultValue, registryOnly);
}

void krv_readRegistry(CString& value, const CString& dialogBoxName, const CString& valueName,
                      const AcDbObjectId& parentDictId, const CString& registryPath, const CString& defaultValue,
                      bool registryOnly)
{
  readRegistry(value, dialogBoxName, valueName, parentDictId, registryPath, defaultValue, registryOnly);
}

void krv_writeRegistry(const CString& value, const CString& dialogBoxName, const CString& valueName,
                       const AcDbObjectId& parentDictId, const CString& registryPath, bool alsoToRegistry)
{
  writeRegistry(value, dialogBoxName, valueName, parentDictId, registryPath, alsoToRegistry, kEmptyModuleNames);
}

// An int stays an int down to setValue and is stored with tag 0; passing it on as a double would
// store tag 1 and fill another field.
void krv_writeRegistry(int value, const CString& dialogBoxName, const CString& valueName,
                       const AcDbObjectId& parentDictId, const CString& registryPath, bool alsoToRegistry)
{
  writeRegistry(value, dialogBoxName, valueName, parentDictId, registryPath, alsoToRegistry, kEmptyDialogNames);
}

void krv_writeRegistry(double value, const CString& dialogBoxName, const CString& valueName,
                       const AcDbObjectId& parentDictId, const CString& registryPath, bool alsoToRegistry)
{
  writeRegistry(value, dialogBoxName, valueName, parentDictId, registryPath, alsoToRegistry, kEmptyModuleNames);
}
