#pragma once
// Whether an object is a barmark: its runtime class is KRV_CBarMark's or
// one below it. False while the class is not registered.
#include "tekoralb_export.h"

class AcRxObject;

TEKORALB_EXPORT bool krvIsBarMark(const AcRxObject* object);
