#pragma once
#include "acarray.h"
#include "adesk.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gidefs.h"
#include "rx/rxobject.h"

class AcDbPolyline;
class AcGeCurve2d;
class AcGiDrawable;
class AcGiEdgeData;
class AcGiFaceData;
class AcGiVertexData;
class AcGiPolyline;
class AcGiTextStyle;
class AcGiImageBGRA32;
class AcGiLineType;
struct AcGiClipBoundary;
struct resbuf;

// What a drawable draws with. Points are in model coordinates: the model
// transform (the product of the pushed transforms, see pushModelTransform)
// takes them into world coordinates. Every primitive answers true when
// drawing must stop (the regeneration was aborted) and false otherwise.
class AcGiGeometry : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcGiGeometry);

  enum TransparencyMode { kTransparencyOff = 0, kTransparency1Bit = 1, kTransparency8Bit = 2 };

  // Model transform. The pushes multiply the current transform by the new
  // one (current = current x pushed); pop returns to the transform before
  // the last push. pushModelTransform(normal) pushes the plane system of the
  // normal (arbitrary-axis rule, at the origin).
  virtual void getModelToWorldTransform(AcGeMatrix3d& xMat) const = 0;
  virtual void getWorldToModelTransform(AcGeMatrix3d& xMat) const = 0;
  virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& vNormal) = 0;
  virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) = 0;
  virtual Adesk::Boolean popModelTransform() = 0;
  // Transforms tied to the view; each is pushed like a model transform and
  // answered, and popModelTransform removes it.
  virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint3d& offset) = 0;
  virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint2d& offset) = 0;
  virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents) = 0;
  virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents) = 0;
  virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) = 0;

  // Circles and arcs. The centre form: the arc starts in the direction of
  // startVector and turns by sweepAngle counter-clockwise about the normal.
  // The three-point forms pass through the points in order.
  virtual Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const = 0;
  virtual Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const = 0;
  virtual Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                                     const AcGeVector3d& startVector, const double sweepAngle,
                                     const AcGiArcType arcType = kAcGiArcSimple) const = 0;
  virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                     const AcGiArcType arcType = kAcGiArcSimple) const = 0;
  // The ellipse of the given axis lengths in the plane of the normal, its
  // major axis turned by tilt from the plane's x axis (arbitrary-axis rule);
  // start and end are ellipse parameters in radians.
  virtual Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                                       double minorAxisLength, double startDegreeInRads, double endDegreeInRads,
                                       double tiltDegreeInRads, AcGiArcType arcType = kAcGiArcSimple) const = 0;

  // Lines and areas. A polyline with a base marker other than -1 gives
  // segment i the selection marker base + i.
  virtual Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                  const AcGeVector3d* pNormal = nullptr, Adesk::LongPtr lBaseSubEntMarker = -1) const = 0;
  virtual Adesk::Boolean polyline(const AcGiPolyline& polylineObj) const = 0;
  virtual Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* pPolylines) const = 0;
  virtual Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
  // numPolygonIndices polygon shapes, shape i of numPolygonPoints[i] points
  // (the shapes' points one after another in polygonPoints), drawn once at
  // each of its numPolygonPositions[i] positions (the shapes' positions one
  // after another in polygonPositions; a position is added to the points).
  // The optional arrays give each shape its colours and fill opacity.
  virtual Adesk::Boolean polyPolygon(const Adesk::UInt32 numPolygonIndices, const Adesk::UInt32* numPolygonPositions,
                                     const AcGePoint3d* polygonPositions, const Adesk::UInt32* numPolygonPoints,
                                     const AcGePoint3d* polygonPoints, const AcCmEntityColor* outlineColors = nullptr,
                                     const AcGiLineType* outlineTypes = nullptr,
                                     const AcCmEntityColor* fillColors = nullptr,
                                     const AcCmTransparency* fillOpacities = nullptr) const = 0;
  // rows x columns vertices, row by row.
  virtual Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* pVertexList,
                              const AcGiEdgeData* pEdgeData = nullptr, const AcGiFaceData* pFaceData = nullptr,
                              const AcGiVertexData* pVertexData = nullptr,
                              const bool bAutoGenerateNormals = true) const = 0;
  // faceListSize integers: per face its vertex count (negative: a hole in
  // the face before it) and that many vertex indices; a count of 0 ends the
  // list early.
  virtual Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,
                               const Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList,
                               const AcGiEdgeData* pEdgeData = nullptr, const AcGiFaceData* pFaceData = nullptr,
                               const AcGiVertexData* pVertexData = nullptr, const struct resbuf* pResBuf = nullptr,
                               const bool bAutoGenerateNormals = true) const = 0;

  // Text from its insertion point along direction in the plane of normal.
  // The first form: height, width factor and obliquing angle. The second:
  // the first `length` characters (-1 all), control sequences read unless
  // raw, in the given style.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                              const double height, const double width, const double oblique,
                              const ACHAR* pMsg) const = 0;
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                              const ACHAR* pMsg, const Adesk::Int32 length, const Adesk::Boolean raw,
                              const AcGiTextStyle& pTextStyle) const = 0;

  // Infinite lines: through both points, and from the first through the
  // second.
  virtual Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const = 0;
  virtual Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const = 0;

  // numSegs segments of a lightweight polyline from fromIndex (0: to the end).
  virtual Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                               Adesk::UInt32 numSegs = 0) const = 0;
  // Draws another drawable here, under the current model transform.
  virtual Adesk::Boolean draw(AcGiDrawable* pDrawable) const = 0;

  // An image with its lower left corner at position; u and v span its
  // width and its height.
  virtual Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                               const AcGeVector3d& u, const AcGeVector3d& v,
                               TransparencyMode transparencyMode = kTransparency8Bit) const = 0;
  // count dots from start, step apart.
  virtual Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const = 0;
  // A closed boundary of 2D curves in the xy plane of model space.
  virtual Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const = 0;

  // Clipping of what is drawn until the matching pop. true when the
  // boundary is taken.
  virtual Adesk::Boolean pushClipBoundary(AcGiClipBoundary* pBoundary) = 0;
  virtual void popClipBoundary() = 0;

  // A line between two points given in world coordinates: taken through
  // the world-to-model transform and drawn as a two-point polyline.
  virtual Adesk::Boolean worldLine(const AcGePoint3d pnts[2]);
  // Points: each drawn as a polyline of the point twice, with its normal and
  // marker when given.
  virtual Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                   const AcGeVector3d* pNormal = nullptr,
                                   const Adesk::LongPtr* pSubEntMarkers = nullptr) const;

