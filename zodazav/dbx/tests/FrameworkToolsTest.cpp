// The catch-all guard, the file utility and the per-drawing moved elements.
#include "AssertionRecorder.h"
#include "BaseTestSupport.h"

#include "Exceptions.h"
#include "MovedElements.h"
#include "fileutil.h"

#include "ap/messagesink.h"
#include "db/dbline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Runs the body under the guard and returns what was printed. The message sink is shared, so it is
// cleared first, or text from an earlier call would be returned as well. The macro supplies the
// handlers and has to follow the try block directly.
std::wstring guarded(const std::function<void()>& body)
{
  plat::messageSink().clear();
  try {
    body();
  }
  KRV_CATCH_ALL
  return plat::messageSink().commandLineText();
}

TEST(CatchAllGuard, EachKindGivesItsOneLine)
{
  // This exception type is swallowed without a word, which gives the same empty text as a body
  // that does not throw.
  EXPECT_EQ(guarded([] { throw krv::ExceptionButNoOutput(); }), L"");
  EXPECT_EQ(guarded([] {}), L"");
  const struct {
    std::function<void()> body;
    std::wstring start;
  } cases[] = {
      {[] { throw krv::NotFoundException("property_owner<>::getCasted<>() Key not found: 42"); },
       L"Caught Exception: property_owner<>::getCasted<>() Key not found: 42 "},
      {[] { throw std::runtime_error("plain"); }, L"Caught Exception: plain "},
      {[] { throw L"wide"; }, L"Caught Exception (tchar): wide "},
      {[] { throw 5; }, L"Unhandled Exception: "},
  };
  for (const auto& c : cases) {
    const std::wstring text = guarded(c.body);
    // Only the start is compared, because the guard adds its place in the source, which changes
    // whenever this file is edited.
    EXPECT_EQ(text.compare(0, c.start.size(), c.start), 0) << std::string(text.begin(), text.end());
    // The guard's own file and line, then one line end.
    EXPECT_NE(text.find(L"FrameworkToolsTest.cpp@"), std::wstring::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 1);
  }
}

class FileUtility : public ::testing::Test {
protected:
  // The result is ignored: a test may have removed the file already.
  void TearDown() override { std::remove(name.c_str()); }
  krv::path write(const std::string& bytes)
  {
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before its path is handed out.
    std::ofstream(name, std::ios::binary) << bytes;
    krv::path p;
    // Widens byte by byte, which is right only for plain ASCII paths.
    p.fullName = std::wstring(name.begin(), name.end());
    return p;
  }
  // One file per test and process: ctest runs the tests of this fixture at
  // the same time, and the program may run whole and shuffled side by side.
  std::string name = ::testing::TempDir() + "krv_fileutil_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                     std::to_string(::getpid()) + ".txt";
};

TEST_F(FileUtility, LinesAreSeparatedOrJoined)
{
  using File = krv::filesystem::file;
  // With flags 0 the lines are joined by a bare line feed: carriage returns go, as do empty lines
  // at the start and the last line end, while an empty line in the middle stays. Flags 1 and 3
  // join without a separator. Bytes are widened one to one, so a UTF-8 byte order mark comes out
  // as three characters.
  const struct {
    std::string bytes;
    std::uint32_t flags;
    std::wstring text;
  } cases[] = {
      {"a\nb\nc\n", 0, L"a\nb\nc"},
      {"a\r\nb\r\nc\r\n", 0, L"a\nb\nc"},
      {"a\nb\nc\n", 1, L"abc"},
      {"a\nb\nc\n", 3, L"abc"},
      {"\n\na\n", 0, L"a"},
      {"a\n\nb", 0, L"a\n\nb"},
      {"\xEF\xBB\xBFx", 0, L"\xEF\xBB\xBFx"},
      {"", 0, L""},
  };
  // Each case writes over the same file; opening it for output truncates it, so nothing of a
  // longer earlier case remains.
  for (const auto& c : cases)
    EXPECT_EQ(File::get_contents_as_text(write(c.bytes), c.flags), c.text) << c.bytes;
}

