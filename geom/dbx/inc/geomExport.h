#pragma once
// What the geometry module offers to the modules built on it.
#include "krvexport.h"

#define KRVGEOM_EXPORT KRV_EXPORT
