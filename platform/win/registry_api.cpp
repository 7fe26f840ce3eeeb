// The Win32 registry functions over the platform's registry store.
#include "win/registry.h"

#include "registry_store.h"
#include "win/casefold.h"
#include "win/codepage.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>

using namespace plat::reg;

namespace {

// ---- handles ----

struct OpenKey {
  KeyPath path;
  REGSAM access = 0;
};

std::mutex g_handleMutex;
std::map<std::uintptr_t, OpenKey>& handles()
{
  static auto* table = new std::map<std::uintptr_t, OpenKey>;
  return *table;
}
std::uintptr_t g_nextHandle = 0x100;

bool lookup(HKEY hKey, OpenKey& out)
{
  static const HKEY roots[kRootCount] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE,
                                         HKEY_USERS};
  for (int i = 0; i < kRootCount; ++i) {
    if (hKey == roots[i]) {
      out.path = KeyPath{static_cast<Root>(i), {}};
      out.access = KEY_ALL_ACCESS;
      return true;
    }
  }
  std::lock_guard<std::mutex> guard(g_handleMutex);
  auto it = handles().find(reinterpret_cast<std::uintptr_t>(hKey));
  if (it == handles().end()) return false;
  out = it->second;
  return true;
}

HKEY newHandle(const KeyPath& path, REGSAM access)
{
  if (access & MAXIMUM_ALLOWED) access = KEY_ALL_ACCESS;
  std::lock_guard<std::mutex> guard(g_handleMutex);
  const std::uintptr_t id = g_nextHandle++;
  handles()[id] = OpenKey{path, access};
  return reinterpret_cast<HKEY>(id);
}

// Changes made while keys are open form one change set, written when the
// last of them is closed; a change made with no key open is written at once.
LONG changeMade(LONG status)
{
  {
    std::lock_guard<std::mutex> guard(g_handleMutex);
    if (!handles().empty()) return status;
  }
  const LONG saved = saveChanges();
  return status == ERROR_SUCCESS ? saved : status;
}

// ---- names ----

// Splits a subkey path at backslashes, ignoring empty parts.
LONG splitPath(LPCWSTR subKey, std::vector<std::wstring>& names)
{
  names.clear();
  if (!subKey) return ERROR_SUCCESS;
  std::wstring part;
  for (const wchar_t* p = subKey;; ++p) {
    if (*p == L'\\' || *p == 0) {
      if (!part.empty()) {
        if (!isValidName(part, true)) return ERROR_INVALID_PARAMETER;
        names.push_back(part);
        part.clear();
      }
      if (*p == 0) break;
    } else {
      part += *p;
    }
  }
  return names.size() > kMaxKeyDepth ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

// Keys are never nested deeper than the registry file may hold.
bool tooDeep(const OpenKey& base, const std::vector<std::wstring>& names)
{
  return base.path.folded.size() + names.size() > kMaxKeyDepth;
}

KeyPath below(const KeyPath& base, const std::vector<std::wstring>& names)
{
  KeyPath path = base;
  for (const auto& n : names) path.folded.push_back(plat::upperCase(n));
  return path;
}

std::wstring valueName(LPCWSTR name) { return name ? std::wstring(name) : std::wstring(); }

// ---- value data ----

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// A caller's text: at most cbData / 2 characters, read as wchar_t up to and
// including its terminator (for a list, the empty string ending it). The
// stored form is their UTF-16LE units.
std::vector<BYTE> storedForm(DWORD type, const BYTE* data, DWORD cbData)
{
  if (!isText(type)) return std::vector<BYTE>(data, data + cbData);
  std::u16string text;
  wchar_t previous = 1;
  for (std::size_t i = 0; i < cbData / 2; ++i) {
    wchar_t w;
    std::memcpy(&w, data + i * sizeof(wchar_t), sizeof w);
    text += plat::toUtf16(std::wstring(1, w));
    if (w == 0 && (type != REG_MULTI_SZ || previous == 0 || i == 0)) break;
    previous = w;
  }
  std::vector<BYTE> out;
  out.reserve(text.size() * 2);
  for (char16_t u : text) {
    out.push_back(static_cast<BYTE>(u & 0xFF));
    out.push_back(static_cast<BYTE>(u >> 8));
  }
  return out;
}

std::wstring textOf(const std::vector<BYTE>& data)
{
  std::u16string units;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2)
    units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  return plat::fromUtf16(units);
}

