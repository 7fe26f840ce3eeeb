// What managers close, when, and in which order: nested scopes unwind inner
// first, a scope closes only what it opened itself, layers are locked again
// after their objects were closed, and a context that served one scope
// keeps nothing of it for the next.
#include "BaseTestSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbreactor.h"
#include "db/dbtrans.h"

#include <vector>

namespace {

// Records the objects it hears closing, with whether the watched layer was
// locked at that moment.
class CloseLog : public AcDbObjectReactor {
public:
  struct Closed {
    AcDbObjectId id;
    bool layerLocked;
  };

  void objectClosed(const AcDbObjectId id) override
  {
    bool locked = false;
    if (!m_layer.isNull()) {
      AcDbObject* layer = nullptr;
      if (acdbOpenAcDbObject(layer, m_layer, AcDb::kForRead) == Acad::eOk) {
        locked = AcDbLayerTableRecord::cast(layer)->isLocked();
        layer->close();
      }
    }
    closed.push_back({id, locked});
  }

  void watchLayer(AcDbObjectId layer) { m_layer = layer; }

  std::vector<AcDbObjectId> ids() const
  {
    std::vector<AcDbObjectId> out;
    for (const Closed& c : closed) out.push_back(c.id);
    return out;
  }

  std::vector<Closed> closed;

private:
  AcDbObjectId m_layer;
};

class KRV_VUVTransactionManagerOrderTest : public BaseDbTest {
protected:
  AcDbObjectId watchedPoint(const wchar_t* layer = L"0")
  {
    const AcDbObjectId id = addPoint(layer);
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    obj->addReactor(&log);
    obj->close();
    log.closed.clear();
    return id;
  }

  // A manager of the next scope reads x while `sharer`, whose shared context
  // ended, gets nothing (and reports it once); with `served`, the next scope
  // runs in that context.
  void sharerGetsNothingButTheNextScopeReads(KRV_VUVTransactionManager& sharer, AcDbObjectId x,
                                             const void* served = nullptr)
  {
    KRV_VUVTransactionManager next;
    if (served != nullptr) {
      EXPECT_EQ(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.back().get(), served);
    }
    AcDbObject* obj = nullptr;
    EXPECT_EQ(sharer.getObject(obj, x, AcDb::kForRead, false, false), Acad::eNotApplicable);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(raisedCount(L"0", 472), 1);
    ASSERT_EQ(next.getObject(obj, x, AcDb::kForRead, false, false), Acad::eOk);
  }

  bool isOpen(AcDbObjectId id)
  {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk) return true;
    obj->close();
    log.closed.pop_back();  // this look did not count
    return false;
  }

  void TearDown() override
  {
    // Every scope's close went through without a second close of anything.
    EXPECT_EQ(raisedCount(L"0", 301), 0);
    BaseDbTest::TearDown();
  }

  CloseLog log;
};

}  // namespace

TEST_F(KRV_VUVTransactionManagerOrderTest, NestedScopesUnwindInnerFirstEachClosingWhatItOpened)
{
  const AcDbObjectId a = watchedPoint(), b = watchedPoint(), c = watchedPoint();
  KRV_OverrideTransactionManagerMethod off(false);
  // Several rounds: the later ones run on contexts that served earlier scopes.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    log.closed.clear();
    {
      KRV_VUVTransactionManager outer;
      AcDbObject* obj = nullptr;
      ASSERT_EQ(outer.getObject(obj, a, AcDb::kForRead, false, false), Acad::eOk);
      {
        KRV_VUVTransactionManager middle;
        ASSERT_EQ(middle.getObject(obj, c, AcDb::kForWrite, false, false), Acad::eOk);
        ASSERT_EQ(middle.getObject(obj, b, AcDb::kForRead, false, false), Acad::eOk);
        {
          KRV_VUVTransactionManager inner;
          ASSERT_EQ(inner.getObject(obj, a, AcDb::kForRead, false, false), Acad::eOk);  // a second reader
          EXPECT_EQ(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.size(), 3u);
        }
        EXPECT_EQ(log.ids(), std::vector<AcDbObjectId>({a}));
        EXPECT_TRUE(isOpen(a));
      }
      // The middle scope's objects close in the order of their ids.
      EXPECT_EQ(log.ids(), std::vector<AcDbObjectId>({a, b, c}));
      EXPECT_TRUE(isOpen(a));
      EXPECT_FALSE(isOpen(b));
      EXPECT_FALSE(isOpen(c));
    }
    EXPECT_EQ(log.ids(), std::vector<AcDbObjectId>({a, b, c, a}));
    EXPECT_FALSE(isOpen(a));
    EXPECT_TRUE(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.empty());
  }
}

TEST_F(KRV_VUVTransactionManagerOrderTest, AReadInsideAnOuterWriteLeavesTheCallersObjectOpen)
{
  const AcDbObjectId x = watchedPoint(), y = watchedPoint();
  for (bool transactions : {true, false}) {
    SCOPED_TRACE(transactions ? "transaction context" : "open/close context");
    KRV_OverrideTransactionManagerMethod mode(transactions);
    log.closed.clear();
    {
      KRV_VUVTransactionManager outer;
      AcDbObject* written = nullptr;
      ASSERT_EQ(outer.getObject(written, x, AcDb::kForWrite, false, false), Acad::eOk);
      {
        KRV_VUVTransactionManager accessor;  // as the views' short accessors do
        AcDbObject* read = nullptr;
        // Within the caller's transaction the caller's object; without one
        // the platform refuses a reader of an object open for write.
        EXPECT_EQ(accessor.getObject(read, x, AcDb::kForRead, false, false),
                  transactions ? Acad::eOk : Acad::eWasOpenForWrite);
        EXPECT_EQ(read, transactions ? written : nullptr);
        ASSERT_EQ(accessor.getObject(read, y, AcDb::kForRead, false, false), Acad::eOk);
      }
      EXPECT_TRUE(written->isWriteEnabled());
      EXPECT_EQ(log.ids(), transactions ? std::vector<AcDbObjectId>() : std::vector<AcDbObjectId>({y}));
    }
    EXPECT_FALSE(isOpen(x));
    EXPECT_FALSE(isOpen(y));
    // x once, at the end of the caller's scope.
    int xClosed = 0;
    for (const AcDbObjectId& id : log.ids()) xClosed += id == x;
    EXPECT_EQ(xClosed, 1);
  }
}

