// The thread's error object and the ProgID of a registered class.
#include "win/errorinfo.h"

#include "win/registry.h"

#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// One heap object serves both as the writer that CreateErrorInfo hands out and as the reader that
// SetErrorInfo takes; QueryInterface leads from one to the other. It deletes itself in Release, so
// it must come from new.
class ErrorObject final : public ICreateErrorInfo, public IErrorInfo {
public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Both bases carry an IUnknown. Answering with the IErrorInfo one each time keeps the identity
    // pointer the same whichever interface is asked.
    if (riid == IID_IUnknown || riid == IID_IErrorInfo)
      *ppv = static_cast<IErrorInfo*>(this);
    else if (riid == IID_ICreateErrorInfo)
      *ppv = static_cast<ICreateErrorInfo*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override
  {
    // The result of the atomic decrement is kept in a local: once another thread may have deleted
    // the object, m_refs must not be read again.
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

  HRESULT SetGUID(REFGUID rguid) override
  {
    m_guid = rguid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR text) override { return assign(m_source, text); }
  HRESULT SetDescription(LPOLESTR text) override { return assign(m_description, text); }
  HRESULT SetHelpFile(LPOLESTR text) override { return assign(m_helpFile, text); }
  HRESULT SetHelpContext(DWORD context) override
  {
    m_helpContext = context;
    return S_OK;
  }

  HRESULT GetGUID(GUID* guid) override
  {
    if (!guid) return E_INVALIDARG;
    *guid = m_guid;
    return S_OK;
  }
  HRESULT GetSource(BSTR* out) override { return copy(m_source, out); }
  HRESULT GetDescription(BSTR* out) override { return copy(m_description, out); }
  HRESULT GetHelpFile(BSTR* out) override { return copy(m_helpFile, out); }
  HRESULT GetHelpContext(DWORD* out) override
  {
    if (!out) return E_INVALIDARG;
    *out = m_helpContext;
    return S_OK;
  }

private:
  static HRESULT assign(std::wstring& field, LPOLESTR text)
  {
    // Null stores an empty text, so a field can be cleared.
    field = text ? text : L"";
    return S_OK;
  }
  // The caller owns the new BSTR and frees it with SysFreeString.
  static HRESULT copy(const std::wstring& field, BSTR* out)
  {
    if (!out) return E_INVALIDARG;
    *out = SysAllocStringLen(field.c_str(), static_cast<UINT>(field.size()));
    return S_OK;
  }

  // Starts at one, the reference that CreateErrorInfo gives its caller.
  std::atomic<ULONG> m_refs{1};
  GUID m_guid = GUID_NULL;
  std::wstring m_source;
  std::wstring m_description;
  std::wstring m_helpFile;
  DWORD m_helpContext = 0;
};

// Released when the thread ends.
struct ThreadError {
  IErrorInfo* info = nullptr;
  ~ThreadError()
  {
    if (info) info->Release();
  }
};

// Holds one reference of its own while info is set.
thread_local ThreadError t_error;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo)
{
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = new ErrorObject;
  return S_OK;
}

HRESULT SetErrorInfo(ULONG /*dwReserved*/, IErrorInfo* perrinfo)
{
  // Taken before the old reference is dropped, since both may be the same object: a count of 1
  // goes to 2 and back to 1, where the other order would delete it at 0. Null just empties the
  // slot.
  if (perrinfo) perrinfo->AddRef();
  IErrorInfo* old = t_error.info;
  t_error.info = perrinfo;
  if (old) old->Release();
  return S_OK;
}

HRESULT GetErrorInfo(ULONG /*dwReserved*/, IErrorInfo** pperrinfo)
{
  if (!pperrinfo) return E_INVALIDARG;
  *pperrinfo = t_error.info;
  // The slot's reference passes to the caller, hence no AddRef. A second call finds nothing and
  // answers S_FALSE with a null pointer.
  t_error.info = nullptr;
  return *pperrinfo ? S_OK : S_FALSE;
}

// malloc(0) may return null, which would look like a failure, so one byte is asked for instead.
void* CoTaskMemAlloc(std::size_t cb) { return std::malloc(cb ? cb : 1); }

void CoTaskMemFree(void* pv) { std::free(pv); }

HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID)
{
  if (!lplpszProgID) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  const std::wstring path = L"CLSID\\" + plat::guidToString(clsid) + L"\\ProgID";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return REGDB_E_CLASSNOTREG;
  DWORD type = 0;
  DWORD size = 0;
  LONG r = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  // The extra zero element ends a value stored without a terminator: 10 bytes with a two-byte
  // wchar_t give 6 elements, the last left at zero.
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, 0);
  if (r == ERROR_SUCCESS && type == REG_SZ)
    r = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size);
  RegCloseKey(key);
  // An empty text counts as no registration too.
  if (r != ERROR_SUCCESS || type != REG_SZ || !text[0]) return REGDB_E_CLASSNOTREG;
  const std::size_t n = std::wcslen(text.data());
  // The caller releases this with CoTaskMemFree.
  auto* out = static_cast<wchar_t*>(CoTaskMemAlloc((n + 1) * sizeof(wchar_t)));
  std::wmemcpy(out, text.data(), n + 1);
  *lplpszProgID = out;
  return S_OK;
}
