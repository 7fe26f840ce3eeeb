// Late binding of the carpet automation object: the carpet property and the
// reinforcement methods by name, their arguments read from the call.
#include "carpetcom.h"

namespace {

using plat::atl::argumentBool;
using plat::atl::argumentCount;
using plat::atl::argumentDouble;
using plat::atl::argumentLong;
using plat::atl::argumentOutVariant;
using plat::atl::argumentVariant;

// The pointer must have been a KRV_CCarpetCOM* when it became a void*. The cast back adjusts
// nothing, so a pointer taken from one of the class's base interfaces could land at the wrong
// address.
KRV_CCarpetCOM& carpetObject(void* object) { return *static_cast<KRV_CCarpetCOM*>(object); }

// The value goes through a local, so result stays untouched when the count is wrong or the getter
// fails.
HRESULT callAutomaticLaying(void* object, DISPPARAMS* params, VARIANT* result)
{
  HRESULT hr = argumentCount(params, 0);
  VARIANT_BOOL value = VARIANT_FALSE;
  if (SUCCEEDED(hr)) hr = carpetObject(object).get_AutomaticLaying(&value);
  if (FAILED(hr)) return hr;
  // Releases whatever the VARIANT held before its type is overwritten, so the caller has to pass
  // an initialised one.
  VariantClear(result);
  result->vt = VT_BOOL;
  result->boolVal = value;
  return hr;
}

HRESULT callPrepare(void* object, DISPPARAMS* params, VARIANT*)
{
  HRESULT hr = argumentCount(params, 1);
  VARIANT_BOOL upper = VARIANT_FALSE;
  if (SUCCEEDED(hr)) hr = argumentBool(params, 0, upper);
  return SUCCEEDED(hr) ? carpetObject(object).PrepareReinforcement(upper) : hr;
}

HRESULT callPrepareEx(void* object, DISPPARAMS* params, VARIANT*)
{
  HRESULT hr = argumentCount(params, 2);
  VARIANT_BOOL upper = VARIANT_FALSE, onlyIfIgnoring = VARIANT_FALSE;
  if (SUCCEEDED(hr)) hr = argumentBool(params, 0, upper);
  if (SUCCEEDED(hr)) hr = argumentBool(params, 1, onlyIfIgnoring);
  return SUCCEEDED(hr) ? carpetObject(object).PrepareReinforcementEx(upper, onlyIfIgnoring) : hr;
}

// The indices follow the parameter order of GetReinforcementAtPoint: point 0, tolerance 1, options
// 2, then the three output variants. The first failing conversion skips the rest and its code is
// returned. The point is fetched last, inside the call itself, when the count of six is already
// known to be right.
HRESULT callQuery(void* object, DISPPARAMS* params, VARIANT*)
{
  HRESULT hr = argumentCount(params, 6);
  double tolerance = 0.0;
  long options = 0;
  VARIANT *as = nullptr, *directions = nullptr, *maxDiameters = nullptr;
  if (SUCCEEDED(hr)) hr = argumentDouble(params, 1, tolerance);
  if (SUCCEEDED(hr)) hr = argumentLong(params, 2, options);
  if (SUCCEEDED(hr)) hr = argumentOutVariant(params, 3, as);
  if (SUCCEEDED(hr)) hr = argumentOutVariant(params, 4, directions);
  if (SUCCEEDED(hr)) hr = argumentOutVariant(params, 5, maxDiameters);
  if (FAILED(hr)) return hr;
  return carpetObject(object).GetReinforcementAtPoint(argumentVariant(params, 0), tolerance, options, as, directions,
                                                      maxDiameters);
}

}  // namespace

namespace krv {
namespace ombrix {

const plat::atl::DispatchMember* carpetDispatchMembers()
{
  // Static, so the returned pointer outlives the call. No length goes with it: the entry with the
  // null name marks the end and has to stay last.
  static const plat::atl::DispatchMember members[] = {
      {L"AutomaticLaying", 1, DISPATCH_PROPERTYGET, &callAutomaticLaying},
      {nullptr, 0, 0, nullptr},
  };
  return members;
}

const plat::atl::DispatchMember* reinforcementDispatchMembers()
{
  // These ids are separate from those of carpetDispatchMembers: 1 is AutomaticLaying there and
  // PrepareReinforcement here. Clients may keep an id once they have looked it up, so a new method
  // should take a new number.
  static const plat::atl::DispatchMember members[] = {
      {L"PrepareReinforcement", 1, DISPATCH_METHOD, &callPrepare},
      {L"GetReinforcementAtPoint", 2, DISPATCH_METHOD, &callQuery},
      {L"PrepareReinforcementEx", 3, DISPATCH_METHOD, &callPrepareEx},
      {nullptr, 0, 0, nullptr},
  };
  return members;
}

}  // namespace ombrix
}  // namespace krv
