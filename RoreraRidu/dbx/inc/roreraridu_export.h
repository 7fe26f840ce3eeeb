#pragma once
// What the construction-component module offers to other modules.
#include "krvexport.h"

#define RORERARIDU_EXPORT KRV_EXPORT
