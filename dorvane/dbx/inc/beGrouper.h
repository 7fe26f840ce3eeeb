#pragma once
// krv::be::KRV_BEGrouper: the element grouper, an entity whose selectors
// name the structural elements of a group.
#include "KRV_CEntity.h"
#include "krvidorvane_export.h"

#include "db/dbentity.h"
#include "rx/rxboiler.h"
#include "win/guid.h"

namespace krv {
namespace be {

// Implemented and registered by the companion application.
class KRVIDORVANE_EXPORT BEGrouperPE {
public:
  virtual ~BEGrouperPE();
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEGrouper : public KRV_CEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEGrouper);

  KRV_BEGrouper();
  ~KRV_BEGrouper() override;

  // Set by the companion application, never deleted here.
  static BEGrouperPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEGrouperPE* pe) { ms_protExt = pe; }

  // The entity's record; records from a file are refused with a report and
  // kept as they are.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  static BEGrouperPE* ms_protExt;
};

}  // namespace be
}  // namespace krv
