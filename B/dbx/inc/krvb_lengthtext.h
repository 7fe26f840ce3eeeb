#pragma once
// Length texts of reinforcement drawings: a bar length (metres) converted
// into a display unit, written as dimension text, and shifted so that the
// following rounding to a step rounds hook lengths up and part lengths down
// when the drawing's reinforcement parameters ask for it.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"

#include "win/cstring.h"

// Multiplies the length by the unit's factor (1 m, 1000 mm, 39.37 inch,
// 100 cm, 1 m) and names the unit ("m", "mm", "inch", "cm", "m"). An unknown
// unit changes neither argument.
TEKORALB_EXPORT void krvGetLengthInUnit(KRV_CNBEnums::Units unit, double& length, CString& unitText);

// The length as dimension text. radius: "R=" in front. inUnit: the length
// is already in the unit; the text is then left bare. step (may be null):
// the step in metres the caller rounded to; it sets the decimals of the
// metre units. Without inUnit and radius the text stands between the
// drawing's dimension prefix/suffix.
TEKORALB_EXPORT CString krvLenAsString(double length, KRV_CNBEnums::Units unit, int radius, int inUnit,
                                       const double* step);

// Moves the length by half a step less a small tolerance: up for a hook
// length when hook lengths round up, down for a part length when part
// lengths round down; otherwise leaves it. Callers round afterwards with
// krv_round1(length, step).
TEKORALB_EXPORT void specialRound(double& length, bool hook, double step);
