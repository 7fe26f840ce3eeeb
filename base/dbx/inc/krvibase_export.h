#pragma once
// What the base module offers to the object modules built on it.
#include "krvexport.h"

#define KRVIBASE_EXPORT KRV_EXPORT
