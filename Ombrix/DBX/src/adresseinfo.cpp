// The process's four addresses: their registry fallback, the list of
// producers, their drawing record and the drawing object that carries it.
#include "KRV_COMBRIX_AdresseInfo.h"
#include "om_filing.h"

#include "KRV_CSimpleDocLockDBX.h"
#include "krv_versionwarn.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "win/registry.h"

#include <memory>

ACRX_DXF_DEFINE_MEMBERS(KRV_COMBRIX_AdresseInfoProxy, AcDbObject, 31, 81, 0, KRV_COMBRIX_ADRESSEINFOPROXY,
                        KRV_OMBRIX_DBX)

using krv::ombrix::check;
using krv::ombrix::kRecordVersion;

KRV_COMBRIX_AdresseInfo* KRV_COMBRIX_AdresseInfo::m_pInstance = nullptr;

namespace {
constexpr const char* kSrc = "Ombrix/DBX/src/AdresseInfo";
constexpr const wchar_t* kSubClass = L"KRV_COMBRIX_ADRESSEINFOPROXY";
constexpr Adesk::Int32 kEndMarker = 0x7634FFED;
// Position k names field k of a DataSet, for reading and writing alike, so reordering the names
// would move stored texts into other fields.
constexpr const wchar_t* kFieldNames[] = {L"Name1", L"Name2", L"Street", L"ZIP_Place",
                                          L"Country", L"Phone", L"Fax", L"EMail"};
// Indexed by the set's kind, so the order must follow SetDescriptor. The kind has to pass
// validKind before it gets here.
constexpr const wchar_t* kSetKeys[] = {L"Producers", L"OrderedBy", L"BuildingSite", L"Customer"};

bool validKind(int kind) { return kind >= 0 && kind < KRV_COMBRIX_AdresseInfo::kSetCount; }

CString setKey(int kind) { return CString(KRV_COMBRIX_AdresseInfo::kRoot) + L"\\" + kSetKeys[kind]; }
CString producerListKey() { return CString(KRV_COMBRIX_AdresseInfo::kRoot) + L"\\Producers\\List"; }

// One flag for each of the four filing methods, shared by all carriers of the process.
bool g_reportedDwgIn = false, g_reportedDwgOut = false, g_reportedDxfIn = false, g_reportedDxfOut = false;

// Gives db the carrier of the addresses unless it has one.
void addCarrier(AcDbDatabase* db)
{
  if (!db) return;
  AcDbDictionary* nod = nullptr;
  // Opened for read first, so a drawing that already has its carrier is not opened for write.
  const Acad::ErrorStatus opened = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
  check(opened, kSrc, __LINE__);
  if (opened != Acad::eOk || !nod) return;
  if (!nod->has(KRV_COMBRIX_AdresseInfoProxy::kEntry)) {
    // The carrier belongs to this function until setAt succeeds. From then on the database owns it
    // and it may only be closed; after a failed upgrade or a failed setAt it is deleted here.
    auto* carrier = new KRV_COMBRIX_AdresseInfoProxy();
    KRV_CSimpleDocLockDBX lock;
    const Acad::ErrorStatus upgraded = nod->upgradeOpen();
    AcDbObjectId id;
    // A failed upgrade is passed on as the status of the whole addition, so one test below covers
    // both failures.
    const Acad::ErrorStatus added =
        upgraded == Acad::eOk ? nod->setAt(KRV_COMBRIX_AdresseInfoProxy::kEntry, carrier, id) : upgraded;
    check(added, kSrc, __LINE__);
    if (added == Acad::eOk)
      check(carrier->close(), kSrc, __LINE__);
    else
      delete carrier;
  }
  check(nod->close(), kSrc, __LINE__);
}

}  // namespace

KRV_COMBRIX_AdresseInfo& KRV_COMBRIX_AdresseInfo::instance()
{
  // Later calls end here: the carrier is added on the first call alone, to the database that is
  // the working one at that moment.
  if (m_pInstance) return *m_pInstance;
  m_pInstance = new KRV_COMBRIX_AdresseInfo();
  // The one instance lives as long as the module's code, and goes with it.
  static const std::unique_ptr<KRV_COMBRIX_AdresseInfo> owner(m_pInstance);
  // Runs after m_pInstance is set, so a call that comes back to instance() while the carrier is
  // being added gets this object and does not create a second.
  addCarrier(acdbHostApplicationServices()->workingDatabase());
  return *m_pInstance;
}

// Returns a copy. Defaults from the registry go into the copy alone, so m_sets still shows what
// was really set, and a kind out of range gives an empty set.
KRV_COMBRIX_AdresseInfo::DataSet KRV_COMBRIX_AdresseInfo::getDataSet(SetDescriptor kind) const
{
  if (!validKind(kind)) return {};
  DataSet set = m_sets[kind];
  fillWithDefault(kind, set);
  return set;
}

