/*
 * Exercises the registry functions through their calls alone, on keys, values, names, sizes and
 * handles, and expands a stored text from the environment. The fixture holds a TempRegistry and
 * thin wrappers: some hand the raw status back, so a test can expect a refusal as easily as a
 * success, while others check the status themselves. Two enumerators collect names into vectors
 * that are compared whole, order included. A key that a test creates or opens is the test's to
 * close. The last test stays outside the fixture because it has to start without a registry file.
 */
#include "win/environment.h"
#include "win/registry.h"

#include "TempRegistry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Registry : public ::testing::Test {
protected:
  // The caller owns the returned key and must close it. A failure is recorded but does not stop
  // the test, because gtest's ASSERT macros need a function returning void; the caller then goes
  // on with whatever key holds, null at first. The root may also be an ordinary open key, which
  // makes path relative to it.
  HKEY create(const wchar_t* path, HKEY root = HKEY_CURRENT_USER, DWORD* disposition = nullptr)
  {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &key, disposition),
              ERROR_SUCCESS);
    return key;
  }
  static LONG setText(HKEY key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ)
  {
    return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * 2));
  }
  static LONG setDword(HKEY key, const wchar_t* name, DWORD value)
  {
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  }
  // Asks for the size first, then reads into a buffer of that size. An absent value gives the
  // marker "<missing>", so a test can tell it from an empty text.
  static std::wstring text(HKEY key, const wchar_t* name)
  {
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return L"<missing>";
    // One zeroed element more than the value needs, so the result ends in a terminator even if the
    // stored text has none: 24 bytes give 24 / 4 + 1 = 7 elements.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer.data()), &size),
              ERROR_SUCCESS);
    return buffer.data();
  }

  // Built with the fixture object, which gtest makes anew for each test, so it is in place before
  // the test body runs and goes away after it.
  TempRegistry m_registry;
};

// Returns the names in the order the enumeration gives them, without sorting, since that order is
// what the tests check.
std::vector<std::wstring> valueNames(HKEY key)
{
  std::vector<std::wstring> names;
  wchar_t name[64];
  for (DWORD i = 0;; ++i) {
    // In and out: room in characters before the call, length without the terminator after it. It
    // has to be reset every round; left at 4 after "zeta", it would be too small for "Alpha".
    DWORD cch = 64;
    const LONG r = RegEnumValueW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    EXPECT_EQ(r, ERROR_SUCCESS);
    // Any other status would repeat for ever at rising indexes, so the loop ends after recording
    // it.
    if (r != ERROR_SUCCESS) break;
    EXPECT_EQ(cch, std::wcslen(name));
    names.push_back(name);
  }
  return names;
}

std::vector<std::wstring> subkeyNames(HKEY key)
{
  std::vector<std::wstring> names;
  wchar_t name[64];
  for (DWORD i = 0;; ++i) {
    DWORD cch = 64;
    const LONG r = RegEnumKeyExW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_NO_MORE_ITEMS) break;
    EXPECT_EQ(r, ERROR_SUCCESS);
    if (r != ERROR_SUCCESS) break;
    names.push_back(name);
  }
  return names;
}

}  // namespace

