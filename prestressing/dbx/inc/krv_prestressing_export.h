#pragma once
// What the prestressing module offers to the applications built on it.
#include "krvexport.h"

#define KRV_PRESTRESSING_EXPORT KRV_EXPORT
