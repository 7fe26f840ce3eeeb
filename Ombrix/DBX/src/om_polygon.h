#pragma once
// Polygons of the carpet plane with bulged segments: the arcs they make,
// crossings with a line, their farthest reach along a direction and their
// drawing.
#include "KRV_COMBRIX_Area.h"

#include <vector>

class AcGiViewportDraw;

namespace krv {
namespace ombrix {

struct PolygonArc {
  AcGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double sweep = 0.0;  // signed: positive counter-clockwise
};

// The arc of the segment from a to b with the bulge; false for a straight one.
bool arcOfSegment(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, PolygonArc& arc);

// Parameters t (point = base + t * direction, direction of unit length) where
// the closed polygon crosses the line.
void lineCrossings(const KRV_COMBRIX_Area::Polygon& polygon, const AcGePoint2d& base, const AcGeVector2d& direction,
                   std::vector<double>& parameters);

// The points of the polygon that come farthest along the unit direction:
// its vertices and the extreme points of its arcs.
std::vector<AcGePoint2d> extremePoints(const KRV_COMBRIX_Area::Polygon& polygon, const AcGeVector2d& direction);

// Draws the closed polygon: straight runs as polylines, arcs as arcs; true
// when a primitive answered an abort.
bool drawPolygon(AcGiViewportDraw* draw, const KRV_COMBRIX_Area::Polygon& polygon);

}  // namespace ombrix
}  // namespace krv
