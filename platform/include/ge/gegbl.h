#pragma once
// Shared declarations of the geometry library: the entity kinds, the error
// conditions and curve offset kinds, and the library-wide context (global
// tolerance, orthogonal-vector rule).
#include "ge/getol.h"

class AcGeVector3d;

namespace AcGe {

// Kinds of geometry entities, for AcGeEntity2d/3d::type() and isKindOf().
enum EntityId {
  kEntity2d,
  kEntity3d,
  kPointEnt2d,
  kPointEnt3d,
  kPosition2d,
  kPosition3d,
  kPointOnCurve2d,
  kPointOnCurve3d,
  kPointOnSurface,
  kBoundedPlane,
  kCircArc2d,
  kCircArc3d,
  kConic2d,
  kConic3d,
  kCurve2d,
  kCurve3d,
  kEllipArc2d,
  kEllipArc3d,
  kLine2d,
  kLine3d,
  kLinearEnt2d,
  kLinearEnt3d,
  kLineSeg2d,
  kLineSeg3d,
  kPlanarEnt,
  kPlane,
  kRay2d,
  kRay3d,
  kSurface,
  kSplineEnt2d,
  kSplineEnt3d,
  kPolyline2d,
  kPolyline3d,
  kNurbCurve2d,
  kNurbCurve3d,
  kNurbSurface,
  kCompositeCrv2d,
  kCompositeCrv3d,
  kOffsetCurve2d,
  kOffsetCurve3d,
  kExternalCurve2d,
  kExternalCurve3d,
  kCurveCurveInt2d,
  kCurveCurveInt3d,
  kBoundBlock2d,
  kBoundBlock3d,
  kObject
};

// Outcome of constructions that can fail on their input.
enum ErrorCondition {
  kOk,
  k0This,
  k0Arg1,
  k0Arg2,
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint
};

// Properties of a NURBS surface in one parameter direction (flags).
enum NurbSurfaceProperties {
  kOpen = 0x01,
  kClosed = 0x02,
  kPeriodic = 0x04,
  kRational = 0x08,
  kNoPoles = 0x10,
  kPoleAtMin = 0x20,
  kPoleAtMax = 0x40,
  kPoleAtBoth = 0x80
};

// How the gaps between offset segments of a curve are closed.
enum OffsetCrvExtType {
  kFillet,
  kChamfer,
  kExtend
};

}  // namespace AcGe

// The library-wide context. gTol is the default tolerance of every query;
// gOrthoVector answers a vector orthogonal to its argument (by default the
// arbitrary-axis rule of the DXF format, as a unit vector; the zero vector
// for a zero argument). Both may be replaced by the application.
struct AcGeContext
{
  static AcGeTol gTol;
  static void (*gOrthoVector)(const AcGeVector3d& vec, AcGeVector3d& res);
};

namespace plat {
// The arbitrary-axis rule of the DXF format: the unit X axis of the plane
// whose normal is `normal` (threshold 1/64). The zero vector for a zero normal.
void arbitraryXAxis(const AcGeVector3d& normal, AcGeVector3d& xAxis);
// Whether the normal is exactly the world Z axis (0, 0, 1), zeros positive.
bool isWorldNormal(const AcGeVector3d& normal);
}  // namespace plat
