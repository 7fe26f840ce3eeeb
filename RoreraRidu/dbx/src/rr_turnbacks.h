#pragma once
// The turn-backs of a slab outline, one rule for its check and its repair: a
// vertex turns back where its two legs are straight and leave it in one
// direction (within 1 degree). The repair removes turn-backs, again where
// removing some leaves others, until none is left; when that would leave no
// valid outline it does nothing at all.
#include "db/dbpline.h"

#include <vector>

namespace krv {
namespace rr {

// One vertex: its point and the bulge of the segment that starts at it.
struct Corner {
  AcGePoint2d point;
  double bulge = 0.0;
};

// The outline's vertices, each read with the status check of `source`.
std::vector<Corner> cornersOf(const AcDbPolyline& outline, const char* source);

struct TurnBacks {
  std::vector<unsigned int> vertices;  // ascending, each once
  bool arc = false;                    // some segment is an arc
};

TurnBacks findTurnBacks(const std::vector<Corner>& corners);

// At least two vertices, none turning back, and three vertices or an arc.
bool isValidOutline(const std::vector<Corner>& corners);

// What a repair finds and does.
struct OutlineRepair {
  bool wasValid = false;
  unsigned int vertices = 0;     // as the outline is
  unsigned int turningBack = 0;  // vertices turning back as the outline is
  unsigned int removed = 0;      // vertices the repair removes (or would)
  unsigned int left = 0;         // vertices it leaves (or would)
  bool repairable = false;       // the repair leaves a valid outline
};

// Removes the turn-backs in passes: each pass removes those of the outline
// as it then is, highest index first, and when the first or the last vertex
// was among them appends the new first vertex once more (bulge 0, widths
// -1). Passes go on until no vertex turns back. When the outline was valid,
// or the passes would leave no valid outline, it is left as it is.
// `apply` false only answers what the repair would do.
OutlineRepair repairTurnBacks(AcDbPolyline& outline, bool apply, const char* source);

}  // namespace rr
}  // namespace krv
