#pragma once
// What the structural-element module offers to other modules and to its
// companion application.
#include "krvexport.h"

#define KRVIDORVANE_EXPORT KRV_EXPORT
