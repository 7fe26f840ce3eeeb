#pragma once
#include "adesk.h"
#include "ge/gearrays.h"
#include "ge/gemat3d.h"

// A clip boundary pushed with AcGiGeometry::pushClipBoundary: a closed
// polygon (two points make a rectangle from corner to corner) in the clip
// space, the plane through m_ptPoint with normal m_vNormal, and optional
// front and back clip planes at distances along the normal.
struct AcGiClipBoundary {
  AcGeVector3d m_vNormal = AcGeVector3d::kZAxis;
  AcGePoint3d m_ptPoint;
  AcGePoint2dArray m_aptPoints;
  // Model space of the clipped geometry to clip space.
  AcGeMatrix3d m_xToClipSpace;
  AcGeMatrix3d m_xInverseBlockRefXForm;
  Adesk::Boolean m_bClippingFront = Adesk::kFalse;
  Adesk::Boolean m_bClippingBack = Adesk::kFalse;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  Adesk::Boolean m_bDrawBoundary = Adesk::kFalse;
};
