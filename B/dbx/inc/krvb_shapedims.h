#pragma once
// The dimension arrays of bending shapes: the values a barmark prints for
// its shape (leg lengths, runs and rises of inclined legs, offsets),
// measured on the corners of its original bending-shape view. Each function
// sets the array's length to its count of values, fills it and returns the
// count; every measured length is divided by the view's secondary-scale
// correction. A vertex that cannot be read counts as the origin.
#include "tekoralb_export.h"

#include "acarray.h"

class AcDbPolyline;
class KRV_CRcBMView;

// |P0P1|, |P1P2|.
TEKORALB_EXPORT int calcDimArrayB1(AcArray<double>& values, const AcDbPolyline& view, double correction);
TEKORALB_EXPORT int calcDimArrayB2(AcArray<double>& values, const AcDbPolyline& view, double correction);
// |P0P1|, |P1P2|, |P2P3|.
TEKORALB_EXPORT int calcDimArrayB4(AcArray<double>& values, const AcDbPolyline& view, double correction);
// The run of the first leg along the bottom (negative when it leans
// inwards), the height, the bottom, the run of the last leg.
TEKORALB_EXPORT int calcDimArrayB3(AcArray<double>& values, const AcDbPolyline& view, double correction);
// The straight part, the run and the rise of the inclined leg; C2 adds the
// next straight part, C3 also the last one.
TEKORALB_EXPORT int calcDimArrayC1(AcArray<double>& values, const AcDbPolyline& view, double correction);
TEKORALB_EXPORT int calcDimArrayC2(AcArray<double>& values, const AcDbPolyline& view, double correction);
TEKORALB_EXPORT int calcDimArrayC3(AcArray<double>& values, const AcDbPolyline& view, double correction);
// The cranked shapes with the true length of the inclined leg: C1's values
// as (inclined length, straight part, rise); C2's as (straight part,
// inclined length, next straight part, rise); C3's as C2's and the last
// straight part.
TEKORALB_EXPORT int calcDimArray15(AcArray<double>& values, const AcDbPolyline& view, double correction);
TEKORALB_EXPORT int calcDimArray26(AcArray<double>& values, const AcDbPolyline& view, double correction);
TEKORALB_EXPORT int calcDimArray46(AcArray<double>& values, const AcDbPolyline& view, double correction);
// The three legs and the offsets of the first and the last leg from the
// line of the middle one.
TEKORALB_EXPORT int calcDimArray25(AcArray<double>& values, const AcDbPolyline& view, double correction);
// A loop: the first leg to the far apex, the loop width, the loop length
// from apex to apex.
TEKORALB_EXPORT int calcDimArray33(AcArray<double>& values, const AcDbPolyline& view, double correction);
// A spatial shape: |P2P3|, |P1P2|, |P4P5| (vertex 0 is not read).
TEKORALB_EXPORT int calcDimArrayD2(AcArray<double>& values, const AcDbPolyline& view, double correction);
// D3 and D3a: legs 0, 1, 2 of the barmark of the view (a bending-shape
// view), each divided by the correction; no values for another polyline.
TEKORALB_EXPORT int calcDimArrayD3(AcArray<double>& values, const AcDbPolyline& view, double correction);
// "12" and "13": legs 0, 1, 2 of the view's barmark divided by the view's
// scale correction, the straight legs grown by the bend radius to the
// intersection of the leg axes (2 e1 / pi for a quarter bend of "12",
// e1 / pi for "13"); no values without a view or barmark.
TEKORALB_EXPORT int calcDimArray12a(AcArray<double>& values, const KRV_CRcBMView* view);
