#pragma once
// KRV_YqxcircularReinforcement: reinforcement laid along a circle of a
// cross section. A geometry curve wrapping one host circle that carries the
// cross-section program's record and the construction stages; a shaded
// view draws its disc.
#include "brisvane_export.h"

#include "geomCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"

class KRV_BRISVANE_EXPORT KRV_YqxcircularReinforcement : public krv::geom::KRV_GeomCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxcircularReinforcement);

  KRV_YqxcircularReinforcement();
  KRV_YqxcircularReinforcement(krv::Blob& record, AcGePoint3d centre, AcGeVector3d normal, double radius,
                               const int& birth, const int& death);
  ~KRV_YqxcircularReinforcement() override;

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& record);
  // The section-circle record built from the wrapped circle.
  void addBlob(const CString& kind);
  // The wrapped circle's centre and radius; the origin and 0 without one.
  AcGePoint3d center() const;
  double radius() const;
  void check() const {}

  // Kept in memory only; no constructor sets it.
  Adesk::Int32 getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(long index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(const int& stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(const int& stage);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;

private:
  krv::Blob m_record;
  Adesk::Int32 m_subElemIndex = 0;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
};
