#pragma once
// The assertion of the element sources: an expression text reported with
// the source's own name and the line.
#include "SmartAssert.h"

#define KRV_ELEM_ASSERT_AT(file, expression) KRV_REPORT_AT(expression, file, __LINE__)
