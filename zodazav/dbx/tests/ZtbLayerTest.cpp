// The project-database layer without a drawing: the manager and its handles,
// record copy and synchronisation, text words, the synchronisation table and
// record locks.
#include "AssertionRecorder.h"
#include "MemZtb.h"

#include "lock.h"
#include "syncinfo.h"
#include "ztbcopy.h"
#include "ztbwords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace krv {
namespace ztb {
// Runs the database layer on MemZtb, an in-memory store whose records, calls and read modes the
// tests inspect afterwards, so that the order of operations can be checked as well as the result.
// LockAccess lets a test fill the key set of a Lock and take the lock directly. A local
// AssertionRecorder collects failed checks while it lives; without one a failed check throws.
// ZtbManager is a single shared instance, so creators registered and databases opened by one test
// are visible to the next.
struct LockAccess {
  static void add(Lock& lock, int kwh, int kwl) { lock.m_keys.insert({kwh, kwl}); }
  static void doLock(Lock& lock) { lock.doLock(); }
};
}  // namespace ztb
}  // namespace krv

using namespace krv::ztb;

namespace {

// Counts the databases really created, which tells a new one from a shared handle.
int s_made = 0;
boost::shared_ptr<IZtb> makeMem(const std::wstring&, ZtbLockMode)
{
  ++s_made;
  return boost::shared_ptr<IZtb>(new MemZtb);
}

// Matches the whole text of the expression, so rewording a check in the layer breaks the tests
// that look for it.
bool raised(const std::wstring& expression)
{
  for (const auto& a : AssertionRecorder::raised())
    if (a.expression == expression)
      return true;
  return false;
}

MemZtb::Bytes bytes(std::size_t n, unsigned char fill = 7) { return MemZtb::Bytes(n, fill); }

TEST(ZtbManager, OpensAreSharedAndCountedAndCreatorsStayFirst)
{
  AssertionRecorder recorder;
  ZtbManager& m = ZtbManager::instance();
  m.regCreator(kReservedZtb, &makeMem);
  // The second registration is reported and dropped. Had the null creator replaced makeMem, the
  // opens below would return nothing.
  m.regCreator(kReservedZtb, nullptr);
  EXPECT_TRUE(raised(L"it == m_creators.end()"));

  s_made = 0;
  auto a = m.open(L"A", kReservedZtb, kSharedLocking);
  auto b = m.open(L"A", kReservedZtb, kSharedLocking);
  EXPECT_EQ(a, b);
  EXPECT_EQ(m.openCount(L"A", kReservedZtb), 2);
  EXPECT_NE(m.open(L"a", kReservedZtb, kSharedLocking), a);  // names are case-sensitive
  m.close(L"A", kReservedZtb);
  EXPECT_EQ(m.openCount(L"A", kReservedZtb), 1);
  m.close(L"never", kReservedZtb);
  m.close(L"A", kReservedZtb);
  EXPECT_EQ(m.openCount(L"A", kReservedZtb), 0);

  // L"a" is already open with a count of 1. createOnly makes a further database without counting
  // it, so the count stays at 1.
  auto c = m.createOnly(L"a", kReservedZtb, kSharedLocking);
  EXPECT_TRUE(c);
  EXPECT_EQ(m.openCount(L"a", kReservedZtb), 1);
  m.closeAll();
  EXPECT_EQ(m.openCount(L"a", kReservedZtb), 0);
  // The three creations are the first open of L"A", the open of L"a" and createOnly; the second
  // open of L"A" shared the first.
  EXPECT_EQ(s_made, 3);
}

TEST(ZtbManager, WithoutCreatorHandlesAreEmptyAndTheFileHandleThrows)
{
  AssertionRecorder recorder;
  // No creator is registered for kFileZtb here. The open reports both the missing entry and the
  // missing function, then returns an empty pointer.
  EXPECT_FALSE(ZtbManager::instance().open(L"x", kFileZtb, kSharedLocking));
  EXPECT_TRUE(raised(L"it != m_creators.end()"));
  EXPECT_TRUE(raised(L"createZtbFn"));
  UseZtb empty(L"x", kFileZtb);
  EXPECT_EQ(empty.operator->(), nullptr);
  EXPECT_TRUE(raised(L"m_ztb.get()"));

  krv::path p;
  p.fullName = L"C:\\model.ztb";
  UseWzqZtb use(p);
  try {
    use.file();
    FAIL() << "no exception";
  } catch (const krv::IOErrorException& e) {
    EXPECT_STREQ(e.what(), "failed to open FILE ztb 'C:\\model.ztb'.");
  }
}

TEST(ReadBlob, ReadsUpTo512BytesOnceAndLongerRecordsTwice)
{
  MemZtb db;
  // Both sides of the limit: 512 bytes fit the first read, while 513 need a second one. That one
  // uses kSameRecord so that it reads the same record again instead of moving on.
  db.put(1, 1, {bytes(512)});
  db.put(1, 2, {bytes(513)});
  db.put(1, 3, {bytes(40)});
  EXPECT_EQ(readBlob(db, 1, 1, kFirstRecord).len, 512u);
  EXPECT_EQ(db.reads, 1);
  db.reads = 0;
  db.readModes.clear();
  const krv::Blob long_ = readBlob(db, 1, 2, kFirstRecord);
  EXPECT_EQ(long_.len, 513u);
  EXPECT_EQ(long_.data[512], 7);
  ASSERT_EQ(db.reads, 2);
  EXPECT_EQ(db.readModes[1], kSameRecord);

  std::size_t size = 99;
  // The record has 40 bytes and 100 are asked for: the blob is filled up with zeros to 100, and
  // size receives the real 40. A missing record is not filled up; it gives length 0 and sets size
  // to 0.
  const krv::Blob padded = readBlob(db, 1, 3, kFirstRecord, 100, &size);
  EXPECT_EQ(padded.len, 100u);
  EXPECT_EQ(size, 40u);
  EXPECT_EQ(padded.data[39], 7);
  EXPECT_EQ(padded.data[99], 0);
  EXPECT_EQ(readBlob(db, 9, 9, kFirstRecord, 100, &size).len, 0u);
  EXPECT_EQ(size, 0u);
}

TEST(Copy, KeysArriveWithTheirBlocksAndUnchangedKeysAreSkipped)
{
  MemZtb src, dst;
  src.put(5, 1, {bytes(3, 1), bytes(4, 2), bytes(5, 3)});
  // The destination starts with five blocks against three in the source, so equality also proves
  // that the two surplus blocks are gone.
  dst.put(5, 1, {bytes(1), bytes(1), bytes(1), bytes(1), bytes(1)});
  copy(src, dst, 5, 1);
  EXPECT_EQ(dst.records[std::make_pair(5, 1)], src.records[std::make_pair(5, 1)]);

  UpdateNumbers nos;
  src.updateNos[{5, 1}] = 4;
  dst.records.clear();
  copy(src, dst, 5, nos);
  EXPECT_EQ(dst.records.size(), 1u);
  dst.records.clear();
  // The number 4 is already noted in nos, so the key is skipped although the destination was
  // emptied. The decision rests on the update numbers, not on what the destination holds; raising
  // the number to 5 brings the copy back.
  copy(src, dst, 5, nos);
  EXPECT_TRUE(dst.records.empty());
  src.updateNos[{5, 1}] = 5;
  copy(src, dst, 5, nos);
  EXPECT_EQ(dst.records.size(), 1u);
}

TEST(Copy, AHeaderFromAMissingKeyLeavesTheDestination)
{
  MemZtb src, dst;
  dst.put(2, 2, {bytes(2)});
  copyHeader(src, dst, 2, 2);
  EXPECT_EQ(dst.records[std::make_pair(2, 2)].size(), 1u);
  src.put(2, 2, {bytes(3, 9), bytes(3, 8)});
  copyHeader(src, dst, 2, 2);
  // Just the first of the two source blocks arrives, and it replaces the old block of the
  // destination.
  EXPECT_EQ(dst.records[std::make_pair(2, 2)], std::vector<MemZtb::Bytes>(1, bytes(3, 9)));
}

TEST(Sync, ObsoleteKeysGoInOneCallOnlyWhenAllAreObsolete)
{
  MemZtb src, dst;
  src.put(7, 1, {bytes(1)});
  dst.put(7, 2, {bytes(1)});
  dst.put(7, 3, {bytes(1)});
  sync(src, dst, 7);
  // The source has key 1 and the destination 2 and 3, so nothing there is worth keeping and one
  // delete with -1 clears them together. Key 1 is then copied in.
  EXPECT_EQ(dst.calls, std::vector<std::string>{"del 7/-1"});
  EXPECT_TRUE(dst.exists(7, 1));

  MemZtb dst2;
  dst2.put(7, 1, {bytes(1)});
  dst2.put(7, 2, {bytes(1)});
  dst2.put(7, 3, {bytes(1)});
  sync(src, dst2, 7);
  // Key 1 exists on both sides, so deleting with -1 would lose it. The obsolete keys 2 and 3 go
  // one at a time.
  EXPECT_EQ(dst2.calls, (std::vector<std::string>{"del 7/2", "del 7/3"}));

  MemZtb dst3;
  dst3.put(7, 50, {bytes(1)});
  dst3.put(7, 5, {bytes(1)});
  UpdateNumbers nos;
  // The range 0 to 10 limits the deletion: key 5 lies inside it and goes, key 50 lies outside and
  // stays, although the source has neither.
  sync(src, dst3, 7, 0, 10, nos);
  EXPECT_TRUE(dst3.exists(7, 50));
  EXPECT_FALSE(dst3.exists(7, 5));
}

TEST(Copy, ARefusedWriteThrows)
{
  struct Refusing : MemZtb {
    zt_error_t write(int, int, const void*, std::size_t, ZtbReadWriteMode) override { return CD_ERR_FAILED; }
  } dst;
  MemZtb src;
  src.put(1, 1, {bytes(2)});
  UpdateNumbers nos;
  EXPECT_THROW(copy(src, dst, 1, 1, nos), krv::Exception);
  // A failed copy must not note the update number, or the next copy would take the key for
  // unchanged and skip it.
  EXPECT_TRUE(nos.empty());
}

TEST(Words, TextsPackFourCharactersToAWord)
{
  const struct {
    const char* text;
    const char* back;
  } cases[] = {{"ABCDE", "ABCDE"}, {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"}, {"", ""}, {"A B  ", "A B"}};
  // Three words hold 12 characters, so the 13th, M, is cut off. Unused places are filled with
  // blanks, and reading back drops trailing blanks, which is why "A B  " returns as "A B".
  for (const auto& c : cases) {
    std::int32_t words[3];
    textToWords(words, 3, c.text);
    char text[13];
    wordsToText(words, 3, text);
    EXPECT_STREQ(text, c.back) << c.text;
  }
  std::int32_t words[3];
  textToWords(words, 3, "ABCDE");
  // The first character sits in the lowest byte: E is 0x45, followed by three blanks of 0x20.
  EXPECT_EQ(static_cast<std::uint32_t>(words[1]), 0x20202045u);
  EXPECT_EQ(static_cast<std::uint32_t>(words[2]), 0x20202020u);
}

TEST(SyncInfoTable, RowsAndPredicates)
{
  EXPECT_EQ(krv::SyncInfo::end() - krv::SyncInfo::begin(), 15);
  // The predicates depend on the position in the table, so inserting or moving a row shifts these
  // limits. Saving and nod master split the table at row 12, which is also the one row limited to
  // headers.
  for (std::size_t i = 0; i < 15; ++i) {
    const krv::SyncEntry* row = &krv::SyncInfo::at(i);
    EXPECT_EQ(krv::SyncInfo::copyAll(row), i >= 7 && i <= 12) << i;
    EXPECT_EQ(krv::SyncInfo::headersOnly(row), i == 12) << i;
    EXPECT_EQ(krv::SyncInfo::saveToZTB(row), i < 12) << i;
    EXPECT_EQ(krv::SyncInfo::isNodMaster(row), i >= 12) << i;
    EXPECT_FALSE(krv::SyncInfo::analyzeHeader(row)) << i;
  }
  EXPECT_EQ(krv::SyncInfo::at(13).kwlTo, 2147483647);
  try {
    krv::SyncInfo::at(15);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "SyncInfo::at(): index out of range");
  }
}

TEST(RecordLock, ARefusedKeyStopsTheLockAndNamesTheKey)
{
  AssertionRecorder recorder;
  MemZtb db;
  db.refuseLockKwh = 3;
  {
    Lock lock(db, 1, 1);
    LockAccess::add(lock, 1, 1);
    LockAccess::add(lock, 3, 7);
    LockAccess::add(lock, 4, 0);
    try {
      LockAccess::doLock(lock);
      FAIL();
    } catch (const krv::Exception& e) {
      EXPECT_STREQ(e.what(), "ztb::Lock: failed to acquire lock for 3/7.");
    }
  }
  // 3/7 is refused, so 4/0 is not tried. The destructor still unlocks the whole key set, including
  // the refused key and the one not reached. The inner block ends the lock before the calls are
  // compared.
  EXPECT_EQ(db.calls, (std::vector<std::string>{"lock 1/1", "lock 3/7", "unlock 1/1", "unlock 3/7", "unlock 4/0"}));
  MemZtb quiet;
  { Lock lock(quiet, 1, 2); }
  EXPECT_TRUE(quiet.calls.empty());
}

TEST(RecordLock, ARefusedUnlockIsReportedAndTheLaterKeysAreStillUnlocked)
{
  const std::vector<std::string> expected{"unlock 1/1", "unlock 3/7", "unlock 4/0"};
  {
    AssertionRecorder recorder;
    MemZtb db;
    db.refuseUnlockKwh = 3;
    {
      Lock lock(db, 1, 1);
      // The keys go in unsorted, yet the unlocks come out as 1/1, 3/7, 4/0, because the set keeps
      // them in order.
      for (const auto& key : {std::make_pair(4, 0), std::make_pair(1, 1), std::make_pair(3, 7)})
        LockAccess::add(lock, key.first, key.second);
    }
    EXPECT_EQ(db.calls, expected);
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
    EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"err == ZT_ERR_NONE");
  }
  // With no handler the report becomes an exception, which stays inside the lock.
  MemZtb db;
  db.refuseUnlockKwh = 3;
  // The lock is destroyed inside this block. An exception leaving its destructor would end the
  // program, so it has to be caught there.
  EXPECT_NO_THROW({
    Lock lock(db, 1, 1);
    LockAccess::add(lock, 1, 1);
    LockAccess::add(lock, 3, 7);
    LockAccess::add(lock, 4, 0);
  });
  EXPECT_EQ(db.calls, expected);
}

}  // namespace

