/*
 * Builds safe arrays from two heap blocks: a descriptor with a hidden header in front, and
 * zero-filled element data. SafeArrayCreate makes both, and vectors and copies go through it. The
 * element calls check the array, turn the indices into a cell number and then copy strings and
 * variants deeply, other types byte by byte. Variants that hold arrays call back into this code,
 * so copying and destroying can recurse. Locks taken through SafeArrayAccessData keep
 * SafeArrayDestroy from freeing the array.
 */
#include "win/oleauto.h"

#include "com_types.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat::com {

// A size of 0 makes SafeArrayCreate refuse the type and VariantClear and VariantCopy reject an
// array of it. Interface pointers fall under this.
std::size_t elementSizeOf(VARTYPE vt)
{
  switch (vt) {
  case VT_I1:
  case VT_UI1: return 1;
  case VT_I2:
  case VT_UI2:
  case VT_BOOL: return 2;
  case VT_I4:
  case VT_UI4:
  case VT_INT:
  case VT_UINT:
  case VT_R4:
  case VT_ERROR: return 4;
  case VT_R8:
  case VT_DATE:
  case VT_I8:
  case VT_UI8: return 8;
  case VT_BSTR: return sizeof(BSTR);
  case VT_VARIANT: return sizeof(VARIANT);
  default: return 0;
  }
}

}  // namespace plat::com

