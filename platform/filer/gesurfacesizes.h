#pragma once
// What the NURBS surface readers of both filers check before they build a
// surface from a record.
#include "ge/genurbsf.h"

// Whether the sizes a surface record names (degree, properties and control
// point count in u, then the same in v) fit the data it holds: no count past
// its control points and no degree past its knots. The sizes are compared in
// 64 bits, so that a damaged size as large as its integer is refused.
inline bool surfaceSizesHeld(const int (&sizes)[6], const AcGePoint3dArray& points, const AcGeKnotVector& uKnots,
                             const AcGeKnotVector& vKnots)
{
  const long long degU = sizes[0], numU = sizes[2], degV = sizes[3], numV = sizes[5];
  const long long held = points.length();
  return degU <= uKnots.length() && degV <= vKnots.length() && numU <= held && numV <= held
         && numU * numV <= held;
}
