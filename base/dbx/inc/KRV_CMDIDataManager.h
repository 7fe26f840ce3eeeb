#pragma once
// Per-drawing state. Every static per-drawing value of a module is a holder
// (KRV_CDocData<T> or KRV_CDocDataP<T>) that maps a drawing database to that
// drawing's value. Holders attach themselves to the one data manager of the
// process, which tells them to drop a database's value when the host is about
// to destroy that database.
#include "krvibase_export.h"

#include "acarray.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <map>

class AcDbDatabase;

// Base of all holders: drops what it keeps for one database.
class KRVIBASE_EXPORT KRV_CDocDataBase {
public:
  virtual void eraseDatabase(AcDbDatabase* db) = 0;
};

class KRVIBASE_EXPORT KRV_CMDIDataManager : public AcRxEventReactor {
public:
  // The single manager, created on the first call.
  static KRV_CMDIDataManager* instance();
  // Deletes the manager (the holders are not touched).
  static void destroy();

  KRV_CMDIDataManager& operator=(const KRV_CMDIDataManager& other);

  // Appends a holder; a holder attached twice is told twice.
  void attach(KRV_CDocDataBase* holder);
  // Removes the first occurrence of the holder, keeping the others in order.
  void detach(KRV_CDocDataBase* holder);

  void databaseToBeDestroyed(AcDbDatabase* db) override;

  // The attached holders in attach order (for inspection).
  const AcArray<KRV_CDocDataBase*>& holders() const { return m_holders; }

private:
  KRV_CMDIDataManager();
  ~KRV_CMDIDataManager() override;

  AcArray<KRV_CDocDataBase*> m_holders;
  static KRV_CMDIDataManager* m_pInstance;
};

KRVIBASE_EXPORT KRV_CMDIDataManager* krv_getMDIDataManager();

// One value of type T per database, starting from a copy of the default.
template <class T>
class KRV_CDocData : public KRV_CDocDataBase {
public:
  explicit KRV_CDocData(const T& defaultValue) : m_default(defaultValue)
  {
    krv_getMDIDataManager()->attach(this);
  }
  ~KRV_CDocData() { KRV_CMDIDataManager::instance()->detach(this); }
  KRV_CDocData(const KRV_CDocData&) = delete;
  KRV_CDocData& operator=(const KRV_CDocData&) = delete;

  // The value of db (the working database when null), created on first use.
  T& get(AcDbDatabase* db = nullptr)
  {
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (db == m_lastDb && m_lastValue) return *m_lastValue;
    m_lastDb = db;
    auto it = m_values.find(db);
    if (it == m_values.end()) it = m_values.emplace(db, m_default).first;
    m_lastValue = &it->second;
    return *m_lastValue;
  }

  // Stores the working database's value.
  void set(const T& value)
  {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!(db == m_lastDb && m_lastValue)) {
      m_lastDb = db;
      auto it = m_values.find(db);
      if (it == m_values.end()) it = m_values.emplace(db, T()).first;
      m_lastValue = &it->second;
    }
    *m_lastValue = value;
  }

  void eraseDatabase(AcDbDatabase* db) override
  {
    m_values.erase(db);
    m_lastValue = nullptr;
  }

private:
  std::map<AcDbDatabase*, T> m_values;
  T m_default;
  AcDbDatabase* m_lastDb = nullptr;
  T* m_lastValue = nullptr;
};

// One owned object per database (T is a pointer type); a new entry holds
// null. Dropping a database deletes its object.
template <class T>
class KRV_CDocDataP : public KRV_CDocDataBase {
public:
  KRV_CDocDataP() { krv_getMDIDataManager()->attach(this); }
  ~KRV_CDocDataP() { KRV_CMDIDataManager::instance()->detach(this); }
  KRV_CDocDataP(const KRV_CDocDataP&) = delete;
  KRV_CDocDataP& operator=(const KRV_CDocDataP&) = delete;

  T& get(AcDbDatabase* db = nullptr)
  {
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (db == m_lastDb && m_lastValue) return *m_lastValue;
    m_lastDb = db;
    auto it = m_values.find(db);
    if (it == m_values.end()) it = m_values.emplace(db, nullptr).first;
    m_lastValue = &it->second;
    return *m_lastValue;
  }

  // Stores the working database's pointer; one held before is not deleted.
  void set(T value) { get(nullptr) = value; }

  void eraseDatabase(AcDbDatabase* db) override
  {
    auto it = m_values.find(db);
    if (it != m_values.end()) {
      delete it->second;
      m_values.erase(it);
    }
    m_lastValue = nullptr;
  }

private:
  std::map<AcDbDatabase*, T> m_values;
  AcDbDatabase* m_lastDb = nullptr;
  T* m_lastValue = nullptr;
};
