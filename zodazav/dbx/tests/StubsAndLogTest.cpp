// The project-database C functions of modules without a database, and the channel logger.
#include "AssertionRecorder.h"

#include "dbx_ztb_stubs.h"
#include "logger.h"

#include <gtest/gtest.h>

namespace {

struct Lines : krv::ILogListener {
  std::vector<std::string> lines;
  void onLog(const std::string&, const std::string& channel, krv::LogLevel level, const std::string& text) override
  {
    lines.push_back(channel + "/" + std::to_string(level) + ":" + text);
  }
};

TEST(ZtbStubs, EveryCallReportsItselfAndFindsNothing)
{
  AssertionRecorder recorder;
  EXPECT_EQ(krv_ztb_get(), 3);
  EXPECT_EQ(krv_ztb_put(), 3);
  EXPECT_EQ(krv_ztb_status(), 3);
  EXPECT_EQ(krv_ztb_getupdate_ex(), -1);
  EXPECT_EQ(krv_ztb_getname(), nullptr);
  krv_ztb_free_ex();
  ASSERT_EQ(AssertionRecorder::raised().size(), 6u);
  for (const auto& a : AssertionRecorder::raised())
    EXPECT_EQ(a.messages, std::vector<std::wstring>{L"Debug      : Attempt to use ZTB STUBs!"});
}

TEST(ChannelLog, LinesReachTheirChannelAndDefault)
{
  auto sys = boost::shared_ptr<Lines>(new Lines);
  auto all = boost::shared_ptr<Lines>(new Lines);
  auto errors = boost::shared_ptr<Lines>(new Lines);
  krv::addLogListener("sys", sys);
  krv::addLogListener("sys", sys);
  krv::addLogListener(all);
  {
    krv::LogMessage line("sys");
    line << "a\nb\n" << "c" << 4;
  }
  krv::log("default", krv::ERROR, "e");
  EXPECT_EQ(sys->lines, (std::vector<std::string>{"sys/3:a", "sys/3:b", "sys/3:c4"}));
  EXPECT_EQ(all->lines, (std::vector<std::string>{"sys/3:a", "sys/3:b", "sys/3:c4", "default/4:e"}));
  krv::clearLogs();
  krv::log("sys", krv::DEBUG, "gone");
  EXPECT_EQ(sys->lines.size(), 3u);
  EXPECT_EQ(krv::to_string(static_cast<krv::LogLevel>(9)), L"unknown");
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
  table.addValue_any(typeid(double), "real", writer, krv::KeyValueSerialization::Reader());
  EXPECT_EQ(table.getTypeId(typeid(int)), "int32");
  EXPECT_TRUE(table.hasReader("int32"));
  EXPECT_FALSE(table.hasReader("real"));
  table.clear();
  EXPECT_EQ(table.getTypeId(typeid(int)), "");
  EXPECT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_FALSE(table.hasReader("int32"));
}

}  // namespace
