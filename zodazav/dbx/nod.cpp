// Sub-dictionaries by name, record data of a dictionary entry and the
// general data of a project database.
#include "nod.h"

#include "dictionary.h"
#include "heldrecord.h"
#include "ztbrec_old.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbhostapp.h"
#include "krv_basecheck.h"
#include "win/codepage.h"

#include <cstring>
#include <limits>
#include <vector>

namespace krv {
namespace acad {

namespace {

Acad::ErrorStatus openIn(KRV_VUVTransactionManager& tm, AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = tm.getObject(obj, id, mode, false, true);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  return es;
}

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Opens an open dictionary for write: upgraded in place, or, when a
// transaction holds it, opened for write once more through the scope.
Acad::ErrorStatus makeWritable(AcDbDictionary& dict, AcDbDatabase* db)
{
  if (dict.isWriteEnabled())
    return Acad::eOk;
  if (dict.upgradeOpen() == Acad::eOk)
    return Acad::eOk;
  KRV_VUVTransactionManager tm(db);
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = tm->getObject(obj, dict.objectId(), AcDb::kForWrite, false, true);
  return es == Acad::eOk && dict.isWriteEnabled() ? Acad::eOk : (es == Acad::eOk ? Acad::eNotOpenForWrite : es);
}

// The "GENERAL" dictionary of dbName, made on the way when asked.
AcDbObjectId generalDict(const std::wstring& dbName, bool create, AcDbDatabase* db = workingDb())
{
  KRV_ASSERT(!dbName.empty());
  if (dbName.empty() || !db)
    return AcDbObjectId::kNull;
  AcDbObjectId id = create ? krv::dictionary::getOrCreateMarvexon(db) : krv::dictionary::getMarvexon(db);
  if (id.isNull())
    return id;
  id = get_subDict_id(id, dbName.c_str(), create, db);
  if (id.isNull())
    return id;
  return get_subDict_id(id, L"GENERAL", create, db);
}

// The byte count of the record entry `name` of a dictionary; -1 when the
// entry is no record object.
long long recordLength(AcDbObjectId dictId, const std::wstring& name)
{
  if (dictId.isNull() || !dictId.database())
    return -1;
  KRV_VUVTransactionManager tm(dictId.database());
  AcDbObject* obj = nullptr;
  openIn(*tm, obj, dictId, AcDb::kForRead);
  auto* dict = AcDbDictionary::cast(obj);
  AcDbObjectId entryId;
  if (!dict || dict->getAt(name.c_str(), entryId) != Acad::eOk)
    return -1;
  AcDbObject* entry = nullptr;
  tm->getObject(entry, entryId, AcDb::kForRead, false, true);
  auto* rec = entry && !entry->isAProxy() ? KRV_CObjZtbRecord::cast(entry) : nullptr;
  return rec ? rec->getLen() : -1;
}

}  // namespace

AcDbObjectId get_subDict_id(AcDbDictionary& pDictFather, const wchar_t* name, bool create, AcDbDatabase* db)
{
  AcDbObjectId entryId;
  Acad::ErrorStatus es = pDictFather.getAt(name, entryId);
  if (es == Acad::eOk) {
    KRV_VUVTransactionManager tm(db);
    AcDbObject* obj = nullptr;
    const Acad::ErrorStatus openStatus = tm->getObject(obj, entryId, AcDb::kForRead, false, true);
    if (openStatus == Acad::ePermanentlyErased) {
      const bool wasRead = !pDictFather.isWriteEnabled();
      krv::base::statusCheck(makeWritable(pDictFather, db), __FILE__, __LINE__);
      krv::base::statusCheck(pDictFather.remove(name), __FILE__, __LINE__);
      if (wasRead)
        pDictFather.downgradeOpen();
      es = Acad::eKeyNotFound;
    } else if (openStatus == Acad::eKeyNotFound) {
      es = Acad::eKeyNotFound;
    } else {
      krv::base::statusCheck(openStatus, __FILE__, __LINE__);
      return entryId;
    }
  }
  if (es != Acad::eKeyNotFound || !create)
    return AcDbObjectId::kNull;
  krv::base::statusCheck(makeWritable(pDictFather, db), __FILE__, __LINE__);
  auto* dict = new AcDbDictionary;
  AcDbObjectId newId;
  es = pDictFather.setAt(name, dict, newId);
  krv::base::statusCheck(es, __FILE__, __LINE__);
  if (es != Acad::eOk) {
    delete dict;
    return AcDbObjectId::kNull;
  }
  krv::base::statusCheck(dict->close(), __FILE__, __LINE__);
  return newId;
}

AcDbObjectId get_subDict_id(AcDbObjectId parentId, const wchar_t* name, bool create, AcDbDatabase* db)
{
  if (parentId.isNull() || !db)
    return AcDbObjectId::kNull;
  KRV_VUVTransactionManager tm(db);
  AcDbObject* obj = nullptr;
  openIn(*tm, obj, parentId, AcDb::kForRead);
  AcDbDictionary* pDictFather = obj && !obj->isAProxy() ? AcDbDictionary::cast(obj) : nullptr;
  KRV_ASSERT(pDictFather);
  if (!pDictFather)
    return AcDbObjectId::kNull;
  return get_subDict_id(*pDictFather, name, create, db);
}

bool nod_readRecordData(AcDbObjectId dictId, const std::wstring& name, void* data, std::size_t len)
{
  if (dictId.isNull() || name.empty() || !dictId.database())
    return false;
  KRV_VUVTransactionManager tm(dictId.database());
  AcDbObject* obj = nullptr;
  openIn(*tm, obj, dictId, AcDb::kForRead);
  auto* dict = AcDbDictionary::cast(obj);
  if (!dict)
    return false;
  AcDbObjectId entryId;
  if (dict->getAt(name.c_str(), entryId) != Acad::eOk)
    return false;
  AcDbObject* entry = nullptr;
  const Acad::ErrorStatus es = tm->getObject(entry, entryId, AcDb::kForRead, false, true);
  if (es == Acad::ePermanentlyErased || !entry || entry->isAProxy())
    return false;
  auto* rec = KRV_CObjZtbRecord::cast(entry);
  if (!rec || rec->getLen() < 0 || static_cast<std::size_t>(rec->getLen()) < len)
    return false;
  if (len && data)
    std::memcpy(data, rec->getData(), len);
  return true;
}

bool nod_readGeneralData(const std::wstring& dbName, const std::wstring& name, void* data, std::size_t len)
{
  if (dbName.empty() || name.empty()) {
    KRV_ASSERT(!dbName.empty());
    return false;
  }
  return nod_readRecordData(generalDict(dbName, false), name, data, len);
}

bool nod_writeGeneralData(const std::wstring& dbName, const std::wstring& name, const void* data, std::size_t len)
{
  return nod_writeGeneralData(workingDb(), dbName, name, data, len);
}

bool nod_writeGeneralData(AcDbDatabase* db, const std::wstring& dbName, const std::wstring& name, const void* data,
                          std::size_t len)
{
  if (dbName.empty() || name.empty()) {
    KRV_ASSERT(!dbName.empty());
    return false;
  }
  if (len > static_cast<std::size_t>(std::numeric_limits<Adesk::Int32>::max()))
    return false;
  const AcDbObjectId dictId = generalDict(dbName, true, db);
  if (dictId.isNull())
    return false;
  KRV_VUVTransactionManager tm(dictId.database());
  AcDbObject* obj = nullptr;
  openIn(*tm, obj, dictId, AcDb::kForWrite);
  auto* dict = AcDbDictionary::cast(obj);
  if (!dict)
    return false;
  const auto count = static_cast<Adesk::Int32>(len);
  AcDbObjectId entryId;
  if (dict->getAt(name.c_str(), entryId) != Acad::eOk) {
    auto* pRec = new KRV_CObjZtbRecord(data, count);
    AcDbObjectId newId;
    const Acad::ErrorStatus es = dict->setAt(name.c_str(), pRec, newId);
    krv::base::statusCheck(es, __FILE__, __LINE__);
    if (es != Acad::eOk) {
      delete pRec;
      return false;
    }
    pRec->close();
    return true;
  }
  // A record held without its bytes under another record class (a DXF copy
  // names one class for both) is replaced by the data's record under its
  // handle.
  AcRxClass* held = entryId.objectClass();
  if (held && !held->isDerivedFrom(KRV_CObjZtbRecord::desc()) && krv::ztb::isRecordWithoutBytes(entryId, dictId)) {
    auto* pRec = new KRV_CObjZtbRecord(data, count);
    if (krv::ztb::takePlaceOfRecord(entryId, pRec))
      return true;
    delete pRec;
  }
  AcDbObject* entry = nullptr;
  tm->getObject(entry, entryId, AcDb::kForWrite, false, true);
  auto* pRec = entry && !entry->isAProxy() ? KRV_CObjZtbRecord::cast(entry) : nullptr;
  KRV_ASSERT(pRec);
  if (!pRec)
    return false;
  pRec->setData(data, count);
  return true;
}

bool nod_readGeneralData(const std::wstring& dbName, const std::wstring& name, bool& value)
{
  unsigned char byte = 0;
  if (!nod_readGeneralData(dbName, name, &byte, 1))
    return false;
  value = byte != 0;
  return true;
}

bool nod_writeGeneralData(const std::wstring& dbName, const std::wstring& name, bool value)
{
  const unsigned char byte = value ? 1 : 0;
  return nod_writeGeneralData(dbName, name, &byte, 1);
}

bool nod_writeGeneralData(const std::wstring& dbName, const std::wstring& name, const std::wstring& value)
{
  return nod_writeGeneralData(workingDb(), dbName, name, value);
}

bool nod_writeGeneralData(AcDbDatabase* db, const std::wstring& dbName, const std::wstring& name,
                          const std::wstring& value)
{
  // The characters go as UTF-16 code units, low byte first; the size
  // counts units, so a character beyond the basic plane counts two.
  const Adesk::Int32 version = 2;
  const std::u16string utf16 = plat::toUtf16(value);
  const auto size = static_cast<Adesk::Int32>(utf16.size());
  std::vector<unsigned char> units;
  units.reserve(2 * utf16.size());
  for (char16_t c : utf16) {
    units.push_back(static_cast<unsigned char>(c & 0xFF));
    units.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));
  }
  const bool v = nod_writeGeneralData(db, dbName, name + L".version", &version, 4);
  const bool s = nod_writeGeneralData(db, dbName, name + L".size", &size, 4);
  const bool d = nod_writeGeneralData(db, dbName, name + L".data", units.data(), units.size());
  return v && s && d;
}

