// The real border of slabs and holes.
#include "rr_realborder.h"
#include "rr_filing.h"

#include <cmath>

#include "krv_setupaccess.h"
#include "krvpolyline.h"

#include "ap/commandline.h"
#include "dbextents.h"

namespace krv {
namespace rr {

namespace {

// Moves an outline sideways by a signed margin and stores the result in a border polyline.
// computeRealBorder copies the outline when the margin is nearly zero; otherwise it takes a curve
// from offsetOutline, compares x extents and asks again with the sign turned if the curve went to
// the other side. Each curve it receives is its own to free.
double xExtent(const AcDbPolyline& polyline)
{
  AcDbExtents extents;
  if (polyline.getGeomExtents(extents) != Acad::eOk) return 0.0;
  return extents.maxPoint().x - extents.minPoint().x;
}

}  // namespace

AcDbPolyline* offsetOutline(const AcDbPolyline& outline, double d, bool printWhenNone, const char* source)
{
  const double distance = d * krv_getScaleFacFromSetup(nullptr);
  AcDbVoidPtrArray curves;
  check(outline.getOffsetCurves(distance, curves), source, __LINE__);
  AcDbPolyline* result = nullptr;
  for (int i = 0; i < curves.length(); ++i) {
    auto* curve = static_cast<AcDbCurve*>(curves[i]);
    AcDbPolyline* polyline = AcDbPolyline::cast(curve);
    // The offset curves belong to the caller of getOffsetCurves, so the first polyline is kept and
    // each other curve is freed.
    if (!result && polyline)
      result = polyline;
    else
      delete curve;
  }
  if (result) return result;
  if (printWhenNone && curves.length() == 0) {
    for (unsigned int i = 0; i < outline.numVerts(); ++i) {
      AcGePoint3d point;
      check(outline.getPointAt(i, point), source, __LINE__);
      acutPrintf(L"%d: %.1f,%.1f\n", static_cast<int>(i), point.x, point.y);
    }
  }
  auto* copy = new AcDbPolyline();
  krv_copyPoly(outline, *copy);
  return copy;
}

void computeRealBorder(const AcDbPolyline& outline, double margin, AcDbPolyline& border, const AcDbEntity& source,
                       bool printWhenNone, const char* sourceName)
{
  if (std::fabs(margin) <= kBorderEps) {
    krv_copyPoly(outline, border);
  } else {
    AcDbPolyline* offset = offsetOutline(outline, margin, printWhenNone, sourceName);
    const double w1 = xExtent(outline);
    const double w2 = xExtent(*offset);
    // With a scale factor of 1, an outline 10 wide and a margin of 0.5 that give a curve 9 wide
    // are offset again by -0.5. A plain copy has equal widths and stays.
    if ((margin > 0.0 && w1 > w2) || (margin <= 0.0 && w2 > w1)) {
      delete offset;
      offset = offsetOutline(outline, -margin, printWhenNone, sourceName);
    }
    krv_copyPoly(*offset, border);
    delete offset;
  }
  border.setPropertiesFrom(&source, true);
}

}  // namespace rr
}  // namespace krv
