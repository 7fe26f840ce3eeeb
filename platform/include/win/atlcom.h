#pragma once
// Building blocks of an in-process COM server: the object root with its
// interface table, the object holders (plain and aggregated), the creator
// and the class factory, the coclass with its error reporting, the
// error-information answer and connection points with their sink lists.
#include "win/errorinfo.h"
#include "win/oleauto.h"

#include <vector>

#define CONNECT_E_NOCONNECTION MAKE_HRESULT_CODE(0x80040200u)
#define CONNECT_E_CANNOTCONNECT MAKE_HRESULT_CODE(0x80040202u)
#define DISP_E_MEMBERNOTFOUND MAKE_HRESULT_CODE(0x80020003u)
#define DISP_E_UNKNOWNNAME MAKE_HRESULT_CODE(0x80020006u)

// Told when a property of an object changed or is about to change.
struct IPropertyNotifySink : IUnknown {
  virtual HRESULT OnChanged(DISPID dispID) = 0;
  virtual HRESULT OnRequestEdit(DISPID dispID) = 0;
};

inline constexpr IID IID_IPropertyNotifySink = {0x9BFBBC02, 0xEFF1, 0x101A,
                                                {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IConnectionPointContainer = {
    0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

namespace plat {
namespace atl {

// One interface of an object's table: its id and how to reach that part
// of the object. A table ends with an entry whose iid is null.
struct ComMapEntry {
  const IID* iid;
  IUnknown* (*get)(void* object);
};

template <class T, class I>
IUnknown* interfaceOf(void* object)
{
  return static_cast<I*>(static_cast<T*>(object));
}

// Looks riid up in the table, in table order; IID_IUnknown answers the
// first entry. The answer has a new reference.
HRESULT queryTable(void* object, const ComMapEntry* table, REFIID riid, void** ppv);

}  // namespace atl
}  // namespace plat

// Reports an error on the calling thread's error object: the interface,
// the class's ProgID as the source (the class id's text when the class is
// not registered) and the description. Answers hRes, E_FAIL for 0.
HRESULT AtlReportError(REFCLSID clsid, LPCOLESTR lpszDesc, REFIID iid = GUID_NULL, HRESULT hRes = 0);

// Objects run in the host's single thread; the model is a tag.
struct CComSingleThreadModel {};

// The reference count and, when the object is part of an aggregate, its
// outer unknown. A class T built on it lists its interfaces in
// `static const plat::atl::ComMapEntry* _GetEntries()`.
class CComObjectRootBase {
public:
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}
  ULONG InternalAddRef() { return ++m_dwRef; }
  ULONG InternalRelease() { return --m_dwRef; }

  IUnknown* m_pOuterUnknown = nullptr;

protected:
  ULONG m_dwRef = 0;
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {};

// A T on its own: it deletes itself with its last reference.
template <class T>
class CComObject : public T {
public:
  virtual ~CComObject() { this->FinalRelease(); }
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    return plat::atl::queryTable(static_cast<T*>(this), T::_GetEntries(), riid, ppv);
  }
  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override
  {
    const ULONG left = this->InternalRelease();
    if (left == 0) delete this;
    return left;
  }
};

// A T inside an aggregate: its IUnknown calls go to the outer object.
template <class T>
class CComContainedObject : public T {
public:
  explicit CComContainedObject(IUnknown* outer) { this->m_pOuterUnknown = outer; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return this->m_pOuterUnknown->QueryInterface(riid, ppv); }
  ULONG AddRef() override { return this->m_pOuterUnknown->AddRef(); }
  ULONG Release() override { return this->m_pOuterUnknown->Release(); }
};

// The inner unknown of an aggregated T: it owns the contained object and
// answers its interfaces to the outer object.
template <class T>
class CComAggObject final : public IUnknown {
public:
  explicit CComAggObject(IUnknown* outer) : m_contained(outer) {}
  virtual ~CComAggObject() { m_contained.FinalRelease(); }
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown) {
      *ppv = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return plat::atl::queryTable(static_cast<T*>(&m_contained), T::_GetEntries(), riid, ppv);
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override
  {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }
  HRESULT FinalConstruct() { return m_contained.FinalConstruct(); }
  T* contained() { return &m_contained; }

private:
  CComContainedObject<T> m_contained;
  ULONG m_refs = 0;
};

// Makes a T, alone or inside the aggregate of pUnkOuter (which may only ask
// for IID_IUnknown), runs its FinalConstruct and answers riid.
template <class T>
struct CComCreator2 {
  static HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv)
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter) {
      if (riid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
      return finish(new CComAggObject<T>(pUnkOuter), riid, ppv);
    }
    return finish(new CComObject<T>, riid, ppv);
  }

private:
  template <class Holder>
  static HRESULT finish(Holder* object, REFIID riid, void** ppv)
  {
    object->AddRef();
    HRESULT hr = object->FinalConstruct();
    if (SUCCEEDED(hr)) hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
  }
};

