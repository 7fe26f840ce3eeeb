#pragma once
// KRV_YqxsectionCircle: a solid circular cross section or a circular
// opening in one ("KreisAussparung"). A geometry curve wrapping one host
// circle that carries the cross-section program's record and the
// construction stages; a shaded view draws its disc.
#include "brisvane_export.h"

#include "geomCurve.h"
#include "krv_blob.h"

#include "win/cstring.h"

class KRV_BRISVANE_EXPORT KRV_YqxsectionCircle : public krv::geom::KRV_GeomCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxsectionCircle);

  KRV_YqxsectionCircle();
  KRV_YqxsectionCircle(krv::Blob& record, AcGePoint3d centre, AcGeVector3d normal, double radius, const int& birth,
                       const int& death);
  // A copy of a circle of the drawing, its record built for the kind.
  KRV_YqxsectionCircle(AcDbObjectId circleId, const CString& kind);
  ~KRV_YqxsectionCircle() override;

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& record);
  void addBlob(const CString& kind);
  AcGePoint3d center() const;
  double radius() const;
  void check() const {}

  long getConstructionStageBirth() const;
  void setConstructionStageBirth(const int& stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(const int& stage);
  // Kept in memory only.
  CString getElemType() const { return m_elemType; }
  void setElemType(const CString& type);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;

private:
  krv::Blob m_record;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  CString m_elemType;
};
