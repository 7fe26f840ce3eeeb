#include "KRV_VUVTransactionManager.h"
#include "krvibase_statics.h"

#include "KRV_CSimpleDocLockDBX.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtrans.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cwchar>
#include <stdexcept>
#include <unordered_set>
#include <utility>
#include <vector>

using krv::base::kSrcLibDbx;
using krv::base::raiseAssert;
using krv::base::statusCheck;

// A context of a database's stack: opens objects for its managers and locks
// again, when it ends, the layers it unlocked.
class TransactionContextBase {
public:
  explicit TransactionContextBase(KRV_VUVTransactionManager* manager) : m_manager(manager) {}
  virtual ~TransactionContextBase();
  virtual Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                      bool openErasedObject) = 0;
  // Ends the context as its destruction would and answers whether it can
  // serve another manager; a context that cannot is left as it was.
  virtual bool endForReuse() { return false; }
  virtual bool transactionBased() const { return false; }

  void addUnlockedLayer(const AcDbObjectId& layerId) { m_unlockedLayers.insert(layerId); }
  void setManager(KRV_VUVTransactionManager* manager) { m_manager = manager; }
  // The turn of the managers the context serves: one that ended for reuse
  // begins the next turn, so that a manager of an earlier one, which shared
  // it with its owner, finds it gone.
  unsigned long turn() const { return m_turn; }
  void nextTurn() { ++m_turn; }

protected:
  void lockUnlockedLayers();

private:
  KRV_VUVTransactionManager* m_manager;
  std::set<AcDbObjectId> m_unlockedLayers;
  unsigned long m_turn = 0;
};

namespace {

// Host transactions whose context ended while they were not on top.
std::unordered_set<AcTransaction*>& pendingTransactions() { return krv::base::s_pendingTopTransactions; }

bool workingUndoRedoActive()
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db ? KRV_VUVTransactionManager::ms_mdiData.get(db).undoRedoActive : false;
}

// Objects are opened directly and closed, in the order of their ids, when
// the context ends; their layers are locked again after that.
class OpenCloseContext : public TransactionContextBase {
public:
  using TransactionContextBase::TransactionContextBase;
  ~OpenCloseContext() override { closeOpened(); }

  bool endForReuse() override
  {
    closeOpened();
    lockUnlockedLayers();
    return true;
  }

  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedObject) override
  {
    obj = nullptr;
    if (id.isNull()) {
      raiseAssert("0", kSrcLibDbx, 311);
      return Acad::eNullObjectId;
    }
    auto it = std::lower_bound(m_opened.begin(), m_opened.end(), id,
                               [](const Opened& opened, const AcDbObjectId& key) { return opened.first < key; });
    if (it == m_opened.end() || id < it->first) {
      const Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, mode, openErasedObject);
      if (es == Acad::eOk && obj) m_opened.insert(it, Opened(id, obj));
      return es;
    }
    obj = it->second;
    if (!openErasedObject && obj->isErased()) raiseAssert("openErasedObject || !pObj->isErased()", kSrcLibDbx, 324);
    if (mode == AcDb::kForWrite && !obj->isWriteEnabled()) {
      const Acad::ErrorStatus es = obj->upgradeOpen();
      if (es != Acad::eOk) {
        statusCheck(es, kSrcLibDbx, 326);
        return es;
      }
    }
    return Acad::eOk;
  }

private:
  using Opened = std::pair<AcDbObjectId, AcDbObject*>;

  void closeOpened()
  {
    // Taken out first: closing tells reactors, which may use managers.
    if (m_opened.empty()) return;
    if (m_opened.size() == 1) {
      AcDbObject* only = m_opened.front().second;
      m_opened.clear();
      statusCheck(only->close(), kSrcLibDbx, 301);
      return;
    }
    const boost::container::small_vector<Opened, 4> opened(m_opened.begin(), m_opened.end());
    m_opened.clear();
    for (const auto& entry : opened) statusCheck(entry.second->close(), kSrcLibDbx, 301);
  }

  boost::container::small_vector<Opened, 4> m_opened;  // sorted by id
};

// Open/close contexts that ended, kept to serve the next managers.
std::vector<std::shared_ptr<TransactionContextBase>>& spareContexts()
{
  static std::vector<std::shared_ptr<TransactionContextBase>> spare;
  return spare;
}

constexpr std::size_t kMaxSpareContexts = 16;

std::shared_ptr<TransactionContextBase> openCloseContext(KRV_VUVTransactionManager* manager)
{
  auto& spare = spareContexts();
  if (spare.empty()) return std::make_shared<OpenCloseContext>(manager);
  std::shared_ptr<TransactionContextBase> context = std::move(spare.back());
  spare.pop_back();
  context->setManager(manager);
  return context;
}

class TransactionBasedContext : public TransactionContextBase {
public:
  TransactionBasedContext(KRV_VUVTransactionManager* manager, AcDbDatabase* db)
      : TransactionContextBase(manager), m_acadTransactionMgr(db->transactionManager())
  {
    start();
  }

  bool transactionBased() const override { return true; }

  // A context kept as a spare ended already.
  ~TransactionBasedContext() override
  {
    if (!m_spare) endTransaction();
  }

