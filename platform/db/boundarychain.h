#pragma once
// Closed boundaries of straight and circular pieces in a plane (private to
// db): the loops of hatches and the outlines of regions.
#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

#include <vector>

namespace plat::db::chain {

// A piece from a to b; a bulge other than 0 makes it the circular arc of
// that bulge (the tangent of a quarter of its included angle, positive
// counter-clockwise).
struct Piece {
  AcGePoint2d a;
  AcGePoint2d b;
  double bulge = 0.0;
};

using Chain = std::vector<Piece>;

// Centre, radius, start angle and signed sweep of an arc piece.
void arcOf(const Piece& p, AcGePoint2d& centre, double& radius, double& startAngle, double& sweep);

// Where the infinite line base + t dir (dir unit) crosses the closed chain:
// the values t, unsorted. A crossing at a vertex counts once; a touch does
// not count.
void crossings(const Chain& chain, const AcGePoint2d& base, const AcGeVector2d& dir, std::vector<double>& ts);
// The same for one piece of a chain; scratch is storage the call may use.
void crossings(const Piece& piece, const AcGePoint2d& base, const AcGeVector2d& dir, std::vector<double>& ts,
               std::vector<double>& scratch);

// Whether the point lies inside the closed chain (even-odd rule).
bool contains(const Chain& chain, const AcGePoint2d& point);

// The chain's points for drawing: the start of every piece and points along
// arcs at most maxStep radians apart (no closing point).
void outline(const Chain& chain, double maxStep, std::vector<AcGePoint2d>& points);

// The smallest axis-aligned box about the chain (arcs exactly).
void bounds(const Chain& chain, AcGePoint2d& lo, AcGePoint2d& hi);

// The area enclosed, positive for a counter-clockwise chain.
double signedArea(const Chain& chain);

// Centroid and second moments (about the origin: integrals of x², y², xy)
// of the enclosed area, signed like signedArea.
void moments(const Chain& chain, double& area, AcGePoint2d& centroid, double& ixx, double& iyy, double& ixy);

// Closed loops from parts (each a run of pieces, end to start): closed
// parts are loops themselves, open ones are joined where an end meets
// another part's end within tol (turned round as needed). Parts left open
// are not used; `used` counts the parts that went into loops.
std::vector<Chain> closeLoops(const std::vector<Chain>& parts, double tol, std::size_t& used);

// The chain run the other way round.
Chain reversed(const Chain& chain);

// Length of the outline.
double perimeter(const Chain& chain);

}  // namespace plat::db::chain
