// The structural segmented curve: registration and record.
#include "beSegmentedCurve.h"

#include "base/hostPartFiling.h"

#include "rx/rxregsvc.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BESegmentedCurve, KRV_SegmentedCurve, 31, 81, 0, KRV_BESEGMENTEDCURVE,
                        KRV_OE_LOADER_201)

KRV_BESegmentedCurve::KRV_BESegmentedCurve() = default;

KRV_BESegmentedCurve::~KRV_BESegmentedCurve() = default;

Acad::ErrorStatus KRV_BESegmentedCurve::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return endHostPartRecord(filer, KRV_SegmentedCurve::dwgInFields(filer), isA());
}

Acad::ErrorStatus KRV_BESegmentedCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return KRV_SegmentedCurve::dwgOutFields(filer);
}

}  // namespace be
}  // namespace krv
