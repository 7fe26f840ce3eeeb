#pragma once
// Station and angle utilities of the alignment bands: station texts in
// kilometre or hectometre form, station keys in whole millimetres, the
// drawing's station display options, the secondary-scale factor at a point
// and the drawing's angle unit.
#include "tekoralv_export.h"

#include "ge/gepnt3d.h"
#include "win/cstring.h"

// Asks for the drawing's value instead of an explicit one.
constexpr int kKrvvDefault = -32768;

// The label of a station (km): "<km>+<m>" or, in the hectometre form (form
// 1), "<km.h>+<m>"; precision: decimals of the metre part; leadingZeros 1
// pads the metre part. kKrvvDefault takes the drawing's LUPREC and options.
TEKORALV_EXPORT void krvv_station_real2cstr(double station, CString& text, int precision = kKrvvDefault,
                                            int form = kKrvvDefault, int leadingZeros = kKrvvDefault);
// The station in whole millimetres, halves upward; beyond the 32-bit range
// the key is the nearest end of it.
TEKORALV_EXPORT int krvv_station_real2sword(double station);
// The hectometre option of the drawing's standard cross section "0001"
// (0 without one); its leading-zero option goes to leadingZeros only when
// the section is found.
TEKORALV_EXPORT int krv_getStationInHektoFrom0001STCS(int& leadingZeros);
// The secondary-scale factor at a world point (1 outside every area).
TEKORALV_EXPORT double krvv_GetNmForPoint(AcGePoint3d point);
TEKORALV_EXPORT void krvv_angleInAunitsToRad(double angle, double& radians);
TEKORALV_EXPORT void krvv_angleInRadToAunits(double radians, double& angle);
