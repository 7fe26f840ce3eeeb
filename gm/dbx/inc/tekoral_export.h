#pragma once
// What the general CAD objects module offers to other modules.
#include "krvexport.h"

#define TEKORAL_EXPORT KRV_EXPORT