  // Ends as the destruction would: the host transaction, then the layers.
  bool endForReuse() override
  {
    endTransaction();
    lockUnlockedLayers();
    m_spare = true;
    return true;
  }

  // Serves a manager of db anew with a transaction of its own; false when
  // the context belongs to another database's transactions.
  bool restartFor(KRV_VUVTransactionManager* manager, AcDbDatabase* db)
  {
    if (db->transactionManager() != m_acadTransactionMgr) return false;
    setManager(manager);
    m_writeDuringUndo = false;
    start();
    m_spare = false;
    return true;
  }

  Acad::ErrorStatus getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErasedObject) override
  {
    obj = nullptr;
    if (id.isNull()) {
      raiseAssert("0", kSrcLibDbx, 239);
      return Acad::eNullObjectId;
    }
    const bool undoRedo = workingUndoRedoActive();
    if (m_writeDuringUndo || (mode == AcDb::kForWrite && undoRedo)) {
      raiseAssert("0", kSrcLibDbx, 257);
      m_writeDuringUndo = true;
    }
    if (undoRedo && !m_writeDuringUndo) {
      // A read during undo or redo through a transaction hands out nothing.
      raiseAssert("0", kSrcLibDbx, 273);
      return Acad::eNotApplicable;
    }
    if (m_acadTransactionMgr->numActiveTransactions() == 0)
      raiseAssert("m_acadTransactionMgr.numActiveTransactions()", kSrcLibDbx, 262);
    if (!m_transaction) return Acad::eNotApplicable;
    const Acad::ErrorStatus es = m_transaction->getObject(obj, id, mode, openErasedObject);
    if (es == Acad::eWrongDatabase) {
      AcDbDatabase* other = id.database();
      AcTransaction* top = other && other->transactionManager() ? other->transactionManager()->topTransaction() : nullptr;
      if (top) return top->getObject(obj, id, mode, openErasedObject);
    }
    return es;
  }

private:
  void start()
  {
    m_transaction = m_acadTransactionMgr->startTransaction();
    if (!m_transaction) {
      raiseAssert("0", kSrcLibDbx, 184);
      throw std::runtime_error("Failed to start new AcTransaction.");
    }
  }

  void endTransaction()
  {
    AcDbTransactionManager& host = *m_acadTransactionMgr;
    if (m_transaction && host.topTransaction() == m_transaction) {
      statusCheck(host.endTransaction(), kSrcLibDbx, 200);
      m_transaction = nullptr;
    } else if (m_transaction) {
      raiseAssert("0", kSrcLibDbx, 206);
      pendingTransactions().insert(m_transaction);
      m_transaction = nullptr;
    }
    auto& pending = pendingTransactions();
    while (!pending.empty() && host.numActiveTransactions() > 0) {
      AcTransaction* top = host.topTransaction();
      if (pending.erase(top) == 0) break;
      statusCheck(host.endTransaction(), kSrcLibDbx, 217);
    }
  }

  AcDbTransactionManager* m_acadTransactionMgr;
  AcTransaction* m_transaction = nullptr;
  bool m_writeDuringUndo = false;
  bool m_spare = false;
};

// Transaction contexts that ended, kept to serve the next managers: a host
// transaction is started for each manager, the context around it is not
// made again.
std::vector<std::shared_ptr<TransactionBasedContext>>& spareTransactionContexts()
{
  static std::vector<std::shared_ptr<TransactionBasedContext>> spare;
  return spare;
}

std::shared_ptr<TransactionContextBase> transactionContext(KRV_VUVTransactionManager* manager, AcDbDatabase* db)
{
  // A spare of another database's transactions goes: its database may be
  // gone.
  auto& spare = spareTransactionContexts();
  while (!spare.empty()) {
    std::shared_ptr<TransactionBasedContext> context = std::move(spare.back());
    spare.pop_back();
    if (context->restartFor(manager, db)) return context;
  }
  return std::make_shared<TransactionBasedContext>(manager, db);
}

// Ends a context taken off the stack: one nobody else holds goes back to
// the spare ones of its kind in a turn of its own, any other ends when its
// last holder lets it go.
void endContext(std::shared_ptr<TransactionContextBase> context)
{
  if (context.use_count() != 1) return;
  if (context->transactionBased()) {
    auto& spare = spareTransactionContexts();
    if (spare.size() < kMaxSpareContexts && context->endForReuse()) {
      context->nextTurn();
      spare.push_back(std::static_pointer_cast<TransactionBasedContext>(std::move(context)));
    }
  } else if (spareContexts().size() < kMaxSpareContexts && context->endForReuse()) {
    context->nextTurn();
    spareContexts().push_back(std::move(context));
  }
}

}  // namespace

TransactionContextBase::~TransactionContextBase() { lockUnlockedLayers(); }

