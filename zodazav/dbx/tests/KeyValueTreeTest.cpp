// The registry key/value tree, its enumeration, and typed values written and
// read through the key/value table.
#include "AssertionRecorder.h"
#include "LogLines.h"

#include "keyvalue_serialization.h"
#include "keyvalue_tree.h"

#include "ap/messagesink.h"
#include "win/registry.h"

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using krv::KeyValueTreeReaderWriter;

class KeyValueTree : public ::testing::Test {
protected:
  void SetUp() override
  {
    ::unsetenv("KRV_REGISTRY_FILE");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"A");
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"A");
    krv::KeyValueSerialization::instance().clear();
  }
  AssertionRecorder recorder;
};

// A registry failure is reported on standard error, which stays a byte
// stream: narrow output after the report still arrives.
TEST(KeyValueTreeDeathTest, AFailedWriteIsReportedAndLaterNarrowOutputStillArrives)
{
  const std::string style = ::testing::FLAGS_gtest_death_test_style;
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_EXIT(
      {
        const DWORD value = 1;
        const bool written = krv::registry::set(nullptr, L"A", L"v", REG_DWORD, &value, sizeof value, 0);
        std::fputs("cadhost: a later narrow message\n", stderr);
        std::exit(written ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "registry::set\\(\\): [^\n]+\n\n?cadhost: a later narrow message\n");
  ::testing::FLAGS_gtest_death_test_style = style;
}

TEST_F(KeyValueTree, NodesAreKeysAndValuesAreTexts)
{
  KeyValueTreeReaderWriter tree("A\\B");
  tree.nodeBegin("x").nodeBegin("y").keyvalue("v", "1").keyvalue("empty", "");
  EXPECT_EQ(tree.path(), "A\\B\\x\\y");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A\\B\\x\\y", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  const DWORD number = 5;
  RegSetValueExW(key, L"d", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);
  // An expandable text gives the values of the variables it names; an unset
  // one stays as it is.
  ::setenv("KRV_KEYVALUE_TEST_DIR", "/data/krv", 1);
  ::unsetenv("KRV_KEYVALUE_TEST_UNSET");
  const std::wstring expandable = L"%KRV_KEYVALUE_TEST_DIR%/x;%KRV_KEYVALUE_TEST_UNSET%";
  RegSetValueExW(key, L"e", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable.c_str()),
                 static_cast<DWORD>(2 * expandable.size() + 2));
  RegCloseKey(key);
  EXPECT_EQ(tree.get_keyvalue("e"), std::string("/data/krv/x;%KRV_KEYVALUE_TEST_UNSET%"));
  ::unsetenv("KRV_KEYVALUE_TEST_DIR");
  EXPECT_EQ(tree.get_keyvalue("v"), std::string("1"));
  EXPECT_EQ(tree.get_keyvalue("empty"), std::string(""));
  EXPECT_EQ(tree.get_keyvalue("d"), std::string(""));
  EXPECT_EQ(tree.get_keyvalue("none", "dflt"), "dflt");
  tree.nodeEnd().nodeEnd().nodeEnd().nodeEnd();
  EXPECT_EQ(tree.path(), "A\\B");
  EXPECT_FALSE(tree.get_keyvalue("v"));
}

// The variables an expandable text names are expanded once: a value that
// names another variable gives that name, as an expandable text holding it.
TEST_F(KeyValueTree, AnExpandableTextIsExpandedOnce)
{
  ::setenv("KRV_KEYVALUE_TEST_OUTER", "%KRV_KEYVALUE_TEST_INNER%", 1);
  ::setenv("KRV_KEYVALUE_TEST_INNER", "deep", 1);
  KeyValueTreeReaderWriter tree("A");
  tree.keyvalue("plain", "%KRV_KEYVALUE_TEST_OUTER%");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const std::wstring expandable = L"[%KRV_KEYVALUE_TEST_OUTER%]";
  RegSetValueExW(key, L"e", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable.c_str()),
                 static_cast<DWORD>(2 * expandable.size() + 2));
  RegCloseKey(key);
  EXPECT_EQ(tree.get_keyvalue("e"), std::string("[%KRV_KEYVALUE_TEST_INNER%]"));
  EXPECT_EQ(tree.get_keyvalue("plain"), std::string("%KRV_KEYVALUE_TEST_OUTER%"));
  ::unsetenv("KRV_KEYVALUE_TEST_OUTER");
  ::unsetenv("KRV_KEYVALUE_TEST_INNER");
}

TEST_F(KeyValueTree, TypedReadsReportBadTexts)
{
  KeyValueTreeReaderWriter tree("A");
  tree.keyvalue("n", "12x").keyvalue("m", "12").keyvalue("b", "1");
  EXPECT_EQ(krv::readKeyValue<int>(tree, "m", 7), 12);
  EXPECT_TRUE(krv::readKeyValue<bool>(tree, "b", false));
  EXPECT_EQ(krv::readKeyValue<int>(tree, "missing", 7), 7);
  EXPECT_TRUE(plat::messageSink().commandLineText().empty());
  EXPECT_EQ(krv::readKeyValue<int>(tree, "n", 7), 7);
  const std::wstring printed = plat::messageSink().commandLineText();
  EXPECT_EQ(printed.rfind(L"Caught Exception: ", 0), 0u);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), L'\n'), 1);
}

