#pragma once
// What the pre-processor module offers to other modules.
#include "krvexport.h"

#define MARVEXON_EXPORT KRV_EXPORT