// A class factory over a creator. Its server lock is counted here.
class CComClassFactory final : public IClassFactory {
public:
  using Creator = HRESULT (*)(IUnknown* pUnkOuter, REFIID riid, void** ppv);
  explicit CComClassFactory(Creator creator) : m_creator(creator) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
  HRESULT LockServer(BOOL fLock) override;
  long locks() const { return m_locks; }

private:
  virtual ~CComClassFactory() = default;
  Creator m_creator;
  ULONG m_refs = 1;
  long m_locks = 0;
};

// The class side of a COM object: its class id, its factory and its error
// reports.
template <class T, const CLSID* pclsid>
class CComCoClass {
public:
  static const CLSID& GetObjectCLSID() { return *pclsid; }
  // A new factory (one reference held by the caller) that makes T objects,
  // aggregatable.
  static IClassFactory* CreateClassObject() { return new CComClassFactory(&CComCreator2<T>::CreateInstance); }
  static HRESULT Error(LPCOLESTR lpszDesc, REFIID iid = GUID_NULL, HRESULT hRes = 0)
  {
    return AtlReportError(*pclsid, lpszDesc, iid, hRes);
  }
};

// Error information is filled in for one interface only.
template <const IID* piid>
class ISupportErrorInfoImpl : public ISupportErrorInfo {
public:
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override { return riid == *piid ? S_OK : S_FALSE; }
};

// The sinks connected to one connection point, each with a reference.
// Cookies count from 1; a freed slot is used again.
class CComDynamicUnkArray {
public:
  CComDynamicUnkArray() = default;
  CComDynamicUnkArray(const CComDynamicUnkArray&) = delete;
  CComDynamicUnkArray& operator=(const CComDynamicUnkArray&) = delete;
  ~CComDynamicUnkArray() { clear(); }

  // Takes over the caller's reference to sink.
  DWORD Add(IUnknown* sink);
  // Releases the sink of the cookie; false when there is none.
  bool Remove(DWORD cookie);
  void clear();
  // The connected sinks, each with a new reference the caller releases.
  std::vector<IUnknown*> snapshot() const;
  std::size_t size() const;

private:
  std::vector<IUnknown*> m_sinks;
};

// One outgoing interface of an object: sinks are connected when they answer
// the interface, and are released with the object.
template <class T, const IID* piid>
class IConnectionPointImpl {
public:
  HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie)
  {
    if (!pUnkSink || !pdwCookie) return E_POINTER;
    *pdwCookie = 0;
    void* sink = nullptr;
    if (FAILED(pUnkSink->QueryInterface(*piid, &sink)) || !sink) return CONNECT_E_CANNOTCONNECT;
    *pdwCookie = m_vec.Add(static_cast<IUnknown*>(sink));
    return S_OK;
  }
  HRESULT Unadvise(DWORD dwCookie) { return m_vec.Remove(dwCookie) ? S_OK : CONNECT_E_NOCONNECTION; }
  static const IID& connectionInterface() { return *piid; }

