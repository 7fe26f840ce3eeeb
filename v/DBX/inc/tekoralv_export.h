#pragma once
// What the alignment-sections module offers to the companion application.
#include "krvexport.h"

#define TEKORALV_EXPORT KRV_EXPORT