protected:
  AcGiGeometry() = default;
};

// The geometry of a world draw.
class AcGiWorldGeometry : public AcGiGeometry {
public:
  ACRX_DECLARE_MEMBERS(AcGiWorldGeometry);

  // Declares the extents (two corners) of what the drawable draws, so that
  // they need not be computed from the primitives.
  virtual void setExtents(AcGePoint3d* pNewExtents) const = 0;

protected:
  AcGiWorldGeometry() = default;
};

// The geometry of a viewport draw: adds primitives in eye coordinates (the
// view's system, see AcGiViewport) and device coordinates (pixels of the
// viewport).
class AcGiViewportGeometry : public AcGiGeometry {
public:
  ACRX_DECLARE_MEMBERS(AcGiViewportGeometry);

  enum ImageSource { kFromDwg = 0, kFromOleObject = 1, kFromRender = 2 };

  virtual Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
  virtual Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
  virtual Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
  virtual Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
  // A raster image whose pixels the device fetches itself from the entity,
  // and drawing by the application into the device. The defaults draw
  // nothing and answer false: a device without such means leaves them.
  virtual Adesk::Boolean rasterImageDc(const AcGePoint3d& origin, const AcGeVector3d& u, const AcGeVector3d& v,
                                       const AcGeMatrix2d& pixelToDc, AcDbObjectId entityId, AcGiImageOrg imageOrg,
                                       Adesk::UInt32 imageWidth, Adesk::UInt32 imageHeight,
                                       Adesk::Int16 imageColorDepth, Adesk::Boolean transparency,
                                       ImageSource source, const AcGeVector3d& unrotatedU,
                                       const AcGiImageOrg origionalImageOrg, const AcGeMatrix2d& unrotatedPixelToDc,
                                       const Adesk::UInt32 unrotatedImageWidth,
                                       const Adesk::UInt32 unrotatedImageHeight) const;
  virtual Adesk::Boolean ownerDrawDc(Adesk::Int32 vpnumber, Adesk::Int32 left, Adesk::Int32 top, Adesk::Int32 right,
                                     Adesk::Int32 bottom, const void* pOwnerDraw) const;

protected:
  AcGiViewportGeometry() = default;
};