// Hands a value's type and data to the caller. *lpcbData is the real size of
// the caller's buffer; texts are answered as wchar_t.
LONG deliver(DWORD type, const std::vector<BYTE>& data, LPDWORD lpType, LPBYTE lpData,
             LPDWORD lpcbData)
{
  if (lpType) *lpType = type;
  const bool text = isText(type);
  const std::wstring chars = text ? textOf(data) : std::wstring();
  const auto size = static_cast<DWORD>(text ? chars.size() * sizeof(wchar_t) : data.size());
  if (!lpData) {
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
  }
  if (*lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  if (text) {
    std::memcpy(lpData, chars.data(), size);
    if (size + sizeof(wchar_t) <= *lpcbData && (chars.empty() || chars.back() != 0)) {
      const wchar_t zero = 0;
      std::memcpy(lpData + size, &zero, sizeof zero);
    }
  } else if (size) {
    std::memcpy(lpData, data.data(), size);
  }
  *lpcbData = size;
  return ERROR_SUCCESS;
}

bool copyName(const std::wstring& name, LPWSTR buffer, LPDWORD cch)
{
  if (name.size() + 1 > *cch) return false;
  std::wmemcpy(buffer, name.c_str(), name.size() + 1);
  *cch = static_cast<DWORD>(name.size());
  return true;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*ulOptions*/, REGSAM samDesired,
                      PHKEY phkResult)
{
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  OpenKey base;
  if (!lookup(hKey, base)) return ERROR_INVALID_HANDLE;
  std::vector<std::wstring> names;
  if (LONG r = splitPath(lpSubKey, names)) return r;
  const KeyPath path = below(base.path, names);
  const LONG status = readTree([&](const Tree& t) -> LONG {
    if (!resolve(t, base.path)) return ERROR_KEY_DELETED;
    return resolve(t, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (status == ERROR_SUCCESS) *phkResult = newHandle(path, samDesired);
  return status;
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD /*Reserved*/, LPWSTR /*lpClass*/,
                        DWORD dwOptions, REGSAM samDesired,
                        LPSECURITY_ATTRIBUTES /*lpSecurityAttributes*/, PHKEY phkResult,
                        LPDWORD lpdwDisposition)
{
  if (!phkResult || !lpSubKey || dwOptions != REG_OPTION_NON_VOLATILE)
    return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  OpenKey base;
  if (!lookup(hKey, base)) return ERROR_INVALID_HANDLE;
  std::vector<std::wstring> names;
  if (LONG r = splitPath(lpSubKey, names)) return r;
  if (tooDeep(base, names)) return ERROR_INVALID_PARAMETER;
  bool created = false;
  const LONG status = writeTree([&](Tree& t, bool& changed) -> LONG {
    Key* k = resolve(t, base.path);
    if (!k) return ERROR_KEY_DELETED;
    created = false;
    for (const auto& name : names) {
      if (Key* existing = k->findSubkey(plat::upperCase(name))) {
        k = existing;
        continue;
      }
      if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      k = &k->subkey(name);
      created = true;
    }
    changed = created;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  *phkResult = newHandle(below(base.path, names), samDesired);
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY hKey)
{
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  {
    std::lock_guard<std::mutex> guard(g_handleMutex);
    handles().erase(reinterpret_cast<std::uintptr_t>(hKey));  // roots are not in the table
  }
  return changeMade(ERROR_SUCCESS);
}

LSTATUS RegFlushKey(HKEY hKey)
{
  OpenKey k;
  return lookup(hKey, k) ? saveChanges() : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                         LPBYTE lpData, LPDWORD lpcbData)
{
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  if (!(k.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const std::wstring folded = plat::upperCase(valueName(lpValueName));
  return readTree([&](const Tree& t) -> LONG {
    const Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    const Value* v = key->findValue(folded);
    if (!v) return ERROR_FILE_NOT_FOUND;
    return deliver(v->type, v->data, lpType, lpData, lpcbData);
  });
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD /*Reserved*/, DWORD dwType,
                       const BYTE* lpData, DWORD cbData)
{
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  const std::wstring name = valueName(lpValueName);
  if (!isValidName(name, false)) return ERROR_INVALID_PARAMETER;
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  if (!(k.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  std::vector<BYTE> data = storedForm(dwType, lpData, cbData);
  return changeMade(writeTree([&](Tree& t, bool& changed) -> LONG {
    Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    const Value* old = key->findValue(plat::upperCase(name));
    changed = !old || old->type != dwType || old->data != data;
    key->setValue(name, dwType, data);
    return ERROR_SUCCESS;
  }));
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  if (!(k.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  const std::wstring folded = plat::upperCase(valueName(lpValueName));
  return changeMade(writeTree([&](Tree& t, bool& changed) -> LONG {
    Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    changed = key->removeValue(folded);
    return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  }));
}

LSTATUS RegQueryValueW(HKEY hKey, LPCWSTR lpSubKey, LPWSTR lpData, PLONG lpcbData)
{
  if ((lpData && !lpcbData) || (lpcbData && *lpcbData < 0)) return ERROR_INVALID_PARAMETER;
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  std::vector<std::wstring> names;
  if (LONG r = splitPath(lpSubKey, names)) return r;
  if (names.empty() && !(k.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  const KeyPath path = below(k.path, names);
  return readTree([&](const Tree& t) -> LONG {
    if (!resolve(t, k.path)) return ERROR_KEY_DELETED;
    const Key* key = resolve(t, path);
    if (!key) return ERROR_FILE_NOT_FOUND;
    static const std::vector<BYTE> empty = {0, 0};
    const Value* v = key->findValue(L"");
    if (v && v->type != REG_SZ && v->type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
    DWORD cb = lpcbData ? static_cast<DWORD>(*lpcbData) : 0;
    const LONG r = deliver(REG_SZ, v ? v->data : empty, nullptr, reinterpret_cast<LPBYTE>(lpData),
                           lpcbData ? &cb : nullptr);
    if (lpcbData) *lpcbData = static_cast<LONG>(cb);
    return r;
  });
}

LSTATUS RegSetValueW(HKEY hKey, LPCWSTR lpSubKey, DWORD dwType, LPCWSTR lpData, DWORD /*cbData*/)
{
  if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  std::vector<std::wstring> names;
  if (LONG r = splitPath(lpSubKey, names)) return r;
  if (tooDeep(k, names)) return ERROR_INVALID_PARAMETER;
  if (names.empty() && !(k.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  const std::size_t length = std::wcslen(lpData);
  std::vector<BYTE> data = storedForm(REG_SZ, reinterpret_cast<const BYTE*>(lpData),
                                      static_cast<DWORD>((length + 1) * 2));
  return changeMade(writeTree([&](Tree& t, bool& changed) -> LONG {
    Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    for (const auto& name : names) {
      if (Key* existing = key->findSubkey(plat::upperCase(name))) {
        key = existing;
        continue;
      }
      if (!(k.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      key = &key->subkey(name);
    }
    key->setValue(L"", REG_SZ, data);
    changed = true;
    return ERROR_SUCCESS;
  }));
}

namespace {

// Removes the key named by names below the handle's key. With no names, the
// handle's key itself, unless it is a root.
LSTATUS removeKey(HKEY hKey, LPCWSTR lpSubKey, bool wholeTree)
{
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  std::vector<std::wstring> names;
  if (LONG r = splitPath(lpSubKey, names)) return r;
  KeyPath target = below(k.path, names);
  return changeMade(writeTree([&](Tree& t, bool& changed) -> LONG {
    if (!resolve(t, k.path)) return ERROR_KEY_DELETED;
    Key* key = resolve(t, target);
    if (!key) return ERROR_FILE_NOT_FOUND;
    if (wholeTree && names.empty()) {
      changed = !key->values.empty() || !key->subkeys.empty();
      key->values.clear();
      key->subkeys.clear();
      return ERROR_SUCCESS;
    }
    if (target.folded.empty()) return ERROR_ACCESS_DENIED;  // a root
    if (!wholeTree && !key->subkeys.empty()) return ERROR_ACCESS_DENIED;
    const std::wstring last = target.folded.back();
    target.folded.pop_back();
    changed = resolve(t, target)->removeSubkey(last);
    return ERROR_SUCCESS;
  }));
}

}  // namespace

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey)
{
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  return removeKey(hKey, lpSubKey, false);
}

LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) { return removeKey(hKey, lpSubKey, true); }

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                      LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                      PFILETIME lpftLastWriteTime)
{
  if (!lpName || !lpcchName || lpReserved || (lpClass && !lpcchClass) || lpftLastWriteTime)
    return ERROR_INVALID_PARAMETER;
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  if (!(k.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  return readTree([&](const Tree& t) -> LONG {
    const Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    if (dwIndex >= key->subkeys.size()) return ERROR_NO_MORE_ITEMS;
    if (lpClass && *lpcchClass < 1) return ERROR_MORE_DATA;
    if (!copyName(key->subkeys[dwIndex].name, lpName, lpcchName)) return ERROR_MORE_DATA;
    if (lpClass) {
      lpClass[0] = 0;
      *lpcchClass = 0;
    }
    return ERROR_SUCCESS;
  });
}

LSTATUS plat::regKeyName(HKEY hKey, std::wstring& name)
{
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  return readTree([&](const Tree& t) -> LONG {
    const Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    name = key->name;
    return ERROR_SUCCESS;
  });
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName,
                      LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData))
    return ERROR_INVALID_PARAMETER;
  OpenKey k;
  if (!lookup(hKey, k)) return ERROR_INVALID_HANDLE;
  if (!(k.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  return readTree([&](const Tree& t) -> LONG {
    const Key* key = resolve(t, k.path);
    if (!key) return ERROR_KEY_DELETED;
    if (dwIndex >= key->values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& v = key->values[dwIndex];
    if (!copyName(v.name, lpValueName, lpcchValueName)) return ERROR_MORE_DATA;
    return deliver(v.type, v.data, lpType, lpData, lpcbData);
  });
}
