/*
 * Checks the report's exact layout, the handler and cancel rules, the ignore lists and the
 * assertion macros. Handlers and ignore rules are static and outlast a test, so tests that depend
 * on an untouched table run in a child process and signal failure through its exit code. The
 * others run in the test process and register some handler first, which keeps their assertions
 * from throwing. The handlers record what they receive in globals that the checks then read.
 */
#include "SmartAssert.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace krv::smartassert;

namespace {

// Spelled out apart from the constants in the source file, so a change of width there makes the
// exact comparisons fail.
const std::wstring kEq(79, L'=');
const std::wstring kDash(79, L'-');

std::wstring wideReport(const SmartAssertContext& c)
{
  std::wostringstream out;
  c.toStream(out);
  return out.str();
}

// Shared by all tests in the process; entries are the handler's letter followed by the level's
// number, so "A2" means handlerA was called for AL_ERROR.
std::vector<std::string> g_calls;
void handlerA(const SmartAssertContext& c) { g_calls.push_back("A" + std::to_string(c.getLevel())); }
void handlerB(const SmartAssertContext& c) { g_calls.push_back("B" + std::to_string(c.getLevel())); }
void cancellingHandler(const SmartAssertContext&) { SmartAssert::cancel(); }

// Runs body in a fresh child process, where no handler has ever been
// registered and the ignore lists are empty; the child exits 0 on success.
#define IN_FRESH_PROCESS(body)                                        \
  EXPECT_EXIT(                                                        \
      {                                                               \
        body;                                                         \
        std::exit(0);                                                 \
      },                                                              \
      ::testing::ExitedWithCode(0), "")

// A failed EXPECT in a child process would not reach the parent, so a failed condition ends the
// child with code 1, which IN_FRESH_PROCESS doesn't accept. Conditions with a braced list need a
// second pair of parentheses, because the preprocessor splits macro arguments at commas that only
// braces enclose.
#define CHILD_CHECK(cond)                                      \
  do {                                                         \
    if (!(cond)) {                                             \
      std::cerr << "check failed: " #cond << std::endl;        \
      std::exit(1);                                            \
    }                                                          \
  } while (0)

class SmartAssertTest : public ::testing::Test {
protected:
  // The "threadsafe" style starts the test program anew for the child instead of continuing from
  // the parent's present state. This is what gives the child an empty handler table even if
  // earlier tests have registered handlers. g_calls is cleared because tests in the same process
  // share it.
  void SetUp() override
  {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    g_calls.clear();
  }
};

}  // namespace

TEST_F(SmartAssertTest, FreshAssertionReportsFiveLines)
{
  // Nothing but the expression is set, so this also pins the defaults: level AL_DEBUG, and no File
  // line while the name is empty.
  SmartAssertContext c(std::string("x > 0"));
  EXPECT_EQ(wideReport(c), kEq + L"\nDEBUG LEVEL ASSERTION FAILED:\n" + kDash + L"\nExpression : x > 0\n" + kEq + L"\n");
}

TEST_F(SmartAssertTest, FullReportInWideAndNarrowForm)
{
  SmartAssertContext c(std::wstring(L"a == b"));
  c.setFileName("src/a");
  c.setFileLine(12);
  c.addMessage(L"Error      : B\u00fcgel");
  // "b" is added before "a" but expected after it, since values print in name order.
  c.addValuePair(L"b", L"2");
  c.addValuePair(L"a", L"1");
  c.addValuePair(L"a", L"3");  // replaces
  c.addValuePair(L"", L"x");   // no name: nothing
  c.addMessage(L"");           // empty: nothing
  c.setLevel(AL_ERROR);

  const std::wstring expected = kEq + L"\nERROR LEVEL ASSERTION FAILED:\n" + kDash +
                                L"\nExpression : a == b\nFile       : src/a @ 12\nError      : B\u00fcgel\n"
                                L"     a = '3'\n     b = '2'\n" +
                                kEq + L"\n";
  EXPECT_EQ(wideReport(c), expected);

  std::ostringstream narrow;
  c.toStream(narrow);
  // The narrow form must equal the wide one converted as a whole. The byte check that follows
  // holds where the ANSI code page is Windows-1252.
  EXPECT_EQ(narrow.str(), plat::toAnsi(expected));
  EXPECT_NE(narrow.str().find("B\xfcgel"), std::string::npos);  // Windows-1252 byte for the umlaut
}

