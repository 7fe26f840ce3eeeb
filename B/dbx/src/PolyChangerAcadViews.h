#pragma once
// What the front and back views of a host polyline share: reading a vertex
// or a segment by view index, and the edits in polyline terms. Every host
// call is followed by the status check with this source's name.
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

#include <cstddef>

class AcDbPolyline;

namespace krv {
namespace reinf {
namespace polyview {

constexpr const char* kSrcPolyChanger = "B/dbx/src/PolyChangerAcad";

// The polyline index of view index i; in a back view n - 1 - i, which for an
// index outside the polyline is one the host refuses.
unsigned int polyIndex(const AcDbPolyline& poly, bool back, std::size_t i);

AcGeMatrix3d ecs(const AcDbPolyline& poly);
AcGePoint2d vertex(const AcDbPolyline& poly, bool back, std::size_t i);
void segment(const AcDbPolyline& poly, bool back, std::size_t i, AcGePoint2d& start, AcGePoint2d& end,
             double& bulge);

// A vertex inserted at the polyline index with the host's default widths
// and identifier 0.
void insertVertex(AcDbPolyline& poly, unsigned int index, const AcGePoint2d& point, double bulge);
// A vertex appended after the last one; when there was one, the bulge of the
// new last segment is set.
void appendSegment(AcDbPolyline& poly, const AcGePoint2d& point, double bulge);
void setPoint(AcDbPolyline& poly, unsigned int index, const AcGePoint2d& point);
// Moves one end of polyline segment `segIndex` (its start, or its end when
// moveEnd) to a point on its arc and shortens the arc by the angle between
// the old and the new position, keeping its centre.
void moveSegmentEndOnArc(AcDbPolyline& poly, unsigned int segIndex, bool moveEnd, const AcGePoint2d& point);

}  // namespace polyview
}  // namespace reinf
}  // namespace krv