namespace {

// Every array is allocated with this much room before its descriptor; the
// element type sits in the last four bytes of it.
constexpr std::size_t kHeader = 16;

SAFEARRAYBOUND* bounds(SAFEARRAY* psa) { return psa->rgsabound; }

// Reads in front of the descriptor, which is valid just for blocks laid out by SafeArrayCreate;
// test with ours() first.
VARTYPE typeOf(SAFEARRAY* psa)
{
  VARTYPE vt;
  std::memcpy(&vt, reinterpret_cast<char*>(psa) - 4, sizeof vt);
  return vt;
}

bool ours(SAFEARRAY* psa) { return psa && (psa->fFeatures & FADF_HAVEVARTYPE); }

// One empty dimension makes the whole product 0.
std::size_t elementCount(SAFEARRAY* psa)
{
  std::size_t n = 1;
  for (USHORT k = 0; k < psa->cDims; ++k) n *= bounds(psa)[k].cElements;
  return n;
}

// The first index varies fastest. Bounds are stored in reverse, so indices[0] pairs with the last
// one. In a 3 by 2 array with lower bounds 0, indices {2, 1} give 2 * 1 + 1 * 3 = cell 5.
HRESULT cellOf(SAFEARRAY* psa, const LONG* indices, std::size_t& cell)
{
  cell = 0;
  std::size_t stride = 1;
  for (USHORT k = 0; k < psa->cDims; ++k) {
    const SAFEARRAYBOUND& b = bounds(psa)[psa->cDims - 1 - k];
    // In 64 bits, since index 2147483647 with lower bound -1 would overflow a LONG.
    const std::int64_t i = std::int64_t(indices[k]) - b.lLbound;
    // An empty dimension rejects any index, so the null data pointer of an empty array is not
    // reached.
    if (i < 0 || i >= std::int64_t(b.cElements)) return DISP_E_BADINDEX;
    cell += static_cast<std::size_t>(i) * stride;
    stride *= b.cElements;
  }
  return S_OK;
}

// Copies by stored length, which keeps embedded nulls. Null stays null, so callers must tell that
// from a failed allocation.
BSTR copyOf(BSTR s) { return s ? SysAllocStringLen(s, SysStringLen(s)) : nullptr; }

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound)
{
  const std::size_t size = plat::com::elementSizeOf(vt);
  // The upper limit is what the USHORT field cDims can hold.
  if (!rgsabound || cDims == 0 || cDims > 0xFFFF || size == 0) return nullptr;
  std::size_t total = 1;
  for (UINT k = 0; k < cDims; ++k) {
    const std::size_t c = rgsabound[k].cElements;
    // Dividing first tests total * c * size without overflowing. An empty dimension skips the
    // test, as it would divide by zero.
    if (c != 0 && total > (SIZE_MAX / size) / c) return nullptr;
    total *= c;
  }
  // SAFEARRAY already contains one bound, so three dimensions add two.
  const std::size_t descriptor = sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  char* block = static_cast<char*>(std::calloc(1, kHeader + descriptor));
  if (!block) return nullptr;
  auto* psa = reinterpret_cast<SAFEARRAY*>(block + kHeader);
  std::memcpy(block + kHeader - 4, &vt, sizeof vt);
  psa->cDims = static_cast<USHORT>(cDims);
  psa->fFeatures = FADF_HAVEVARTYPE | (vt == VT_BSTR ? FADF_BSTR : 0) | (vt == VT_VARIANT ? FADF_VARIANT : 0);
  psa->cbElements = static_cast<ULONG>(size);
  // Stored last dimension first; cellOf, SafeArrayCopy and the bound getters undo this order.
  for (UINT k = 0; k < cDims; ++k) bounds(psa)[cDims - 1 - k] = rgsabound[k];
  // Zeroed memory is a valid start: null strings and VT_EMPTY variants. That lets a partly filled
  // array be destroyed. An array without elements keeps a null data pointer.
  if (total) {
    psa->pvData = std::calloc(total, size);
    if (!psa->pvData) {
      std::free(block);
      return nullptr;
    }
  }
  return psa;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements)
{
  SAFEARRAYBOUND b{cElements, lLbound};
  return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* psa)
{
  if (!psa) return S_OK;
  if (!ours(psa)) return E_INVALIDARG;
  // Tested before anything is freed, so a locked array stays whole.
  if (psa->cLocks) return DISP_E_ARRAYISLOCKED;
  if (typeOf(psa) == VT_BSTR && psa->pvData) {
    auto* items = static_cast<BSTR*>(psa->pvData);
    for (std::size_t i = 0, n = elementCount(psa); i < n; ++i) SysFreeString(items[i]);
  }
  if (typeOf(psa) == VT_VARIANT && psa->pvData) {
    auto* items = static_cast<VARIANT*>(psa->pvData);
    for (std::size_t i = 0, n = elementCount(psa); i < n; ++i) VariantClear(&items[i]);
  }
  std::free(psa->pvData);
  // The allocation began kHeader bytes before the descriptor.
  std::free(reinterpret_cast<char*>(psa) - kHeader);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut)
{
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (!psa) return S_OK;
  if (!ours(psa)) return E_INVALIDARG;
  const VARTYPE vt = typeOf(psa);
  std::vector<SAFEARRAYBOUND> b(psa->cDims);
  // Back to the caller's order, because SafeArrayCreate reverses the bounds again.
  for (USHORT k = 0; k < psa->cDims; ++k) b[k] = bounds(psa)[psa->cDims - 1 - k];
  SAFEARRAY* copy = SafeArrayCreate(vt, psa->cDims, b.data());
  if (!copy) return E_OUTOFMEMORY;
  const std::size_t n = elementCount(psa);
  if (vt == VT_BSTR) {
    auto* from = static_cast<BSTR*>(psa->pvData);
    auto* to = static_cast<BSTR*>(copy->pvData);
    for (std::size_t i = 0; i < n; ++i) {
      to[i] = copyOf(from[i]);
      if (from[i] && !to[i]) {
        // Frees the strings copied so far; the remaining slots are still null.
        SafeArrayDestroy(copy);
        return E_OUTOFMEMORY;
      }
    }
  } else if (vt == VT_VARIANT) {
    auto* from = static_cast<VARIANT*>(psa->pvData);
    auto* to = static_cast<VARIANT*>(copy->pvData);
    for (std::size_t i = 0; i < n; ++i) {
      const HRESULT hr = VariantCopy(&to[i], &from[i]);
      if (FAILED(hr)) {
        SafeArrayDestroy(copy);
        return hr;
      }
    }
  } else if (n) {
    std::memcpy(copy->pvData, psa->pvData, n * psa->cbElements);
  }
  *ppsaOut = copy;
  return S_OK;
}