namespace {

// The one report with this expression; fails the test when there is none.
RecordedAssertion reportOf(const std::wstring& expression)
{
  for (const auto& a : AssertionRecorder::raised())
    if (a.expression == expression)
      return a;
  // ASSERT macros cannot be used in a function that returns a value, so the failure is added by
  // hand and an empty report goes back to the caller.
  ADD_FAILURE() << "no report";
  return {};
}

}  // namespace

// The reports of the database layer name its own sources, whatever path the
// module was built from, so that ignore lists match them.
TEST(ZtbLayerReports, NameTheLayersSources)
{
  AssertionRecorder recorder;
  MemZtb db;
  db.refuseLockKwh = 3;
  {
    Lock lock(db, 1, 1);
    LockAccess::add(lock, 3, 7);
    // The recorder takes the failed check, so execution goes on to the exception that doLock
    // throws itself.
    EXPECT_THROW(LockAccess::doLock(lock), krv::Exception);
  }
  EXPECT_FALSE(ZtbManager::instance().open(L"x", kFileZtb, kSharedLocking));
  krv::path p;
  p.fullName = L"C:\\model.ztb";
  UseWzqZtb use(p);
  EXPECT_THROW(use.file(), krv::IOErrorException);

  const struct {
    const wchar_t* expression;
    const char* file;
  } cases[] = {
      {L"err == ZT_ERR_NONE", "zodazav/dbx/ztb/lock"},
      {L"it != m_creators.end()", "zodazav/dbx/ztb/ztb"},
      {L"m_file.get()", "zodazav/dbx/ztb/ztb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file));
    const RecordedAssertion r = reportOf(c.expression);
    EXPECT_EQ(r.file, c.file);
    // The line is just required to be set; an exact number would break with edits to the layer's
    // sources.
    EXPECT_GT(r.line, 0);
  }
  EXPECT_EQ(reportOf(L"m_file.get()").messages,
            std::vector<std::wstring>{L"Debug      : no FILE ZTB object available"});
}