namespace {

// The data entry of a wide string could not be read: the sizes as a
// character of two bytes gives them.
void reportDataNotRead(std::size_t count, const std::wstring& name, const std::wstring& dbName, int line)
{
  const std::size_t unitSize = 2;
  krv::smartassert::createSmartAssert("succ")
      .setFileContext(__FILE__, line)
      .printValue(unitSize, "sizeof(value[0])")
      .printValue(count, "size")
      .printValue(count * unitSize, "size*sizeof(value[0])")
      .printValue(std::wstring(L"data"), "\"data\"")
      .printValue(name, "name")
      .printValue(dbName, "dbName");
}

}  // namespace

bool nod_readGeneralData(const std::wstring& dbName, const std::wstring& name, std::wstring& value)
{
  Adesk::Int32 version = 0;
  if (!nod_readGeneralData(dbName, name + L".version", &version, 4))
    version = 1;
  Adesk::Int32 size = 0;
  if (!nod_readGeneralData(dbName, name + L".size", &size, 4))
    return false;
  // A count below 0, or one the data entry cannot hold, fails before the
  // string is sized.
  const std::size_t unit = version >= 2 ? 2 : 1;
  if (size < 0)
    return false;
  const std::size_t count = static_cast<std::size_t>(size);
  if (count > 0) {
    const long long stored = recordLength(generalDict(dbName, false), name + L".data");
    if (stored < 0 || static_cast<unsigned long long>(stored) < count * unit) {
      reportDataNotRead(count, name, dbName, __LINE__);
      return false;
    }
  }
  std::vector<unsigned char> bytes(count * unit);
  if (count > 0 && !nod_readGeneralData(dbName, name + L".data", bytes.data(), bytes.size())) {
    reportDataNotRead(count, name, dbName, __LINE__);
    return false;
  }
  if (unit == 2) {
    // UTF-16 code units, low byte first; a pair of surrogates is one
    // character.
    value = plat::fromUtf16Le(bytes.data(), count);
    return true;
  }
  // An older entry of one byte per character: its bytes fill the first half
  // of the characters as code units, the rest stay NUL.
  value.assign(count, L'\0');
  for (std::size_t k = 0; k < bytes.size(); ++k)
    value[k / 2] = static_cast<wchar_t>(value[k / 2] | (bytes[k] << (8 * (k % 2))));
  return true;
}

void eraseObject(AcDbObjectId id, AcDbDatabase* db)
{
  if (id.isNull() || !db)
    return;
  KRV_VUVTransactionManager tm(db);
  AcDbObject* obj = nullptr;
  if (tm->getObject(obj, id, AcDb::kForWrite, false, true) == Acad::eOk && obj)
    obj->erase();
}

}  // namespace acad
}  // namespace krv

