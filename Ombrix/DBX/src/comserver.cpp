// The carpet module's COM server: the class table, its activation and end,
// and the four exports through which COM reaches it.
#include "ombrix_com.h"
#include "om_module.h"

#include "krvexport.h"

#include "win/com.h"
#include "win/modules.h"

#include <filesystem>
#include <string>

namespace krv {
namespace ombrix {

namespace {

// What the carpet class's registration script writes.
plat::ComServerClass carpetRegistration()
{
  plat::ComServerClass cls;
  cls.clsid = CLSID_KRV_OMBRIX_Carpet;
  cls.description = L"KRV_OMBRIX_Carpet Class";
  cls.progId = L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet.1";
  cls.versionIndependentProgId = L"KRV_OMBRIX_Carpet.KRV_OMBRIX_Carpet";
  wchar_t path[4096] = {};
  const DWORD length = GetModuleFileNameW(moduleInstance(), path, DWORD(std::size(path)));
  cls.modulePath = length > 0 && length < std::size(path) ? std::wstring(path, length) : std::wstring(kModuleFileName);
  cls.threadingModel = L"Apartment";
  cls.programmable = true;
  return cls;
}

void noHook(bool) {}

// The type library beside the module (the module holds none of its own);
// nothing to register when there is none.
HRESULT registerTypeLibrary()
{
  const plat::ComServerClass cls = carpetRegistration();
  std::error_code error;
  const std::filesystem::path library = std::filesystem::path(cls.modulePath).replace_extension(L".tlb");
  if (!std::filesystem::is_regular_file(library, error)) return S_OK;
  return RegisterTypeLib(nullptr, library.wstring().c_str(), nullptr);
}

}  // namespace

const std::vector<ComClassEntry>& comClassTable()
{
  // The automation object of the carpet is served once it is built; until
  // then the class is registered but offers no class object.
  static const std::vector<ComClassEntry> table = {
      {&CLSID_KRV_OMBRIX_Carpet, &carpetRegistration, nullptr, &noHook, &noHook},
  };
  return table;
}

const std::vector<ComClassEntry>& comAutomaticTable()
{
  static const std::vector<ComClassEntry> table;
  return table;
}

ComModule& ComModule::instance()
{
  static ComModule module;
  return module;
}

void ComModule::activate(const std::vector<ComClassEntry>* table, const std::vector<ComClassEntry>* automatic)
{
  m_table = table;
  m_automatic = automatic;
  for (const std::vector<ComClassEntry>* t : {m_table, m_automatic})
    if (t)
      for (const ComClassEntry& entry : *t)
        if (entry.start) entry.start(true);
}

void ComModule::terminate()
{
  for (auto& cached : m_cached)
    if (cached.second) cached.second->Release();
  m_cached.clear();
  for (const std::vector<ComClassEntry>* t : {m_table, m_automatic})
    if (t)
      for (const ComClassEntry& entry : *t)
        if (entry.end) entry.end(false);
  m_table = nullptr;
  m_automatic = nullptr;
}

HRESULT ComModule::getClassObject(REFCLSID clsid, REFIID iid, void** out)
{
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!m_table) return CLASS_E_CLASSNOTAVAILABLE;
  for (const ComClassEntry& entry : *m_table) {
    if (*entry.clsid != clsid) continue;
    if (!entry.classObject) return CLASS_E_CLASSNOTAVAILABLE;
    IClassFactory* factory = nullptr;
    for (auto& cached : m_cached)
      if (cached.first == clsid) factory = cached.second;
    if (!factory) {
      factory = entry.classObject();
      if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
      m_cached.emplace_back(clsid, factory);
    }
    return factory->QueryInterface(iid, out);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ComModule::registerServer()
{
  if (m_table)
    for (const ComClassEntry& entry : *m_table) {
      const HRESULT hr = plat::registerComServerClass(entry.registration());
      if (FAILED(hr)) return hr;
    }
  return registerTypeLibrary();
}

HRESULT ComModule::unregisterServer()
{
  if (m_table)
    for (const ComClassEntry& entry : *m_table)
      if (FAILED(plat::unregisterComServerClass(entry.registration()))) break;
  return S_OK;
}

}  // namespace ombrix
}  // namespace krv

KRV_EXPORT_C HRESULT DllCanUnloadNow() { return S_FALSE; }

KRV_EXPORT_C HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* out)
{
  return krv::ombrix::ComModule::instance().getClassObject(clsid, iid, out);
}

KRV_EXPORT_C HRESULT DllRegisterServer() { return krv::ombrix::ComModule::instance().registerServer(); }

KRV_EXPORT_C HRESULT DllUnregisterServer() { return krv::ombrix::ComModule::instance().unregisterServer(); }
