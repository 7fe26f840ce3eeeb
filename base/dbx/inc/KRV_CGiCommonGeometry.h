#pragma once
// The recorder proper of the recording draw contexts: what an entity draws
// is kept, in world coordinates, as circular arcs, straight segments and
// points. KRV_CGiWorldGeometry and KRV_CGiViewportGeometry forward the host's
// geometry interfaces to it.
#include "krvibase_export.h"

#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "gi/gigeometry.h"

#include <deque>
#include <vector>

namespace krv::base {
// Regen types the module's geometry queries draw an entity with (an
// intersection query reads segments and arcs only).
constexpr AcGiRegenType kRegenEdges = AcGiRegenType(2);
constexpr AcGiRegenType kRegenIntersect = AcGiRegenType(11);
constexpr AcGiRegenType kRegenSnap = AcGiRegenType(12);
constexpr AcGiRegenType kRegenExtents = AcGiRegenType(13);
constexpr AcGiRegenType kRegenClosest = AcGiRegenType(15);
}  // namespace krv::base

class AcGiSubEntityTraits;
class KRV_CGiWorldDraw;
class KRV_CGiViewportDraw;

class KRVIBASE_EXPORT KRV_CGiCommonGeometry {
public:
  KRV_CGiCommonGeometry(KRV_CGiWorldDraw* worldDraw, KRV_CGiViewportDraw* viewportDraw, int collect);
  KRV_CGiCommonGeometry(const KRV_CGiCommonGeometry& other) = default;
  KRV_CGiCommonGeometry& operator=(const KRV_CGiCommonGeometry& other) = default;

  // 1 when the next primitive is recorded: collecting, and the owner's
  // marker to draw takes every marker or equals the current selection marker.
  int collect() const;

  Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal);
  Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
  Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType);
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             AcGiArcType arcType);
  Adesk::Boolean polyline(Adesk::UInt32 count, const AcGePoint3d* points, const AcGeVector3d* normal,
                          Adesk::LongPtr marker);
  Adesk::Boolean polygon(Adesk::UInt32 count, const AcGePoint3d* points);
  Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
                       const Adesk::Int32* faceList);
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* string, Adesk::Int32 length, Adesk::Boolean raw, const AcGiTextStyle& style);
  Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs);
  Adesk::Boolean draw(AcGiDrawable* drawable);
  Adesk::Boolean worldLine(const AcGePoint3d points[2]);

  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& matrix);
  Adesk::Boolean pushModelTransform(const AcGeVector3d& normal);
  Adesk::Boolean popModelTransform();
  const AcGeMatrix3d& modelTransform() const { return m_modelTransform; }

  std::vector<AcGeCircArc3d>& getCircArcs() { return m_arcs; }
  std::vector<AcGeLineSeg3d>& getLineSegs() { return m_segments; }
  std::vector<AcGePoint3d>& getPoints3d() { return m_points; }

private:
  // Each primitive goes through the model transform to its sink.
  void addSegment(const AcGePoint3d& from, const AcGePoint3d& to);
  void addWorldSegment(const AcGePoint3d& from, const AcGePoint3d& to);
  void addArc(AcGeCircArc3d arc, AcGiArcType arcType);
  void addTransformedArc(AcGeCircArc3d& arc);
  // The owning draw context's traits (null without owner) and regeneration type.
  AcGiSubEntityTraits* ownerTraits() const;
  AcGiRegenType regenType() const;

  std::vector<AcGeCircArc3d> m_arcs;
  std::vector<AcGeLineSeg3d> m_segments;
  std::vector<AcGePoint3d> m_points;
  KRV_CGiWorldDraw* m_worldDraw;
  KRV_CGiViewportDraw* m_viewportDraw;
  int m_collect;
  AcGeMatrix3d m_modelTransform;
  std::deque<AcGeMatrix3d> m_transforms;
};