TEST_F(SmartAssertTest, UnknownLevelPrintsNoLevelWordAndGreekBecomesQuestionMarks)
{
  SmartAssertContext c(std::wstring(L"\u03b1\u03b2"));
  // A value with no enumerator shows that the heading keeps its form without a level word. The two
  // Greek letters have no counterpart in Windows-1252, hence one question mark for each.
  c.setLevel(static_cast<AssertionLevel>(7));
  std::ostringstream narrow;
  c.toStream(narrow);
  EXPECT_NE(narrow.str().find("\nASSERTION FAILED:\n"), std::string::npos);
  EXPECT_NE(narrow.str().find("Expression : ??\n"), std::string::npos);
}

TEST_F(SmartAssertTest, LevelCallsAddPrefixedMessagesAndSetLevel)
{
  SmartAssertContext c(std::string("e"));
  {
    SmartAssert a(std::string("e"));
    // Empty text still yields a message, because the prefix is put in front before the context
    // drops empty ones.
    a.debug("");
    EXPECT_EQ(a.context().getLevel(), AL_DEBUG);
    EXPECT_EQ(a.context().getMessages(), std::vector<std::wstring>{L"Debug      : "});
    a.warning(L"w");
    a.error("e");
    EXPECT_EQ(a.context().getLevel(), AL_ERROR);
    EXPECT_EQ(a.context().getMessages(),
              (std::vector<std::wstring>{L"Debug      : ", L"Warning    : w", L"Error      : e"}));
    a.msg("m").msg(L"n");
    EXPECT_EQ(a.context().getMessages().back(), L"Message    : n");
    // Copied out because the assertion, and the context inside it, is gone after the inner scope.
    c = a.context();
    // The assertion ends at AL_ERROR, so handlerA is not called for it; an entry for another level
    // is enough to stop the throw.
    SmartAssert::regHandlerFn(AL_FATAL, handlerA);  // keep this one from throwing
  }
  // One message each from debug, warning and error, and two from msg.
  EXPECT_EQ(c.getMessages().size(), 5u);
}

TEST_F(SmartAssertTest, WithoutHandlerAssertionThrowsAfterWritingItsReport)
{
  IN_FRESH_PROCESS({
    bool threw = false;
    try {
      int x = 1;
      // The assertion is a temporary destroyed at the end of this statement, after error() has set
      // message and level. The exception therefore leaves from inside the try block and carries
      // the full narrow report.
      KRV_ASSERT(x == 2)(x).error("bad x");
    } catch (const std::runtime_error& e) {
      threw = true;
      const std::string what = e.what();
      CHILD_CHECK(what.find("ERROR LEVEL ASSERTION FAILED:") != std::string::npos);
      CHILD_CHECK(what.find("Expression : x == 2") != std::string::npos);
      CHILD_CHECK(what.find("     x = '1'") != std::string::npos);
      CHILD_CHECK(what.find("Error      : bad x") != std::string::npos);
    }
    CHILD_CHECK(threw);
  });
}

