#pragma once
// What the axis-grid module offers to other modules and to the companion
// application.
#include "krvexport.h"

#define KRVIAXIS_EXPORT KRV_EXPORT