// The geometry members shared by the world and the viewport geometry.
#define KRV_CGI_GEOMETRY_MEMBERS                                                                                     \
  void getModelToWorldTransform(AcGeMatrix3d& xMat) const override;                                                  \
  void getWorldToModelTransform(AcGeMatrix3d& xMat) const override;                                                  \
  Adesk::Boolean pushModelTransform(const AcGeVector3d& vNormal) override;                                           \
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) override;                                              \
  Adesk::Boolean popModelTransform() override;                                                                       \
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint3d& offset) override;     \
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint2d& offset) override;     \
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents) override;         \
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents) override;         \
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) override;                         \
  virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior, const AcGeVector3d& vec); \
  Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override;  \
  Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const override;         \
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,            \
                             const AcGeVector3d& startVector, const double sweepAngle,                              \
                             const AcGiArcType arcType = kAcGiArcSimple) const override;                            \
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,            \
                             const AcGiArcType arcType = kAcGiArcSimple) const override;                            \
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,        \
                               double minorAxisLength, double startDegreeInRads, double endDegreeInRads,           \
                               double tiltDegreeInRads, AcGiArcType arcType = kAcGiArcSimple) const override;      \
  Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,                             \
                          const AcGeVector3d* pNormal = nullptr, Adesk::LongPtr lBaseSubEntMarker = -1)             \
      const override;                                                                                                \
  Adesk::Boolean polyline(const AcGiPolyline& polylineObj) const override;                                           \
  Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* pPolylines) const override;             \
  Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const override;               \
  Adesk::Boolean polyPolygon(const Adesk::UInt32 numPolygonIndices, const Adesk::UInt32* numPolygonPositions,        \
                             const AcGePoint3d* polygonPositions, const Adesk::UInt32* numPolygonPoints,            \
                             const AcGePoint3d* polygonPoints, const AcCmEntityColor* outlineColors = nullptr,      \
                             const AcGiLineType* outlineTypes = nullptr,                                             \
                             const AcCmEntityColor* fillColors = nullptr,                                            \
                             const AcCmTransparency* fillOpacities = nullptr) const override;                        \
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* pVertexList,        \
                      const AcGiEdgeData* pEdgeData = nullptr, const AcGiFaceData* pFaceData = nullptr,             \
                      const AcGiVertexData* pVertexData = nullptr, const bool bAutoGenerateNormals = true)          \
      const override;                                                                                                \
  Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,                                \
                       const Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList,                             \
                       const AcGiEdgeData* pEdgeData = nullptr, const AcGiFaceData* pFaceData = nullptr,            \
                       const AcGiVertexData* pVertexData = nullptr, const struct resbuf* pResBuf = nullptr,         \
                       const bool bAutoGenerateNormals = true) const override;                                       \
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,       \
                      const double height, const double width, const double oblique, const ACHAR* pMsg)             \
      const override;                                                                                                \
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,       \
                      const ACHAR* pMsg, const Adesk::Int32 length, const Adesk::Boolean raw,                       \
                      const AcGiTextStyle& pTextStyle) const override;                                               \
  Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const override;                                 \
  Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const override;                  \
  Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0)           \
      const override;                                                                                                \
  Adesk::Boolean draw(AcGiDrawable* pDrawable) const override;                                                       \
  Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position, const AcGeVector3d& u,     \
                       const AcGeVector3d& v, TransparencyMode transparencyMode = kTransparency8Bit) const override; \
  Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override;            \
  Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const override;                                            \
  Adesk::Boolean pushClipBoundary(AcGiClipBoundary* pBoundary) override;                                             \
  void popClipBoundary() override;                                                                                   \
  Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) override;                                                      \
  Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,                            \
                           const AcGeVector3d* pNormal = nullptr, const Adesk::LongPtr* pSubEntMarkers = nullptr)   \
      const override;                                                                                                \
  virtual Adesk::Boolean box(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint) const;                        \
  virtual Adesk::Boolean cone(const AcGePoint3d& base, double radius, double height) const;                          \
  virtual Adesk::Boolean cylinder(const AcGePoint3d& base, double radius, double height) const;                      \
  virtual Adesk::Boolean sphere(const AcGePoint3d& center, double radius) const;                                     \
  virtual Adesk::Boolean spline(Adesk::UInt32 count, const AcGePoint3d* points) const;                               \
  virtual Adesk::Boolean torus(const AcGePoint3d& center, double majorRadius, double minorRadius) const;             \
  std::vector<AcGeLineSeg3d>& getLineSegs() const { return m_common.getLineSegs(); }                                 \
  std::vector<AcGeCircArc3d>& getCircArcs() const { return m_common.getCircArcs(); }                                 \
  std::vector<AcGePoint3d>& getPoints3d() const { return m_common.getPoints3d(); }                                   \
  int collect() const { return m_common.collect(); }                                                                 \
  KRV_CGiCommonGeometry& common() const { return m_common; }

class KRVIBASE_EXPORT KRV_CGiWorldGeometry : public AcGiWorldGeometry {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiWorldGeometry);

  KRV_CGiWorldGeometry(KRV_CGiWorldDraw* owner, int collect);
  KRV_CGiWorldGeometry(const KRV_CGiWorldGeometry& other);
  KRV_CGiWorldGeometry& operator=(const KRV_CGiWorldGeometry& other);

  KRV_CGI_GEOMETRY_MEMBERS
  void setExtents(AcGePoint3d* pNewExtents) const override;

private:
  mutable KRV_CGiCommonGeometry m_common;
};

class KRVIBASE_EXPORT KRV_CGiViewportGeometry : public AcGiViewportGeometry {
public:
  ACRX_DECLARE_MEMBERS(KRV_CGiViewportGeometry);

  KRV_CGiViewportGeometry(KRV_CGiViewportDraw* owner, int collect);
  KRV_CGiViewportGeometry(const KRV_CGiViewportGeometry& other);
  KRV_CGiViewportGeometry& operator=(const KRV_CGiViewportGeometry& other);

  KRV_CGI_GEOMETRY_MEMBERS
  void setExtents(AcGePoint3d* pNewExtents) const;
  Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;
  Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;
  Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;
  Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;

private:
  mutable KRV_CGiCommonGeometry m_common;
};
