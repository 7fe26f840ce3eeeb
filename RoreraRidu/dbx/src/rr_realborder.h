#pragma once
// The real border of slabs and holes: the outline moved by a signed margin in
// metres, on the side the sign asks for whatever the outline's orientation.
#include "db/dbpline.h"

namespace krv {
namespace rr {

constexpr double kBorderEps = 2.220446049250313e-10;

// The outline offset by d metres of the working drawing, owned by the
// caller: the first polyline the outline's offset gives; a copy of the
// outline when there is none (printing its vertices when asked).
AcDbPolyline* offsetOutline(const AcDbPolyline& outline, double d, bool printWhenNone, const char* source);

// Fills border from the outline and the margin, then gives it the entity's
// properties.
void computeRealBorder(const AcDbPolyline& outline, double margin, AcDbPolyline& border, const AcDbEntity& source,
                       bool printWhenNone, const char* sourceName);

// A property setter of an object with a real border: with success and the
// sub-entity flag the same setter goes to the border, whose status is not
// looked at.
template <class Apply>
Acad::ErrorStatus alsoOnBorder(Acad::ErrorStatus es, Adesk::Boolean doSubents, Apply&& apply)
{
  if (es != Acad::eOk || !doSubents) return es;
  apply();
  return Acad::eOk;
}

}  // namespace rr
}  // namespace krv
