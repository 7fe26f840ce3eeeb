#pragma once
// KRV_YqxstandardSection: a standard profile placed in a cross section. It
// carries the profile's record of the cross-section program and owns the
// plain entities of its picture, drawn under a transformation; a record
// that begins with 11 and 3 is drawn by the companion instead. It has no
// segments, ignores transformations and files only its record and index.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "geomSegmentedCurve.h"
#include "krv_blob.h"

#include "ge/gemat3d.h"

class KRV_BRISVANE_EXPORT KRV_YqxstandardSection : public krv::geom::KRV_SegmentedCurve,
                                                   public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxstandardSection);

  KRV_YqxstandardSection();
  ~KRV_YqxstandardSection() override;

  // The section takes the entity over.
  void appendElem(AcDbEntity* entity);
  const AcArray<AcDbEntity*>& elements() const { return m_elements; }
  AcGeMatrix3d getTransformation() const { return m_transformation; }
  krv::Blob getBlob() const;
  void setBlob(krv::Blob& blob);
  long getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(long index);
  void check() const {}

  static KRV_YqxstandardSection_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxstandardSection_2ARX* protExt) { ms_pProtExt = protExt; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

private:
  // The record's first two integers are 11 and 3.
  bool drawnByCompanion() const;

  krv::Blob m_blob;
  AcGeMatrix3d m_transformation;
  Adesk::Int32 m_subElemIndex = 0;
  AcArray<AcDbEntity*> m_elements;

  static KRV_YqxstandardSection_2ARX* ms_pProtExt;
};