TEST_F(FileUtility, ExistsAndRemove)
{
  using File = krv::filesystem::file;
  krv::path empty, folder;
  folder.fullName = L"/tmp";
  // An empty path counts as not existing, whereas a folder does exist but is refused by remove.
  EXPECT_FALSE(File::exists(empty));
  EXPECT_TRUE(File::exists(folder));
  EXPECT_FALSE(File::remove(folder));
  const krv::path p = write("x");
  EXPECT_TRUE(File::exists(p));
  EXPECT_TRUE(File::remove(p));
  EXPECT_FALSE(File::exists(p));
  // A second removal reports false, and reading the missing file gives an empty text instead of
  // throwing.
  EXPECT_FALSE(File::remove(p));
  EXPECT_EQ(File::get_contents_as_text(p, 0), L"");
}

class MovedElementsTest : public BaseDbTest {};

TEST_F(MovedElementsTest, RecordsPerDatabaseAndKeepsTheFirstHandler)
{
  krv::MovedElements& moved = krv::MovedElements::instance(db);
  EXPECT_EQ(&moved, &krv::MovedElements::instance(db));
  const AcDbObjectId id = addPoint();
  moved.add(id, AcDbPoint::desc());
  // The same id under a second class: the set of elements still holds one entry, but the grouping
  // by class now has two.
  moved.add<AcDbLine>(id);
  EXPECT_EQ(moved.getAllMovedElements().size(), 1u);
  EXPECT_EQ(moved.getAllMovedElementsByClass().size(), 2u);
  int which = 0;
  moved.add(id, [&] { which = 1; });
  // Ignored, since the id already has a handler. Running the stored one therefore sets 1.
  moved.add(id, [&] { which = 2; });
  ASSERT_EQ(moved.getHandlers().size(), 1u);
  moved.getHandlers().begin()->second();
  EXPECT_EQ(which, 1);
  EXPECT_TRUE(recorder.raised().empty());

  // A null id, of no database, is reported twice and not recorded, but its
  // handler is entered.
  moved.add(AcDbObjectId(), AcDbPoint::desc());
  moved.add(AcDbObjectId(), [] {});
  const std::wstring database = L"id.database() == acdbHostApplicationServices()->workingDatabase()";
  const std::wstring valid = L"!id.isNull() && id.isValid()";
  std::vector<std::wstring> raised;
  for (const RecordedAssertion& a : AssertionRecorder::raised()) raised.push_back(a.expression);
  // Each of the two calls above raises both assertions, first for the database and then for the
  // id, which makes four in this order.
  EXPECT_EQ(raised, (std::vector<std::wstring>{database, valid, database, valid}));
  EXPECT_EQ(moved.getAllMovedElements().size(), 1u);
  // Unlike the element, the handler is kept under the null id.
  EXPECT_EQ(moved.getHandlers().count(AcDbObjectId()), 1u);

  moved.queuePostCloneProcessing();
  EXPECT_TRUE(moved.isPostCloneProcessingQueued());
  moved.clear();
  EXPECT_TRUE(moved.getAllMovedElements().empty());
  EXPECT_TRUE(moved.getAllMovedElementsByClass().empty());
  EXPECT_TRUE(moved.getHandlers().empty());
  EXPECT_FALSE(moved.isPostCloneProcessingQueued());
}

TEST_F(MovedElementsTest, EachDatabaseHasItsOwnObjectDroppedWithIt)
{
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // Queued for one drawing only, so the other one's object must stay untouched.
  krv::MovedElements::instance(db).queuePostCloneProcessing();
  EXPECT_FALSE(krv::MovedElements::instance(other).isPostCloneProcessingQueued());
  // An id of another drawing is recorded after the report.
  krv::MovedElements::instance(db).add(other->modelSpaceId(), AcDbPoint::desc());
  EXPECT_EQ(krv::MovedElements::instance(db).getAllMovedElements().size(), 1u);
  // A single assertion this time: the id is valid, and only its database differs from the working
  // one.
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression,
            L"id.database() == acdbHostApplicationServices()->workingDatabase()");
  destroyDatabase(other);
  // The new database may be given the address of the destroyed one. State kept by address and not
  // dropped with its drawing would then turn up again in the checks below.
  destroyDatabase(db);
  db = new AcDbDatabase(true, true);
  // The former working database is gone, so the new one has to take its place.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  EXPECT_FALSE(krv::MovedElements::instance(db).isPostCloneProcessingQueued());
  EXPECT_TRUE(krv::MovedElements::instance(db).getAllMovedElements().empty());
}

}  // namespace
