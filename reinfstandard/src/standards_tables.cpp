// The standards table, the interface cache and the creation of a
// component object for a query.
#include "standards_tables.h"

#include "win/com.h"

namespace krv::reinfstd {
namespace {

class DialogsCache {
public:
  DialogsCache() = default;
  DialogsCache(const DialogsCache&) = delete;
  DialogsCache& operator=(const DialogsCache&) = delete;
  ~DialogsCache()
  {
    for (auto& [name, dialogs] : m_entries) dialogs->Release();
  }

  void keep(const std::wstring& standard, IDesignCodeDialogs* dialogs)
  {
    // The first object obtained for a standard stays; a second reference under the same name would
    // have no entry to release it.
    if (m_entries.count(standard)) return;
    // The caller's ComRef releases its own reference, so the cache needs one for itself.
    dialogs->AddRef();
    m_entries.emplace(standard, dialogs);
  }

private:
  std::map<std::wstring, IDesignCodeDialogs*> m_entries;
};

StandardsTable g_standards;
DialogsCache g_dialogs;

}  // namespace

StandardsTable& standardsTable() { return g_standards; }

void* obtainInterface(const CString& standard, REFIID iid, int& version)
{
  const auto found = g_standards.find(standard.GetString());
  if (found == g_standards.end()) return nullptr;
  // Set before the object is created, so version is filled even when a later step returns null.
  version = found->second.version;

  CLSID clsid = GUID_NULL;
  // Takes both forms of identifier: a class id in braces, as found in the registry, or a ProgID.
  if (FAILED(CLSIDFromString(found->second.identifier.c_str(), &clsid))) return nullptr;
  IDispatch* object = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch,
                              reinterpret_cast<void**>(&object))) ||
      !object)
    return nullptr;
  void* itf = nullptr;
  const HRESULT hr = object->QueryInterface(iid, &itf);
  // Gives up the IDispatch reference only: after a successful query, itf holds a reference of its
  // own that passes to the caller.
  object->Release();
  return SUCCEEDED(hr) ? itf : nullptr;
}

ComRef<IDesignCodeDialogs> obtainDialogs(const CString& standard)
{
  int version = 0;
  ComRef<IDesignCodeDialogs> dialogs = obtain<IDesignCodeDialogs>(standard, IID_IDesignCodeDialogs, version);
  if (dialogs) g_dialogs.keep(standard.GetString(), dialogs.get());
  return dialogs;
}

}  // namespace krv::reinfstd
