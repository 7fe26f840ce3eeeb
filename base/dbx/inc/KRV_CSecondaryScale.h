#pragma once
// A region in which a secondary scale 1:n applies. Its label is the scale
// factor n ("%6.2f"). Regions read from a drawing file are listed per
// drawing (get_SecScaleList).
#include "KRV_CRegion.h"

#include "db/dbid.h"

class KRVIBASE_EXPORT KRV_CSecondaryScale : public KRV_CRegion {
public:
  ACRX_DECLARE_MEMBERS(KRV_CSecondaryScale);

  static constexpr Adesk::UInt16 kCurrentVersion = 1;

  KRV_CSecondaryScale();
  KRV_CSecondaryScale(const AcArray<AcGePoint2d>& points, double scaleFactor, int ucs);
  KRV_CSecondaryScale(const AcGePoint2d& first, const AcGePoint2d& second, double scaleFactor, int ucs);
  // A copy of the polyline's vertices and properties; the polyline is erased.
  KRV_CSecondaryScale(AcDbObjectId polylineId, double scaleFactor);
  ~KRV_CSecondaryScale() override;

  double getScaleFactor() const { return m_scaleFactor; }
  // The label stays as it is.
  void setScaleFactor(double scaleFactor) { m_scaleFactor = scaleFactor; }
  // Hands the entity to the secondary-scale bridge for editing.
  void infoEdit(AcDbEntity* entity);

  static KRV_CSecondaryScale2ARX* getProtExt();
  static void setProtExt(KRV_CSecondaryScale2ARX* bridge);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType) override;
  void subList() const override;

private:
  void setDefault();
  Acad::ErrorStatus readDwg(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDxf(AcDbDxfFiler* filer);

  double m_scaleFactor;

  static KRV_CSecondaryScale2ARX* ms_pProtExt;
};

// The secondary-scale regions read into the working database, in reading order.
KRVIBASE_EXPORT AcArray<AcDbObjectId>& get_SecScaleList();
