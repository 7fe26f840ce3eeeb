#pragma once
// krv::be::KRV_BESegmentedCurve: the segmented curve of the structural
// elements, base of the structural line and the structural area.
#include "geomSegmentedCurve.h"
#include "krvidorvane_export.h"

#include "rx/rxboiler.h"

namespace krv {
namespace be {

class KRVIDORVANE_EXPORT KRV_BESegmentedCurve : public krv::geom::KRV_SegmentedCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_BESegmentedCurve);

  KRV_BESegmentedCurve();
  ~KRV_BESegmentedCurve() override;

  // The segmented curve's record. Records from a file, which carry this
  // class's own fields, are refused with a report and kept as they are.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
};

}  // namespace be
}  // namespace krv
