#pragma once
// KRV_CNurbsStructuralEdge: a curve entity of the slab model whose geometry
// is one NURBS curve. The curve interface is answered from that curve where
// it says so, everything else is the host curve's default; it files the
// curve in DWG and DXF and draws nothing.
#include "tasvine_export.h"

#include "KRV_CEntity.h"

#include "db/dbcurve.h"
#include "ge/genurb3d.h"
#include "rx/rxboiler.h"

class TASVINE_EXPORT KRV_CNurbsStructuralEdge : public KRV_CEntity<AcDbCurve> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CNurbsStructuralEdge);

  static constexpr Adesk::Int32 kRecordVersion = 128;

  KRV_CNurbsStructuralEdge();
  explicit KRV_CNurbsStructuralEdge(const AcGeNurbCurve3d& curve);
  // The entity part is built afresh; only the curve is copied.
  KRV_CNurbsStructuralEdge(const KRV_CNurbsStructuralEdge& other);
  KRV_CNurbsStructuralEdge& operator=(const KRV_CNurbsStructuralEdge& other);
  ~KRV_CNurbsStructuralEdge() override;

  const AcGeNurbCurve3d& curve() const { return m_curve; }

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  // Without a range check.
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  // eInvalidInput for a point off the curve.
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
  using AcDbCurve::getFirstDeriv;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  using AcDbCurve::getClosestPointTo;
  // eNotImplementedYet with the extend flag.
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = Adesk::kFalse) const override;

private:
  AcGeNurbCurve3d m_curve;
};
