#pragma once
// krv::be::KRV_BECurve: the structural line, a structural segmented curve
// carrying the element state of the structural elements.
#include "beBase.h"
#include "beSegmentedCurve.h"
#include "krvidorvane_export.h"

#include "win/guid.h"

class AcDbAuditInfo;

namespace krv {
class ElementInfoContext;

namespace be {

class KRV_BECurve;

// Implemented and registered by the companion application. Its presence
// also decides whether a line may be erased, transformed, cloned, split,
// modified and edited by grips.
class KRVIDORVANE_EXPORT BECurvePE {
public:
  virtual ~BECurvePE();
  virtual Acad::ErrorStatus audit(KRV_BECurve* entity, AcDbAuditInfo* auditInfo) = 0;
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  virtual void onMoved(KRV_BECurve* entity) = 0;
  virtual void appendElementInfo(const KRV_BECurve* entity, krv::ElementInfoContext& context) = 0;
};

class KRVIDORVANE_EXPORT KRV_BECurve : public KRV_BESegmentedCurve, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BECurve);

  KRV_BECurve();
  ~KRV_BECurve() override;

  // Set by the companion application, never deleted here.
  static BECurvePE* getProtExt() { return ms_protExt; }
  static void setProtExt(BECurvePE* pe) { ms_protExt = pe; }

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

  // The structural segmented curve's record; records from a file are
  // refused with a report and kept as they are.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  static BECurvePE* ms_protExt;
};

}  // namespace be
}  // namespace krv