// The report reaches standard error as UTF-8 bytes, and standard error
// stays a byte stream: a narrow message written after it arrives too.
TEST_F(SmartAssertTest, ANarrowMessageAfterAnAssertionStillReachesStandardError)
{
  // The handler keeps the assertion from throwing, so the later narrow write is reached. In the
  // pattern, "=+" stands for the closing rule, which ties the two outputs together in order. The
  // literal is split before "e" because that letter is a hex digit and would otherwise be read as
  // part of the \x9f escape.
  EXPECT_EXIT(
      {
        SmartAssert::regHandlerFn(AL_DEBUG, handlerA);
        KRV_ASSERT(1 == 2).debug(L"Gr\u00f6\u00dfe");
        std::fputs("cadhost: a later narrow message\n", stderr);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "Debug      : Gr\xc3\xb6\xc3\x9f" "e\n=+\ncadhost: a later narrow message\n");
}

TEST_F(SmartAssertTest, MacroChainsValuesAndFileContext)
{
  SmartAssert::regHandlerFn(AL_ERROR, handlerA);
  struct Capture {
    // Keeps a copy, since the assertion that owns the context no longer exists when the checks
    // read it. The function-local static lets a plain static function store it.
    static void fn(const SmartAssertContext& c) { last() = c; }
    static SmartAssertContext& last()
    {
      static SmartAssertContext ctx(std::string(""));
      return ctx;
    }
  };
  SmartAssert::regHandlerFn(AL_ERROR, Capture::fn);
  const int a = 4;
  const double b = 2.5;
  const std::string s = "text";
  // The values are recorded under the text of their expressions, and int, double and string all
  // arrive as text: 4, 2.5 and "text".
  KRV_ASSERT(a < 0)(a)(b)(s).error(L"oops");
  const SmartAssertContext& c = Capture::last();
  EXPECT_EQ(c.getExpression(), L"a < 0");
  EXPECT_EQ(c.getFileName(), __FILE__);
  EXPECT_GT(c.getFileLine(), 0);
  const std::map<std::wstring, std::wstring> expected{{L"a", L"4"}, {L"b", L"2.5"}, {L"s", L"text"}};
  EXPECT_EQ(c.getValuePairs(), expected);
  EXPECT_EQ(g_calls, std::vector<std::string>{"A2"});

  // A true condition builds nothing.
  KRV_ASSERT(a > 0)(a).error("never");
  // Still the one call from the failed assertion above.
  EXPECT_EQ(g_calls.size(), 1u);
  // This test runs in the shared process, so it takes its handlers out again. The AL_ERROR entry
  // stays in the table with whatever is left in its list.
  SmartAssert::unregHandlerFn(Capture::fn);
  SmartAssert::unregHandlerFn(handlerA);
}

TEST_F(SmartAssertTest, HandlersAreCalledPerLevelInRegistrationOrder)
{
  // After the three registrations the AL_WARNING list is A, B, A and the AL_FATAL list is A, A.
  // Unregistering handlerA once removes the first match in each, which leaves B, A for AL_WARNING:
  // the order of the rest is kept.
  IN_FRESH_PROCESS({
    SmartAssert::regHandlerFn(handlerA);
    SmartAssert::regHandlerFn(AL_WARNING, handlerB);
    SmartAssert::regHandlerFn(handlerA);  // twice: called twice
    { KRV_ASSERT(false).warning("w"); }
    CHILD_CHECK((g_calls == std::vector<std::string>{"A0", "B0", "A0"}));
    g_calls.clear();
    { KRV_ASSERT(false).fatal("f"); }
    CHILD_CHECK((g_calls == std::vector<std::string>{"A3", "A3"}));

    // One unregistration removes one occurrence per level.
    SmartAssert::unregHandlerFn(handlerA);
    g_calls.clear();
    { KRV_ASSERT(false).warning("w"); }
    CHILD_CHECK((g_calls == std::vector<std::string>{"B0", "A0"}));
    SmartAssert::unregHandlerFn(handlerA);
    SmartAssert::unregHandlerFn(handlerB);
    SmartAssert::unregHandlerFn(handlerB);            // not registered: nothing
    SmartAssert::unregHandlerFn(AL_FATAL, handlerB);  // not registered: nothing

    // Every list is empty now, but the table still knows its levels: no throw.
    g_calls.clear();
    bool threw = false;
    try {
      // A table with four empty lists is not an empty table, and only the latter makes report()
      // throw by itself.
      KRV_ASSERT(false).error("e");
    } catch (...) {
      threw = true;
    }
    CHILD_CHECK(!threw);
    CHILD_CHECK(g_calls.empty());
  });
}

TEST_F(SmartAssertTest, HandlerForOtherLevelOnlyMeansNoCallAndNoThrow)
{
  IN_FRESH_PROCESS({
    SmartAssert::regHandlerFn(AL_ERROR, handlerA);
    bool threw = false;
    try {
      // AL_DEBUG has no entry, so no handler runs, yet the AL_ERROR entry makes the table
      // non-empty and the assertion passes quietly.
      KRV_ASSERT(false).debug("d");
    } catch (...) {
      threw = true;
    }
    CHILD_CHECK(!threw);
    CHILD_CHECK(g_calls.empty());
  });
}

TEST_F(SmartAssertTest, CancelTurnsTheHandledAssertionIntoAnException)
{
  IN_FRESH_PROCESS({
    SmartAssert::regHandlerFn(AL_ERROR, cancellingHandler);
    SmartAssert::regHandlerFn(AL_ERROR, handlerA);
    bool threw = false;
    try {
      // The cancelling handler comes first in the list, so the recorded "A2" proves that the loop
      // goes on after cancel() and the throw follows it.
      KRV_ASSERT(false).error("first");
    } catch (const std::runtime_error&) {
      threw = true;
    }
    CHILD_CHECK(threw);
    CHILD_CHECK((g_calls == std::vector<std::string>{"A2"}));  // all handlers ran first

    SmartAssert::unregHandlerFn(cancellingHandler);
    threw = false;
    try {
      // The cancelling handler had to be unregistered first, or it would set the flag again. That
      // nothing is thrown now shows the first report cleared it.
      KRV_ASSERT(false).error("second");
    } catch (...) {
      threw = true;
    }
    CHILD_CHECK(!threw);
  });
}

TEST_F(SmartAssertTest, IgnoreListsMarkReportsOnly)
{
  IN_FRESH_PROCESS({
    SmartAssertContext c(std::string("e"));
    c.setFileName("f");
    c.setFileLine(5);
    CHILD_CHECK(!SmartAssert::is_ignored(c));

    SmartAssert::ignore_file_line("f", 5);
    SmartAssert::ignore_file_line("f", 5);
    CHILD_CHECK(SmartAssert::is_ignored(c));
    c.setFileLine(7);
    CHILD_CHECK(!SmartAssert::is_ignored(c));
    SmartAssert::ignore_file_line("f", 7);  // a second line widens to the whole file
    c.setFileLine(99);
    CHILD_CHECK(SmartAssert::is_ignored(c));

    SmartAssert::ignore_file(nullptr);
    SmartAssert::ignore_file_line(nullptr, 3);
    c.setFileName("F");  // names compare case-sensitively
    CHILD_CHECK(!SmartAssert::is_ignored(c));
    SmartAssert::ignore_file("F");
    CHILD_CHECK(SmartAssert::is_ignored(c));
    CHILD_CHECK(wideReport(c).find(L"ASSERTION FAILED: (ignored)\n") != std::wstring::npos);

    // Ignored or not, without a handler the assertion still throws.
    bool threw = false;
    try {
      // Built without the macro, so file and line are chosen freely. "F" is ignored as a whole,
      // yet the temporary's destructor throws, because the ignore lists play no part in that
      // decision.
      createSmartAssert("z").setFileContext("F", 1).error("e");
    } catch (const std::runtime_error&) {
      threw = true;
    }
    CHILD_CHECK(threw);
  });
}

TEST_F(SmartAssertTest, IgnoredLevelMarksEveryAssertionOfThatLevel)
{
  // The level alone decides for w, as its file is in no list. d keeps the default AL_DEBUG and is
  // not matched.
  IN_FRESH_PROCESS({
    SmartAssert::ignore_level(AL_WARNING);
    SmartAssertContext w(std::string("w"));
    w.setLevel(AL_WARNING);
    w.setFileName("anything.cpp");
    CHILD_CHECK(SmartAssert::is_ignored(w));
    SmartAssertContext d(std::string("d"));
    CHILD_CHECK(!SmartAssert::is_ignored(d));
  });
}

TEST_F(SmartAssertTest, CopyKeepsReferencesToTheSource)
{
  // The table is shared with the other tests of this process, so handlerA stays registered after
  // this one.
  SmartAssert::regHandlerFn(AL_FATAL, handlerA);  // any registration keeps destructors from throwing
  SmartAssert original(std::string("x"));
  original.setFileContext("copy.cpp", 3);
  SmartAssert copy(original);
  // Compares addresses: the copy's references lead to the original, whereas its context is a copy
  // of its own.
  EXPECT_EQ(&copy.SMART_ASSERT_A, &original);
  EXPECT_EQ(&copy.SMART_ASSERT_B, &original);
  EXPECT_EQ(copy.context().getFileName(), "copy.cpp");
}

namespace {
std::vector<SmartAssertContext> g_reports;
// Stores copies, so the reports can be examined after their assertions are destroyed.
void keepReport(const SmartAssertContext& c) { g_reports.push_back(c); }
}  // namespace

// A report with a fixed source names it and its line whatever path the code
// was built from, and the ignore lists match on them.
TEST_F(SmartAssertTest, FixedSourceAndLineReachTheReportAndTheIgnoreLists)
{
  // Three reports are expected from four statements: the failed condition and the two
  // unconditional KRV_REPORT_AT calls, while the condition that holds adds none. The second has no
  // level call and so keeps the default level and an empty message list. The references first,
  // second and third point into g_reports, and the closing KRV_ASSERT appends to it and may move
  // its elements, so they must not be read after that.
  IN_FRESH_PROCESS({
    SmartAssert::regHandlerFn(keepReport);
    SmartAssert::ignore_file_line("geom/dbx/x/table", 44);
    const std::string id = "label.target_point";
    const bool found = false;
    KRV_ASSERT_AT(found, "geom/dbx/x/table", 44)(id).debug("id not found");
    KRV_ASSERT_AT(!found, "geom/dbx/x/table", 45)(id).debug("never");  // holds: nothing built
    KRV_REPORT_AT("it->second.getter_pos", "geom/dbx/x/table", 58);
    KRV_REPORT_AT("0", "other/name", 44)(id).error("e");
    CHILD_CHECK(g_reports.size() == 3u);

    const SmartAssertContext& first = g_reports[0];
    CHILD_CHECK(first.getExpression() == L"found");
    CHILD_CHECK(first.getFileName() == "geom/dbx/x/table");
    CHILD_CHECK(first.getFileLine() == 44);
    CHILD_CHECK(first.getLevel() == AL_DEBUG);
    CHILD_CHECK((first.getValuePairs() == std::map<std::wstring, std::wstring>{{L"id", L"label.target_point"}}));
    CHILD_CHECK(SmartAssert::is_ignored(first));
    CHILD_CHECK(wideReport(first).find(L"File       : geom/dbx/x/table @ 44\n") != std::wstring::npos);

    const SmartAssertContext& second = g_reports[1];
    CHILD_CHECK(second.getExpression() == L"it->second.getter_pos");
    CHILD_CHECK(second.getFileLine() == 58);
    CHILD_CHECK(second.getMessages().empty());
    CHILD_CHECK(!SmartAssert::is_ignored(second));  // another line of the same source

    const SmartAssertContext& third = g_reports[2];
    CHILD_CHECK(third.getFileName() == "other/name");
    CHILD_CHECK(third.getLevel() == AL_ERROR);
    CHILD_CHECK(!SmartAssert::is_ignored(third));  // the same line of another source
    SmartAssert::ignore_file("other/name");
    CHILD_CHECK(SmartAssert::is_ignored(third));

    // The plain form still names this file and line.
    KRV_ASSERT(found);
    CHILD_CHECK(g_reports.back().getFileName() == __FILE__);
    CHILD_CHECK(g_reports.back().getFileLine() == __LINE__ - 2);
  });
}
