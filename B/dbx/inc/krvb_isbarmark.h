#pragma once
// Whether an object is a barmark: its runtime class is the class registered
// as "KRV_CBarMark" or one below it. False while no class has that name.
#include "tekoralb_export.h"

class AcRxObject;

TEKORALB_EXPORT bool krvIsBarMark(const AcRxObject* object);
