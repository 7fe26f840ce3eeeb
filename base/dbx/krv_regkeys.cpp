#include "krv_regkeys.h"

#include "win/crt.h"
#include "win/environment.h"

#include <cstring>
#include <cwchar>

long krv_readKey(HKEY root, const CString& keyPath, const CString& valueName, unsigned long* type,
                 unsigned char*& data, unsigned long* size)
{
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(root, keyPath, 0, KEY_READ, &key);
  if (status != ERROR_SUCCESS) return status;

  DWORD valueType = 0;
  DWORD valueSize = 0;
  long result = RegQueryValueExW(key, valueName, nullptr, &valueType, nullptr, &valueSize);
  if (type) *type = valueType;
  if (size) *size = valueSize;
  if (result != ERROR_SUCCESS || valueSize == 0) {
    RegCloseKey(key);
    return result;
  }

  // Room for a terminating null character beyond the data, which may end
  // in half a character.
  const size_t bytes = (size_t(valueSize) + sizeof(wchar_t) - 1) / sizeof(wchar_t) * sizeof(wchar_t) + sizeof(wchar_t);
  unsigned char* buffer = new unsigned char[bytes];
  std::memset(buffer, 0, bytes);
  DWORD readSize = valueSize;
  result = RegQueryValueExW(key, valueName, nullptr, &valueType, buffer, &readSize);
  if (type) *type = valueType;
  if (size) *size = readSize;
  if (result == ERROR_SUCCESS && valueType == REG_EXPAND_SZ) {
    const DWORD room = readSize + 1302;
    // Allocated as bytes: the caller releases the buffer as such.
    unsigned char* expanded = new unsigned char[room * sizeof(wchar_t)];
    std::memset(expanded, 0, room * sizeof(wchar_t));
    const DWORD count = ExpandEnvironmentStringsW(reinterpret_cast<const wchar_t*>(buffer),
                                                  reinterpret_cast<wchar_t*>(expanded), readSize + 1301);
    if (size) *size = 2 * count;
    if (count != 0) {
      delete[] buffer;
      buffer = expanded;
    } else {
      delete[] expanded;
    }
  }
  data = buffer;
  RegCloseKey(key);
  return result;
}

int krv_readKey(int& value, const CString& valueName, const CString& keyPath, HKEY root)
{
  unsigned long type = 0;
  unsigned long size = 0;
  unsigned char* data = nullptr;
  const long status = krv_readKey(root, keyPath, valueName, &type, data, &size);
  if (status == ERROR_SUCCESS && type == REG_DWORD && data && size >= sizeof(int32_t)) {
    int32_t v = 0;
    std::memcpy(&v, data, sizeof v);
    value = v;
  }
  delete[] data;
  return int(status);
}

int krv_readKey(double& value, const CString& valueName, const CString& keyPath, HKEY root)
{
  unsigned long type = 0;
  unsigned long size = 0;
  unsigned char* data = nullptr;
  const long status = krv_readKey(root, keyPath, valueName, &type, data, &size);
  if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && data)
    value = _wtof(reinterpret_cast<const wchar_t*>(data));
  delete[] data;
  return int(status);
}

int krv_readKey(CString& value, const CString& valueName, const CString& keyPath, HKEY root)
{
  unsigned long type = 0;
  unsigned long size = 0;
  unsigned char* data = nullptr;
  const long status = krv_readKey(root, keyPath, valueName, &type, data, &size);
  if (status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) && data)
    value = CString(reinterpret_cast<const wchar_t*>(data));
  delete[] data;
  return int(status);
}

long krv_writeKey(HKEY root, const CString& keyPath, const CString& valueName, unsigned long type,
                  const unsigned char* data, unsigned long size)
{
  HKEY key = nullptr;
  while (RegOpenKeyExW(root, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) {
    HKEY created = nullptr;
    DWORD disposition = 0;
    LSTATUS status = RegCreateKeyExW(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                                     &created, &disposition);
    if (status != ERROR_SUCCESS) return status;
    status = RegCloseKey(created);
    if (status != ERROR_SUCCESS) return status;
  }
  const long status = RegSetValueExW(key, valueName, 0, DWORD(type), data, DWORD(size));
  RegCloseKey(key);
  return status;
}

int krv_writeKey(const CString& value, const CString& valueName, const CString& keyPath, HKEY root)
{
  if (value.IsEmpty()) return 0;
  const unsigned long bytes = (unsigned long)(value.GetLength() + 1) * 2;
  return int(krv_writeKey(root, keyPath, valueName, REG_SZ,
                          reinterpret_cast<const unsigned char*>(static_cast<const wchar_t*>(value)), bytes));
}

int krv_writeKey(int value, const CString& valueName, const CString& keyPath, HKEY root)
{
  const int32_t v = value;
  return int(krv_writeKey(root, keyPath, valueName, REG_DWORD, reinterpret_cast<const unsigned char*>(&v), 4));
}

int krv_writeKey(double value, const CString& valueName, const CString& keyPath, HKEY root)
{
  CString text;
  text.Format(L"%f", value);
  const unsigned long bytes = (unsigned long)(text.GetLength() + 1) * 2;
  return int(krv_writeKey(root, keyPath, valueName, REG_SZ,
                          reinterpret_cast<const unsigned char*>(static_cast<const wchar_t*>(text)), bytes));
}

long krv_delKey(HKEY root, const CString& keyPath, const CString& valueName)
{
  HKEY key = nullptr;
  LSTATUS status = RegOpenKeyExW(root, keyPath, 0, KEY_WRITE, &key);
  if (status != ERROR_SUCCESS) return status;
  status = RegDeleteValueW(key, valueName);
  RegCloseKey(key);
  return status;
}

namespace {
template <class Enum>
int enumName(CString& name, const CString& keyPath, HKEY root, Enum enumerate)
{
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  wchar_t buffer[132] = {};
  DWORD length = 132;
  const LSTATUS status = enumerate(key, buffer, &length);
  int found = 0;
  if (status == ERROR_SUCCESS) {
    name = CString(buffer);
    found = 1;
  }
  RegCloseKey(key);
  return found;
}
}  // namespace

int krv_enumKey(CString& name, unsigned long index, const CString& keyPath, HKEY root)
{
  return enumName(name, keyPath, root, [index](HKEY key, wchar_t* buffer, DWORD* length) {
    return RegEnumKeyExW(key, DWORD(index), buffer, length, nullptr, nullptr, nullptr, nullptr);
  });
}

int krv_enumValue(CString& name, unsigned long index, const CString& keyPath, HKEY root)
{
  return enumName(name, keyPath, root, [index](HKEY key, wchar_t* buffer, DWORD* length) {
    return RegEnumValueW(key, DWORD(index), buffer, length, nullptr, nullptr, nullptr, nullptr);
  });
}
