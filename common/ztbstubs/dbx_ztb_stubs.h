#pragma once
// The project-database C functions that reach no database: each reports its
// use and answers that nothing was done.
#include "krvexport.h"

extern "C" {
KRV_EXPORT void krv_ztb_free_ex();
KRV_EXPORT int krv_ztb_get();
KRV_EXPORT int krv_ztb_put();
KRV_EXPORT int krv_ztb_getupdate_ex();
KRV_EXPORT const char* krv_ztb_getname();
KRV_EXPORT int krv_ztb_status();
}
