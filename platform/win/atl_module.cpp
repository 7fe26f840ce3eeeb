// An in-process server's class table: activation, cached factories,
// registration and the end of the server.
#include "win/atlmodule.h"

#include "win/com.h"
#include "win/files.h"

#include <filesystem>
#include <system_error>

namespace plat {
namespace atl {

void ComModule::activate(const std::vector<ObjectMapEntry>* table, const std::vector<ObjectMapEntry>* automatic)
{
  m_table = table;
  m_automatic = automatic;
  for (const std::vector<ObjectMapEntry>* t : {m_table, m_automatic})
    if (t)
      for (const ObjectMapEntry& entry : *t)
        if (entry.start) entry.start(true);
}

void ComModule::releaseFactories()
{
  std::vector<std::pair<CLSID, IClassFactory*>> cached;
  cached.swap(m_cached);
  for (auto& factory : cached)
    if (factory.second) factory.second->Release();
}

void ComModule::terminate()
{
  releaseFactories();
  for (const std::vector<ObjectMapEntry>* t : {m_table, m_automatic})
    if (t)
      for (const ObjectMapEntry& entry : *t)
        if (entry.end) entry.end(false);
  m_table = nullptr;
  m_automatic = nullptr;
}

HRESULT ComModule::getClassObject(REFCLSID clsid, REFIID iid, void** out)
{
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!m_table) return CLASS_E_CLASSNOTAVAILABLE;
  for (const ObjectMapEntry& entry : *m_table) {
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

HRESULT ComModule::registerServer(const std::wstring& modulePath)
{
  if (m_table)
    for (const ObjectMapEntry& entry : *m_table) {
      const HRESULT hr = registerComServerClass(entry.registration());
      if (FAILED(hr)) return hr;
    }
  if (modulePath.empty()) return S_OK;
  std::error_code error;
  const std::filesystem::path library = plat::pathFromWide(modulePath).replace_extension(".tlb");
  if (!std::filesystem::is_regular_file(library, error)) return S_OK;
  return RegisterTypeLib(nullptr, plat::widePath(library).c_str(), nullptr);
}

HRESULT ComModule::unregisterServer()
{
  if (m_table)
    for (const ObjectMapEntry& entry : *m_table)
      if (FAILED(unregisterComServerClass(entry.registration()))) break;
  return S_OK;
}

}  // namespace atl
}  // namespace plat
