#pragma once
#include "adesk.h"

// Enumerations of the drawing interfaces.

// Why a drawable is being drawn. The underlying type is int so that every
// value a caller passes survives the round trip: the recorders of the object
// modules tag their own regenerations with values the platform never
// produces (11 to 15 below), and some drawing code compares regen types
// with thresholds above those.
enum AcGiRegenType : int {
  kAcGiRegenTypeInvalid = 0,
  kAcGiStandardDisplay = 2,
  kAcGiHideOrShadeCommand = 3,
  kAcGiRenderCommand = 4,
  kAcGiShadedDisplay = kAcGiRenderCommand,
  kAcGiForExplode = 5,
  kAcGiSaveWorldDrawForProxy = 6,
  kAcGiSaveWorldForProxy = kAcGiSaveWorldDrawForProxy,
  // Tags of the module recorders: what a recording regeneration is for.
  kAcGiRegenForIntersect = 11,
  kAcGiRegenForOsnap = 12,
  kAcGiRegenForExtents = 13,
  kAcGiRegenForClosestPoint = 15,
};

enum AcGiFillType : int {
  kAcGiFillAlways = 1,
  kAcGiFillNever = 2,
};

enum AcGiArcType : int {
  kAcGiArcSimple = 0,  // the arc alone
  kAcGiArcSector = 1,  // closed through the centre
  kAcGiArcChord = 2,   // closed by the chord
};

enum AcGiOrientationType : int {
  kAcGiCounterClockwise = -1,
  kAcGiNoOrientation = 0,
  kAcGiClockwise = 1,
};

enum AcGiVisibility : int {
  kAcGiInvisible = 0,
  kAcGiVisible = 1,
  kAcGiSilhouette = 2,
};

// What a deviation is asked for (AcGiCommonDraw::deviation).
enum AcGiDeviationType : int {
  kAcGiMaxDevForCircle = 0,
  kAcGiMaxDevForCurve = 1,
  kAcGiMaxDevForBoundary = 2,
  kAcGiMaxDevForIsoline = 3,
  kAcGiMaxDevForFacet = 4,
};

// The frames of AcGiGeometry::pushPositionTransform, pushScaleTransform and
// pushOrientationTransform.
enum AcGiPositionTransformBehavior : int {
  kAcGiWorldPosition = 0,
  kAcGiViewportPosition = 1,
  kAcGiScreenPosition = 2,
  kAcGiScreenLocalOriginPosition = 3,
  kAcGiWorldWithScreenOffsetPosition = 4,
};

enum AcGiScaleTransformBehavior : int {
  kAcGiWorldScale = 0,
  kAcGiViewportScale = 1,
  kAcGiScreenScale = 2,
  kAcGiViewportLocalOriginScale = 3,
  kAcGiScreenLocalOriginScale = 4,
};

enum AcGiOrientationTransformBehavior : int {
  kAcGiWorldOrientation = 0,
  kAcGiScreenOrientation = 1,
  kAcGiZAxisOrientation = 2,
};

// Pixel layouts of raster images handed to a viewport geometry.
enum AcGiImageOrg : int {
  kAcGiBitonal = 0,
  kAcGiPalette = 1,
  kAcGiGray = 2,
  kAcGiRGBA = 3,
  kAcGiBGRA = 4,
  kAcGiARGB = 5,
  kAcGiABGR = 6,
  kAcGiBGR = 7,
  kAcGiRGB = 8,
};
