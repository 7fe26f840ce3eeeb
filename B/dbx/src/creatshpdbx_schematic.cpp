// Schematic pictures of bending shapes: legs measured on the view, their
// lengths compressed, the shape rebuilt by its builder.
#include "krvb_schematic.h"

#include "KRV_CRcBMView.h"

#include "creatshpdbx_frame.h"
#include "krvb_perpfoot.h"
#include "krvb_shapes.h"

#include "krv_basecheck.h"
#include "krvpolyline.h"
#include "krvtolerance.h"

#include "db/dbpline.h"
#include "ge/gelnsg3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using krv::reinf::shapes::kSrcCreatShp;
using krv::reinf::shapes::readCorners;

namespace {

// One value for each shape builder that krvMakeSchematic can call; several shape forms share a
// builder.
enum class Builder { kNone, kA2, kA3, kA4, k31, kC1, kC2, kC3 };

// A form that isn't listed gives kNone, for which no legs are measured and the polyline keeps its
// picture. A new entry also needs the right count in legsUsed and a fitting branch in
// krvSchematicLegs.
Builder builderOf(int shapeForm)
{
  switch (shapeForm) {
  case 18: case 23: case 24: case 25: return Builder::kA2;
  case 19: case 28: return Builder::kA3;
  case 20: case 33: return Builder::kA4;
  case 31: return Builder::k31;
  case 3: case 27: return Builder::kC1;
  case 4: case 30: return Builder::kC2;
  case 5: case 35: return Builder::kC3;
  default: return Builder::kNone;
  }
}

// How many legs the builder uses.
std::size_t legsUsed(Builder builder)
{
  // krvMakeSchematic takes these counts as a minimum, so they must agree with the number of legs
  // that the builder reads from its list.
  switch (builder) {
  case Builder::kA2: return 2;
  case Builder::kA3: case Builder::kC1: return 3;
  case Builder::k31: case Builder::kC2: return 4;
  case Builder::kA4: case Builder::kC3: return 5;
  default: return 0;
  }
}

// The length of straight segment i; a segment that cannot be read as a
// line has no length.
double segmentLength(const AcDbPolyline& view, unsigned int i, bool& read)
{
  AcGeLineSeg3d seg;
  const Acad::ErrorStatus es = view.getLineSegAt(i, seg);
  krv::base::statusCheck(es, kSrcCreatShp, __LINE__);
  // The flag keeps a failed read apart from a segment that really has length zero.
  read = es == Acad::eOk;
  return read ? seg.length() : 0.0;
}

// For callers to whom a failed read may count as zero; such a leg later makes krvCompressLegs
// refuse the whole list.
double segmentLength(const AcDbPolyline& view, unsigned int i)
{
  bool read = false;
  return segmentLength(view, i, read);
}


// Run (runIndex) or rise (runIndex + 1) of the inclined leg.
double crankLength(const KRV_CRcBMView& view, int runIndex, int index)
{
  // Other indices give 0 before any corner is read.
  if (index != runIndex && index != runIndex + 1) return 0.0;
  const std::vector<AcGePoint3d> p = readCorners(view, 3);
  AcGePoint3d f;
  // The third corner is dropped onto the line of the first leg: the run goes from the second
  // corner to the foot, the rise from the foot to the third corner.
  krv_LotRX(p[2], p[0], p[1], f);
  return (index == runIndex ? f.distanceTo(p[1]) : f.distanceTo(p[2])) / view.getNmCorrect();
}

}  // namespace

// Maps the legs in place to the range 1 to 4 and keeps their order by size. Legs {10, 35, 110}
// have the ratio 11 and become {1, 2.5, 4}. On false the list is unchanged.
bool krvCompressLegs(std::vector<double>& legs)
{
  if (legs.empty()) return false;
  // Both extremes are held as copies, because the loop below overwrites the legs they were found
  // in.
  const double shortest = *std::min_element(legs.begin(), legs.end());
  const double longest = *std::max_element(legs.begin(), legs.end());
  // Two coincident corners give no proportion to keep.
  if (shortest <= krv::base::kGlEps) return false;
  const double ratio = longest / shortest;
  // Legs this close in length can be drawn as they are. The limit also keeps ratio - 1 at 3 or
  // more, so the division below can't be by zero.
  if (ratio < 4.0) return false;
  for (double& leg : legs) {
    leg /= shortest;
    // The square root lifts the middle lengths, so they stay distinguishable beside a very long
    // leg; the longest always comes out as 1 + 3 = 4.
    if (leg >= 1.0) leg = std::sqrt((leg - 1.0) / ((ratio - 1.0) / 3.0)) * std::sqrt(3.0) + 1.0;
  }
  return true;
}

