#pragma once
// avoidR12DXFOUT is declared with the module's other shared functions.
#include "krvb_rcutils.h"
