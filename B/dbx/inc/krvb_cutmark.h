#pragma once
// Cut marks: where a bar or mesh line crosses another curve a circle or a
// cross is drawn. The marks of a view element are kept across
// regenerations so that a mark switched off stays off.
#include "tekoralb_export.h"

#include "adesk.h"
#include "gi/gidefs.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <vector>

class AcDbCurve;
class AcDbPolyline;
class KRV_COStream;

struct TEKORALB_EXPORT BV3CutMark {
  Adesk::Int32 m_DrawCut = 0;  // the mark is drawn
  AcGePoint3d m_PtCut;

  // The same mark: the positions are equal; whether it is drawn does not count.
  bool operator==(const BV3CutMark& other) const;
};

// Lists the mark on three lines: its name, whether it is drawn, its position.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const BV3CutMark& mark);

// Appends to `marks` the mark for the crossing at `point`: in a proxy or
// later regeneration (type above 6) the old mark of that index, else the old
// mark at that point; otherwise a new mark that is drawn.
TEKORALB_EXPORT void krvRecalcNewCutMark(AcGiRegenType regenType, int index, const AcGePoint3d& point,
                                         const std::vector<BV3CutMark>& oldMarks, std::vector<BV3CutMark>& marks);

// The kind of cut marker where `curve` crosses `planar` at `point`: 1 a
// circle (the crossing tangent lies within 30 degrees of the reference
// direction, the arbitrary X axis of the normal turned by 45 degrees), 2 a
// cross. `dir` receives the direction of `curve` there, projected into the
// plane of `planar` and made unit, `dirUcs` the same in the UCS when *ucsFlag
// is set. For a closed curve drawn as one piece (not a polyline of more than
// two vertices) the direction runs from its start to the point and *ucsFlag
// is set. `second`, when given, receives the perpendicular of the tangent of
// `planar`.
TEKORALB_EXPORT int krvGetCutMarkerVectors(const AcGePoint3d& point, const AcDbCurve& curve, const AcDbCurve& planar,
                                           AcGeVector3d& dir, AcGeVector3d* second, const AcGeVector3d& normal,
                                           AcGeVector3d& dirUcs, int* ucsFlag = nullptr);

// Turns the marker direction at `point`, where curve `a` crosses polyline
// `b`, so that it stays clear of both tangents.
TEKORALB_EXPORT void krvAdjustCutMarkerDir(const AcDbCurve& a, const AcDbPolyline& b, const AcGePoint3d& point,
                                           AcGeVector3d& dir);
