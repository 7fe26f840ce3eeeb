// The prerequisite of the binding test: throws its error and makes its
// shapes for the module that links it.
#include "binding.h"

extern "C" KRV_EXPORT void krvBindingThrow(int code)
{
  throw BindingError(code);
}

extern "C" KRV_EXPORT BindingShape* krvBindingMakeSquare()
{
  return new BindingSquare;
}

extern "C" KRV_EXPORT bool krvBindingIsSquare(const BindingShape* shape)
{
  return dynamic_cast<const BindingSquare*>(shape) != nullptr;
}