TEST_F(Registry, EnumeratesValuesInCreationOrderAndSubkeysByFoldedName)
{
  HKEY key = create(L"Software\\Enum");
  for (const wchar_t* name : {L"zeta", L"Alpha", L"mid"}) ASSERT_EQ(setDword(key, name, 1), ERROR_SUCCESS);
  ASSERT_EQ(setDword(key, L"ZETA", 2), ERROR_SUCCESS);  // a rewrite keeps its place and spelling
  for (const wchar_t* sub : {L"b", L"\u00e4", L"C", L"A"}) RegCloseKey(create(sub, key));

  EXPECT_EQ(valueNames(key), (std::vector<std::wstring>{L"zeta", L"Alpha", L"mid"}));
  EXPECT_EQ(subkeyNames(key), (std::vector<std::wstring>{L"A", L"b", L"C", L"\u00e4"}));

  // Room for one character and the terminator: "A" just fits, while "Alpha" at index 1 needs six.
  wchar_t small[2];
  DWORD cch = 2;
  EXPECT_EQ(RegEnumKeyExW(key, 0, small, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegEnumValueW(key, 1, small, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  RegCloseKey(key);
}

TEST_F(Registry, QueryAnswersSizesAndMoreDataWithTheNeededSize)
{
  HKEY key = create(L"Software\\Sizes");
  const BYTE blob[3] = {1, 2, 3};
  ASSERT_EQ(setText(key, L"text", L"B\u00fcgel"), ERROR_SUCCESS);
  ASSERT_EQ(setText(key, L"clef", L"\U0001D11E"), ERROR_SUCCESS);  // one wchar_t, two UTF-16 units
  ASSERT_EQ(setDword(key, L"number", 0x01020304), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(key, L"blob", 0, REG_BINARY, blob, 3), ERROR_SUCCESS);

  struct Case {
    const wchar_t* name;
    DWORD type;
    DWORD size;
  };
  // Text sizes include the terminator and count four bytes per wchar_t: (5 + 1) * 4 = 24 for the
  // first, (1 + 1) * 4 = 8 for the clef, which is a single wchar_t here.
  for (const Case& c : {Case{L"text", REG_SZ, 24}, Case{L"clef", REG_SZ, 8},
                        Case{L"number", REG_DWORD, 4}, Case{L"blob", REG_BINARY, 3}}) {
    SCOPED_TRACE(c.name);
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.size);
    // The filler shows whether a refused query wrote into the buffer: one byte short, the call
    // must leave the first byte at 0xAB.
    std::vector<BYTE> buffer(64, 0xAB);
    size = c.size - 1;
    EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, buffer.data(), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(buffer[0], 0xAB);
    // Works without setting size again, because the refused call has just stored the needed size
    // in it.
    EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, buffer.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, c.size);
  }
  EXPECT_EQ(text(key, L"text"), L"B\u00fcgel");
  EXPECT_EQ(text(key, L"clef"), L"\U0001D11E");
  DWORD number = 0;
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueExW(key, L"number", nullptr, nullptr, reinterpret_cast<LPBYTE>(&number), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(number, 0x01020304u);
  EXPECT_EQ(RegQueryValueExW(key, L"none", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(Registry, NamesIgnoreAsciiAndLatin1CaseOnly)
{
  HKEY key = create(L"Software\\\u00dcmlaut\\Inner");
  ASSERT_EQ(setText(key, L"Gr\u00f6\u00dfe", L"big"), ERROR_SUCCESS);
  ASSERT_EQ(setText(key, L"\u03b1", L"alpha"), ERROR_SUCCESS);
  RegCloseKey(key);

  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\\u00fcMLAUT\\inner", 0, KEY_READ, &again),
            ERROR_SUCCESS);
  EXPECT_EQ(text(again, L"GR\u00d6\u00dfE"), L"big");
  EXPECT_EQ(text(again, L"\u0391"), L"<missing>");  // Greek letters are not folded
  RegCloseKey(again);
}

TEST_F(Registry, ExpandSzIsStoredAsWrittenAndExpandedFromTheEnvironment)
{
  ::setenv("KRV_TEST_ROOT", "/opt/krv", 1);
  HKEY key = create(L"Software\\Expand");
  ASSERT_EQ(setText(key, L"path", L"%KRV_TEST_ROOT%\\data\\%KRV_TEST_UNSET%", REG_EXPAND_SZ), ERROR_SUCCESS);
  DWORD type = 0;
  // With neither buffer nor size, the query still succeeds and gives the type.
  EXPECT_EQ(RegQueryValueExW(key, L"path", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
  const std::wstring raw = text(key, L"path");
  EXPECT_EQ(raw, L"%KRV_TEST_ROOT%\\data\\%KRV_TEST_UNSET%");
  wchar_t expanded[64];
  // The count includes the terminator: 8 for /opt/krv, 6 for \data\, 16 for the unset variable,
  // which stays as written with its percent signs, and 1 for the end make 31.
  EXPECT_EQ(ExpandEnvironmentStringsW(raw.c_str(), expanded, 64), 31u);
  EXPECT_STREQ(expanded, L"/opt/krv\\data\\%KRV_TEST_UNSET%");
  RegCloseKey(key);
  ::unsetenv("KRV_TEST_ROOT");
}

TEST_F(Registry, KeysCreateOpenDeleteAndCheckHandles)
{
  DWORD disposition = 0;
  // The doubled and the trailing backslash add no empty key names: the plain path below finds the
  // same key already there.
  HKEY key = create(L"Software\\Keys\\\\Deep\\", HKEY_CURRENT_USER, &disposition);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(create(L"Software\\Keys\\Deep", HKEY_CURRENT_USER, &disposition));
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));

  // Starts as a non-null value so that the null check proves the failed open cleared it.
  HKEY out = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Missing", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(out, nullptr);
  // The same path under another root is a different key, so what was created for the current user
  // is not found here.
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Keys", 0, KEY_READ, &out), ERROR_FILE_NOT_FOUND);

  // A read-only handle refuses changes.
  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Keys", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  EXPECT_EQ(setDword(readOnly, L"x", 1), ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  // The rights of the parent handle decide; asking for full access to the new key does not help.
  EXPECT_EQ(RegCreateKeyExW(readOnly, L"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);

  // A key with subkeys stays; deleting the leaf makes its handle stale.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Keys"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\Keys\\Deep"), ERROR_SUCCESS);
  EXPECT_EQ(setDword(key, L"x", 1), ERROR_KEY_DELETED);
  // A handle to a deleted key still has to be closed, and that succeeds once. After it the handle
  // itself is unknown, so the status changes from ERROR_KEY_DELETED to ERROR_INVALID_HANDLE.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(setDword(key, L"x", 1), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L""), ERROR_ACCESS_DENIED);  // a root

  // Default values of subkeys, and deleting a whole tree.
  EXPECT_EQ(RegSetValueW(readOnly, L"Child\\Leaf", REG_SZ, L"leaf text", 0), ERROR_ACCESS_DENIED);
  // Creates the missing Child and Leaf on the way. The size of 0 does not shorten the text, as the
  // read below shows.
  EXPECT_EQ(RegSetValueW(HKEY_CURRENT_USER, L"Software\\Keys\\Child\\Leaf", REG_SZ, L"leaf text", 0), ERROR_SUCCESS);
  wchar_t buffer[16];
  LONG cb = sizeof buffer;
  EXPECT_EQ(RegQueryValueW(readOnly, L"Child\\Leaf", buffer, &cb), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, L"leaf text");
  // Bytes with the terminator: (9 + 1) * 4 = 40. The empty answer further down is the terminator
  // alone, 4.
  EXPECT_EQ(cb, 40);
  cb = sizeof buffer;
  EXPECT_EQ(RegQueryValueW(readOnly, L"Child", buffer, &cb), ERROR_SUCCESS);  // no default value: empty
  EXPECT_STREQ(buffer, L"");
  EXPECT_EQ(cb, 4);
  EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Keys"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueW(HKEY_CURRENT_USER, L"Software\\Keys", nullptr, &cb), ERROR_FILE_NOT_FOUND);
  // The tree went together with Keys itself, but its parent Software stays.
  EXPECT_EQ(subkeyNames(HKEY_CURRENT_USER), std::vector<std::wstring>{L"Software"});
  RegCloseKey(readOnly);
}

TEST_F(Registry, DeletedValuesAreGoneAndLeaveTheOthersInOrder)
{
  HKEY key = create(L"Software\\Values");
  for (const wchar_t* name : {L"a", L"b", L"c"}) ASSERT_EQ(setDword(key, name, 1), ERROR_SUCCESS);
  // Deleting ignores case like any lookup, so "B" removes "b" and the second attempt finds
  // nothing.
  EXPECT_EQ(RegDeleteValueW(key, L"B"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, L"b"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(valueNames(key), (std::vector<std::wstring>{L"a", L"c"}));
  RegCloseKey(key);
}

// A plain TEST, because the fixture would construct its TempRegistry before the body could unset
// the variable.
TEST(RegistryInMemory, WithoutAFileVariableValuesLiveInTheProcessOnly)
{
  ::unsetenv("KRV_REGISTRY_FILE");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"Krv.InMemory", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  const DWORD value = 7;
  ASSERT_EQ(RegSetValueExW(key, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
  DWORD read = 0;
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueExW(key, L"v", nullptr, nullptr, reinterpret_cast<LPBYTE>(&read), &size), ERROR_SUCCESS);
  EXPECT_EQ(read, 7u);
  RegCloseKey(key);

  // Pointing the registry at a file leaves the memory registry behind.
  TempRegistry file;
  // Reuses the variable of the key closed above; the open fails, so there is nothing further to
  // close.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"Krv.InMemory", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}
