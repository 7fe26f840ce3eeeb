#pragma once
// krv::be::KRV_BEArea: the structural area, a structural segmented curve
// (its contour) carrying the element state of the structural elements.
#include "beBase.h"
#include "beSegmentedCurve.h"
#include "krvidorvane_export.h"

#include "win/guid.h"

#include <string>

class AcDbAuditInfo;

namespace krv {
struct ElementLog;

namespace be {

class KRV_BEArea;

// Implemented and registered by the companion application.
class KRVIDORVANE_EXPORT BEAreaPE {
public:
  virtual ~BEAreaPE();
  // The text describing the entries of an element log.
  virtual std::wstring logText(const krv::ElementLog& log) = 0;
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  virtual Acad::ErrorStatus audit(KRV_BEArea* area, AcDbAuditInfo* auditInfo) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEArea : public KRV_BESegmentedCurve, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEArea);

  KRV_BEArea();
  ~KRV_BEArea() override;

  // Set by the companion application, never deleted here.
  static BEAreaPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEAreaPE* pe) { ms_protExt = pe; }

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
  static BEAreaPE* ms_protExt;
};

}  // namespace be
}  // namespace krv
