// Entity automation, the object part: status errors, document objects,
// automation objects for ids, 32-bit ids and the object's own members.
#include "ax/axdb.h"

#include "db/dbdatabase.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "rx/rxclass.h"
#include "win/com.h"
#include "win/modules.h"
#include "win/registry.h"

#include <map>
#include <vector>

namespace {

// The object of an id, opened for the life of the holder.
class Opened {
public:
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode) { m_status = acdbOpenObject(m_object, id, mode, false); }
  ~Opened()
  {
    if (m_object) m_object->close();
  }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  AcDbObject* get() const { return m_object; }
  HRESULT error() const { return plat::ax::statusError(m_status == Acad::eOk ? Acad::eNullObjectPointer : m_status); }

private:
  AcDbObject* m_object = nullptr;
  Acad::ErrorStatus m_status = Acad::eOk;
};

HRESULT answerText(const wchar_t* text, BSTR* out)
{
  if (!out) return E_POINTER;
  *out = SysAllocString(text ? text : L"");
  return S_OK;
}

std::map<AcDbDatabase*, IDispatch*>& documents()
{
  static std::map<AcDbDatabase*, IDispatch*> table;
  return table;
}

// The class factory of the in-process server named by the class key.
HRESULT serverFactory(REFCLSID clsid, IClassFactory** factory)
{
  *factory = nullptr;
  const std::wstring path = L"CLSID\\" + plat::guidToString(clsid) + L"\\InprocServer32";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
  DWORD type = 0;
  DWORD size = 0;
  LONG r = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  std::vector<wchar_t> file(size / sizeof(wchar_t) + 1, 0);
  if (r == ERROR_SUCCESS && type == REG_SZ)
    r = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(file.data()), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ || !file[0]) return REGDB_E_CLASSNOTREG;
  // Only a server already in the process is asked: a drawing object's class
  // is served by the module that defines it.
  HMODULE module = GetModuleHandleW(file.data());
  if (!module) return REGDB_E_CLASSNOTREG;
  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
  auto get = reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"));
  if (!get) return REGDB_E_CLASSNOTREG;
  return get(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory));
}

}  // namespace

namespace plat {
namespace ax {

HRESULT statusError(Acad::ErrorStatus es)
{
  return MAKE_HRESULT_CODE(0x80045000u + (static_cast<std::uint32_t>(es) & 0xFFFu));
}

void setDocumentOf(AcDbDatabase* db, IDispatch* document)
{
  if (document) document->AddRef();
  IDispatch* old = nullptr;
  auto it = documents().find(db);
  if (it != documents().end()) {
    old = it->second;
    documents().erase(it);
  }
  if (document) documents()[db] = document;
  if (old) old->Release();
}

IDispatch* documentOf(AcDbDatabase* db)
{
  auto it = documents().find(db);
  if (it == documents().end()) return nullptr;
  it->second->AddRef();
  return it->second;
}

HRESULT objectFor(const AcDbObjectId& id, IDispatch** object)
{
  if (!object) return E_POINTER;
  *object = nullptr;
  CLSID clsid = GUID_NULL;
  {
    Opened opened(id, AcDb::kForRead);
    if (!opened.get()) return opened.error();
    const Acad::ErrorStatus es = opened.get()->getClassID(&clsid);
    if (es != Acad::eOk) return statusError(es);
  }
  IUnknown* unknown = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  if (hr == REGDB_E_CLASSNOTREG) {
    IClassFactory* factory = nullptr;
    hr = serverFactory(clsid, &factory);
    if (SUCCEEDED(hr)) {
      hr = factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&unknown));
      factory->Release();
    }
  }
  if (FAILED(hr)) return hr;
  IAcadBaseObject* base = nullptr;
  hr = unknown->QueryInterface(IID_IAcadBaseObject, reinterpret_cast<void**>(&base));
  if (SUCCEEDED(hr)) {
    AcDbObjectId bound = id;
    hr = base->SetObjectId(bound);
    base->Release();
  }
  if (SUCCEEDED(hr)) hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
  unknown->Release();
  return hr;
}

}  // namespace ax
}  // namespace plat

LONG AcAxGetObjectId32(LONG_PTR objId)
{
  if (objId == 0) return 0;
  static std::map<LONG_PTR, LONG> numbers;
  auto it = numbers.find(objId);
  if (it != numbers.end()) return it->second;
  const LONG number = static_cast<LONG>(numbers.size() + 1);
  numbers.emplace(objId, number);
  return number;
}

LONG AcAxGetObjectId32(const AcDbObjectId& objId) { return AcAxGetObjectId32(static_cast<LONG_PTR>(objId.asOldId())); }

HRESULT AcAxGetHandle(AcDbObjectId& objId, BSTR* pVal)
{
  if (!pVal) return E_POINTER;
  Opened opened(objId, AcDb::kForRead);
  if (!opened.get()) return opened.error();
  ACHAR text[32] = {};
  opened.get()->objectId().handle().getIntoAsciiBuffer(text);
  return answerText(text, pVal);
}

HRESULT AcAxGetObjectName(AcDbObjectId& objId, BSTR* pVal)
{
  if (!pVal) return E_POINTER;
  Opened opened(objId, AcDb::kForRead);
  if (!opened.get()) return opened.error();
  return answerText(opened.get()->isA()->name(), pVal);
}

HRESULT AcAxGetXData(AcDbObjectId& /*objId*/, BSTR /*bstrName*/, VARIANT* /*type*/, VARIANT* /*value*/)
{
  return E_NOTIMPL;
}

HRESULT AcAxSetXData(AcDbObjectId& /*objId*/, VARIANT /*type*/, VARIANT /*data*/) { return E_NOTIMPL; }

HRESULT AcAxErase(AcDbObjectId& objId)
{
  Opened opened(objId, AcDb::kForWrite);
  if (!opened.get()) return opened.error();
  const Acad::ErrorStatus es = opened.get()->erase();
  return es == Acad::eOk ? S_OK : plat::ax::statusError(es);
}

HRESULT AcAxGetDatabase(AcDbDatabase* /*db*/, IDispatch* /*self*/, IDispatch** pDatabase)
{
  if (pDatabase) *pDatabase = nullptr;
  return E_NOTIMPL;
}

HRESULT AcAxHasExtensionDictionary(AcDbObjectId& objId, VARIANT_BOOL* pVal)
{
  if (!pVal) return E_POINTER;
  Opened opened(objId, AcDb::kForRead);
  if (!opened.get()) return opened.error();
  *pVal = opened.get()->extensionDictionary().isNull() ? VARIANT_FALSE : VARIANT_TRUE;
  return S_OK;
}

HRESULT AcAxGetExtensionDictionary(AcDbObjectId& /*objId*/, IDispatch* /*self*/, IDispatch** pVal)
{
  if (pVal) *pVal = nullptr;
  return E_NOTIMPL;
}

HRESULT AcAxGetOwnerId(AcDbObjectId& objId, LONG_PTR* pVal)
{
  if (!pVal) return E_POINTER;
  Opened opened(objId, AcDb::kForRead);
  if (!opened.get()) return opened.error();
  *pVal = static_cast<LONG_PTR>(opened.get()->ownerId().asOldId());
  return S_OK;
}
