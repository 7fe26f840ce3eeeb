// Entity automation, the object part: status errors, document objects,
// automation objects for ids, 32-bit ids and the object's own members.
#include "ax/axdb.h"

#include "db/dbdatabase.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "filer/resbuf.h"
#include "win/comdef.h"
#include "rx/rxclass.h"
#include "rx/rxevent.h"
#include "win/com.h"
#include "win/modules.h"
#include "win/registry.h"

#include <map>
#include <vector>

namespace {

// The object of an id, opened for the life of the holder.
class Opened {
public:
  // Keeps the status of a failed open; get() is then null and error() tells why.
  Opened(const AcDbObjectId& id, AcDb::OpenMode mode) { m_status = acdbOpenObject(m_object, id, mode, false); }
  ~Opened()
  {
    if (m_object) m_object->close();
  }
  // Two holders of one pointer would close the object twice.
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  AcDbObject* get() const { return m_object; }
  // An open with status eOk but no object is reported as eNullObjectPointer.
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

// Maps a database to its document object. The table owns one reference to each document in it, and
// it is made on first use, so it does not depend on the order in which static objects are built.
std::map<AcDbDatabase*, IDispatch*>& documents()
{
  static std::map<AcDbDatabase*, IDispatch*> table;
  return table;
}

// A database that goes away takes its document object with it, so that a
// later database at the same address does not find it.
class DocumentLinkReactor : public AcRxEventReactor {
public:
  // Setting null removes the entry and releases its reference.
  void databaseToBeDestroyed(AcDbDatabase* db) override { plat::ax::setDocumentOf(db, nullptr); }
};

// Adds the reactor once. When acrxEvent is not there yet nothing is marked, so the next call tries
// again. The reactor is static because the event source keeps a pointer to it.
void watchDatabases()
{
  static bool added = false;
  if (added) return;
  if (AcRxEvent* events = acrxEvent) {
    static DocumentLinkReactor reactor;
    events->addReactor(&reactor);
    added = true;
  }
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
  // The first query asks only for type and size, the second reads the text into a buffer of that
  // size.
  LONG r = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size);
  // The extra zero element ends the text even when the stored value has no terminator, and keeps
  // file[0] valid for a value of size 0.
  std::vector<wchar_t> file(size / sizeof(wchar_t) + 1, 0);
  if (r == ERROR_SUCCESS && type == REG_SZ)
    r = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<LPBYTE>(file.data()), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || type != REG_SZ || !file[0]) return REGDB_E_CLASSNOTREG;
  // Only a server already in the process is asked: a drawing object's class
  // is served by the module that defines it.
  HMODULE module = GetModuleHandleW(file.data());
  // GetModuleHandleW neither loads a module nor adds a reference, so there is nothing to free
  // here.
  if (!module) return REGDB_E_CLASSNOTREG;
  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, LPVOID*);
  auto get = reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"));
  if (!get) return REGDB_E_CLASSNOTREG;
  return get(clsid, IID_IClassFactory, reinterpret_cast<void**>(factory));
}

// An extended-data item as a variant: texts, reals, integers, points as
// three doubles, chunks as bytes.
HRESULT variantOf(const resbuf& rb, VARIANT& out)
{
  using K = plat::ResbufValueKind;
  // The kind of the group code decides which member of the resval union is read. The caller passes
  // an initialised variant and clears it afterwards; unknown kinds leave it empty.
  switch (plat::resbufValueKind(rb.restype)) {
  case K::String:
    out.vt = VT_BSTR;
    out.bstrVal = SysAllocString(rb.resval.rstring ? rb.resval.rstring : L"");
    return S_OK;
  case K::Real:
    out.vt = VT_R8;
    out.dblVal = rb.resval.rreal;
    return S_OK;
  case K::Short:
    out.vt = VT_I2;
    out.iVal = rb.resval.rint;
    return S_OK;
  case K::Long:
    out.vt = VT_I4;
    out.lVal = rb.resval.rlong;
    return S_OK;
  case K::Point:
    AcAxPoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]).setVariant(&out);
    return S_OK;
  case K::Binary: {
    // A negative length is taken as 0 and gives an array without elements.
    const short n = rb.resval.rbinary.clen > 0 ? rb.resval.rbinary.clen : 0;
    SAFEARRAY* bytes = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(n));
    for (LONG i = 0; i < n; ++i) SafeArrayPutElement(bytes, &i, &rb.resval.rbinary.buf[i]);
    out.vt = VT_ARRAY | VT_UI1;
    out.parray = bytes;
    return S_OK;
  }
  default: return DISP_E_TYPEMISMATCH;
  }
}