// For VT_BSTR pv is the string itself and may be null; for other types it points to the value. The
// array stores its own copy.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
  if (!ours(psa) || !rgIndices) return E_INVALIDARG;
  std::size_t cell = 0;
  if (HRESULT hr = cellOf(psa, rgIndices, cell); FAILED(hr)) return hr;
  char* slot = static_cast<char*>(psa->pvData) + cell * psa->cbElements;
  if (typeOf(psa) == VT_BSTR) {
    // Copied before the old string is freed: pv may be that very string, and a failed allocation
    // leaves the element as it was.
    BSTR copy = copyOf(static_cast<BSTR>(pv));
    if (pv && !copy) return E_OUTOFMEMORY;
    BSTR old;
    std::memcpy(&old, slot, sizeof old);
    SysFreeString(old);
    std::memcpy(slot, &copy, sizeof copy);
    return S_OK;
  }
  if (!pv) return E_INVALIDARG;
  if (typeOf(psa) == VT_VARIANT) return VariantCopy(reinterpret_cast<VARIANT*>(slot), static_cast<VARIANT*>(pv));
  std::memcpy(slot, pv, psa->cbElements);
  return S_OK;
}

// The caller owns the string or variant it gets. For VT_BSTR pv points to a BSTR that is
// overwritten without being freed.
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv)
{
  if (!ours(psa) || !rgIndices || !pv) return E_INVALIDARG;
  std::size_t cell = 0;
  if (HRESULT hr = cellOf(psa, rgIndices, cell); FAILED(hr)) return hr;
  const char* slot = static_cast<const char*>(psa->pvData) + cell * psa->cbElements;
  if (typeOf(psa) == VT_BSTR) {
    BSTR item;
    std::memcpy(&item, slot, sizeof item);
    BSTR copy = copyOf(item);
    if (item && !copy) return E_OUTOFMEMORY;
    std::memcpy(pv, &copy, sizeof copy);
    return S_OK;
  }
  if (typeOf(psa) == VT_VARIANT) {
    auto* out = static_cast<VARIANT*>(pv);
    // The output may be uninitialised, and VariantCopy would try to release whatever it seemed to
    // hold.
    VariantInit(out);
    return VariantCopy(out, reinterpret_cast<const VARIANT*>(slot));
  }
  std::memcpy(pv, slot, psa->cbElements);
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* psa) { return psa ? psa->cDims : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound)
{
  if (!psa || !plLbound) return E_INVALIDARG;
  // Dimensions count from 1 and the bounds are reversed: of three dimensions, number 1 is at
  // rgsabound[2].
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = bounds(psa)[psa->cDims - nDim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound)
{
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim < 1 || nDim > psa->cDims) return DISP_E_BADINDEX;
  // Lower bound 0 with 5 elements gives 4, and with none gives -1, below the lower bound.
  const SAFEARRAYBOUND& b = bounds(psa)[psa->cDims - nDim];
  *plUbound = static_cast<LONG>(std::int64_t(b.lLbound) + std::int64_t(b.cElements) - 1);
  return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt)
{
  if (!ours(psa) || !pvt) return E_INVALIDARG;
  *pvt = typeOf(psa);
  return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData)
{
  if (!psa || !ppvData) return E_INVALIDARG;
  // Locks are counted, so each successful call needs its own SafeArrayUnaccessData.
  ++psa->cLocks;
  *ppvData = psa->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* psa)
{
  if (!psa) return E_INVALIDARG;
  // Keeps an unmatched call from wrapping the count below zero.
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}
