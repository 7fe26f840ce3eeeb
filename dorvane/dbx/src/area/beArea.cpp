// The structural area: registration, the element state's access to the
// drawing object, and the record.
#include "beArea.h"

#include "base/hostPartFiling.h"
#include "base/objectAccess.h"

#include "rx/rxregsvc.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BEArea, KRV_BESegmentedCurve, 31, 81, 0, KRV_BEAREA, KRV_OE_LOADER_201)

BEAreaPE* KRV_BEArea::ms_protExt = nullptr;

BEAreaPE::~BEAreaPE() = default;

KRV_BEArea::KRV_BEArea() : BEBase(static_cast<AcDbObject&>(*this)) {}

KRV_BEArea::~KRV_BEArea() = default;

KRV_BE_DEFINE_OBJECT_ACCESS(KRV_BEArea)

Acad::ErrorStatus KRV_BEArea::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return endHostPartRecord(filer, KRV_BESegmentedCurve::dwgInFields(filer), isA());
}

Acad::ErrorStatus KRV_BEArea::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return KRV_BESegmentedCurve::dwgOutFields(filer);
}

}  // namespace be
}  // namespace krv