// The number a variant holds; false for anything else.
bool numberOf(const VARIANT& v, double& value)
{
  // Numbers of the listed types are widened to double, so that resbufOf can check range and
  // fraction in one place. Texts are not parsed.
  switch (v.vt) {
  case VT_I2: value = v.iVal; return true;
  case VT_I4: value = v.lVal; return true;
  case VT_R4: value = v.fltVal; return true;
  case VT_R8: value = v.dblVal; return true;
  // A true VARIANT_BOOL is stored as -1 but counts as 1 here.
  case VT_BOOL: value = v.boolVal ? 1.0 : 0.0; return true;
  default: return false;
  }
}

// One extended-data item of the code from a variant; codes outside the
// extended-data range, and values of another kind, are refused.
HRESULT resbufOf(int code, const VARIANT& v, resbuf*& rb)
{
  // Cleared first, so after a refusal the caller does not hold a stale item.
  rb = nullptr;
  if (code < 1000 || code > 1071) return E_INVALIDARG;
  using K = plat::ResbufValueKind;
  double number = 0.0;
  switch (plat::resbufValueKind(code)) {
  case K::String:
    if (v.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    // The closing 0 ends the argument list of acutBuildList; without it the call would read on
    // past its arguments.
    rb = acutBuildList(code, v.bstrVal ? v.bstrVal : L"", 0);
    break;
  case K::Real:
    if (!numberOf(v, number)) return DISP_E_TYPEMISMATCH;
    rb = acutBuildList(code, number, 0);
    break;
  case K::Short:
  case K::Long:
    // Converting to an integer and back shows up a fraction: 2.5 becomes 2 and is refused, 2.0
    // passes even though it came as a real.
    if (!numberOf(v, number) || number != static_cast<double>(static_cast<long long>(number))) return DISP_E_TYPEMISMATCH;
    // A short item takes only 16 bits: 40000 is refused here and not wrapped to a negative number.
    if (plat::resbufValueKind(code) == K::Short && (number < -32768.0 || number > 32767.0)) return DISP_E_TYPEMISMATCH;
    rb = acutBuildList(code, static_cast<int>(number), 0);
    break;
  case K::Point: {
    AcAxPoint3d pt;
    // A variant that is no point is a wrong type like in the other cases, so the exception ends
    // here and becomes the same error.
    try {
      pt.setValue(v);
    } catch (const _com_error&) {
      return DISP_E_TYPEMISMATCH;
    }
    const double c[3] = {pt.x, pt.y, pt.z};
    rb = acutBuildList(code, c, 0);
    break;
  }
  case K::Binary: {
    if (v.vt != (VT_ARRAY | VT_UI1) || SafeArrayGetDim(v.parray) != 1) return DISP_E_TYPEMISMATCH;
    LONG low = 0, high = -1;
    SafeArrayGetLBound(v.parray, 1, &low);
    SafeArrayGetUBound(v.parray, 1, &high);
    // One chunk carries at most 127 bytes; longer data has to come as several items.
    if (high - low + 1 > 127) return E_INVALIDARG;
    std::vector<char> bytes(static_cast<std::size_t>(high - low + 1));
    // i runs over the array's own bounds, so low is taken off for the vector: with bounds 1 to 10,
    // element 1 goes to bytes[0].
    for (LONG i = low; i <= high; ++i) SafeArrayGetElement(v.parray, &i, &bytes[static_cast<std::size_t>(i - low)]);
    // The chunk only points into bytes, so it must not be used after this case ends.
    ads_binary chunk{static_cast<short>(bytes.size()), bytes.data()};
    rb = acutBuildList(code, &chunk, 0);
    break;
  }
  default: return E_INVALIDARG;
  }
  return rb ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

namespace plat {
namespace ax {

HRESULT statusError(Acad::ErrorStatus es)
{
  // Puts the low 12 bits of the status on a fixed failure base: status 3 becomes 0x80045003. The
  // top bit is set, so FAILED holds for the code whatever the status, eOk included; callers test
  // for eOk first.
  return MAKE_HRESULT_CODE(0x80045000u + (static_cast<std::uint32_t>(es) & 0xFFFu));
}

void setDocumentOf(AcDbDatabase* db, IDispatch* document)
{
  // The watch starts before the first entry is made, so that the database's end is noticed.
  if (document) watchDatabases();
  // The new reference is taken before the old one is given back. Setting the same document again
  // would otherwise destroy it if the table held the last reference.
  if (document) document->AddRef();
  IDispatch* old = nullptr;
  auto it = documents().find(db);
  if (it != documents().end()) {
    old = it->second;
    documents().erase(it);
  }
  if (document) documents()[db] = document;
  // Released last, when the table is already up to date, because a final Release runs foreign code
  // that may ask for documents again.
  if (old) old->Release();
}

IDispatch* documentOf(AcDbDatabase* db)
{
  auto it = documents().find(db);
  if (it == documents().end()) return nullptr;
  // The caller gets a reference of its own and has to release it.
  it->second->AddRef();
  return it->second;
}

HRESULT objectFor(const AcDbObjectId& id, IDispatch** object)
{
  if (!object) return E_POINTER;
  *object = nullptr;
  // The holder lives in the inner block only. The object is closed before its automation object is
  // made and bound to the id, so this read open does not stand in the way of opens made there.
  CLSID clsid = GUID_NULL;
  {
    Opened opened(id, AcDb::kForRead);
    if (!opened.get()) return opened.error();
    const Acad::ErrorStatus es = opened.get()->getClassID(&clsid);
    if (es != Acad::eOk) return statusError(es);
  }
  IUnknown* unknown = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  // Only a class that is not registered with COM falls back to a server found through its key;
  // other errors go back as they are.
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
    // A copy, because id is const and SetObjectId gets a variable it may write to.
    AcDbObjectId bound = id;
    hr = base->SetObjectId(bound);
    base->Release();
  }
  // Reached with success only when the object is bound, so the caller does not receive one without
  // an id.
  if (SUCCEEDED(hr)) hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object));
  // On success the IDispatch reference keeps the object alive; after a failure this is the last
  // one held here and the object goes.
  unknown->Release();
  return hr;
}

}  // namespace ax
}  // namespace plat

