#pragma once
// Conversion between curve entities and geometry-library curves.
//
// Entity to geometry: a line gives a line segment, an arc or a circle a
// circular arc (reference vector the x axis of the entity's plane system, so
// the angles stay the entity's), an ellipse an elliptical arc over the
// ellipse's parameters, a spline its NURBS curve, a lightweight polyline a
// composite of line segments and circular arcs (one per segment that has a
// length). Both give new curves that the caller deletes.
//
// Geometry to entity: a line segment gives a line, a full circular arc a
// circle, another circular arc an arc, an elliptical arc an ellipse (its
// longer axis the major one), a NURBS curve a spline, a composite of line
// segments and circular arcs that join end to start and lie in one plane a
// lightweight polyline (closed when its end meets its start). `normal`, when
// given, is the plane of a composite made only of lines that has none of
// its own. Other curves, unbounded ones among them, give eInvalidInput.
#include "acadstrc.h"
#include "ge/gecurv3d.h"
#include "ge/getol.h"

class AcDbCurve;

Acad::ErrorStatus acdbConvertAcDbCurveToGelibCurve(const AcDbCurve* dbCurve, AcGeCurve3d*& geCurve,
                                                   const AcGeTol& tol = AcGeContext::gTol);
Acad::ErrorStatus acdbConvertGelibCurveToAcDbCurve(const AcGeCurve3d& geCurve, AcDbCurve*& dbCurve,
                                                   AcGeVector3d* normal = nullptr,
                                                   const AcGeTol& tol = AcGeContext::gTol);
