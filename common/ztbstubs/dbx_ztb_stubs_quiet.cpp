// The same project-database C functions without the report of their use.
#define KRV_ZTB_STUBS_QUIET
#include "dbx_ztb_stubs.cpp"
