#pragma once
// The recorder's draw contexts and their shared state (see gi/girecorder.h).
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class AcGiWorldDrawImp;
class AcGiViewportDrawImp;

namespace plat::gi::detail {

class ProxyEncoder;
class RecorderState;
class TextStyleMemo;

class TraitsImp : public AcGiDrawableTraits {
public:
  void setColor(const Adesk::UInt16 color) override;
  void setTrueColor(const AcCmEntityColor& color) override { value.color = color; }
  void setLayer(const AcDbObjectId layerId) override { value.layer = layerId; }
  void setLineType(const AcDbObjectId linetypeId) override { value.linetype = linetypeId; }
  void setSelectionMarker(const Adesk::LongPtr markerId) override { value.marker = markerId; }
  void setFillType(const AcGiFillType fillType) override { value.fill = fillType; }
  void setLineWeight(const AcDb::LineWeight lw) override { value.lineWeight = lw; }
  void setLineTypeScale(double dScale = 1.0) override { value.linetypeScale = dScale; }
  void setThickness(double dThickness) override { value.thickness = dThickness; }
  void setPlotStyleName(AcDb::PlotStyleNameType type, const AcDbObjectId& id = AcDbObjectId::kNull) override;
  void setMaterial(const AcDbObjectId materialId) override { value.material = materialId; }
  void setTransparency(const AcCmTransparency& transparency) override { value.transparency = transparency; }

  Adesk::UInt16 color() const override;
  AcCmEntityColor trueColor() const override { return value.color; }
  AcDbObjectId layerId() const override { return value.layer; }
  AcDbObjectId lineTypeId() const override { return value.linetype; }
  AcGiFillType fillType() const override { return value.fill; }
  AcDb::LineWeight lineWeight() const override { return value.lineWeight; }
  double lineTypeScale() const override { return value.linetypeScale; }
  double thickness() const override { return value.thickness; }
  AcDb::PlotStyleNameType getPlotStyleNameId(AcDbObjectId& idResult) const override;
  AcDbObjectId materialId() const override { return value.material; }
  AcCmTransparency transparency() const override { return value.transparency; }

  Traits value;

private:
  // The index colour nearest to the true colour asked for last: drawables
  // copy the traits over and over, and the search is long.
  mutable AcCmEntityColor mIndexed;
  mutable Adesk::Int16 mIndex = 0;
};

class ContextImp : public AcGiContext {
public:
  explicit ContextImp(const RecorderState& state) : mState(state) {}
  Adesk::Boolean isPsOut() const override;
  Adesk::Boolean isPlotGeneration() const override;
  AcDbDatabase* database() const override;
  bool isBoundaryClipping() const override;

private:
  const RecorderState& mState;
};

class ViewportImp : public AcGiViewport {
public:
  ViewportImp(const RecorderState& state, const ViewportSpec& spec);

  void getModelToEyeTransform(AcGeMatrix3d& xMat) const override;
  void getEyeToModelTransform(AcGeMatrix3d& xMat) const override;
  void getWorldToEyeTransform(AcGeMatrix3d& xMat) const override { xMat = mWorldToEye; }
  void getEyeToWorldTransform(AcGeMatrix3d& xMat) const override { xMat = mEyeToWorld; }
  Adesk::Boolean isPerspective() const override { return Adesk::kFalse; }
  Adesk::Boolean doPerspective(AcGePoint3d&) const override { return Adesk::kFalse; }
  Adesk::Boolean doInversePerspective(AcGePoint3d&) const override { return Adesk::kFalse; }
  void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldpt, AcGePoint2d& pixelArea,
                                bool includePerspective = true) const override;
  void getCameraLocation(AcGePoint3d& location) const override { location = mSpec.camera; }
  void getCameraTarget(AcGePoint3d& target) const override { target = mSpec.target; }
  void getCameraUpVector(AcGeVector3d& upVector) const override { upVector = mUp; }
  Adesk::ULongPtr viewportId() const override { return mSpec.number; }
  Adesk::Int16 acadWindowId() const override { return mSpec.windowId; }
  void getViewportDcCorners(AcGePoint2d& lower_left, AcGePoint2d& upper_right) const override;
  Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clip_front, Adesk::Boolean& clip_back, double& front,
                                           double& back) const override;
  double linetypeScaleMultiplier() const override { return mSpec.linetypeScaleMultiplier; }
  double linetypeGenerationCriteria() const override { return mSpec.linetypeGenerationCriteria; }
  Adesk::Boolean layerVisible(const AcDbObjectId& idLayer) const override;

  const ViewportSpec& spec() const { return mSpec; }
  // Device pixels to world: a point of the plane through the target.
  AcGePoint3d dcToWorld(const AcGePoint3d& dc) const;

