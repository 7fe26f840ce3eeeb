#pragma once
// Scoped access to a drawing database. A manager created on the stack opens
// objects through a context kept on a per-database stack: a transaction
// context (a host transaction, shared by nested managers while the host has
// an active transaction) or an open/close context (used while transactions
// are switched off or an undo or redo runs), which closes what it opened
// when its manager ends.
#include "krvibase_export.h"

#include "KRV_CMDIDataManager.h"

#include "acadstrc.h"
#include "db/dbdefs.h"
#include "db/dbid.h"

#include <deque>
#include <memory>
#include <set>

class AcDbDatabase;
class AcDbObject;
class TransactionContextBase;

class KRVIBASE_EXPORT KRV_VUVTransactionManager {
public:
  struct DbData {
    std::deque<std::shared_ptr<TransactionContextBase>> contextStack;  // back is the top
    bool undoRedoActive = false;
    bool transactionsAllowed = true;
  };

  // db null: the working database. Throws std::runtime_error when there is
  // no database or no host transaction can be started.
  explicit KRV_VUVTransactionManager(AcDbDatabase* db = nullptr, bool forceNewTransaction = false);
  ~KRV_VUVTransactionManager();
  KRV_VUVTransactionManager(const KRV_VUVTransactionManager&) = delete;
  KRV_VUVTransactionManager& operator=(const KRV_VUVTransactionManager&) = delete;

  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedObject,
                              bool unlockLayer);

  AcDbDatabase* db() const { return m_db; }

  KRV_VUVTransactionManager* operator->() { return this; }
  KRV_VUVTransactionManager& operator*() { return *this; }
  operator const KRV_VUVTransactionManager*() const { return this; }

  // Flags of the working database.
  static bool getTransactionsAllowed();
  static void setTransactionsAllowed(bool allowed);
  static bool getUndoRedoActive();
  // Called with the name of a starting command, and with null when it ended.
  static void setUndoRedoActiveFlag(const wchar_t* pCmdStr);

  static KRV_CDocData<DbData> ms_mdiData;
  static std::set<std::shared_ptr<TransactionContextBase>> s_pendingContexts;

private:
  AcDbDatabase* m_db = nullptr;
  std::weak_ptr<TransactionContextBase> m_context;
  unsigned long m_turn = 0;  // the context's turn this manager is served in
  bool m_pushed = false;
};

// Sets the working database's transactions-allowed flag for its scope.
class KRVIBASE_EXPORT KRV_OverrideTransactionManagerMethod {
public:
  explicit KRV_OverrideTransactionManagerMethod(bool transactionsAllowed);
  ~KRV_OverrideTransactionManagerMethod();
  KRV_OverrideTransactionManagerMethod& operator=(const KRV_OverrideTransactionManagerMethod& other)
  {
    m_saved = other.m_saved;
    return *this;
  }

private:
  bool m_saved;
};