TEST_F(KeyValueTree, EnumerationGivesValuesThenSubkeys)
{
  KeyValueTreeReaderWriter tree("A");
  tree.keyvalue("a", "1").keyvalue("b", "2");
  tree.nodeBegin("k1").keyvalue("z", "").nodeEnd().nodeBegin("k2").keyvalue("z", "").nodeEnd();
  std::vector<std::wstring> names;
  std::vector<int> kinds;
  for (auto it = tree.get_keyvalue_iterator(); !it.atEnd(); it.next()) {
    names.push_back(it.name());
    kinds.push_back(it.kind());
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a", L"b", L"k1", L"k2"}));
  EXPECT_EQ(kinds, (std::vector<int>{4, 4, 16, 16}));
  KeyValueTreeReaderWriter missing("A\\nothing");
  EXPECT_TRUE(missing.get_keyvalue_iterator().atEnd());
}

TEST_F(KeyValueTree, TypedValuesThroughTheTable)
{
  krv::KeyValueSerialization& table = krv::KeyValueSerialization::instance();
  table.addValue_any(
      typeid(int), "int32",
      [](KeyValueTreeReaderWriter& t, const boost::any& v) { t.keyvalue("v", std::to_string(boost::any_cast<int>(v))); },
      [](KeyValueTreeReaderWriter& t, boost::any& v) { v = krv::readKeyValue<int>(t, "v", 0); });
  KeyValueTreeReaderWriter tree("A");
  EXPECT_TRUE(table.tryWrite(tree, "first", boost::any(41)));
  EXPECT_TRUE(table.tryWrite(tree, "second", boost::any(42)));
  EXPECT_FALSE(table.tryWrite(tree, "empty", boost::any()));
  EXPECT_EQ(tree.path(), "A");
  tree.keyvalue("plain", "x");
  EXPECT_EQ(tree.nodeBegin("first").get_keyvalue("__type"), std::string("int32"));
  tree.nodeEnd();

  boost::any value;
  ASSERT_TRUE(table.tryRead(tree, "second", value));
  EXPECT_EQ(boost::any_cast<int>(value), 42);
  krv::KeyValueStorage storage;
  tree.read(storage);
  EXPECT_EQ(storage.getValue<int>("first", 0), 41);
  EXPECT_EQ(storage.getValue<int>("second", 0), 42);
  EXPECT_TRUE(storage.get("plain").empty());
  EXPECT_EQ(storage.m_values->size(), 3u);
  EXPECT_EQ(tree.path(), "A");

  table.clear();
  EXPECT_FALSE(table.tryRead(tree, "first", value));
  EXPECT_FALSE(table.tryWrite(tree, "first", boost::any(1)));
}

TEST_F(KeyValueTree, ANodeWithoutAKnownTypeIsNotRead)
{
  krv::KeyValueSerialization& table = krv::KeyValueSerialization::instance();
  table.addValue_any(
      typeid(int), "int32", krv::KeyValueSerialization::Writer(),
      [](KeyValueTreeReaderWriter& t, boost::any& v) { v = krv::readKeyValue<int>(t, "v", 0); });
  KeyValueTreeReaderWriter tree("A");
  tree.nodeBegin("bare").keyvalue("v", "5").nodeEnd();
  tree.nodeBegin("odd").keyvalue("__type", "none").keyvalue("v", "5").nodeEnd();
  auto lines = boost::shared_ptr<LogLines>(new LogLines);
  krv::addLogListener("KeyValueSerialization::tryRead", lines);

  const struct {
    const char* id;
    const wchar_t* expression;
    const char* line;
  } cases[] = {{"bare", L"type", "FAILED to read __type for id 'bare'\n"},
               {"missing", L"type", "FAILED to read __type for id 'missing'\n"},
               {"odd", L"it != any_readers.end()",
                "FAILED to find serialization function for id 'odd' and type: none\n"}};
  for (const auto& c : cases) {
    AssertionRecorder::raised().clear();
    lines->lines.clear();
    boost::any value = std::string("kept");
    EXPECT_FALSE(table.tryRead(tree, c.id, value)) << c.id;
    EXPECT_EQ(boost::any_cast<std::string>(value), "kept") << c.id;
    EXPECT_EQ(tree.path(), "A") << c.id;
    ASSERT_EQ(AssertionRecorder::raised().size(), 1u) << c.id;
    EXPECT_EQ(AssertionRecorder::raised()[0].expression, c.expression) << c.id;
    const std::string expected = std::string("KeyValueSerialization::tryRead/3:") + c.line;
    EXPECT_EQ(lines->lines, std::vector<std::string>{expected}) << c.id;
  }
  krv::clearLogs();
}

TEST(KeyValueStorageTable, CopiesShareOneTable)
{
  krv::KeyValueStorage a;
  krv::KeyValueStorage b = a;
  b.put("k", 1.5).put("k", 2.5);
  EXPECT_EQ(a.getValue<double>("k", 0), 2.5);
  EXPECT_EQ(a.getValue<int>("k", 7), 7);
  EXPECT_TRUE(a.get("none").empty());
  EXPECT_TRUE(krv::KeyValueStorage().m_values->empty());
}

}  // namespace