private:
  const RecorderState& mState;
  const ViewportSpec& mSpec;
  AcGeVector3d mUp;  // the up vector made perpendicular to the view direction
  AcGeMatrix3d mWorldToEye;
  AcGeMatrix3d mEyeToWorld;
};

// The primitives and transforms shared by the world and viewport geometry.
template <class Base>
class GeometryImp : public Base {
public:
  // index: -1 for the world geometry, which records for the pass being
  // drawn; a viewport geometry records for its own viewport.
  GeometryImp(RecorderState& state, int index) : mState(state), mIndex(index) {}

  void getModelToWorldTransform(AcGeMatrix3d& xMat) const override;
  void getWorldToModelTransform(AcGeMatrix3d& xMat) const override;
  Adesk::Boolean pushModelTransform(const AcGeVector3d& vNormal) override;
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) override;
  Adesk::Boolean popModelTransform() override;
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint3d& offset) override;
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint2d& offset) override;
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents) override;
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents) override;
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior) override;

  Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override;
  Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const override;
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, const double sweepAngle,
                             const AcGiArcType arcType = kAcGiArcSimple) const override;
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             const AcGiArcType arcType = kAcGiArcSimple) const override;
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                               double minorAxisLength, double startDegreeInRads, double endDegreeInRads,
                               double tiltDegreeInRads, AcGiArcType arcType = kAcGiArcSimple) const override;
  Adesk::Boolean polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                          const AcGeVector3d* pNormal = nullptr, Adesk::LongPtr lBaseSubEntMarker = -1) const override;
  Adesk::Boolean polyline(const AcGiPolyline& polylineObj) const override;
  Adesk::Boolean polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* pPolylines) const override;
  Adesk::Boolean polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const override;
  Adesk::Boolean polyPolygon(const Adesk::UInt32 numPolygonIndices, const Adesk::UInt32* numPolygonPositions,
                             const AcGePoint3d* polygonPositions, const Adesk::UInt32* numPolygonPoints,
                             const AcGePoint3d* polygonPoints, const AcCmEntityColor* outlineColors = nullptr,
                             const AcGiLineType* outlineTypes = nullptr, const AcCmEntityColor* fillColors = nullptr,
                             const AcCmTransparency* fillOpacities = nullptr) const override;
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* pVertexList,
                      const AcGiEdgeData* pEdgeData = nullptr, const AcGiFaceData* pFaceData = nullptr,
                      const AcGiVertexData* pVertexData = nullptr,
                      const bool bAutoGenerateNormals = true) const override;
  Adesk::Boolean shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList, const Adesk::UInt32 faceListSize,
                       const Adesk::Int32* pFaceList, const AcGiEdgeData* pEdgeData = nullptr,
                       const AcGiFaceData* pFaceData = nullptr, const AcGiVertexData* pVertexData = nullptr,
                       const struct resbuf* pResBuf = nullptr, const bool bAutoGenerateNormals = true) const override;
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const double height, const double width, const double oblique,
                      const ACHAR* pMsg) const override;
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* pMsg, const Adesk::Int32 length, const Adesk::Boolean raw,
                      const AcGiTextStyle& pTextStyle) const override;
  Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const override;
  Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const override;
  Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                       Adesk::UInt32 numSegs = 0) const override;
  Adesk::Boolean draw(AcGiDrawable* pDrawable) const override;
  Adesk::Boolean image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position, const AcGeVector3d& u,
                       const AcGeVector3d& v,
                       AcGiGeometry::TransparencyMode transparencyMode = AcGiGeometry::kTransparency8Bit) const override;
  Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override;
  Adesk::Boolean edge(const AcArray<AcGeCurve2d*>& edges) const override;
  Adesk::Boolean pushClipBoundary(AcGiClipBoundary* pBoundary) override;
  void popClipBoundary() override;
  Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) override;
  Adesk::Boolean polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                           const AcGeVector3d* pNormal = nullptr,
                           const Adesk::LongPtr* pSubEntMarkers = nullptr) const override;