TEST_F(KRV_VUVTransactionManagerOrderTest, AnAccessorWithoutAnOuterManagerOpensAndClosesItsOwn)
{
  const AcDbObjectId x = watchedPoint(), y = watchedPoint();
  for (bool transactions : {true, false}) {
    SCOPED_TRACE(transactions ? "transaction context" : "open/close context");
    KRV_OverrideTransactionManagerMethod mode(transactions);
    log.closed.clear();
    for (const AcDbObjectId& id : {x, y, x}) {
      KRV_VUVTransactionManager accessor;
      AcDbObject* obj = nullptr;
      ASSERT_EQ(accessor.getObject(obj, id, AcDb::kForRead, false, false), Acad::eOk);
      EXPECT_TRUE(obj->isReadEnabled());
    }
    // Each scope closed its own object once, and nothing of the one before.
    EXPECT_EQ(log.ids(), std::vector<AcDbObjectId>({x, y, x}));
    EXPECT_FALSE(isOpen(x));
    EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0);
  }
}

TEST_F(KRV_VUVTransactionManagerOrderTest, AnUnlockedLayerIsLockedAfterItsObjectClosedAndOnlyByItsScope)
{
  const AcDbObjectId layer = addLayer(L"Locked", true);
  const AcDbObjectId onLocked = watchedPoint(L"Locked");
  log.watchLayer(layer);
  for (bool transactions : {true, false}) {
    SCOPED_TRACE(transactions ? "transaction context" : "open/close context");
    KRV_OverrideTransactionManagerMethod mode(transactions);
    log.closed.clear();
    {
      KRV_VUVTransactionManager trans;
      AcDbObject* obj = nullptr;
      ASSERT_EQ(trans.getObject(obj, onLocked, AcDb::kForWrite, false, true), Acad::eOk);
      EXPECT_FALSE(layerLocked(layer));
    }
    ASSERT_EQ(log.closed.size(), 1u);
    EXPECT_FALSE(log.closed[0].layerLocked);  // closed first, locked after
    EXPECT_TRUE(layerLocked(layer));

    // Unlocked by someone else: the next scope does not lock it again.
    AcDbObject* rec = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(rec, layer, AcDb::kForWrite), Acad::eOk);
    AcDbLayerTableRecord::cast(rec)->setIsLocked(false);
    rec->close();
    {
      KRV_VUVTransactionManager next;
      AcDbObject* obj = nullptr;
      ASSERT_EQ(next.getObject(obj, onLocked, AcDb::kForWrite, false, true), Acad::eOk);
    }
    EXPECT_FALSE(layerLocked(layer));
    ASSERT_EQ(acdbOpenAcDbObject(rec, layer, AcDb::kForWrite), Acad::eOk);
    AcDbLayerTableRecord::cast(rec)->setIsLocked(true);
    rec->close();
  }
}

TEST_F(KRV_VUVTransactionManagerOrderTest, AManagerWhoseSharedContextEndedGetsNothingFromTheNextScope)
{
  const AcDbObjectId x = watchedPoint();
  KRV_VUVTransactionManager::setTransactionsAllowed(false);
  auto* owner = new KRV_VUVTransactionManager();
  // Transactions on again while a host transaction runs: a new manager uses
  // the context on top, the owner's.
  KRV_VUVTransactionManager::setTransactionsAllowed(true);
  AcDbTransactionManager* host = db->transactionManager();
  host->startTransaction();
  auto* sharer = new KRV_VUVTransactionManager();
  EXPECT_EQ(KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack.size(), 1u);
  delete owner;
  KRV_VUVTransactionManager::setTransactionsAllowed(false);
  sharerGetsNothingButTheNextScopeReads(*sharer, x);
  EXPECT_FALSE(isOpen(x));
  delete sharer;
  EXPECT_EQ(host->endTransaction(), Acad::eOk);
  KRV_VUVTransactionManager::setTransactionsAllowed(true);
}

// A context a nested manager shared with its owner serves the next scope
// once the owner ended; the nested manager, of the turn before, gets
// nothing from it.
TEST_F(KRV_VUVTransactionManagerOrderTest, ASharedTransactionContextServesTheNextScopeButNotItsFormerSharer)
{
  const AcDbObjectId x = watchedPoint();
  const auto& stack = KRV_VUVTransactionManager::ms_mdiData.get(db).contextStack;
  auto* owner = new KRV_VUVTransactionManager();
  auto* sharer = new KRV_VUVTransactionManager();
  ASSERT_EQ(stack.size(), 1u);
  const void* served = stack.back().get();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(sharer->getObject(obj, x, AcDb::kForRead, false, false), Acad::eOk);
  delete owner;
  EXPECT_FALSE(isOpen(x));
  sharerGetsNothingButTheNextScopeReads(*sharer, x, served);
  EXPECT_FALSE(isOpen(x));
  delete sharer;
  EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0);
}
