#pragma once
// Stand-in for the assertion dialog library that lies outside the system.
// Its one entry reports a failed assertion to the user through the host's
// message sink; assertions the ignore lists mark stay silent.
#include "SmartAssert.h"

KRV_EXPORT void krv_assert_mfc_handler(const krv::smartassert::SmartAssertContext& context);
