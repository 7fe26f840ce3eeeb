#pragma once
// krv::KRV_TendonSupportLine: a drawing entity wrapping one line or spline
// that carries a tendon-position kind and a value along its length
// (constant, or linear from start to end). Towards the host it is the curve
// it wraps; every change records it in the drawing's moved-element list so
// that dependent tendons can be updated later.
#include "KRV_CEntity.h"
#include "KRV_TendonPositionKinds.h"
#include "base.h"

#include "db/dbcurve.h"
#include "marvexon_export.h"
#include "rx/rxboiler.h"

#include <memory>
#include <utility>

class AcGiViewportDraw;

namespace krv {

class KRV_TendonSupportLine;

// The companion module's extension: grips and the viewport annotation.
class MARVEXON_EXPORT KRV_TendonSupportLineArx {
public:
  virtual ~KRV_TendonSupportLineArx();
  virtual void viewportDraw(const KRV_TendonSupportLine& entity, AcGiViewportDraw* vd) = 0;
};

class MARVEXON_EXPORT KRV_TendonSupportLine : public KRV_CEntity<AcDbCurve>, public elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_TendonSupportLine);

  using PointType = TendonPositionKinds::PointType;
  using PointAlignment = TendonPositionKinds::PointAlignment;
  enum DistanceDistributionType { DDT_Constant = 0, DDT_Linear = 1 };
  enum CurveType { CT_NONE = 0, CT_LINE = 1, CT_SPLINE = 2, CT_LAST = 3 };

  static constexpr Adesk::Int32 kVersion = 2;
  static constexpr Adesk::Int32 kMagic = 0x73A6F7A1;

  class MARVEXON_EXPORT IDistanceDistribution {
  public:
    virtual ~IDistanceDistribution();
    virtual DistanceDistributionType getType() const = 0;
    virtual void setValue1(double value) = 0;
    virtual void setValue2(double value) = 0;
    virtual double getValue1() const = 0;
    virtual double getValue2() const = 0;
    virtual double getValueAt(double ratio) const = 0;
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const = 0;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) = 0;
  };

  class MARVEXON_EXPORT ConstantDistanceDistribution : public IDistanceDistribution {
  public:
    static constexpr Adesk::Int32 kVersion = 1;
    static constexpr Adesk::Int32 kMagic = 12398745;
    DistanceDistributionType getType() const override { return DDT_Constant; }
    void setValue1(double value) override { m_value1 = value; }
    void setValue2(double) override {}
    double getValue1() const override { return m_value1; }
    double getValue2() const override { return m_value1; }
    double getValueAt(double) const override { return m_value1; }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  private:
    double m_value1 = 0.0;
  };

  class MARVEXON_EXPORT LinearDistanceDistribution : public IDistanceDistribution {
  public:
    static constexpr Adesk::Int32 kVersion = 1;
    static constexpr Adesk::Int32 kMagic = 456987;
    DistanceDistributionType getType() const override { return DDT_Linear; }
    void setValue1(double value) override { m_value1 = value; }
    void setValue2(double value) override { m_value2 = value; }
    double getValue1() const override { return m_value1; }
    double getValue2() const override { return m_value2; }
    double getValueAt(double ratio) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

  private:
    double m_value1 = 0.0;
    double m_value2 = 0.0;
  };

  KRV_TendonSupportLine();
  ~KRV_TendonSupportLine() override;

  // Attaches a line or a spline (or a class derived from one) and answers
  // the curve it replaces; anything else is refused with an empty answer.
  std::shared_ptr<AcDbCurve> replaceCurve(std::shared_ptr<AcDbCurve> curve);
  const std::shared_ptr<AcDbCurve>& curve() const { return m_curve; }

  // (valid, value) at distance d from the curve's start.
  std::pair<bool, double> getValueAtDist(double d) const;
  double getLength() const;

  void setDistribution(DistanceDistributionType type);
  DistanceDistributionType getDistribution() const;
  void setType(PointType type);
  PointType getType() const;
  void setAlignment(PointAlignment alignment);
  PointAlignment getAlignment() const;
  void setValue1(double value);
  void setValue2(double value);
  double getValue1() const;
  double getValue2() const;

  Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                                     Adesk::GsMarker otherGsMarker = 0) const override;
  Acad::ErrorStatus boundingBoxIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                     Adesk::GsMarker thisGsMarker = 0,
                                                     Adesk::GsMarker otherGsMarker = 0) const override;

  static KRV_TendonSupportLineArx* getProtExt() { return ms_protocolExtension; }
  static void setProtExt(KRV_TendonSupportLineArx* extension) { ms_protocolExtension = extension; }

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

  // Host curve: answered by the wrapped curve (eNullEntityPointer without one).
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
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                    AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus getArea(double& area) const override;

  // Element base.
  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

private:
  void addToMoved() const;
  // A fresh distribution of the type, taking over the current two values.
  void replaceDistribution(DistanceDistributionType type);
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeFields(AcDbDwgFiler* filer) const;

  std::shared_ptr<AcDbCurve> m_curve;
  std::shared_ptr<IDistanceDistribution> m_distDistribution;
  Adesk::Int32 m_distributionType = DDT_Constant;
  Adesk::Int32 m_type = TendonPositionKinds::PT_HIGH_POINT;
  Adesk::Int32 m_alignment = 1;
  Adesk::Int32 m_curveType = CT_NONE;
  unsigned char m_reserved = 0;

  static KRV_TendonSupportLineArx* ms_protocolExtension;
};

}  // namespace krv
