/*
 * Supplies COM objects whose lifetime a test can follow by number. CountedObject and WidgetFactory
 * do not delete themselves, so a test can keep them on its stack and read refs after outside
 * references are gone; they start at 1 for the test's own reference. Widget lives on the heap and
 * ends with its last reference, which shows in the static live. WidgetFactory::CreateInstance is
 * the path by which activation reaches a Widget.
 */
#pragma once
// Small COM objects for the automation and activation tests.
#include "win/com.h"

// An object on the stack that only counts its references.
class CountedObject final : public IDispatch {
public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // *ppv is already null here, so a refused interface leaves no stale pointer with the caller.
    if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  // Reaching 0 destroys nothing, as the object's storage belongs to whoever declared it.
  ULONG Release() override { return --refs; }
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
  {
    return E_NOTIMPL;
  }

  ULONG refs = 1;
};

// A heap object that deletes itself with its last reference.
class Widget final : public IDispatch {
public:
  Widget() { ++live; }
  ~Widget() { --live; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override
  {
    // The count is copied first because m_refs no longer exists after the delete.
    const ULONG r = --m_refs;
    if (r == 0) delete this;
    return r;
  }
  HRESULT GetTypeInfoCount(UINT* count) override
  {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
  {
    return E_NOTIMPL;
  }

  // Shared by the widgets of the whole test program, so one leaked in a test also upsets the
  // counts in later tests.
  static inline int live = 0;

private:
  ULONG m_refs = 1;
};

class WidgetFactory final : public IClassFactory {
public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override
  {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override
  {
    if (outer) return CLASS_E_NOAGGREGATION;
    Widget* w = new Widget;
    // The new widget starts at 1. A granted interface makes it 2 and the Release below leaves the
    // caller's 1; a refused one leaves it at 1, and the same Release deletes it.
    const HRESULT hr = w->QueryInterface(riid, ppv);
    w->Release();
    return hr;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

  ULONG refs = 1;
};
