#pragma once
#include "win/guid.h"
#include "win/hresult.h"

#include <string>

// What an in-process COM server writes below HKEY_CLASSES_ROOT of the
// registry stand-in when it registers a class, and removes when it
// unregisters it.
namespace plat {

struct ComServerClass {
  CLSID clsid = GUID_NULL;
  std::wstring description;               // default value of every key written
  std::wstring progId;                    // "Library.Class.1"; empty: none
  std::wstring versionIndependentProgId;  // "Library.Class"; empty: none
  std::wstring modulePath;                // the InprocServer32 module
  std::wstring threadingModel = L"Apartment";  // empty: no ThreadingModel value
  GUID typeLibrary = GUID_NULL;           // GUID_NULL: no TypeLib key
  bool programmable = false;
};

// Writes <progId> (CLSID), <versionIndependentProgId> (CurVer, or CLSID
// without a progId) and rewrites CLSID\{clsid} whole: ProgID,
// VersionIndependentProgID, Programmable, InprocServer32 (with
// ThreadingModel) and TypeLib. E_INVALIDARG for a missing module path or a
// ProgID holding '\'; a registry failure as HRESULT_FROM_WIN32.
HRESULT registerComServerClass(const ComServerClass& cls);
// Removes those keys; "CLSID" itself stays. Keys already gone are no error.
HRESULT unregisterComServerClass(const ComServerClass& cls);

}  // namespace plat