// Changes the process's addresses only; the registry is written by writeToRegistry. A kind out of
// range is ignored.
void KRV_COMBRIX_AdresseInfo::setDataSet(SetDescriptor kind, const DataSet& set)
{
  if (validKind(kind)) m_sets[kind] = set;
}

// The registry replaces the set as a whole and only if it is empty; single missing fields of a
// partly filled set are not completed.
void KRV_COMBRIX_AdresseInfo::fillWithDefault(SetDescriptor kind, DataSet& set) const
{
  if (set.isEmpty()) set = readFromRegistry(kind);
}

KRV_COMBRIX_AdresseInfo::DataSet KRV_COMBRIX_AdresseInfo::readFromRegistry(SetDescriptor kind) const
{
  DataSet set;
  if (validKind(kind)) readFromRegistry(setKey(kind), set);
  return set;
}

void KRV_COMBRIX_AdresseInfo::writeToRegistry(SetDescriptor kind, const DataSet& set)
{
  if (!validKind(kind)) return;
  writeToRegistry(setKey(kind), set);
  // A producer is stored twice: as the current one and under its name in the list that
  // getProducerList reads.
  if (kind == kProducer) setProducerDataSet(set);
}

void KRV_COMBRIX_AdresseInfo::readFromRegistry(const CString& key, DataSet& set) const
{
  HKEY handle = nullptr;
  // If the key is missing the set stays as it was passed in. If it exists, every field is
  // overwritten, with an empty text where no value can be read.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) return;
  for (int k = 0; k < DataSet::kFieldCount; ++k) {
    wchar_t buffer[1023] = {};
    // RegQueryValueW takes the size in bytes and overwrites it with the length found, so it is set
    // anew for each field. It reads the unnamed value of a subkey: each field is a subkey of its
    // own. A text too long for the buffer fails the call and gives an empty field.
    LONG size = sizeof(buffer);
    set.field(k) = RegQueryValueW(handle, kFieldNames[k], buffer, &size) == ERROR_SUCCESS ? CString(buffer)
                                                                                           : CString();
  }
  RegCloseKey(handle);
}

void KRV_COMBRIX_AdresseInfo::writeToRegistry(const CString& key, const DataSet& set)
{
  HKEY handle = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                      &handle, nullptr) != ERROR_SUCCESS)
    return;
  for (int k = 0; k < DataSet::kFieldCount; ++k) {
    const CString& text = set.field(k);
    // The size is in bytes and includes the terminating zero: a text of 4 characters gives (4 + 1)
    // * 2 = 10.
    RegSetValueW(handle, kFieldNames[k], REG_SZ, text, DWORD((text.GetLength() + 1) * 2));
  }
  RegCloseKey(handle);
}

void KRV_COMBRIX_AdresseInfo::setProducerDataSet(const DataSet& set)
{
  // name1 becomes the key's name, so an empty one would write the fields into the list key itself.
  // A set with a name already listed overwrites the older one.
  if (set.name1.IsEmpty()) return;
  writeToRegistry(producerListKey() + L"\\" + set.name1, set);
}

