// The object root's interface lookup, error reports, the class factory and
// the sink lists of connection points.
#include "win/atlcom.h"

#include "win/guid.h"

#include <string>

namespace plat {
namespace atl {

HRESULT queryTable(void* object, const ComMapEntry* table, REFIID riid, void** ppv)
{
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!table || !table->iid) return E_NOINTERFACE;
  for (const ComMapEntry* entry = table; entry->iid; ++entry) {
    if (*entry->iid == riid || (riid == IID_IUnknown && entry == table)) {
      IUnknown* part = entry->get(object);
      part->AddRef();
      *ppv = part;
      return S_OK;
    }
  }
  return E_NOINTERFACE;
}

}  // namespace atl
}  // namespace plat

HRESULT AtlReportError(REFCLSID clsid, LPCOLESTR lpszDesc, REFIID iid, HRESULT hRes)
{
  ICreateErrorInfo* create = nullptr;
  if (SUCCEEDED(CreateErrorInfo(&create))) {
    std::wstring source;
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(clsid, &progId))) {
      source = progId;
      CoTaskMemFree(progId);
    } else {
      source = plat::guidToString(clsid);
    }
    std::wstring description = lpszDesc ? lpszDesc : L"";
    create->SetGUID(iid);
    create->SetSource(source.data());
    create->SetDescription(description.data());
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
      SetErrorInfo(0, info);
      info->Release();
    }
    create->Release();
  }
  return hRes == 0 ? E_FAIL : hRes;
}

HRESULT CComClassFactory::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
  *ppv = static_cast<IClassFactory*>(this);
  AddRef();
  return S_OK;
}

ULONG CComClassFactory::Release()
{
  const ULONG left = --m_refs;
  if (left == 0) delete this;
  return left;
}

HRESULT CComClassFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv)
{
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return m_creator ? m_creator(pUnkOuter, riid, ppv) : E_FAIL;
}

HRESULT CComClassFactory::LockServer(BOOL fLock)
{
  if (fLock)
    ++m_locks;
  else if (m_locks > 0)
    --m_locks;
  return S_OK;
}

DWORD CComDynamicUnkArray::Add(IUnknown* sink)
{
  for (std::size_t i = 0; i < m_sinks.size(); ++i) {
    if (!m_sinks[i]) {
      m_sinks[i] = sink;
      return static_cast<DWORD>(i + 1);
    }
  }
  m_sinks.push_back(sink);
  return static_cast<DWORD>(m_sinks.size());
}

bool CComDynamicUnkArray::Remove(DWORD cookie)
{
  if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1]) return false;
  IUnknown* sink = m_sinks[cookie - 1];
  m_sinks[cookie - 1] = nullptr;
  sink->Release();
  return true;
}

void CComDynamicUnkArray::clear()
{
  std::vector<IUnknown*> sinks;
  sinks.swap(m_sinks);
  for (IUnknown* sink : sinks)
    if (sink) sink->Release();
}

std::vector<IUnknown*> CComDynamicUnkArray::snapshot() const
{
  std::vector<IUnknown*> sinks;
  for (IUnknown* sink : m_sinks) {
    if (!sink) continue;
    sink->AddRef();
    sinks.push_back(sink);
  }
  return sinks;
}

std::size_t CComDynamicUnkArray::size() const
{
  std::size_t n = 0;
  for (IUnknown* sink : m_sinks)
    if (sink) ++n;
  return n;
}
