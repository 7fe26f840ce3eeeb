// The structural line: registration, the element state's access to the
// drawing object, and the record.
#include "beCurve.h"

#include "base/hostPartFiling.h"
#include "base/objectAccess.h"

#include "rx/rxregsvc.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BECurve, KRV_BESegmentedCurve, 31, 81, 0, KRV_BECURVE, KRV_OE_LOADER_201)

BECurvePE* KRV_BECurve::ms_protExt = nullptr;

BECurvePE::~BECurvePE() = default;

KRV_BECurve::KRV_BECurve() : BEBase(static_cast<AcDbObject&>(*this)) {}

KRV_BECurve::~KRV_BECurve() = default;

KRV_BE_DEFINE_OBJECT_ACCESS(KRV_BECurve)

Acad::ErrorStatus KRV_BECurve::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return endHostPartRecord(filer, KRV_BESegmentedCurve::dwgInFields(filer), isA());
}

Acad::ErrorStatus KRV_BECurve::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return KRV_BESegmentedCurve::dwgOutFields(filer);
}

}  // namespace be
}  // namespace krv
