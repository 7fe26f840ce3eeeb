#pragma once
// What the building-model axis module offers to other modules and to its
// companion application.
#include "krvexport.h"

#define KRV_VURN_EXPORT KRV_EXPORT
