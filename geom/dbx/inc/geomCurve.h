#pragma once
// krv::geom::KRV_GeomCurve: a curve entity that wraps one host curve (line,
// spline, arc, circle or lightweight polyline), held by a shared pointer and
// never added to a drawing, and answers the curve protocol through it. It
// files the wrapped curve inside its own DWG record; DXF carries only the
// entity part.
#include "geomExport.h"
#include "geomTol.h"

#include "db/dbcurve.h"
#include "krvrxuti_dbx.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace krv {
namespace geom {

// The kind of a wrapped curve.
enum CurveType : int { CT_LINE = 0, CT_SPLINE = 1, CT_ARC = 2, CT_CIRCLE = 3, CT_POLYLINE = 4, CT_LAST = 5 };

class KRV_GeomCurve;

// The kind of a host curve (CT_LAST for null and unsupported classes); a
// geometry curve answers the kind of the curve it wraps.
KRVGEOM_EXPORT CurveType typeFromCurve(const AcDbCurve* curve);

class KRVGEOM_EXPORT KRV_GeomCurve : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_GeomCurve);

  static constexpr Adesk::Int32 kVersion = 4;
  static constexpr Adesk::Int32 kMagic = 0x73A6F7A1;

  KRV_GeomCurve();
  explicit KRV_GeomCurve(boost::shared_ptr<AcDbCurve> curve);
  // Shares the other's curve; the reserved byte stays this object's.
  KRV_GeomCurve& operator=(const KRV_GeomCurve& other);
  ~KRV_GeomCurve() override;

  // A new object wrapping the curve (empty for a null pointer).
  static std::unique_ptr<KRV_GeomCurve> create(boost::shared_ptr<AcDbCurve> curve);

  // Wraps newCurve (shared, not copied). A geometry curve hands over its own
  // curve and is left empty. A null or unsupported curve raises an
  // assertion and changes nothing (false).
  bool replaceCurve(boost::shared_ptr<AcDbCurve> newCurve);
  // Hands the wrapped curve to the caller; this object is left empty.
  boost::shared_ptr<AcDbCurve> releaseCurve();
  virtual const AcDbCurve* getCurve() const;
  CurveType getCurveType() const;
  bool empty() const;
  // An independent copy of this object (of its class) through its record.
  KRV_GeomCurve* makeClone() const;

  // Convenience queries.
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  AcGeVector3d startTangent() const;
  AcGeVector3d endTangent() const;
  double length() const;
  // The point at the fraction t (clamped to 0..1) of the length.
  AcGePoint3d getPointAtNormalizedDist(double t) const;
  AcGeVector3d getFirstDerivAtDist(double s) const;
  AcGeVector3d getFirstDerivAtNormalizedDist(double t) const;
  // Offsets in the plane of dir and the curve's tangent, on the side dir
  // points to.
  Acad::ErrorStatus getOffsetCurvesGivenDirection(const AcGeVector3d& dir, double dist,
                                                  AcDbVoidPtrArray& curves) const;

  // Editing.
  void setStartPoint(const AcGePoint3d& point);
  void setEndPoint(const AcGePoint3d& point);
  // Reverses the direction: the curve runs from its old end to its old start.
  void invert();

  // Filing.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  // Curve protocol, answered by the wrapped curve (status 20 without one).
  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override;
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
  // Derivatives come back as unit vectors.
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                    AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
  // Pieces as new objects of this object's class.
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus getArea(double& area) const override;

  // Hook run after a spline was reversed.
  virtual void onReversed() {}

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& ent) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  void subGripStatus(const AcDb::GripStat status) override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

private:
  static boost::shared_ptr<AcDbCurve> createCurve(CurveType type);
  bool isCurveInDirection(const AcDbCurve& other, const AcGeVector3d& dir) const;
  void invertArc();
  void invertSpline();
  void invertPolyline();
  // Grip-manager callbacks of spline grips: move fit or control point i of
  // the geometry curve `entity` by the offset.
  static void spline_onMoveFitPoint(int i, AcDbEntity* entity, const AcDbObjectId& id, void* appData,
                                    const AcGeVector3d& offset);
  static void spline_onMoveControlPoint(int i, AcDbEntity* entity, const AcDbObjectId& id, void* appData,
                                        const AcGeVector3d& offset);
  // Moves the grips of `entity` that lie at `at` by `offset`.
  static void moveGripsAt(AcDbEntity& entity, const AcGePoint3d& at, const AcGeVector3d& offset);

  CurveType m_curveType = CT_LAST;
  boost::shared_ptr<AcDbCurve> m_curve;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};
};

}  // namespace geom
}  // namespace krv