std::vector<CString> KRV_COMBRIX_AdresseInfo::getProducerList() const
{
  std::vector<CString> names;
  HKEY handle = nullptr;
  // Creates the list key if it is missing, so the first call on a machine returns an empty list.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, producerListKey(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &handle, nullptr) != ERROR_SUCCESS)
    return names;
  for (DWORD index = 0;; ++index) {
    wchar_t name[1023] = {};
    // RegEnumKeyExW replaces the buffer length by that of the name found, so it must be reset for
    // each round. Any status but success ends the loop, the regular end of the keys included.
    DWORD length = 1023;
    if (RegEnumKeyExW(handle, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.emplace_back(name);
  }
  RegCloseKey(handle);
  return names;
}

KRV_COMBRIX_AdresseInfo::DataSet KRV_COMBRIX_AdresseInfo::getProducerDataSet(const CString& name) const
{
  DataSet set;
  // An empty name would address the list key itself, so it gives an empty set, as does an unknown
  // name.
  if (!name.IsEmpty()) readFromRegistry(producerListKey() + L"\\" + name, set);
  return set;
}

// Looks at the customer's set alone, and at the stored one, without the registry's defaults.
bool KRV_COMBRIX_AdresseInfo::adressesValid() const { return !m_sets[kCustomer].isEmpty(); }

Acad::ErrorStatus KRV_COMBRIX_AdresseInfo::dwgInFields(AcDbDwgFiler* filer, int)
{
  krv::ombrix::DwgReader in(filer, kSrc);
  // Sets and fields are filed without counts or names, so the order of the loops is the format and
  // has to match dwgOutFields.
  for (DataSet& set : m_sets)
    for (int k = 0; k < DataSet::kFieldCount; ++k) set.field(k) = in.text(__LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfo::dwgOutFields(AcDbDwgFiler* filer) const
{
  for (const DataSet& set : m_sets)
    for (int k = 0; k < DataSet::kFieldCount; ++k) check(filer->writeString(set.field(k)), kSrc, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfo::dxfInFields(AcDbDxfFiler* filer, int)
{
  krv::ombrix::DxfItems in(filer, kSrc);
  for (DataSet& set : m_sets)
    for (int k = 0; k < DataSet::kFieldCount; ++k) {
      // Tested before each field, so that a failed filer ends the read at once.
      if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
      // Every field is a text; an item of another type fails the read.
      if (!in.text(set.field(k), AcDb::kDxfXTextString, __LINE__) && filer->filerStatus() == Acad::eOk) {
        krv::ombrix::failRead(filer, L"an address field that is not a text");
        return filer->filerStatus();
      }
    }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfo::dxfOutFields(AcDbDxfFiler* filer) const
{
  for (const DataSet& set : m_sets)
    for (int k = 0; k < DataSet::kFieldCount; ++k)
      check(filer->writeItem(AcDb::kDxfXTextString, set.field(k)), kSrc, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfoProxy::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(g_reportedDwgIn, Acad::eDwgObjectImproperlyRead, [&]() {
    assertReadEnabled();
    check(AcDbObject::dwgInFields(filer), kSrc, __LINE__);
    krv::ombrix::DwgReader in(filer, kSrc);
    const int version = in.int32(__LINE__);
    // An unknown version is refused before any address is read; eMakeMeProxy lets the host keep
    // the record as a proxy.
    if (!krv::ombrix::acceptVersion(version)) return Acad::eMakeMeProxy;
    // Read into a copy first: a failed read leaves the process's addresses.
    KRV_COMBRIX_AdresseInfo& info = KRV_COMBRIX_AdresseInfo::instance();
    KRV_COMBRIX_AdresseInfo read = info;
    read.dwgInFields(filer, version);
    in.int32(__LINE__);  // end marker, not compared
    if (filer->filerStatus() == Acad::eOk) info = read;
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfoProxy::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDwgOut, [&]() {
    assertReadEnabled();
    check(AcDbObject::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(kRecordVersion), kSrc, __LINE__);
    // Files the process's addresses, not data of this object: each drawing saved gets those
    // current at that time, without registry defaults.
    KRV_COMBRIX_AdresseInfo::instance().dwgOutFields(filer);
    check(filer->writeInt32(kEndMarker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfoProxy::dxfInFields(AcDbDxfFiler* filer)
{
  return krv::base::guardCritical(g_reportedDxfIn, [&]() {
    assertReadEnabled();
    const Acad::ErrorStatus status = AcDbObject::dxfInFields(filer);
    check(status, kSrc, __LINE__);
    if (status != Acad::eOk) return filer->filerStatus();
    // A record without this class's data is passed over and leaves the addresses alone.
    if (!filer->atSubclassData(kSubClass)) return krv::ombrix::passOverRecord(filer);
    krv::ombrix::DxfItems in(filer, kSrc);
    int version = 0;
    const Acad::ErrorStatus read = in.recordVersion(version, __LINE__);
    if (read != Acad::eOk) return read;
    KRV_COMBRIX_AdresseInfo& info = KRV_COMBRIX_AdresseInfo::instance();
    // As with DWG, the process's addresses change only after the whole record was read without
    // error.
    KRV_COMBRIX_AdresseInfo copy = info;
    copy.dxfInFields(filer, version);
    if (filer->filerStatus() == Acad::eOk) info = copy;
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_COMBRIX_AdresseInfoProxy::dxfOutFields(AcDbDxfFiler* filer) const
{
  return krv::base::guardCritical(g_reportedDxfOut, [&]() {
    assertReadEnabled();
    check(AcDbObject::dxfOutFields(filer), kSrc, __LINE__);
    check(filer->writeItem(AcDb::kDxfSubclass, kSubClass), kSrc, __LINE__);
    // The version comes first, since dxfInFields needs it before the addresses. Unlike the DWG
    // record, this one has no end marker.
    check(filer->writeItem(AcDb::kDxfInt32, Adesk::Int32(kRecordVersion)), kSrc, __LINE__);
    KRV_COMBRIX_AdresseInfo::instance().dxfOutFields(filer);
    return filer->filerStatus();
  });
}
