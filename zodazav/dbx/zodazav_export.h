#pragma once
// What the document module offers to the modules built on it.
#include "krvexport.h"

#define ZODAZAV_EXPORT KRV_EXPORT
