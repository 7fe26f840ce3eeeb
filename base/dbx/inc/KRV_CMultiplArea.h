#pragma once
// A region whose contents count a given number of times. Its label is the
// multiplier followed by " X". Areas read from a drawing file are listed per
// drawing (get_MultiplList).
#include "KRV_CRegion.h"

#include "db/dbid.h"

class KRVIBASE_EXPORT KRV_CMultiplArea : public KRV_CRegion {
public:
  ACRX_DECLARE_MEMBERS(KRV_CMultiplArea);

  static constexpr Adesk::UInt16 kCurrentVersion = 1;

  KRV_CMultiplArea();
  KRV_CMultiplArea(const AcArray<AcGePoint2d>& points, int multiplier, int ucs);
  KRV_CMultiplArea(const AcGePoint2d& first, const AcGePoint2d& second, int multiplier, int ucs);
  // A copy of the polyline's vertices and properties; the polyline stays.
  KRV_CMultiplArea(AcDbObjectId polylineId, int multiplier);
  ~KRV_CMultiplArea() override;

  unsigned short getMultiplier() const { return m_multiplier; }
  // Keeps the low 16 bits; the label stays as it is.
  void setMultiplier(int multiplier) { m_multiplier = static_cast<unsigned short>(multiplier); }

  static KRV_CMultiplArea2ARX* getProtExt();
  static void setProtExt(KRV_CMultiplArea2ARX* bridge);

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

  unsigned short m_multiplier;

  static KRV_CMultiplArea2ARX* ms_pProtExt;
};

// The multiplier areas read into the working database, in reading order.
KRVIBASE_EXPORT AcArray<AcDbObjectId>& get_MultiplList();
