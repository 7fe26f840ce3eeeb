#pragma once
// The loops of a hatch and their pieces (private to db).
#include "boundarychain.h"
#include "db/dbhatch.h"
#include "ge/gecurv2d.h"

#include <memory>
#include <utility>
#include <vector>

struct AcDbHatch::Loop {
  Adesk::Int32 type = 0;  // the flags given, kPolyline excluded
  bool polyline = false;
  std::vector<AcGePoint2d> vertices;  // polyline loops
  std::vector<double> bulges;
  std::vector<std::unique_ptr<AcGeCurve2d>> edges;  // edge loops
  std::vector<int> edgeTypes;
  std::vector<AcDbObjectId> ids;
  // The pieces of a polyline loop as edges, made when asked for.
  mutable std::vector<std::unique_ptr<AcGeCurve2d>> edgeView;
  // The pieces, made when first asked for; cleared when the loop changes.
  mutable std::vector<plat::db::chain::Piece> pieceCache;
  mutable bool pieceCacheValid = false;

  plat::db::chain::Chain chain() const;
  // The area enclosed, positive counter-clockwise: exact for every kind of
  // edge (elliptical and spline edges integrated along the curve).
  double signedArea() const;
  std::unique_ptr<Loop> copy() const;
};

namespace plat::db::hatch {

// The pieces of an edge: a line, or an arc (a full circle as two halves).
void appendEdgePieces(const AcGeCurve2d& edge, plat::db::chain::Chain& pieces);

// The pieces of a curve entity in the plane of the normal at the hatch's
// object coordinates (2D): lines, arcs and circles exactly, other curves
// along their splines or sampled. eInvalidInput for what is not a curve.
Acad::ErrorStatus curvePieces(const AcDbEntity* entity, const AcGeVector3d& normal, plat::db::chain::Chain& pieces,
                              bool& isPolyline);

// The loops that count under a hatch style, as chains, with how many other
// loops hold each one.
struct Selected {
  std::vector<plat::db::chain::Chain> chains;
  std::vector<int> depth;              // how many other loops hold the loop
  std::vector<std::size_t> loopIndex;  // the loop of each chain
};
Selected selectLoops(const std::vector<std::unique_ptr<AcDbHatch::Loop>>& loops, AcDbHatch::HatchStyle style);

// The pattern lines clipped to the selected loops by the even-odd rule;
// eInvalidInput (nothing) when there would be more than a million.
using LineList = std::vector<std::pair<AcGePoint2d, AcGePoint2d>>;
Acad::ErrorStatus patternLines(const Selected& sel, const std::vector<AcDbHatch::PatternLine>& pattern,
                               LineList& out);

}  // namespace plat::db::hatch
