/*
 * Tests the per-database value slots and the manager that tells them when a database is going
 * away. A slot returns one value for each database, starting from its default, and caches the last
 * lookup, so the destroy event has to clear both the entry and the cache. Holders attach to the
 * manager and are called in attach order. The manager is a shared singleton, so a test that
 * attaches local holders has to detach them before it ends.
 */
#include "BaseTestSupport.h"

#include "KRV_CMDIDataManager.h"

#include <memory>
#include <vector>

namespace {

struct Counted {
  explicit Counted(int& deletions) : deletions(deletions) {}
  // Counts through a reference to the test's variable, which therefore has to outlive the object.
  ~Counted() { ++deletions; }
  int& deletions;
};

// A holder that notes every database it is told to drop.
struct NotingHolder : KRV_CDocDataBase {
  void eraseDatabase(AcDbDatabase* db) override { told.push_back(db); }
  std::vector<AcDbDatabase*> told;
};

}  // namespace

using KRV_CMDIDataManagerTest = BaseDbTest;

TEST_F(KRV_CMDIDataManagerTest, ValuesStartFromTheDefaultPerDatabaseAndNullMeansTheWorkingOne)
{
  KRV_CDocData<int> slot(7);
  AcDbDatabase other(true, true);
  EXPECT_EQ(slot.get(), 7);
  slot.set(3);
  EXPECT_EQ(slot.get(db), 3);
  EXPECT_EQ(slot.get(&other), 7);  // a database never asked gets a copy of the default
  // get() returns a reference into the entry, so assigning to it changes the stored value for that
  // database alone.
  slot.get(&other) = 9;
  EXPECT_EQ(slot.get(), 3);
  EXPECT_EQ(slot.get(&other), 9);
  // Drops the entry for this database while the slot still exists to be told.
  KRV_CMDIDataManager::instance()->databaseToBeDestroyed(&other);
}

TEST_F(KRV_CMDIDataManagerTest, DestroyedDatabaseStartsAgainFromTheDefaultEvenWhenCached)
{
  KRV_CDocData<int> slot(1);
  slot.set(5);
  EXPECT_EQ(slot.get(), 5);  // now cached
  // The lookup above has filled the cache, so removing only the stored entry would still return 5.
  plat::fireDatabaseToBeDestroyed(db);
  EXPECT_EQ(slot.get(), 1);
}

TEST_F(KRV_CMDIDataManagerTest, UnknownDatabaseOnlyInvalidatesTheCache)
{
  KRV_CDocData<int> slot(1);
  slot.set(5);
  // The address of the slot merely serves as a pointer value that no entry has as its key. It may
  // be compared but must never be dereferenced.
  AcDbDatabase* stranger = reinterpret_cast<AcDbDatabase*>(&slot);  // never used as a key
  KRV_CMDIDataManager::instance()->databaseToBeDestroyed(stranger);
  EXPECT_EQ(slot.get(), 5);
}

TEST_F(KRV_CMDIDataManagerTest, OwnedObjectIsDeletedOnceWithItsDatabase)
{
  int deletions = 0;
  KRV_CDocDataP<Counted*> slot;
  AcDbDatabase* second = new AcDbDatabase(true, true);
  EXPECT_EQ(slot.get(), nullptr);
  slot.set(new Counted(deletions));
  // Makes an entry without an object, so that destroying this database later has to cope with a
  // null pointer.
  slot.get(second);  // an entry holding null
  plat::fireDatabaseToBeDestroyed(db);
  EXPECT_EQ(deletions, 1);
  EXPECT_EQ(slot.get(db), nullptr);
  // The get() above has created a fresh null entry for the same database, so a second event must
  // find nothing to delete.
  plat::fireDatabaseToBeDestroyed(db);
  EXPECT_EQ(deletions, 1);
  destroyDatabase(second);
  EXPECT_EQ(deletions, 1);
}

TEST_F(KRV_CMDIDataManagerTest, HoldersAreToldInAttachOrderAndDetachKeepsTheOrder)
{
  KRV_CMDIDataManager* manager = KRV_CMDIDataManager::instance();
  // Other holders may already be attached, so positions and counts are taken relative to this
  // number.
  const int before = manager->holders().length();
  NotingHolder a, b, c;
  manager->attach(&a);
  manager->attach(&b);
  manager->attach(&c);
  manager->attach(&a);  // attached twice, told twice
  manager->detach(&b);
  NotingHolder never;
  manager->detach(&never);  // not attached: nothing happens
  ASSERT_EQ(manager->holders().length(), before + 3);
  EXPECT_EQ(manager->holders()[before], &a);
  EXPECT_EQ(manager->holders()[before + 1], &c);
  EXPECT_EQ(manager->holders()[before + 2], &a);
  manager->databaseToBeDestroyed(db);
  EXPECT_EQ(a.told.size(), 2u);
  EXPECT_TRUE(b.told.empty());
  EXPECT_EQ(c.told.size(), 1u);
  // One detach removes one attachment, so a holder attached twice needs two calls. Leaving one
  // behind would keep a pointer to a dead local.
  manager->detach(&a);
  manager->detach(&a);
  manager->detach(&c);
  EXPECT_EQ(manager->holders().length(), before);
}

TEST_F(KRV_CMDIDataManagerTest, FullArrayDoublesWithoutLosingOrder)
{
  KRV_CMDIDataManager* manager = KRV_CMDIDataManager::instance();
  const int before = manager->holders().length();
  const int capacity = manager->holders().physicalLength();
  ASSERT_GE(capacity, 500);
  // One more than the free places, so that the last attach forces the array to grow. The vector is
  // sized once, which keeps the attached addresses valid.
  std::vector<NotingHolder> extra(capacity - before + 1);
  for (auto& h : extra) manager->attach(&h);
  // Growth adds the current capacity, but at least 8: a capacity of 500 becomes 500 + 500 = 1000.
  EXPECT_EQ(manager->holders().physicalLength(), capacity + std::max(8, capacity));
  for (size_t i = 0; i < extra.size(); ++i) EXPECT_EQ(manager->holders()[before + int(i)], &extra[i]);
  for (auto& h : extra) manager->detach(&h);
  EXPECT_EQ(manager->holders().length(), before);
}
