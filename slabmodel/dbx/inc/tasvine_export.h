#pragma once
// What the slab-model module offers to the modules built on it.
#include "krvexport.h"

#define TASVINE_EXPORT KRV_EXPORT
