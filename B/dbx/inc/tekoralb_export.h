#pragma once
// What the reinforcement module offers to outside application modules.
#include "krvexport.h"

#define TEKORALB_EXPORT KRV_EXPORT
