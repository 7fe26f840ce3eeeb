#pragma once
// Schematic bending shapes: a shape whose legs differ greatly in length is
// redrawn with its leg lengths compressed into a ratio of at most 1 to 4,
// so that it stays readable when drawn small. The computation works on the
// corners of the bending-shape view (a polyline whose own vertices are the
// corners of the bar's shape).
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"

#include "ge/gepnt3d.h"

#include <vector>

class AcDbPolyline;
class KRV_CRcBMView;

// Compresses leg lengths (all positive) in place: when the longest is at
// least four times the shortest, the shortest becomes 1, the longest 4 and
// the others lie between them on a square-root scale (1 + 3 sqrt((c - 1) /
// (R - 1)), c the leg in multiples of the shortest, R the ratio). True when
// the legs were changed; a list with a shortest leg of no length, or with a
// ratio below 4, is left as it is.
TEKORALB_EXPORT bool krvCompressLegs(std::vector<double>& legs);

// The leg lengths of a view of the given shape form as the schematic
// picture measures them: the lengths of its straight segments, for the
// cranked shapes the straight parts with the run and the rise of the
// inclined legs, these two divided by the view's size correction. Empty for
// a shape form that has no schematic picture.
TEKORALB_EXPORT std::vector<double> krvSchematicLegs(const KRV_CRcBMView& view, KRV_CNBEnums::ShapeForm shapeForm);

// Rebuilds the polyline (a copy of the view about to be drawn) as the
// schematic picture of the view: legs compressed, hung on `origin` (the
// view's scaling point) along the arbitrary x axis of the polyline's normal
// and measured 1 to 4 drawing units. The normal and the elevation stay.
// Unchanged for shape forms without a schematic picture, for legs whose
// ratio is below 4 and for a view without all the legs its shape uses.
TEKORALB_EXPORT void krvMakeSchematic(AcDbPolyline& polyline, const KRV_CRcBMView& view,
                                      KRV_CNBEnums::ShapeForm shapeForm, const AcGePoint3d& origin);
