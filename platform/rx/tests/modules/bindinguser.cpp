// The module of the binding test that links the prerequisite and is loaded
// first, mapping it: it catches the prerequisite's error and casts its
// shapes, and hands over shapes of its own to be cast there.
#include "binding.h"

extern "C" void krvBindingThrow(int code);
extern "C" BindingShape* krvBindingMakeSquare();
extern "C" bool krvBindingIsSquare(const BindingShape* shape);

// The code of the error the prerequisite throws, caught by its type; -1
// when it is not caught so.
extern "C" KRV_EXPORT int krvBindingCatch(int code)
{
  try {
    krvBindingThrow(code);
  } catch (const BindingError& e) {
    return e.code;
  } catch (...) {
  }
  return -1;
}

// 4 when a square of the prerequisite casts here and one of this module
// casts there, each through the other's type information.
extern "C" KRV_EXPORT int krvBindingCasts()
{
  BindingShape* theirs = krvBindingMakeSquare();
  const BindingSquare* square = dynamic_cast<const BindingSquare*>(theirs);
  const int corners = square ? square->corners() : 0;
  delete theirs;
  const BindingSquare mine;
  return krvBindingIsSquare(&mine) ? corners : 0;
}
