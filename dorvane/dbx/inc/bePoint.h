#pragma once
// krv::be::KRV_BEPoint: the structural point, an entity carrying the element
// state of the structural elements.
#include "KRV_CEntity.h"
#include "beBase.h"
#include "krvidorvane_export.h"

#include "db/dbentity.h"
#include "rx/rxboiler.h"
#include "win/guid.h"

class AcDbAuditInfo;

namespace krv {
namespace be {

class KRV_BEPoint;

// Implemented and registered by the companion application. Its presence
// also decides whether a point may be erased, cloned, transformed and edited
// by grips.
class KRVIDORVANE_EXPORT BEPointPE {
public:
  virtual ~BEPointPE();
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  virtual Acad::ErrorStatus audit(KRV_BEPoint* point, AcDbAuditInfo* auditInfo) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEPoint : public KRV_CEntity<AcDbEntity>, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEPoint);

  KRV_BEPoint();
  ~KRV_BEPoint() override;

  // Set by the companion application, never deleted here.
  static BEPointPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEPointPE* pe) { ms_protExt = pe; }

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

  // The entity's record; records from a file are refused with a report and
  // kept as they are.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  static BEPointPE* ms_protExt;
};

}  // namespace be
}  // namespace krv
