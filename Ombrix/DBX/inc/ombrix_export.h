#pragma once
// What the reinforcement-carpet module offers to other modules.
#include "krvexport.h"

#define OMBRIX_EXPORT KRV_EXPORT
