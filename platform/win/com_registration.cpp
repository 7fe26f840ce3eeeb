// ProgIDs and class keys in the registry stand-in, and the text form of
// class and interface ids.
#include "win/com.h"

#include "win/registry.h"

#include <cwchar>
#include <vector>

namespace {

// The default value of HKEY_CLASSES_ROOT\<path>, when it is a text.
bool readDefault(const std::wstring& path, std::wstring& text)
{
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  DWORD type = 0;
  DWORD size = 0;
  // The first query fetches type and size alone; the data is read once the buffer has been sized
  // from them.
  bool ok = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            type == REG_SZ;
  if (ok) {
    // One element more than the value needs stays zero, so the assignment from a plain pointer
    // below finds an end.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
    ok = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()),
                          &size) == ERROR_SUCCESS;
    // The output is left untouched on failure, so a caller can go on to try another key.
    if (ok) text = buffer.data();
  }
  RegCloseKey(key);
  return ok;
}

// A ProgID becomes one key directly below HKEY_CLASSES_ROOT. A backslash would reach into another
// key's subtree, which matters most where removeTree is given the name.
bool isProgId(const std::wstring& progId)
{
  return !progId.empty() && progId.size() <= 255 && progId.find(L'\\') == std::wstring::npos;
}

// Creates the key if it is missing. The size passed on is in bytes and includes the terminator: 3
// characters give 8.
LONG writeDefault(const std::wstring& path, const std::wstring& text)
{
  HKEY key = nullptr;
  LONG r = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (r != ERROR_SUCCESS) return r;
  r = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(key);
  return r;
}

// Opens the key without creating it, so the key must have been written before.
LONG writeText(const std::wstring& path, const wchar_t* name, const std::wstring& text)
{
  HKEY key = nullptr;
  LONG r = RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key);
  if (r != ERROR_SUCCESS) return r;
  r = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>((text.size() + 1) * 2));
  RegCloseKey(key);
  return r;
}

// For keys that carry their meaning by being there, without a value.
LONG createKey(const std::wstring& path)
{
  HKEY key = nullptr;
  const LONG r = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  if (r == ERROR_SUCCESS) RegCloseKey(key);
  return r;
}

LONG removeTree(const std::wstring& path)
{
  const LONG r = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  // A tree that is already gone counts as removed, so a first registration and a repeated
  // unregistration both succeed.
  return r == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : r;
}

}  // namespace

// A CLSID subkey wins over CurVer, and a malformed id there ends the search. With "App.Doc" naming
// "App.Doc.2" in CurVer, the first pass switches names and the second reads the class id.
HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid)
{
  if (!lpszProgID || !lpclsid) return E_INVALIDARG;
  std::wstring progId = lpszProgID;
  // A version-independent ProgID may name its current version instead of a
  // class; a few steps of that are enough and stop any loop.
  for (int hop = 0; hop < 8 && isProgId(progId); ++hop) {
    std::wstring text;
    if (readDefault(progId + L"\\CLSID", text))
      return plat::guidFromString(text, *lpclsid) ? S_OK : CO_E_CLASSSTRING;
    if (!readDefault(progId + L"\\CurVer", text)) break;
    // This name comes from the registry, so the loop condition checks it with isProgId before it
    // is used in a path.
    progId = text;
  }
  return CO_E_CLASSSTRING;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid)
{
  if (!pclsid) return E_INVALIDARG;
  // Null is valid input here and yields the null id, unlike in CLSIDFromProgID.
  if (!lpsz) {
    *pclsid = GUID_NULL;
    return S_OK;
  }
  // The opening brace alone decides. An id written without braces is looked up as a ProgID.
  if (lpsz[0] == L'{') return plat::guidFromString(lpsz, *pclsid) ? S_OK : CO_E_CLASSSTRING;
  return CLSIDFromProgID(lpsz, pclsid);
}

