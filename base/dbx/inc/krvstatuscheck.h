#pragma once
// The status test that follows every host call whose status the base module
// and the object modules check: a failed call whose status the host cannot
// name raises an assertion that carries the source file and line; filing
// and computing go on in every case.
#include "SmartAssert.h"
#include "acadstrc.h"

#define KRV_CHECK_ACAD_STATUS(status_expr)                       \
  do {                                                           \
    const Acad::ErrorStatus stat = (status_expr);                \
    if (stat != Acad::eOk) {                                     \
      KRV_ASSERT(acadErrorStatusText(stat))(__FILE__)(__LINE__); \
    }                                                            \
  } while (0)
