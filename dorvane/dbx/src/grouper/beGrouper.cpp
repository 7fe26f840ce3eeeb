// The element grouper: registration and record.
#include "beGrouper.h"

#include "base/hostPartFiling.h"

#include "rx/rxregsvc.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BEGrouper, AcDbEntity, 31, 81, 0, KRV_BEGROUPER, KRV_OE_LOADER_201)

BEGrouperPE* KRV_BEGrouper::ms_protExt = nullptr;

BEGrouperPE::~BEGrouperPE() = default;

KRV_BEGrouper::KRV_BEGrouper() = default;

KRV_BEGrouper::~KRV_BEGrouper() = default;

Acad::ErrorStatus KRV_BEGrouper::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return endHostPartRecord(filer, AcDbEntity::dwgInFields(filer), isA());
}

Acad::ErrorStatus KRV_BEGrouper::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return AcDbEntity::dwgOutFields(filer);
}

}  // namespace be
}  // namespace krv
