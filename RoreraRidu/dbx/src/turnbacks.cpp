// The turn-backs of a slab outline: found, and removed until none is left.
#include "rr_turnbacks.h"
#include "rr_filing.h"
#include "rr_realborder.h"

#include "ge/getol.h"

#include <cmath>

namespace krv {
namespace rr {

namespace {

// Finds the vertices where an outline runs back along itself to within about one degree, and
// removes them in passes, since taking one out can expose another. The outline is copied into a
// plain corner list, and the passes are tried on that list while their indices are recorded. They
// are replayed on the polyline only if the trial ends in a valid outline, so both removePass
// versions must act alike on the same indices. The last vertex is treated as joined to the first.
AcGeTol turnBackTolerance()
{
  AcGeTol tol;
  tol.setEqualVector(std::sin(0.017453292519943295));
  return tol;
}

bool isArc(double bulge) { return std::fabs(bulge) > kBorderEps; }

// Whether the legs from m to p and from m to q point the same way.
bool legsMeet(const AcGePoint2d& p, const AcGePoint2d& m, const AcGePoint2d& q, const AcGeTol& tol)
{
  return (p - m).normal().isEqualTo((q - m).normal(), tol);
}

// One pass: the vertices removed, highest first, and the new first vertex
// appended once more when the first or the last was among them.
void removePass(std::vector<Corner>& corners, const std::vector<unsigned int>& removal)
{
  const std::size_t n = corners.size();
  std::vector<Corner> kept;
  kept.reserve(n);
  std::size_t next = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // One cursor walks removal alongside the corners, so its indices must ascend, as findTurnBacks
    // builds them.
    if (next < removal.size() && removal[next] == i) {
      ++next;
      continue;
    }
    kept.push_back(corners[i]);
  }
  if (!removal.empty() && !kept.empty() && (removal.back() == n - 1 || removal.front() == 0))
    kept.push_back(Corner{kept.front().point, 0.0});
  corners.swap(kept);
}

void removePass(AcDbPolyline& outline, const std::vector<unsigned int>& removal, const char* source)
{
  // Taken before any removal, because the indices in removal refer to this count. Removing from
  // the back keeps the lower indices valid.
  const unsigned int n = outline.numVerts();
  for (auto it = removal.rbegin(); it != removal.rend(); ++it) check(outline.removeVertexAt(*it), source, __LINE__);
  if (!removal.empty() && (removal.back() == n - 1 || removal.front() == 0)) {
    AcGePoint2d first;
    check(outline.getPointAt(0, first), source, __LINE__);
    check(outline.addVertexAt(outline.numVerts(), first, 0.0, -1.0, -1.0), source, __LINE__);
  }
}

}  // namespace

std::vector<Corner> cornersOf(const AcDbPolyline& outline, const char* source)
{
  std::vector<Corner> corners(outline.numVerts());
  for (unsigned int i = 0; i < corners.size(); ++i) {
    check(outline.getPointAt(i, corners[i].point), source, __LINE__);
    check(outline.getBulgeAt(i, corners[i].bulge), source, __LINE__);
  }
  return corners;
}

TurnBacks findTurnBacks(const std::vector<Corner>& corners)
{
  TurnBacks found;
  const std::size_t n = corners.size();
  if (n < 2) return found;
  const AcGeTol tol = turnBackTolerance();
  for (std::size_t m = 0; m < n; ++m) {
    // Adding n first keeps the unsigned index from wrapping below zero: with n = 4 and m = 0, p is
    // 3.
    const std::size_t p = (m + n - 1) % n;
    const std::size_t q = (m + 1) % n;
    // A bulge belongs to the segment starting at its vertex, so p's covers the leg into m and m's
    // the leg out.
    if (isArc(corners[p].bulge) || isArc(corners[m].bulge)) {
      found.arc = true;
      continue;
    }
    if (legsMeet(corners[p].point, corners[m].point, corners[q].point, tol))
      found.vertices.push_back(static_cast<unsigned int>(m));
  }
  return found;
}

bool isValidOutline(const std::vector<Corner>& corners)
{
  if (corners.size() < 2) return false;
  const TurnBacks found = findTurnBacks(corners);
  // Two vertices enclose an area only when a segment between them is an arc.
  return found.vertices.empty() && (corners.size() >= 3 || found.arc);
}

OutlineRepair repairTurnBacks(AcDbPolyline& outline, bool apply, const char* source)
{
  OutlineRepair repair;
  std::vector<Corner> trial = cornersOf(outline, source);
  const std::size_t n = trial.size();
  repair.wasValid = isValidOutline(trial);
  repair.vertices = repair.left = static_cast<unsigned int>(n);
  if (n < 2) return repair;
  repair.turningBack = static_cast<unsigned int>(findTurnBacks(trial).vertices.size());
  if (repair.wasValid) return repair;

  // Each pass but one after an appended copy leaves fewer vertices.
  std::vector<std::vector<unsigned int>> passes;
  for (std::size_t limit = 2 * n + 2; passes.size() < limit;) {
    // With (10, 5), (15, 5), (20, 5), (12, 5) in a row, the first pass takes (20, 5); only then
    // does (15, 5) turn back, and the second pass takes it.
    TurnBacks found = findTurnBacks(trial);
    // In a straight pair both neighbours of a vertex are the same point, so both ends turn back
    // and another pass would empty the list.
    if (found.vertices.empty() || (trial.size() < 3 && !found.arc)) break;
    repair.removed += static_cast<unsigned int>(found.vertices.size());
    removePass(trial, found.vertices);
    passes.push_back(std::move(found.vertices));
  }
  repair.left = static_cast<unsigned int>(trial.size());
  repair.repairable = isValidOutline(trial);
  if (apply && repair.repairable)
    for (const std::vector<unsigned int>& removal : passes) removePass(outline, removal, source);
  return repair;
}

}  // namespace rr
}  // namespace krv