protected:
  int label() const;
  Adesk::Boolean add(Primitive&& primitive) const;
  Adesk::Boolean addPolyline(const AcGePoint3d* modelPoints, Adesk::UInt32 count, bool closed,
                             const AcGeVector3d* modelNormal, Adesk::LongPtr baseMarker) const;
  Adesk::Boolean addArc(const AcGePoint3d& center, const AcGeVector3d& major, const AcGeVector3d& minor, double start,
                        double sweep, AcGiArcType type) const;

  RecorderState& mState;
  int mIndex;
};

class WorldGeometryImp : public GeometryImp<AcGiWorldGeometry> {
public:
  explicit WorldGeometryImp(RecorderState& state) : GeometryImp(state, -1) {}
  // The extents are a hint for a display that caches them; the recorder
  // keeps the primitives themselves.
  void setExtents(AcGePoint3d*) const override {}
};

class ViewportGeometryImp : public GeometryImp<AcGiViewportGeometry> {
public:
  ViewportGeometryImp(RecorderState& state, int index, const ViewportImp& viewport)
      : GeometryImp(state, index), mViewport(viewport)
  {
  }
  Adesk::Boolean polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;
  Adesk::Boolean polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;
  Adesk::Boolean polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;
  Adesk::Boolean polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const override;

private:
  const ViewportImp& mViewport;
};

// Everything the recorder's contexts share.
class RecorderState {
public:
  RecorderState(const RecorderOptions& options, const std::vector<ViewportSpec>& viewports);
  ~RecorderState();

  const AcGeMatrix3d& model() const { return transforms.back(); }
  void pushTransform(const AcGeMatrix3d& m) { transforms.push_back(model() * m); }
  bool popTransform();
  // Appends a primitive drawn now for viewport `label` (-1 all) with the
  // current traits or the ones given, unless drawing was aborted; answers
  // the abort state (what a primitive answers).
  Adesk::Boolean record(Primitive&& primitive, int label);
  Adesk::Boolean record(Primitive&& primitive, int label, const Traits& traits);
  // A new entry of the current traits for viewport `label`, its primitive a
  // T made in place (a polyline's points and a text's strings in room kept
  // from entries cleared before); null when drawing was aborted. Only while
  // no encoder is set.
  template <class T>
  T* newEntry(int label);
  // Empties the list; what its polylines' points and its texts held stays
  // as room for the next entries.
  void clearList();
  // Before an entry is added: a full list goes to handOn and is emptied.
  void makeRoom()
  {
    if (handOnAt != 0 && list.size() >= handOnAt) {
      handOn(list);
      clearList();
    }
  }
  // Clip boundaries: pushClip answers whether the boundary was taken;
  // closeClips ends the clips above `depth`.
  bool pushClip(const AcGiClipBoundary& boundary, int label);
  void popClip(int label);
  void closeClips(int depth, int label);

  // The deviation the draw context of `label` answers.
  double deviationFor(int label) const;

  // A drawable drawn by the one being drawn, for viewport `label`.
  Adesk::Boolean drawNested(AcGiDrawable* drawable, int label);
  // A drawable drawn for itself (Recorder::draw).
  Adesk::UInt32 drawTop(AcGiDrawable* drawable);
  // An entity's proxy graphics (Recorder::saveAs).
  Adesk::UInt32 saveTop(AcDbEntity* entity, AcDb::SaveType type);

