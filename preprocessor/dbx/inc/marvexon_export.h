#pragma once
// What the pre-processor module offers to the modules built on it.
#include "krvexport.h"

#define MARVEXON_EXPORT KRV_EXPORT
