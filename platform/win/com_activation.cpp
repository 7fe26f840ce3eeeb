// Class factories, object creation and running objects.
#include "win/com.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

thread_local int t_comInitialisations = 0;

std::mutex g_mutex;

// Held without destruction at exit: the factories and objects may belong
// to modules that are unmapped by then.
std::map<CLSID, IClassFactory*, plat::GuidLess>& factories()
{
  static auto* table = new std::map<CLSID, IClassFactory*, plat::GuidLess>;
  return *table;
}

struct RunningObject {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;
  bool strong;
};

std::vector<RunningObject>& runningObjects()
{
  static auto* table = new std::vector<RunningObject>;
  return *table;
}

DWORD g_nextCookie = 1;

}  // namespace

HRESULT CoInitialize(LPVOID /*pvReserved*/) { return t_comInitialisations++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize()
{
  if (t_comInitialisations > 0) --t_comInitialisations;
}

HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                         LPVOID* ppv)
{
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!(dwClsContext & (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER))) return REGDB_E_CLASSNOTREG;
  IClassFactory* factory = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = factories().find(rclsid);
    if (it == factories().end()) return REGDB_E_CLASSNOTREG;
    factory = it->second;
    factory->AddRef();
  }
  const HRESULT hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  factory->Release();
  return hr;
}

HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister)
{
  if (!punk || !pdwRegister) return E_INVALIDARG;
  const bool strong = !(dwFlags & ACTIVEOBJECT_WEAK);
  if (strong) punk->AddRef();
  std::lock_guard<std::mutex> guard(g_mutex);
  *pdwRegister = g_nextCookie++;
  runningObjects().push_back({*pdwRegister, rclsid, punk, strong});
  return S_OK;
}

HRESULT RevokeActiveObject(DWORD dwRegister, void* /*pvReserved*/)
{
  RunningObject revoked{};
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    auto& table = runningObjects();
    auto it = table.begin();
    while (it != table.end() && it->cookie != dwRegister) ++it;
    if (it == table.end()) return E_INVALIDARG;
    revoked = *it;
    table.erase(it);
  }
  if (revoked.strong) revoked.object->Release();
  return S_OK;
}

HRESULT GetActiveObject(REFCLSID rclsid, void* /*pvReserved*/, IUnknown** ppunk)
{
  if (!ppunk) return E_POINTER;
  *ppunk = nullptr;
  std::lock_guard<std::mutex> guard(g_mutex);
  for (const auto& r : runningObjects()) {
    if (r.clsid == rclsid) {
      r.object->AddRef();
      *ppunk = r.object;
      return S_OK;
    }
  }
  return MK_E_UNAVAILABLE;
}

HRESULT OleRun(IUnknown* pUnknown) { return pUnknown ? S_OK : E_INVALIDARG; }

HRESULT RegisterTypeLib(ITypeLib* /*ptlib*/, LPCOLESTR /*szFullPath*/, LPCOLESTR /*szHelpDir*/)
{
  return S_OK;
}

HRESULT UnRegisterTypeLib(REFGUID /*libID*/, WORD /*wVerMajor*/, WORD /*wVerMinor*/, LCID /*lcid*/,
                          SYSKIND /*syskind*/)
{
  return S_OK;
}

namespace plat {

HRESULT registerClassFactory(REFCLSID clsid, IClassFactory* factory)
{
  if (!factory) return E_POINTER;
  factory->AddRef();
  IClassFactory* replaced = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    IClassFactory*& slot = factories()[clsid];
    replaced = slot;
    slot = factory;
  }
  if (replaced) replaced->Release();
  return S_OK;
}

HRESULT unregisterClassFactory(REFCLSID clsid)
{
  IClassFactory* removed = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_mutex);
    auto it = factories().find(clsid);
    if (it == factories().end()) return S_FALSE;
    removed = it->second;
    factories().erase(it);
  }
  removed->Release();
  return S_OK;
}

}  // namespace plat