protected:
  CComDynamicUnkArray m_vec;
};

// Fires IPropertyNotifySink::OnChanged on every connected sink.
template <class T>
class CProxy_PropertyNotifySink : public IConnectionPointImpl<T, &IID_IPropertyNotifySink> {
public:
  HRESULT Fire_OnChanged(DISPID dispID)
  {
    for (IUnknown* sink : this->m_vec.snapshot()) {
      static_cast<IPropertyNotifySink*>(sink)->OnChanged(dispID);
      sink->Release();
    }
    return S_OK;
  }
};

namespace plat {
namespace atl {

// One member of a dual interface for late binding: its name (matched
// ignoring case), its dispatch id, the DISPATCH_ kinds it serves and the
// call, which reads its arguments from params and may fill result.
struct DispatchMember {
  const wchar_t* name;
  DISPID dispid;
  WORD kinds;
  HRESULT (*call)(void* object, DISPPARAMS* params, VARIANT* result);
};

// The table of an interface that late binding does not reach.
inline const DispatchMember* noDispatchMembers() { return nullptr; }

// The dispatch ids of names in a table ending with a null name;
// DISP_E_UNKNOWNNAME, with DISPID_UNKNOWN for each unknown name.
HRESULT dispatchIdsOfNames(const DispatchMember* table, LPOLESTR* names, UINT count, DISPID* ids);
// Calls the member of the id for one of its kinds: DISP_E_MEMBERNOTFOUND
// for an unknown id or kind, DISP_E_NONAMEDARGS for named arguments.
HRESULT dispatchInvoke(const DispatchMember* table, void* object, DISPID dispid, WORD flags, DISPPARAMS* params,
                       VARIANT* result);

// The arguments of a call, counted from the first one the caller wrote.
// DISP_E_BADPARAMCOUNT when the count is not `count`.
HRESULT argumentCount(const DISPPARAMS* params, UINT count);
// A Boolean, a number or its reference; DISP_E_TYPEMISMATCH otherwise.
HRESULT argumentBool(const DISPPARAMS* params, UINT index, VARIANT_BOOL& value);
HRESULT argumentDouble(const DISPPARAMS* params, UINT index, double& value);
HRESULT argumentLong(const DISPPARAMS* params, UINT index, long& value);
// The argument itself, a referenced variant in its place.
const VARIANT& argumentVariant(const DISPPARAMS* params, UINT index);
// A variant passed by reference for the member to fill.
HRESULT argumentOutVariant(const DISPPARAMS* params, UINT index, VARIANT*& value);

}  // namespace atl
}  // namespace plat

#define DISP_E_PARAMNOTFOUND MAKE_HRESULT_CODE(0x80020004u)
#define DISP_E_NONAMEDARGS MAKE_HRESULT_CODE(0x80020007u)
#define DISP_E_BADPARAMCOUNT MAKE_HRESULT_CODE(0x8002000Eu)

// The dispatch part of a dual interface. No type library is loaded here:
// late binding knows the members of T's table `Members()` (none without
// one), and every other caller binds early through the vtable.
template <class T, class Iface, const plat::atl::DispatchMember* (*Members)() = &plat::atl::noDispatchMembers>
class IDispatchImpl : public Iface {
public:
  HRESULT GetTypeInfoCount(UINT* pctinfo) override
  {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override
  {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
  {
    return plat::atl::dispatchIdsOfNames(members(), rgszNames, cNames, rgDispId);
  }
  HRESULT Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                 EXCEPINFO*, UINT*) override
  {
    return plat::atl::dispatchInvoke(members(), static_cast<T*>(this), dispIdMember, wFlags,
                                     pDispParams, pVarResult);
  }

private:
  static const plat::atl::DispatchMember* members() { return Members(); }
};