HRESULT IIDFromString(LPCOLESTR lpsz, LPIID lpiid)
{
  if (!lpsz || !lpiid) return E_INVALIDARG;
  return plat::guidFromString(lpsz, *lpiid) ? S_OK : E_INVALIDARG;
}

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax)
{
  // 39 is two braces, 32 digits, four hyphens and the terminator. With room for 38 nothing is
  // written and the answer is 0.
  if (!lpsz || cchMax < 39) return 0;
  const std::wstring text = plat::guidToString(rguid);
  std::wmemcpy(lpsz, text.c_str(), text.size() + 1);
  return 39;
}

namespace plat {

// Writes the ProgID keys first, then rebuilds the class key from nothing. All names are checked
// before the first write, so bad input changes nothing.
HRESULT registerComServerClass(const ComServerClass& cls)
{
  if (cls.modulePath.empty() || (!cls.progId.empty() && !isProgId(cls.progId)) ||
      (!cls.versionIndependentProgId.empty() && !isProgId(cls.versionIndependentProgId)))
    return E_INVALIDARG;
  const std::wstring id = guidToString(cls.clsid);
  const std::wstring classKey = L"CLSID\\" + id;
  LONG r = ERROR_SUCCESS;
  // Keeps the first error. The argument is evaluated before the call, so later writes are still
  // carried out after a failure.
  auto step = [&r](LONG result) {
    if (r == ERROR_SUCCESS) r = result;
  };
  if (!cls.progId.empty()) {
    step(writeDefault(cls.progId, cls.description));
    step(writeDefault(cls.progId + L"\\CLSID", id));
  }
  if (!cls.versionIndependentProgId.empty()) {
    step(writeDefault(cls.versionIndependentProgId, cls.description));
    // With a versioned ProgID the independent one points to it through CurVer, the hop that
    // CLSIDFromProgID follows; otherwise it names the class itself.
    if (!cls.progId.empty())
      step(writeDefault(cls.versionIndependentProgId + L"\\CurVer", cls.progId));
    else
      step(writeDefault(cls.versionIndependentProgId + L"\\CLSID", id));
  }
  // Clears what an earlier registration left, such as a TypeLib or ProgID subkey that this one
  // does not set.
  step(removeTree(classKey));
  step(writeDefault(classKey, cls.description));
  if (!cls.progId.empty()) step(writeDefault(classKey + L"\\ProgID", cls.progId));
  if (!cls.versionIndependentProgId.empty())
    step(writeDefault(classKey + L"\\VersionIndependentProgID", cls.versionIndependentProgId));
  if (cls.programmable) step(createKey(classKey + L"\\Programmable"));
  step(writeDefault(classKey + L"\\InprocServer32", cls.modulePath));
  // Must follow the write of InprocServer32, because writeText does not create the key.
  if (!cls.threadingModel.empty())
    step(writeText(classKey + L"\\InprocServer32", L"ThreadingModel", cls.threadingModel));
  if (cls.typeLibrary != GUID_NULL)
    step(writeDefault(classKey + L"\\TypeLib", guidToString(cls.typeLibrary)));
  return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(r));
}

// Removes the class key first and stops at the first failure, so the ProgIDs stay when the class
// key cannot be removed. The module path is not needed here.
HRESULT unregisterComServerClass(const ComServerClass& cls)
{
  if ((!cls.progId.empty() && !isProgId(cls.progId)) ||
      (!cls.versionIndependentProgId.empty() && !isProgId(cls.versionIndependentProgId)))
    return E_INVALIDARG;
  LONG r = removeTree(L"CLSID\\" + guidToString(cls.clsid));
  if (r == ERROR_SUCCESS && !cls.progId.empty()) r = removeTree(cls.progId);
  if (r == ERROR_SUCCESS && !cls.versionIndependentProgId.empty())
    r = removeTree(cls.versionIndependentProgId);
  return HRESULT_FROM_WIN32(static_cast<std::uint32_t>(r));
}

}  // namespace plat
