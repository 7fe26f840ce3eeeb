// The in-drawing project database: keys and records as dictionaries and
// record objects below the database's "ZTBASE" dictionary.
#include "nodztb.h"

#include "heldrecord.h"
#include "logger.h"
#include "nod.h"
#include "ztbrec.h"
#include "ztbrec_old.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "krv_basecheck.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <vector>

namespace krv {
namespace ztb {

namespace {

// The source the in-drawing database's reports name.
constexpr const char* kSource = "zodazav/dbx/ztb/ztb";

std::wstring decimal(int value) { return std::to_wstring(value); }

std::wstring recordName(std::size_t index)
{
  wchar_t text[32];
  std::swprintf(text, 32, L"%.6d", static_cast<int>(index));
  return text;
}

// The integer of an entry name as _wtoi reads it: leading digits, 0 without.
int nameValue(const wchar_t* name) { return name ? static_cast<int>(std::wcstol(name, nullptr, 10)) : 0; }

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

void statusCheck(Acad::ErrorStatus es, int line) { krv::base::statusCheck(es, kSource, line); }

// A scope on the drawing; none when there is no drawing.
std::unique_ptr<KRV_VUVTransactionManager> scopeOn(AcDbDatabase* db)
{
  if (!db)
    return nullptr;
  try {
    return std::unique_ptr<KRV_VUVTransactionManager>(new KRV_VUVTransactionManager(db));
  } catch (const std::exception&) {
    return nullptr;
  }
}

AcDbObject* openObject(AcDbDatabase* db, AcDbObjectId id, AcDb::OpenMode mode, Acad::ErrorStatus* status = nullptr)
{
  if (id.isNull() || !db) {
    if (status)
      *status = Acad::eNullObjectId;
    return nullptr;
  }
  KRV_VUVTransactionManager tm(db);
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = tm->getObject(obj, id, mode, false, true);
  statusCheck(es, __LINE__);
  if (status)
    *status = es;
  return es == Acad::eOk ? obj : nullptr;
}

// Takes the entry `name` out of dict and erases the object it names where
// dict owns it: an entry naming anything else (the named-object
// dictionary, a layout, an entity) is dropped and leaves that object alone.
Acad::ErrorStatus removeEntry(AcDbDictionary* dict, const wchar_t* name, AcDbDatabase* db)
{
  AcDbObjectId id;
  Acad::ErrorStatus es = dict->getAt(name, id);
  if (es != Acad::eOk)
    return es;
  const AcDbObject* named = openObject(db, id, AcDb::kForRead);
  const bool owned = named && named->ownerId() == dict->objectId();
  if ((es = dict->remove(name, id)) == Acad::eOk && owned)
    acad::eraseObject(id, db);
  return es;
}

}  // namespace

NodZtb::NodZtb(AcDbDatabase* db) : m_db(db ? db : workingDb()) {}

NodZtb::~NodZtb() { close(); }

bool NodZtb::isOpen() const { return !m_dbId.isNull() && m_db && m_dbId.isValid(); }

zt_error_t NodZtb::open(const std::wstring& name, ZtbLockMode lockMode)
{
  KRV_ASSERT_AT(lockMode == kSharedLocking, kSource, __LINE__).debug("other locking modes are not supported");
  if (!m_db) {
    KRV_ASSERT_AT(m_db, kSource, __LINE__)
        .debug("IMPORTANT: This should never have happened! Something must have gone wrong in a bad way...");
    m_db = workingDb();
    if (!m_db) {
      KRV_ASSERT_AT(m_db, kSource, __LINE__);
      return CD_ERR_FAILED;
    }
  }
  auto scope = scopeOn(m_db);
  AcDbDictionary* namedDict = AcDbDictionary::cast(openObject(m_db, m_db->namedObjectsDictionaryId(), AcDb::kForRead));
  KRV_ASSERT_AT(namedDict, kSource, __LINE__);
  if (!namedDict)
    return CD_ERR_FAILED;
  const AcDbObjectId marvexon = acad::get_subDict_id(*namedDict, L"MARVEXON", false, m_db);
  m_nameDictId = acad::get_subDict_id(marvexon, name.c_str(), false, m_db);
  m_dbId = acad::get_subDict_id(m_nameDictId, L"ZTBASE", false, m_db);
  return marvexon.isNull() || m_nameDictId.isNull() || m_dbId.isNull() ? ZT_ERR_NOTFOUND : ZT_ERR_NONE;
}

zt_error_t NodZtb::close()
{
  trimHeldRecords();
  LogMessage line("ztb.nod");
  line << "close(";
  if (m_db) {
    const ACHAR* current = nullptr;
    if (m_db->getFilename(current) == Acad::eOk && current && *current)
      line << "current=" << toNarrow(current) << "; ";
    const ACHAR* orig = m_db->originalFileName();
    if (orig && *orig)
      line << "orig=" << toNarrow(orig);
  }
  line << ")";
  m_dbId = AcDbObjectId::kNull;
  m_nameDictId = AcDbObjectId::kNull;
  m_db = nullptr;
  return ZT_ERR_NONE;
}

AcDbDictionary* NodZtb::_getDict(AcDb::OpenMode mode) const
{
  if (m_dbId.isNull())
    return nullptr;
  AcDbObject* obj = openObject(m_db, m_dbId, mode);
  AcDbDictionary* ztbDict = obj && !obj->isAProxy() ? AcDbDictionary::cast(obj) : nullptr;
  KRV_ASSERT_AT(ztbDict, kSource, __LINE__);
  return ztbDict;
}

AcDbDictionary* NodZtb::_getDictForKwh(int kwh, AcDb::OpenMode mode, bool bCreate) const
{
  if (m_dbId.isNull() || !m_db)
    return nullptr;
  const AcDbObjectId id = acad::get_subDict_id(m_dbId, decimal(kwh).c_str(), bCreate, m_db);
  if (id.isNull())
    return nullptr;
  AcDbObject* obj = openObject(m_db, id, mode);
  AcDbDictionary* dictKwh = obj && !obj->isAProxy() ? AcDbDictionary::cast(obj) : nullptr;
  KRV_ASSERT_AT(dictKwh, kSource, __LINE__)(kwh)(bCreate);
  return dictKwh;
}

AcDbDictionary* NodZtb::_getDictForKwhKwl(int kwh, int kwl, AcDb::OpenMode mode, bool bCreate) const
{
  AcDbDictionary* parent = _getDictForKwh(kwh, AcDb::kForRead, bCreate);
  if (!parent)
    return nullptr;
  const AcDbObjectId idKwl = acad::get_subDict_id(*parent, decimal(kwl).c_str(), bCreate, m_db);
  if (idKwl.isNull())
    return nullptr;
  AcDbObject* obj = openObject(m_db, idKwl, mode);
  AcDbDictionary* dict = obj && !obj->isAProxy() ? AcDbDictionary::cast(obj) : nullptr;
  KRV_ASSERT_AT(dict, kSource, __LINE__)(kwh)(kwl)(std::wstring(obj ? obj->isA()->name() : L""));
  return dict;
}

void NodZtb::moveIndex(ZtbReadWriteMode mode) const
{
  if (mode == kFirstRecord)
    m_recordIndex = 0;
  else if (mode == kNextRecord)
    ++m_recordIndex;
}

zt_error_t NodZtb::read(int kwh, int kwl, void* data, std::size_t& len, ZtbReadWriteMode mode) const
{
  KRV_ASSERT_AT(isOpen(), kSource, __LINE__);
  auto scope = scopeOn(m_db);
  AcDbDictionary* dict = _getDictForKwhKwl(kwh, kwl, AcDb::kForRead, false);
  if (!dict)
    return ZT_ERR_NOTFOUND;
  moveIndex(mode);
  AcDbObjectId recordId;
  if (dict->getAt(recordName(m_recordIndex).c_str(), recordId) != Acad::eOk)
    return ZT_ERR_NOTFOUND;
  KRV_ASSERT_AT(!recordId.isNull(), kSource, __LINE__);
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  AcDbObject* obj = openObject(m_db, recordId, AcDb::kForRead);
  if (auto* rec = obj && !obj->isAProxy() ? KRV_ZtbRecord::cast(obj) : nullptr) {
    bytes = rec->getDataPtr();
    size = rec->getDataSize();
  } else if (auto* oldrec = obj && !obj->isAProxy() ? KRV_CObjZtbRecord::cast(obj) : nullptr) {
    bytes = oldrec->getData();
    size = oldrec->getLen() > 0 ? static_cast<std::size_t>(oldrec->getLen()) : 0;
  } else {
    {
      const void* oldrec = nullptr;
      KRV_ASSERT_AT(oldrec, kSource, __LINE__);
    }
    return CD_ERR_FAILED;
  }
  const std::size_t n = len == 0 ? size : std::min(len, size);
  if (n == 0)
    return CD_ERR_NODATA;
  if (data && len != 0)
    std::memcpy(data, bytes, n);
  const zt_error_t result = len < size ? CD_ERR_TRUNCATED : ZT_ERR_NONE;
  len = size;
  return result;
}

zt_error_t NodZtb::write(int kwh, int kwl, const void* data, std::size_t len, ZtbReadWriteMode mode)
{
  KRV_ASSERT_AT(isOpen(), kSource, __LINE__);
  KRV_ASSERT_AT(data && (len > 0), kSource, __LINE__);
  auto scope = scopeOn(m_db);
  KRV_ASSERT_AT(isOpen(), kSource, __LINE__);
  moveIndex(mode);
  const std::wstring name = recordName(m_recordIndex);
  // A record the drawing holds without its bytes (read from a DXF copy) is
  // replaced under its handle, and its key keeps its dictionary.
  const AcDbObjectId heldId = heldRecordId(kwh, kwl, name);
  if (mode == kFirstRecord) {
    trimHeldRecords();
    // The key's other records held without bytes stay for the next
    // records to take their places.
    const zt_error_t err = heldId.isNull()
                               ? del(kwh, kwl)
                               : removeRecordsWhere(kwh, kwl, [&](const std::wstring& entry, AcDbObjectId id, AcDbObjectId key) {
                                   return entry != name && !isRecordWithoutBytes(id, key);
                                 });
    KRV_ASSERT_AT(err == ZT_ERR_NONE || err == ZT_ERR_NOTFOUND, kSource, __LINE__)(err);
    if (!heldId.isNull())
      m_held = HeldKey{true, kwh, kwl, 0};
  }
  if (m_held.open && m_held.kwh == kwh && m_held.kwl == kwl)
    m_held.last = m_recordIndex;
  AcDbDictionary* dict = _getDictForKwhKwl(kwh, kwl, AcDb::kForWrite, true);
  if (!dict)
    return ZT_ERR_NOTFOUND;
  if (!dict->isWriteEnabled()) {
    KRV_ASSERT_AT(dict->isWriteEnabled(), kSource, __LINE__);
    return CD_ERR_FAILED;
  }
  auto* rec = new KRV_ZtbRecord(data, len);
  if (!heldId.isNull() && takePlaceOfRecord(heldId, rec))
    return ZT_ERR_NONE;
  removeEntry(dict, name.c_str(), workingDb() ? workingDb() : m_db);
  AcDbObjectId recordId;
  const Acad::ErrorStatus es = dict->setAt(name.c_str(), rec, recordId);
  KRV_ASSERT_AT(es == Acad::eOk, kSource, __LINE__)(es);
  if (es != Acad::eOk) {
    delete rec;
    return CD_ERR_FAILED;
  }
  statusCheck(rec->close(), __LINE__);
  KRV_ASSERT_AT(!recordId.isNull(), kSource, __LINE__);
  return recordId.isNull() ? CD_ERR_FAILED : ZT_ERR_NONE;
}

AcDbObjectId NodZtb::heldRecordId(int kwh, int kwl, const std::wstring& name) const
{
  AcDbDictionary* dict = _getDictForKwhKwl(kwh, kwl, AcDb::kForRead, false);
  AcDbObjectId id;
  if (!dict || dict->getAt(name.c_str(), id) != Acad::eOk || !isRecordWithoutBytes(id, dict->objectId()))
    return AcDbObjectId::kNull;
  return id;
}

zt_error_t NodZtb::removeRecordsWhere(
    int kwh, int kwl, const std::function<bool(const std::wstring&, AcDbObjectId, AcDbObjectId)>& drop)
{
  AcDbDictionary* dict = _getDictForKwhKwl(kwh, kwl, AcDb::kForWrite, false);
  if (!dict || !dict->isWriteEnabled())
    return CD_ERR_FAILED;
  std::vector<std::wstring> dropped;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next())
    if (it->name() && drop(it->name(), it->objectId(), dict->objectId()))
      dropped.emplace_back(it->name());
  for (const std::wstring& name : dropped)
    statusCheck(removeEntry(dict, name.c_str(), workingDb() ? workingDb() : m_db), __LINE__);
  return ZT_ERR_NONE;
}

void NodZtb::trimHeldRecords()
{
  if (!m_held.open || !m_db)
    return;
  m_held.open = false;
  auto scope = scopeOn(m_db);
  const std::wstring last = recordName(m_held.last);
  removeRecordsWhere(m_held.kwh, m_held.kwl, [&](const std::wstring& entry, AcDbObjectId id, AcDbObjectId key) {
    return entry > last && isRecordWithoutBytes(id, key);
  });
}

zt_error_t NodZtb::del(int kwh, int kwl)
{
  KRV_ASSERT_AT(isOpen(), kSource, __LINE__);
  KRV_ASSERT_AT(kwh >= 0, kSource, __LINE__)(kwh)(kwl);
  auto scope = scopeOn(m_db);
  if (kwl < 0)
    return _removeDictForKwh(kwh);
  AcDbDictionary* dict = _getDictForKwh(kwh, AcDb::kForWrite, true);
  if (!dict)
    return ZT_ERR_NOTFOUND;
  if (!dict->isWriteEnabled()) {
    KRV_ASSERT_AT(dict->isWriteEnabled(), kSource, __LINE__);
    return CD_ERR_FAILED;
  }
  AcDbObjectId idKwl;
  if (dict->getAt(decimal(kwl).c_str(), idKwl) != Acad::eOk)
    return ZT_ERR_NOTFOUND;
  statusCheck(removeEntry(dict, decimal(kwl).c_str(), workingDb() ? workingDb() : m_db), __LINE__);
  return ZT_ERR_NONE;
}

zt_error_t NodZtb::_removeDictForKwh(int kwh)
{
  AcDbDictionary* ztbDict = _getDict(AcDb::kForWrite);
  if (!ztbDict)
    return CD_ERR_FAILED;
  AcDbDictionary* dictKwh = _getDictForKwh(kwh, AcDb::kForWrite, false);
  if (!dictKwh)
    return ZT_ERR_NOTFOUND;
  const Acad::ErrorStatus es = removeEntry(ztbDict, decimal(kwh).c_str(), workingDb() ? workingDb() : m_db);
  if (es != Acad::eOk) {
    statusCheck(es, __LINE__);
    return CD_ERR_REMOVE;
  }
  return ZT_ERR_NONE;
}

bool NodZtb::exists(int kwh, int kwl) const
{
  auto scope = scopeOn(m_db);
  AcDbDictionary* dict = _getDictForKwh(kwh, AcDb::kForRead, false);
  if (!dict)
    return false;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next())
    if (nameValue(it->name()) == kwl)
      return true;
  return false;
}