  RecorderOptions options;
  std::vector<ViewportSpec> viewports;
  DisplayList list;
  // Where a full list goes (Recorder::handOn), and how many entries fill it
  // (0: never full).
  std::function<void(const DisplayList&)> handOn;
  std::size_t handOnAt = 0;
  // Room of the entries cleared, for newEntry.
  std::vector<std::vector<AcGePoint3d>> sparePoints;
  std::vector<Text> spareTexts;
  // Set for a save's graphics: primitives go into its stream, not the list.
  ProxyEncoder* encoder = nullptr;
  std::vector<AcGePoint3d> scratch;  // the world points of the primitive being written
  // The last plane normal taken through a transform: the normal and the
  // transform's entries (bits as they were), and what came out. Entities
  // draw many primitives in one plane under one transform.
  struct WorldNormal {
    bool kept = false;
    double in[19];
    AcGeVector3d out;
  };
  WorldNormal worldNormal;
  TraitsImp traits;
  ContextImp context;
  std::unique_ptr<AcGiWorldDrawImp> world;
  std::vector<std::unique_ptr<AcGiViewportDrawImp>> viewportDraws;
  // The text styles read while drawing for the options' database.
  std::unique_ptr<TextStyleMemo> textStyles;

  // Products of the pushed model transforms; back() is in force. Entries
  // below transformFloor belong to drawables that enclose the current one.
  std::vector<AcGeMatrix3d> transforms;
  std::size_t transformFloor = 1;
  int clipDepth = 0;
  int clipFloor = 0;
  int pass = -1;  // -1 world draw, else the viewport drawn for
  AcDbObjectId drawable;
  bool aborted = false;
  Adesk::UInt32 sequence = 0;
};

template <class T>
T* RecorderState::newEntry(int label)
{
  if (aborted)
    return nullptr;
  makeRoom();
  DisplayEntry& entry = list.emplace_back();
  entry.traits = traits.value;
  entry.viewport = label;
  entry.drawable = drawable;
  if constexpr (std::is_same_v<T, Polyline>) {
    Polyline& line = std::get<Polyline>(entry.primitive);  // the kind an entry starts as
    if (!sparePoints.empty()) {
      line.points = std::move(sparePoints.back());
      sparePoints.pop_back();
    }
    return &line;
  } else if constexpr (std::is_same_v<T, Text>) {
    if (spareTexts.empty())
      return &entry.primitive.emplace<Text>();
    Text& text = entry.primitive.emplace<Text>(std::move(spareTexts.back()));
    spareTexts.pop_back();
    return &text;
  } else {
    return &entry.primitive.emplace<T>();
  }
}

}  // namespace plat::gi::detail

class AcGiWorldDrawImp : public AcGiWorldDraw {
public:
  ACRX_DECLARE_MEMBERS(AcGiWorldDrawImp);

  explicit AcGiWorldDrawImp(plat::gi::detail::RecorderState& state) : mState(state), mGeometry(state) {}

  AcGiRegenType regenType() const override;
  Adesk::Boolean regenAbort() const override;
  AcGiSubEntityTraits& subEntityTraits() const override;
  AcGiGeometry* rawGeometry() const override;
  Adesk::Boolean isDragging() const override;
  double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;
  Adesk::UInt32 numberOfIsolines() const override;
  AcGiContext* context() override;
  AcGiWorldGeometry& geometry() const override;

private:
  plat::gi::detail::RecorderState& mState;
  mutable plat::gi::detail::WorldGeometryImp mGeometry;
};

class AcGiViewportDrawImp : public AcGiViewportDraw {
public:
  ACRX_DECLARE_MEMBERS(AcGiViewportDrawImp);

  AcGiViewportDrawImp(plat::gi::detail::RecorderState& state, std::size_t index);

  AcGiRegenType regenType() const override;
  Adesk::Boolean regenAbort() const override;
  AcGiSubEntityTraits& subEntityTraits() const override;
  AcGiGeometry* rawGeometry() const override;
  Adesk::Boolean isDragging() const override;
  double deviation(const AcGiDeviationType type, const AcGePoint3d& point) const override;
  Adesk::UInt32 numberOfIsolines() const override;
  AcGiContext* context() override;
  AcGiViewport& viewport() const override;
  AcGiViewportGeometry& geometry() const override;
  Adesk::UInt32 sequenceNumber() const override;
  Adesk::Boolean isValidId(const Adesk::ULongPtr acgiId) const override;
  AcDbObjectId viewportObjectId() const override;

  std::size_t index() const { return mIndex; }

private:
  plat::gi::detail::RecorderState& mState;
  std::size_t mIndex;
  mutable plat::gi::detail::ViewportImp mViewport;
  mutable plat::gi::detail::ViewportGeometryImp mGeometry;
};