// Gives ids short numbers in the order they are first asked for: the first gets 1, the second 2,
// and a repeated id gets its old number. 0 is kept for the null id. Entries are not removed, so a
// number stays with its id while the process runs, but it means nothing in another run.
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
  // A handle has 64 bits and is written in hexadecimal, at most 16 digits and a terminator, so 32
  // characters are enough.
  ACHAR text[32] = {};
  opened.get()->objectId().handle().getIntoAsciiBuffer(text);
  return answerText(text, pVal);
}

HRESULT AcAxGetObjectName(AcDbObjectId& objId, BSTR* pVal)
{
  if (!pVal) return E_POINTER;
  Opened opened(objId, AcDb::kForRead);
  if (!opened.get()) return opened.error();
  // The name of the object's actual class, such as AcDbLine, and not of the base class it was
  // opened as.
  return answerText(opened.get()->isA()->name(), pVal);
}

HRESULT AcAxGetXData(AcDbObjectId& objId, BSTR bstrName, VARIANT* type, VARIANT* value)
{
  if (!type || !value) return E_POINTER;
  // The list outlives the open object: it belongs to this function, which frees it with acutRelRb
  // on each path after reading it.
  resbuf* data = nullptr;
  {
    Opened opened(objId, AcDb::kForRead);
    if (!opened.get()) return opened.error();
    // An empty name asks for the data of every application.
    data = opened.get()->xData(bstrName && bstrName[0] ? bstrName : nullptr);
  }
  // Gathered first because the arrays need their length up front and are then filled by index.
  std::vector<const resbuf*> items;
  for (const resbuf* rb = data; rb; rb = rb->rbnext) items.push_back(rb);
  VariantClear(type);
  VariantClear(value);
  // Without extended data both variants stay empty and the call succeeds; callers tell this case
  // by the type and not by the result.
  if (items.empty()) {
    acutRelRb(data);
    return S_OK;
  }
  SAFEARRAY* codes = SafeArrayCreateVector(VT_I2, 0, static_cast<ULONG>(items.size()));
  SAFEARRAY* values = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
  HRESULT hr = codes && values ? S_OK : E_OUTOFMEMORY;
  // An item that cannot be converted ends the loop through hr, so no half-filled answer goes out.
  for (LONG i = 0; SUCCEEDED(hr) && i < static_cast<LONG>(items.size()); ++i) {
    short code = items[static_cast<std::size_t>(i)]->restype;
    VARIANT item;
    VariantInit(&item);
    hr = variantOf(*items[static_cast<std::size_t>(i)], item);
    if (SUCCEEDED(hr)) hr = SafeArrayPutElement(codes, &i, &code);
    if (SUCCEEDED(hr)) hr = SafeArrayPutElement(values, &i, &item);
    // The array has stored a copy of its own, so the local value is released for each item, also
    // after a failure.
    VariantClear(&item);
  }
  acutRelRb(data);
  if (FAILED(hr)) {
    SafeArrayDestroy(codes);
    SafeArrayDestroy(values);
    return hr;
  }
  // From here the arrays belong to the caller's variants, which free them when cleared.
  type->vt = VT_ARRAY | VT_I2;
  type->parray = codes;
  value->vt = VT_ARRAY | VT_VARIANT;
  value->parray = values;
  return S_OK;
}