zt_error_t NodZtb::getKeysForKwh(int kwh, std::set<int>& keys) const
{
  return getKeysForKwhAndRange(kwh, keys, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

zt_error_t NodZtb::getKeysForKwhAndRange(int kwh, std::set<int>& keys, int kwlFrom, int kwlTo) const
{
  KRV_ASSERT_AT(kwlTo >= kwlFrom, kSource, __LINE__)(kwh)(kwlFrom)(kwlTo);
  auto scope = scopeOn(m_db);
  AcDbDictionary* dict = _getDictForKwh(kwh, AcDb::kForRead, false);
  if (!dict)
    return ZT_ERR_NOTFOUND;
  std::unique_ptr<AcDbDictionaryIterator> it(dict->newIterator());
  for (; it && !it->done(); it->next()) {
    const int v = nameValue(it->name());
    if (v >= kwlFrom && v <= kwlTo)
      keys.insert(v);
  }
  return ZT_ERR_NONE;
}

zt_error_t NodZtb::getNextKey(int kwh, int& kwl) const
{
  std::set<int> keys;
  const zt_error_t err = getKeysForKwh(kwh, keys);
  if (err != ZT_ERR_NONE)
    return err;
  if (keys.empty())
    return ZT_ERR_NOTFOUND;
  const auto it = keys.find(kwl);
  if (it != keys.end()) {
    const auto next = std::next(it);
    if (next == keys.end())
      return ZT_ERR_NOTFOUND;
    kwl = *next;
    return ZT_ERR_NONE;
  }
  if (kwl < *keys.begin()) {
    kwl = *keys.begin();
    return ZT_ERR_NONE;
  }
  return ZT_ERR_NOTFOUND;
}

zt_error_t NodZtb::lock(int, int) { return ZT_ERR_NONE; }
zt_error_t NodZtb::unlock(int, int) { return ZT_ERR_NONE; }

boost::shared_ptr<IZtb> createNodZtb(const std::wstring& name, ZtbLockMode lockMode)
{
  boost::shared_ptr<NodZtb> ztb(new NodZtb(workingDb()));
  const zt_error_t err = ztb->open(name, lockMode);
  if (err == ZT_ERR_NONE || err == ZT_ERR_NOTFOUND)
    return ztb;
  KRV_ASSERT_AT(err == ZT_ERR_NOTFOUND || err == ZT_ERR_NONE, kSource, __LINE__)(err);
  return {};
}

}  // namespace ztb
}  // namespace krv

namespace krv {
namespace ztb {

void closeNodZtbsOf(AcDbDatabase* db)
{
  ZtbManager::instance().closeWhere([db](const IZtb& ztb) {
    const auto* nod = dynamic_cast<const NodZtb*>(&ztb);
    return nod && nod->database() == db;
  });
}

}  // namespace ztb
}  // namespace krv
