// The project-database C functions of the modules that reach no database:
// every call reports itself and answers "not found" (-1 for an update
// number, null for a name). Compiled into each module that exports them;
// with KRV_ZTB_STUBS_QUIET defined they only answer.
#include "dbx_ztb_stubs.h"

#include "SmartAssert.h"

namespace {

void reportUse()
{
#ifndef KRV_ZTB_STUBS_QUIET
  try {
    KRV_ASSERT(false).debug("Attempt to use ZTB STUBs!");
  } catch (...) {
    // Without a handler the report becomes an exception; none leaves a C
    // function.
  }
#endif
}

const int kNotFound = 3;

}  // namespace

extern "C" {

void krv_ztb_free_ex() { reportUse(); }

int krv_ztb_get()
{
  reportUse();
  return kNotFound;
}

int krv_ztb_put()
{
  reportUse();
  return kNotFound;
}

int krv_ztb_getupdate_ex()
{
  reportUse();
  return -1;
}

const char* krv_ztb_getname()
{
  reportUse();
  return nullptr;
}

int krv_ztb_status()
{
  reportUse();
  return kNotFound;
}
}
