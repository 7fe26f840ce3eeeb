#pragma once
// krv::geom::KRV_SegmentedCurve: a drawing curve made of an ordered chain of
// geometry-curve segments joined end to start. Its parameter is the arc
// length from the start of the first segment. The element modules derive
// from it, file its record first in theirs and customise it through its
// hooks.
#include "ConstVectorIterator.h"
#include "GripManager.h"
#include "geomCurve.h"

#include "KRV_CMDIDataManager.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <deque>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace krv {
namespace geom {

// One new segment per curve, appended to segments.
KRVGEOM_EXPORT void createSegmentsFromGeomCurves(std::deque<boost::shared_ptr<AcDbCurve>>& curves,
                                                 std::deque<boost::shared_ptr<KRV_GeomCurve>>& segments);

// Appends one segment per simple curve of the drawing entity (of each of
// the entities), unchained; false, with nothing appended, when an id cannot
// be opened, is a proxy or is no curve.
KRVGEOM_EXPORT bool extractSegmentsFromCurve(const AcDbObjectId& id,
                                             std::deque<boost::shared_ptr<KRV_GeomCurve>>& segments);
KRVGEOM_EXPORT bool extractSegmentsFromCurves(const AcDbObjectIdArray& ids,
                                              std::deque<boost::shared_ptr<KRV_GeomCurve>>& segments);

class KRVGEOM_EXPORT KRV_SegmentedCurve : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_SegmentedCurve);

  using Segment = boost::shared_ptr<KRV_GeomCurve>;

  static constexpr Adesk::Int32 kVersion = 3;
  static constexpr Adesk::Int32 kMagic = static_cast<Adesk::Int32>(0x82FAE641u);
  static constexpr size_t InvalidSegment = std::numeric_limits<size_t>::max();

  // Append flags.
  enum : unsigned int { AF_SNAP_ENDPOINT = 1, AF_NOTIFY_CHANGE = 2, AF_ALLOW_CLOSED = 4, AF_FORCE_ATTACH = 8 };

  // Per drawing: the segment index of each host grip the curves offered,
  // by the grip's application data.
  static KRV_CDocData<std::map<void*, size_t>> ms_segGrips;

  KRV_SegmentedCurve();
  // Shares the other's segments.
  KRV_SegmentedCurve& operator=(const KRV_SegmentedCurve& other);
  ~KRV_SegmentedCurve() override;

  // A new segment wrapping the curve.
  static Segment createSegment(boost::shared_ptr<AcDbCurve> curve);
  // An independent copy of segment i (empty when there is none).
  Segment makeSegmentClone(size_t i) const;

  // Building the chain: a new segment must touch the chain's free end
  // (module tolerance); the raw-pointer forms take ownership.
  bool appendSegment(Segment seg, unsigned int flags);
  bool appendSegment(KRV_GeomCurve* seg, unsigned int flags);
  bool prependSegment(Segment seg, unsigned int flags);
  bool prependSegment(KRV_GeomCurve* seg, unsigned int flags);
  bool appendAtStartOrEnd(Segment seg, unsigned int flags);
  bool insertSegment(Segment seg);
  bool insertSegment(KRV_GeomCurve* seg);
  bool removeSegmentAt(size_t i);
  void replaceSegment(size_t i, Segment seg, bool notify);
  bool splitSegmentAt(const AcGePoint3d& pt, size_t* index);
  void reverse();
  void clear();
  void copyGeometryFrom(const KRV_SegmentedCurve& other);
  void copyGeometryTo(KRV_SegmentedCurve& other) const;

  // The segments.
  const KRV_GeomCurve* getSegmentAt(size_t pos) const;
  KRV_GeomCurve* getSegmentAtForWrite(size_t pos);
  const KRV_GeomCurve* firstSegment() const;
  const KRV_GeomCurve* lastSegment() const;
  size_t getSegmentCount() const;
  ConstVectorIterator<std::deque<Segment>> getSegmentIterator() const;
  bool empty() const;
  CurveType getSegmentTypeAt(size_t i) const;
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  void setSegmentedCurveGripPointsEnabled(bool enabled);
  void triggerGeometryChanged();

  // Queries along the chain.
  double length() const;
  size_t getSegmentForParam(double p) const;
  boost::optional<size_t> getSegmentIndexAtParam(double p) const;
  AcGePoint3d getPointAtNormalizedDist(double t) const;
  double getNormalizedDistAtPoint(const AcGePoint3d& pt) const;
  AcGeVector3d getFirstDerivAtNormalizedDist(double t) const;
  boost::optional<AcGeMatrix3d> getCoordinateSystemFromSegments() const;
  boost::optional<AcGeVector3d> getNormalFromSegments() const;
  bool isDefinedClockwise(const AcGeVector3d& v) const;
  bool isDefinedCounterClockwise(const AcGeVector3d& v) const;
  std::pair<bool, AcGePoint3d> _getCenter() const;
  // Replaces the segments by the rectangle with the corners p1 and p2 in the
  // drawing's UCS.
  bool makeRectangleUCS(const AcGePoint3d& p1, const AcGePoint3d& p2);

  // Curves derived from this one (new objects owned by the caller).
  // The part between two distances; eInvalidInput when none results.
  Acad::ErrorStatus createCurve(double fromS, double toS, KRV_SegmentedCurve*& curve) const;
  // Pieces between consecutive parameters, as objects of this curve's class.
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus extend(double newParam) override;
  // One offset curve; eDegenerateGeometry (153) when the segments' offsets
  // do not join.
  Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                    AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getOffsetCurvesGivenDirection(const AcGeVector3d& direction, double offsetDist,
                                                  AcDbVoidPtrArray& offsetCurves) const;
  Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                      AcDbCurve*& projCrv) const override;

  // Filing.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  // Curve protocol.
  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override;
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getArea(double& area) const override;