void TransactionContextBase::lockUnlockedLayers()
{
  std::set<AcDbObjectId> layers;
  layers.swap(m_unlockedLayers);
  for (const AcDbObjectId& layerId : layers) {
    AcDbObject* obj = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(obj, layerId, AcDb::kForWrite, false);
    AcDbLayerTableRecord* layer = es == Acad::eOk ? AcDbLayerTableRecord::cast(obj) : nullptr;
    if (!layer) {
      raiseAssert("0", kSrcLibDbx, 118);
      if (obj) obj->close();
      continue;
    }
    layer->setIsLocked(true);
    layer->close();
  }
}


KRV_VUVTransactionManager::KRV_VUVTransactionManager(AcDbDatabase* db, bool forceNewTransaction)
    : m_db(db ? db : acdbHostApplicationServices()->workingDatabase())
{
  if (!m_db) {
    raiseAssert("0", kSrcLibDbx, 356);
    throw std::runtime_error("Failed to determine current AcDbDatabase.");
  }
  DbData& data = ms_mdiData.get(m_db);
  if (!data.undoRedoActive && data.transactionsAllowed) {
    AcDbTransactionManager* host = m_db->transactionManager();
    if (!(!forceNewTransaction && !data.contextStack.empty() && host && host->numActiveTransactions() != 0)) {
      data.contextStack.push_back(transactionContext(this, m_db));
      m_pushed = true;
    }
  } else {
    data.contextStack.push_back(openCloseContext(this));
    m_pushed = true;
  }
  if (!data.contextStack.empty()) {
    m_context = data.contextStack.back();
    m_turn = data.contextStack.back()->turn();
  }
}

KRV_VUVTransactionManager::~KRV_VUVTransactionManager()
{
  DbData& data = ms_mdiData.get(m_db);
  if (data.contextStack.empty()) raiseAssert("!mdiData.contextStack.empty()", kSrcLibDbx, 407);
  if (m_pushed && !data.contextStack.empty()) {
    std::shared_ptr<TransactionContextBase> mine = m_context.lock();
    if (data.contextStack.back() == mine) {
      data.contextStack.pop_back();
      endContext(std::move(mine));
    } else {
      raiseAssert("0", kSrcLibDbx, 421);
      if (mine) s_pendingContexts.insert(mine);
    }
  }
  while (!s_pendingContexts.empty() && !data.contextStack.empty() && s_pendingContexts.count(data.contextStack.back())) {
    s_pendingContexts.erase(data.contextStack.back());
    data.contextStack.pop_back();
  }
  m_context.reset();
}

Acad::ErrorStatus KRV_VUVTransactionManager::getObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                                       bool openErasedObject, bool unlockLayer)
{
  obj = nullptr;
  if (id.isNull()) {
    raiseAssert("0", kSrcLibDbx, 463);
    return Acad::eNullObjectId;
  }
  std::shared_ptr<TransactionContextBase> context = m_context.lock();
  if (!context || context->turn() != m_turn) {
    raiseAssert("0", kSrcLibDbx, 472);
    return Acad::eNotApplicable;
  }
  const Acad::ErrorStatus es = context->getObject(obj, id, mode, openErasedObject);
  if (es == Acad::eOnLockedLayer && unlockLayer) {
    const AcDbObjectId layerId = krvUnlockObjLayer(*this, id, openErasedObject);
    if (layerId.isNull()) {
      raiseAssert("!layerTableRecId.isNull()", kSrcLibDbx, 139);
      return Acad::eOnLockedLayer;
    }
    context->addUnlockedLayer(layerId);
    return context->getObject(obj, id, mode, openErasedObject);
  }
  return es;
}

bool KRV_VUVTransactionManager::getTransactionsAllowed() { return ms_mdiData.get().transactionsAllowed; }

void KRV_VUVTransactionManager::setTransactionsAllowed(bool allowed) { ms_mdiData.get().transactionsAllowed = allowed; }

bool KRV_VUVTransactionManager::getUndoRedoActive() { return workingUndoRedoActive(); }

void KRV_VUVTransactionManager::setUndoRedoActiveFlag(const wchar_t* pCmdStr)
{
  if (pCmdStr && pCmdStr[0] == L'#') raiseAssert("!pCmdStr || pCmdStr[0] != _T('#')", kSrcLibDbx, 497);
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  bool active = false;
  if (pCmdStr)
    for (const wchar_t* name : {L"UNDO", L"MREDO", L"U", L"REDO"})
      if (std::wcscmp(pCmdStr, name) == 0) active = true;
  DbData& data = ms_mdiData.get(db);
  const bool old = data.undoRedoActive;
  data.undoRedoActive = active;
  if (active != old && db->transactionManager() && db->transactionManager()->numActiveTransactions())
    raiseAssert("bUndoRedoActive == bUndoRedoActiveOld || !acdbCurDwg()->transactionManager()->numActiveTransactions()",
                kSrcLibDbx, 516);
}

KRV_OverrideTransactionManagerMethod::KRV_OverrideTransactionManagerMethod(bool transactionsAllowed)
    : m_saved(KRV_VUVTransactionManager::getTransactionsAllowed())
{
  KRV_VUVTransactionManager::setTransactionsAllowed(transactionsAllowed);
}

KRV_OverrideTransactionManagerMethod::~KRV_OverrideTransactionManagerMethod()
{
  KRV_VUVTransactionManager::setTransactionsAllowed(m_saved);
}