std::vector<double> krvSchematicLegs(const KRV_CRcBMView& view, KRV_CNBEnums::ShapeForm shapeForm)
{
  std::vector<double> legs;
  switch (builderOf(static_cast<int>(shapeForm))) {
  case Builder::kNone:
    break;
  case Builder::kC1:
    // The inclined segment 1 is replaced by its run and rise; the indices 2 and 3 must match the
    // run index that getLengthOfIndexC1 passes on.
    legs = {segmentLength(view, 0), view.getLengthOfIndexC1(2), view.getLengthOfIndexC1(3)};
    break;
  case Builder::kC2:
    legs = {segmentLength(view, 0), view.getLengthOfIndexC2(3), view.getLengthOfIndexC2(4), segmentLength(view, 2)};
    break;
  case Builder::kC3: {
    legs = {segmentLength(view, 0), view.getLengthOfIndexC3(5), view.getLengthOfIndexC3(6), segmentLength(view, 2)};
    bool read = false;
    const double last = segmentLength(view, 4, read);
    // An unread last leg is left out instead of counting as zero, so the list stays at four and
    // krvMakeSchematic stops at its count of five.
    if (read) legs.push_back(last);
    break;
  }
  default:
    // Written as i + 1 < numVerts so that a view without vertices doesn't wrap the unsigned count.
    for (unsigned int i = 0; i + 1 < view.numVerts(); ++i) legs.push_back(segmentLength(view, i));
    break;
  }
  return legs;
}

// All measuring and all reasons to give up come before the reset. An early return therefore leaves
// the polyline untouched, and the view may be the same object as the polyline.
void krvMakeSchematic(AcDbPolyline& polyline, const KRV_CRcBMView& view, KRV_CNBEnums::ShapeForm shapeForm,
                      const AcGePoint3d& origin)
{
  const Builder builder = builderOf(static_cast<int>(shapeForm));
  if (builder == Builder::kNone) return;
  std::vector<double> legs = krvSchematicLegs(view, shapeForm);
  // A view that lacks a leg of its shape keeps its true picture.
  if (legs.size() < legsUsed(builder)) return;
  if (!krvCompressLegs(legs)) return;

  // Read before the reset and set again after it, so that the new picture lies in the plane of the
  // old one.
  const AcGeVector3d normal = polyline.normal();
  const double elevation = polyline.elevation();
  const AcGeVector3d xDir = krv_GetArbitraryXAxis(normal);
  // rotateBy changes the vector it is called on, hence the copy of xDir.
  const AcGeVector3d yDir = AcGeVector3d(xDir).rotateBy(std::acos(-1.0) / 2.0, normal);
  polyline.reset(Adesk::kFalse, 0);
  polyline.setNormal(normal);
  polyline.setElevation(elevation);

  // The compressed legs, between 1 and 4, are already the lengths to draw, so no transform and no
  // scale are applied.
  const AcGeMatrix3d& identity = AcGeMatrix3d::kIdentity;
  const std::vector<double> noAngles;
  switch (builder) {
  case Builder::kA2: createShapeA2(polyline, origin, xDir, yDir, identity, 1.0, legs, noAngles, true); break;
  case Builder::kA3: createShapeA3(polyline, origin, xDir, yDir, identity, 1.0, legs, noAngles, true); break;
  case Builder::kA4: createShapeA4(polyline, origin, xDir, yDir, identity, 1.0, legs, noAngles, true); break;
  case Builder::k31: createShape31(polyline, origin, xDir, yDir, identity, 1.0, legs, true); break;
  case Builder::kC1: createShapeC1(polyline, origin, xDir, yDir, identity, 1.0, legs, noAngles, true); break;
  case Builder::kC2: createShapeC2(polyline, origin, xDir, yDir, identity, 1.0, legs, noAngles, true); break;
  case Builder::kC3: createShapeC3(polyline, origin, xDir, yDir, identity, 1.0, legs, noAngles, true); break;
  case Builder::kNone: break;
  }
}

// Index 2 is the run and 3 the rise; the C2 and C3 variants below differ just in where this pair
// begins.
double KRV_CRcBMView::getLengthOfIndexC1(int index) const { return crankLength(*this, 2, index); }

double KRV_CRcBMView::getLengthOfIndexC2(int index) const { return crankLength(*this, 3, index); }

double KRV_CRcBMView::getLengthOfIndexC3(int index) const { return crankLength(*this, 5, index); }

// Index 1 is the run of the first leg, 2 its height and 3 the run of the last leg. The runs are
// unsigned here, while calcDimArrayB3 makes them negative for a leg that leans inwards.
double KRV_CRcBMView::getLengthOfIndexB3(int index) const
{
  if (index < 1 || index > 3) return 0.0;
  const std::vector<AcGePoint3d> p = readCorners(*this, 4);
  AcGePoint3d f0;
  AcGePoint3d f3;
  krv_LotRX(p[0], p[1], p[2], f0);
  krv_LotRX(p[3], p[1], p[2], f3);
  const double correction = getNmCorrect();
  switch (index) {
  case 1: return f0.distanceTo(p[1]) / correction;
  case 2: return f0.distanceTo(p[0]) / correction;
  default: return f3.distanceTo(p[2]) / correction;
  }
}