protected:
  // The host's clones, when canBeCloned allows them.
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  // One copy of the wrapped curve of each segment.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& pieces) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
                                      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                      AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds,
                                      const AcGeMatrix3d& insertionMat) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;

  void setFirstSegmentGsMarker(Adesk::GsMarker marker);
  Adesk::GsMarker getFirstSegmentGsMarker() const;

  // Grips: the segments' own grips (host grips recorded in ms_segGrips,
  // spline grips of the grip manager routed to their segment) and those a
  // derived class adds in onGetGripPoints.
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;
  // Gives this object's record and copies of its segments to the object
  // that takes over its identity.
  Acad::ErrorStatus subHandOverTo(AcDbObject* newObject) override;

  // Hooks of derived classes, in their slot order.
public:
  virtual bool isReversible() const { return true; }

protected:
  virtual void onClear() {}
  virtual void onGeometryCopied(const KRV_SegmentedCurve*) {}
  virtual void onReversed() {}

private:
  virtual void onPreTransform(AcGeMatrix3d&) {}
  virtual void onPreMoveGrips(AcGeVector3d&) {}
  virtual void markAsCloned(AcDbDatabase*) {}

protected:
  virtual void onGeometryChanged() {}
  virtual void onWorldDrawForSegment(AcGiWorldDraw*, size_t, const KRV_GeomCurve&) {}

private:
  virtual void onGetGripPoints(GripManager::ScopedCreator&) const {}
  virtual bool canBeSplit() const { return true; }
  virtual bool canBeModified() const { return true; }
  virtual bool canBeCloned(AcDbIdMapping*) const { return true; }

  using MoveFn = GripManager::MoveFn;
  static void forward_spline_onMoveFitPoint(size_t segmentIndex, MoveFn moveHandler, AcDbEntity* entity,
                                            const AcDbObjectId& id, void* appData, const AcGeVector3d& offset);
  static void onMoveOldGripPointOfCurve(size_t segmentIndex, int gripIndex, AcDbEntity* entity,
                                        const AcDbObjectId& id, void* appData, const AcGeVector3d& offset);
  // Repairs the joints after segments moved their grips.
  void onMovedGrips(const std::set<Segment>& movedSegments, bool wasClosed);

  // Appends to curves a new curve of this class holding the part between
  // the two distances, when there is one.
  void _extractSplitCurve(double fromParam, double toParam, AcDbVoidPtrArray& curves) const;
  // A curve built from the pieces each segment gives; 153 when they do not join.
  template <class PieceFn>
  Acad::ErrorStatus buildFromSegmentPieces(PieceFn pieces, KRV_SegmentedCurve*& result) const;

  // The segment that ends at or after p (the end belongs to the last one),
  // with the distance at which it starts.
  std::pair<Segment, double> _getSegmentAndStartDistForParam(double p) const;
  std::pair<size_t, double> _getSegmentIdxAndLocalParamForDist(double d) const;
  bool canAttach(const KRV_GeomCurve& seg, bool atEnd) const;

  std::deque<Segment> m_segs;
  bool m_showGrips = true;
  Adesk::GsMarker m_firstSegmentGsMarker = 0;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};
};

}  // namespace geom
}  // namespace krv
