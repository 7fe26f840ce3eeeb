// A component library's registration for the design-code tests: it counts
// its calls below HKEY_CLASSES_ROOT\ReinfStandardTest and, where it has
// one, writes its ProgID.
#include "krvexport.h"
#include "win/hresult.h"
#include "win/registry.h"

KRV_EXPORT_C HRESULT DllRegisterServer()
{
  HKEY counts = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, L"ReinfStandardTest", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                      nullptr, &counts, nullptr) != ERROR_SUCCESS)
    return E_FAIL;
  DWORD count = 0;
  DWORD bytes = sizeof count;
  RegQueryValueExW(counts, KRV_COMPONENT_FILE, nullptr, nullptr, reinterpret_cast<LPBYTE>(&count), &bytes);
  ++count;
  RegSetValueExW(counts, KRV_COMPONENT_FILE, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
  RegCloseKey(counts);
#ifdef KRV_COMPONENT_PROGID
  RegSetValueW(HKEY_CLASSES_ROOT, KRV_COMPONENT_PROGID L"\\CLSID", REG_SZ, KRV_COMPONENT_CLSID, 0);
#endif
  return S_OK;
}