HRESULT AcAxSetXData(AcDbObjectId& objId, VARIANT type, VARIANT data)
{
  const VARIANT* t = &type;
  const VARIANT* d = &data;
  if (t->vt == (VT_VARIANT | VT_BYREF) && t->pvarVal) t = t->pvarVal;
  if (d->vt == (VT_VARIANT | VT_BYREF) && d->pvarVal) d = d->pvarVal;
  if ((t->vt != (VT_ARRAY | VT_I2) && t->vt != (VT_ARRAY | VT_I4)) || d->vt != (VT_ARRAY | VT_VARIANT) ||
      SafeArrayGetDim(t->parray) != 1 || SafeArrayGetDim(d->parray) != 1)
    return E_INVALIDARG;
  LONG tLow = 0, tHigh = -1, dLow = 0, dHigh = -1;
  SafeArrayGetLBound(t->parray, 1, &tLow);
  SafeArrayGetUBound(t->parray, 1, &tHigh);
  SafeArrayGetLBound(d->parray, 1, &dLow);
  SafeArrayGetUBound(d->parray, 1, &dHigh);
  // The bounds may differ as long as the counts agree: codes 0 to 2 go with values 1 to 3. Empty
  // arrays are refused.
  if (tHigh - tLow != dHigh - dLow || tHigh < tLow) return E_INVALIDARG;
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  HRESULT hr = S_OK;
  for (LONG i = 0; SUCCEEDED(hr) && i <= tHigh - tLow; ++i) {
    LONG ti = tLow + i, di = dLow + i;
    int code = 0;
    if (t->vt == (VT_ARRAY | VT_I2)) {
      // SafeArrayGetElement writes as many bytes as the element type has, so each type needs a
      // variable of its own size; only then is the code widened.
      short c = 0;
      hr = SafeArrayGetElement(t->parray, &ti, &c);
      code = c;
    } else {
      LONG c = 0;
      hr = SafeArrayGetElement(t->parray, &ti, &c);
      code = c;
    }
    VARIANT item;
    VariantInit(&item);
    if (SUCCEEDED(hr)) hr = SafeArrayGetElement(d->parray, &di, &item);
    resbuf* rb = nullptr;
    // Extended data starts with its application's name.
    if (SUCCEEDED(hr) && i == 0 && code != 1001) hr = E_INVALIDARG;
    if (SUCCEEDED(hr)) hr = resbufOf(code, item, rb);
    VariantClear(&item);
    // Appended at the tail, since the order of the items carries meaning; the first one becomes
    // the head.
    if (SUCCEEDED(hr)) {
      (tail ? tail->rbnext : head) = rb;
      tail = rb;
    }
  }
  // Frees the items built before the bad one. The object has not been opened yet, so its data is
  // unchanged.
  if (FAILED(hr)) {
    acutRelRb(head);
    return hr;
  }
  // Opened only when the whole list is ready, so wrong input does not put the object into write
  // mode.
  Opened opened(objId, AcDb::kForWrite);
  if (!opened.get()) {
    acutRelRb(head);
    return opened.error();
  }
  const Acad::ErrorStatus es = opened.get()->setXData(head);
  // The list is still this function's after setXData, whether that succeeded or not.
  acutRelRb(head);
  return es == Acad::eOk ? S_OK : plat::ax::statusError(es);
}

HRESULT AcAxErase(AcDbObjectId& objId)
{
  // transformedCopy also comes here to take back a copy it could not bind, and counts on the
  // object being closed again on return.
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
  // Only asks whether there is a dictionary id; read mode is enough and no dictionary is created.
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
  // The owner is answered as the full pointer-sized id, not as the short number of
  // AcAxGetObjectId32.
  Opened opened(objId, AcDb::kForRead);
  if (!opened.get()) return opened.error();
  *pVal = static_cast<LONG_PTR>(opened.get()->ownerId().asOldId());
  return S_OK;
}
