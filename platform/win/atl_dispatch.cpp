// Late binding of dual interfaces over member tables: names to dispatch
// ids, calls, and the arguments as the members read them.
#include "win/atlcom.h"

#include "win/casefold.h"

namespace plat {
namespace atl {

namespace {

// The variant of an argument, a referenced variant in its place.
const VARIANT* argument(const DISPPARAMS* params, UINT index)
{
  if (!params || index >= params->cArgs || !params->rgvarg) return nullptr;
  const VARIANT* v = &params->rgvarg[params->cArgs - 1 - index];
  if (v->vt == (VT_VARIANT | VT_BYREF) && v->pvarVal) v = v->pvarVal;
  return v;
}

bool sameName(const wchar_t* a, const wchar_t* b)
{
  for (; *a && *b; ++a, ++b)
    if (plat::foldCase(*a) != plat::foldCase(*b)) return false;
  return *a == *b;
}

// The numeric value of a variant holding a number, a Boolean or a reference
// to one.
bool numberOf(const VARIANT* v, double& value)
{
  if (!v) return false;
  const bool byRef = (v->vt & VT_BYREF) != 0;
  switch (v->vt & ~VT_BYREF) {
  case VT_BOOL: value = (byRef ? *v->pboolVal : v->boolVal) ? 1.0 : 0.0; return true;
  case VT_I2: value = byRef ? *v->piVal : v->iVal; return true;
  case VT_I4: value = byRef ? *v->plVal : v->lVal; return true;
  case VT_R8: value = byRef ? *v->pdblVal : v->dblVal; return true;
  case VT_R4:
    if (byRef) return false;
    value = v->fltVal;
    return true;
  default: return false;
  }
}

}  // namespace

HRESULT dispatchIdsOfNames(const DispatchMember* table, LPOLESTR* names, UINT count, DISPID* ids)
{
  if (!names || !ids) return E_POINTER;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    // Only the member's own name is known; names of its arguments are not.
    if (i == 0 && table && names[0])
      for (const DispatchMember* m = table; m->name; ++m)
        if (sameName(m->name, names[0])) {
          ids[0] = m->dispid;
          break;
        }
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT dispatchInvoke(const DispatchMember* table, void* object, DISPID dispid, WORD flags, DISPPARAMS* params,
                       VARIANT* result)
{
  if (!table) return DISP_E_MEMBERNOTFOUND;
  for (const DispatchMember* m = table; m->name; ++m) {
    if (m->dispid != dispid) continue;
    if (!(m->kinds & flags)) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cNamedArgs > 0) return DISP_E_NONAMEDARGS;
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    VARIANT ignored;
    VariantInit(&ignored);
    const HRESULT hr = m->call(object, params ? params : &none, result ? result : &ignored);
    VariantClear(&ignored);
    return hr;
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT argumentCount(const DISPPARAMS* params, UINT count)
{
  return (params ? params->cArgs : 0) == count ? S_OK : DISP_E_BADPARAMCOUNT;
}

HRESULT argumentBool(const DISPPARAMS* params, UINT index, VARIANT_BOOL& value)
{
  double number = 0.0;
  if (!numberOf(argument(params, index), number)) return DISP_E_TYPEMISMATCH;
  value = number != 0.0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT argumentDouble(const DISPPARAMS* params, UINT index, double& value)
{
  return numberOf(argument(params, index), value) ? S_OK : DISP_E_TYPEMISMATCH;
}

HRESULT argumentLong(const DISPPARAMS* params, UINT index, long& value)
{
  double number = 0.0;
  if (!numberOf(argument(params, index), number) || number < -2147483648.0 || number > 2147483647.0)
    return DISP_E_TYPEMISMATCH;
  value = static_cast<long>(number);
  return S_OK;
}

const VARIANT& argumentVariant(const DISPPARAMS* params, UINT index)
{
  static const VARIANT empty = {};
  const VARIANT* v = argument(params, index);
  return v ? *v : empty;
}

HRESULT argumentOutVariant(const DISPPARAMS* params, UINT index, VARIANT*& value)
{
  value = nullptr;
  if (!params || index >= params->cArgs || !params->rgvarg) return DISP_E_PARAMNOTFOUND;
  VARIANT& v = params->rgvarg[params->cArgs - 1 - index];
  if (v.vt != (VT_VARIANT | VT_BYREF) || !v.pvarVal) return DISP_E_TYPEMISMATCH;
  value = v.pvarVal;
  return S_OK;
}

}  // namespace atl
}  // namespace plat
