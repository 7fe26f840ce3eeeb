#include "krv_regkeys.h"

#include "win/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class RegKeysTest : public ::testing::Test {
protected:
  void SetUp() override { ::unsetenv("KRV_REGISTRY_FILE"); }
  void TearDown() override
  {
    HKEY root = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\KrvRegTest", 0, KEY_ALL_ACCESS, &root) == ERROR_SUCCESS) {
      RegCloseKey(root);
      RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\KrvRegTest");
    }
  }
  const CString key = L"Software\\KrvRegTest\\Sub";
};

}  // namespace

TEST_F(RegKeysTest, TypedReadsKeepTheCallersValueUnlessTheTypeFits)
{
  int number = 42;
  EXPECT_EQ(krv_readKey(number, L"Missing", key, HKEY_CURRENT_USER), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(krv_writeKey(CString(L"text"), L"Text", key, HKEY_CURRENT_USER), 0);  // the key is created
  EXPECT_EQ(krv_readKey(number, L"Text", key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(krv_writeKey(17, L"Number", key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(krv_readKey(number, L"Number", key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(number, 17);
  CString text = L"default";
  EXPECT_EQ(krv_readKey(text, L"Number", key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(text, CString(L"default"));
  EXPECT_EQ(krv_readKey(text, L"Text", key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(text, CString(L"text"));
}

TEST_F(RegKeysTest, DoublesAreTextWithSixDecimals)
{
  EXPECT_EQ(krv_writeKey(2.5, L"Scale", key, HKEY_CURRENT_USER), 0);
  CString text;
  krv_readKey(text, L"Scale", key, HKEY_CURRENT_USER);
  EXPECT_EQ(text, CString(L"2.500000"));
  double value = 0.0;
  EXPECT_EQ(krv_readKey(value, L"Scale", key, HKEY_CURRENT_USER), 0);
  EXPECT_DOUBLE_EQ(value, 2.5);
}

TEST_F(RegKeysTest, EmptyTextWritesNothing)
{
  krv_writeKey(CString(L"kept"), L"Name", key, HKEY_CURRENT_USER);
  EXPECT_EQ(krv_writeKey(CString(), L"Name", key, HKEY_CURRENT_USER), 0);
  CString text;
  krv_readKey(text, L"Name", key, HKEY_CURRENT_USER);
  EXPECT_EQ(text, CString(L"kept"));
}

TEST_F(RegKeysTest, ExpandTextComesBackExpanded)
{
  ::setenv("KRV_REGTEST_VAR", "expanded", 1);
  const wchar_t raw[] = L"a%KRV_REGTEST_VAR%b";
  EXPECT_EQ(krv_writeKey(HKEY_CURRENT_USER, key, L"Path", REG_EXPAND_SZ, reinterpret_cast<const unsigned char*>(raw),
                         sizeof raw / sizeof raw[0] * 2),
            0);
  CString text;
  EXPECT_EQ(krv_readKey(text, L"Path", key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(text, CString(L"aexpandedb"));
}

TEST_F(RegKeysTest, GeneralReadHandsOutABufferAndDeleteRemovesOnlyTheValue)
{
  krv_writeKey(5, L"Five", key, HKEY_CURRENT_USER);
  unsigned long type = 0, size = 0;
  unsigned char* data = nullptr;
  EXPECT_EQ(krv_readKey(HKEY_CURRENT_USER, key, L"Five", &type, data, &size), 0);
  EXPECT_EQ(type, unsigned(REG_DWORD));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(*reinterpret_cast<int32_t*>(data), 5);
  delete[] data;
  EXPECT_EQ(krv_delKey(HKEY_CURRENT_USER, key, L"Five"), 0);
  int value = -1;
  EXPECT_EQ(krv_readKey(value, L"Five", key, HKEY_CURRENT_USER), ERROR_FILE_NOT_FOUND);
  CString name;
  EXPECT_EQ(krv_enumKey(name, 0, L"Software\\KrvRegTest", HKEY_CURRENT_USER), 1);  // the key stays
  EXPECT_EQ(name, CString(L"Sub"));
}

TEST_F(RegKeysTest, EnumerationPastTheEndLeavesTheOutput)
{
  krv_writeKey(1, L"First", key, HKEY_CURRENT_USER);
  krv_writeKey(2, L"Second", key, HKEY_CURRENT_USER);
  CString name;
  EXPECT_EQ(krv_enumValue(name, 1, key, HKEY_CURRENT_USER), 1);
  EXPECT_EQ(name, CString(L"Second"));
  EXPECT_EQ(krv_enumValue(name, 2, key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(name, CString(L"Second"));
  EXPECT_EQ(krv_enumKey(name, 0, key, HKEY_CURRENT_USER), 0);
  EXPECT_EQ(krv_enumKey(name, 0, L"Software\\NoSuchKrvKey", HKEY_CURRENT_USER), 0);
}
