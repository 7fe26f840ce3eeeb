#pragma once
// What the finite-element module offers to the modules built on it.
#include "krvexport.h"

#define QUILMAR_EXPORT KRV_EXPORT
