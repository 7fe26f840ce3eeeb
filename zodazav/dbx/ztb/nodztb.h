#pragma once
// krv::ztb::NodZtb: a project database inside a drawing's named-object
// dictionary: "MARVEXON" → database name → "ZTBASE" → main key → sub-key →
// record index, each record one record object.
#include "ztb.h"

#include "db/dbdefs.h"
#include "db/dbid.h"

#include <functional>

class AcDbDatabase;
class AcDbDictionary;

namespace krv {
namespace ztb {

class ZODAZAV_EXPORT NodZtb : public IZtb {
public:
  // db null: the host's working database.
  explicit NodZtb(AcDbDatabase* db = nullptr);
  ~NodZtb() override;

  zt_error_t open(const std::wstring& name, ZtbLockMode lockMode) override;
  bool isOpen() const override;
  zt_error_t close() override;
  zt_error_t getNextKey(int kwh, int& kwl) const override;
  zt_error_t getKeysForKwh(int kwh, std::set<int>& keys) const override;
  zt_error_t getKeysForKwhAndRange(int kwh, std::set<int>& keys, int kwlFrom, int kwlTo) const override;
  bool exists(int kwh, int kwl) const override;
  zt_error_t lock(int kwh, int kwl) override;
  zt_error_t unlock(int kwh, int kwl) override;
  zt_error_t read(int kwh, int kwl, void* data, std::size_t& len, ZtbReadWriteMode mode) const override;
  zt_error_t write(int kwh, int kwl, const void* data, std::size_t len, ZtbReadWriteMode mode) override;
  zt_error_t del(int kwh, int kwl) override;

  AcDbObjectId _dbId() const { return m_dbId; }
  AcDbDatabase* database() const { return m_db; }

private:
  AcDbDictionary* _getDict(AcDb::OpenMode mode) const;
  AcDbDictionary* _getDictForKwh(int kwh, AcDb::OpenMode mode, bool bCreate) const;
  AcDbDictionary* _getDictForKwhKwl(int kwh, int kwl, AcDb::OpenMode mode, bool bCreate) const;
  zt_error_t _removeDictForKwh(int kwh);
  // The record `name` of the key when the drawing holds it without its
  // bytes; the null id otherwise.
  AcDbObjectId heldRecordId(int kwh, int kwl, const std::wstring& name) const;
  // Removes and erases the key's records that `drop` names (given a
  // record's name, its id and the key's dictionary).
  zt_error_t removeRecordsWhere(int kwh, int kwl,
                                const std::function<bool(const std::wstring&, AcDbObjectId, AcDbObjectId)>& drop);
  // Removes the records held without their bytes that the last key
  // written in their place no longer reaches.
  void trimHeldRecords();
  void moveIndex(ZtbReadWriteMode mode) const;

  AcDbObjectId m_dbId;
  AcDbObjectId m_nameDictId;
  AcDbDatabase* m_db = nullptr;
  mutable std::size_t m_recordIndex = 0;
  // The key whose records held without bytes are being written in their
  // place, and the last record written there.
  struct HeldKey {
    bool open = false;
    int kwh = 0;
    int kwl = 0;
    std::size_t last = 0;
  } m_held;
};

// The creator of in-drawing databases: a database on the working drawing,
// opened under the name (also when the drawing lacks it).
ZODAZAV_EXPORT boost::shared_ptr<IZtb> createNodZtb(const std::wstring& name, ZtbLockMode lockMode);

}  // namespace ztb
}  // namespace krv

namespace krv {
namespace ztb {

// Closes and forgets the manager's in-drawing databases bound to db; the
// document module calls it when the host destroys a drawing.
ZODAZAV_EXPORT void closeNodZtbsOf(AcDbDatabase* db);

}  // namespace ztb
}  // namespace krv
