/*
 * Starts, clears and copies variants according to their type tag. VariantCopy clears the target
 * through VariantClear and then duplicates what the source owns: strings and arrays are copied,
 * interface pointers gain a reference. Values marked VT_BYREF are borrowed, so their pointers are
 * copied and never freed.
 */
#include "win/oleauto.h"

#include "com_types.h"

namespace {

bool isPlain(VARTYPE vt)
{
  switch (vt) {
  case VT_EMPTY:
  case VT_NULL:
  case VT_I2:
  case VT_I4:
  case VT_R4:
  case VT_R8:
  case VT_DATE:
  case VT_ERROR:
  case VT_BOOL:
  case VT_I1:
  case VT_UI1:
  case VT_UI2:
  case VT_UI4:
  case VT_I8:
  case VT_UI8:
  case VT_INT:
  case VT_UINT: return true;
  default: return false;
  }
}

// An array type passes when no flag besides VT_ARRAY is set and its element type has a size.
bool isSupported(VARTYPE vt)
{
  if (vt & VT_BYREF) return true;
  if (vt & VT_ARRAY) return (vt & ~(VT_ARRAY | VT_TYPEMASK)) == 0 && plat::com::elementSizeOf(vt & VT_TYPEMASK);
  return isPlain(vt) || vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN;
}

}  // namespace

void VariantInit(VARIANTARG* pvarg)
{
  if (!pvarg) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg)
{
  if (!pvarg) return E_INVALIDARG;
  const VARTYPE vt = pvarg->vt;
  if (!isSupported(vt)) return DISP_E_BADVARTYPE;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      // A locked array fails here, and the variant keeps its type and array.
      if (HRESULT hr = SafeArrayDestroy(pvarg->parray); FAILED(hr)) return hr;
    } else if (vt == VT_BSTR) {
      SysFreeString(pvarg->bstrVal);
    } else if (vt == VT_DISPATCH && pvarg->pdispVal) {
      pvarg->pdispVal->Release();
    } else if (vt == VT_UNKNOWN && pvarg->punkVal) {
      pvarg->punkVal->Release();
    }
  }
  pvarg->vt = VT_EMPTY;
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc)
{
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  // Clearing the target would otherwise destroy the source.
  if (pvargDest == pvargSrc) return S_OK;
  const VARTYPE vt = pvargSrc->vt;
  if (!isSupported(vt)) return DISP_E_BADVARTYPE;
  if (HRESULT hr = VariantClear(pvargDest); FAILED(hr)) return hr;
  // Built in a local, so a failed duplication leaves the target empty and not sharing the source's
  // pointers.
  VARIANT copy = *pvargSrc;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      if (HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray); FAILED(hr)) return hr;
    } else if (vt == VT_BSTR && pvargSrc->bstrVal) {
      copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if (vt == VT_DISPATCH && pvargSrc->pdispVal) {
      pvargSrc->pdispVal->AddRef();
    } else if (vt == VT_UNKNOWN && pvargSrc->punkVal) {
      pvargSrc->punkVal->AddRef();
    }
  }
  *pvargDest = copy;
  return S_OK;
}
