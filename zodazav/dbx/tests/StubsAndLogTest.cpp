// The project-database C functions of modules without a database, and the channel logger.
#include "AssertionRecorder.h"
#include "LogLines.h"

#include "dbx_ztb_stubs.h"

#include <gtest/gtest.h>

namespace {

// The four getters with a status answer 3 or -1, and the name getter gives a null pointer.
// krv_ztb_free_ex returns nothing to compare, so its call shows only in the count of six
// assertions, one for each call.
TEST(ZtbStubs, EveryCallReportsItselfAndFindsNothing)
{
  AssertionRecorder recorder;
  EXPECT_EQ(krv_ztb_get(), 3);
  EXPECT_EQ(krv_ztb_put(), 3);
  EXPECT_EQ(krv_ztb_status(), 3);
  EXPECT_EQ(krv_ztb_getupdate_ex(), -1);
  EXPECT_EQ(krv_ztb_getname(), nullptr);
  krv_ztb_free_ex();
  // The count stops the test first, because the loop below would pass over an empty list without
  // checking anything.
  ASSERT_EQ(AssertionRecorder::raised().size(), 6u);
  for (const auto& a : AssertionRecorder::raised())
    EXPECT_EQ(a.messages, std::vector<std::wstring>{L"Debug      : Attempt to use ZTB STUBs!"});
}

TEST(ChannelLog, LinesReachTheirChannelAndDefault)
{
  auto sys = boost::shared_ptr<LogLines>(new LogLines);
  auto all = boost::shared_ptr<LogLines>(new LogLines);
  auto errors = boost::shared_ptr<LogLines>(new LogLines);
  // The same listener is added twice to one channel on purpose. Each line is then expected once in
  // sys, so a repeated registration must not double the delivery.
  krv::addLogListener("sys", sys);
  krv::addLogListener("sys", sys);
  krv::addLogListener(all);
  {
    // The block ends the life of the message before anything is compared. The text "c" and the
    // number 4 join into one line although no newline closes them, and the two newlines before
    // them split off "a" and "b", which makes three lines at level 3.
    krv::LogMessage line("sys");
    line << "a\nb\n" << "c" << 4;
  }
  // A line for "default" reaches the listener added without a channel name and passes by the one
  // on "sys".
  krv::log("default", krv::ERROR, "e");
  EXPECT_EQ(sys->lines, (std::vector<std::string>{"sys/3:a", "sys/3:b", "sys/3:c4"}));
  EXPECT_EQ(all->lines, (std::vector<std::string>{"sys/3:a", "sys/3:b", "sys/3:c4", "default/4:e"}));
  // After clearing, the listener still lives through the pointer held here, but it gets no more
  // lines, so its count stays at 3.
  krv::clearLogs();
  krv::log("sys", krv::DEBUG, "gone");
  EXPECT_EQ(sys->lines.size(), 3u);
  EXPECT_EQ(krv::to_string(static_cast<krv::LogLevel>(9)), L"unknown");
}

// A listener added without a level hears all three levels logged here. Adding it again for DEBUG
// makes a second registration, so level 3 arrives twice and levels 4 and 5 once.
TEST(ChannelLog, ListenersOfOneLevelHearThatLevelOnly)
{
  krv::Log channel;
  auto errors = boost::shared_ptr<LogLines>(new LogLines);
  auto twice = boost::shared_ptr<LogLines>(new LogLines);
  channel.addListener(krv::ERROR, errors);
  // An empty pointer is registered beside a real listener of the same level. Logging at ERROR must
  // pass over it and still deliver "x/4:m" to the other one.
  channel.addListener(krv::ERROR, boost::shared_ptr<krv::ILogListener>());
  channel.addListener(twice);
  channel.addListener(krv::DEBUG, twice);
  for (krv::LogLevel level : {krv::DEBUG, krv::ERROR, krv::FATAL})
    channel.log("x", level, "m");
  EXPECT_EQ(errors->lines, (std::vector<std::string>{"x/4:m"}));
  EXPECT_EQ(twice->lines, (std::vector<std::string>{"x/3:m", "x/3:m", "x/4:m", "x/5:m"}));
}

// Counts the calls of documentName, which is handed over as a plain function pointer and so can't
// carry state of its own. The test using it sets it back to 0 first.
int s_documentAsked = 0;
std::wstring documentName()
{
  ++s_documentAsked;
  return L"Plan 7";
}

TEST(ChannelLog, TheDocumentNameIsAskedForEachChannelThatDelivers)
{
  auto both = boost::shared_ptr<LogLines>(new LogLines);
  krv::addLogListener("sys", both);
  krv::addLogListener(both);
  s_documentAsked = 0;
  krv::setGetAcApDocumentNameFn(&documentName);
  // One line goes to two channels, "sys" and the default one. The same listener sits on both, so
  // it gets the line twice and the name is asked for twice.
  krv::log("sys", krv::DEBUG, "t");
  EXPECT_EQ(s_documentAsked, 2);
  // With a null function the lines still arrive, each with an empty document name, and the counter
  // stays at 2.
  krv::setGetAcApDocumentNameFn(nullptr);
  krv::log("sys", krv::DEBUG, "u");
  krv::clearLogs();
  EXPECT_EQ(s_documentAsked, 2);
  EXPECT_EQ(both->lines, (std::vector<std::string>{"sys/3:t", "sys/3:t", "sys/3:u", "sys/3:u"}));
  EXPECT_EQ(both->documents, (std::vector<std::string>{"Plan 7", "Plan 7", "", ""}));
}

}  // namespace

#include "keyvalue_serialization.h"

namespace {

TEST(KeyValueTable, RegistrationsByTypeAndTheirRemoval)
{
  AssertionRecorder recorder;
  krv::KeyValueSerialization& table = krv::KeyValueSerialization::instance();
  const krv::KeyValueSerialization::Writer writer = [](krv::KeyValueTreeReaderWriter&, const boost::any&) {};
  const krv::KeyValueSerialization::Reader reader = [](krv::KeyValueTreeReaderWriter&, boost::any&) {};
  table.addValue_any(typeid(int), "int32", writer, reader);
  // An empty reader still registers the type for writing, and hasReader then answers false for its
  // name.
  table.addValue_any(typeid(double), "real", writer, krv::KeyValueSerialization::Reader());
  EXPECT_EQ(table.getTypeId(typeid(int)), "int32");
  EXPECT_TRUE(table.hasReader("int32"));
  EXPECT_FALSE(table.hasReader("real"));
  // The table is a single shared instance, so clearing it also keeps these entries from tests that
  // run later. A type looked up afterwards gives an empty name.
  table.clear();
  EXPECT_EQ(table.getTypeId(typeid(int)), "");
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_FALSE(table.hasReader("int32"));
}

}  // namespace
