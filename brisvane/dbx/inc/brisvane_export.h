#pragma once
// What the cross-section module offers to other modules and to its
// companion application.
#include "krvexport.h"

#define KRV_BRISVANE_EXPORT KRV_EXPORT
