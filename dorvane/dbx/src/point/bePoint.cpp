// The structural point: registration, the element state's access to the
// drawing object, and the record.
#include "bePoint.h"

#include "base/hostPartFiling.h"
#include "base/objectAccess.h"

#include "rx/rxregsvc.h"

namespace krv {
namespace be {

ACRX_DXF_DEFINE_MEMBERS(KRV_BEPoint, AcDbEntity, 31, 81, 0, KRV_BEPOINT, KRV_OE_LOADER_201)

BEPointPE* KRV_BEPoint::ms_protExt = nullptr;

BEPointPE::~BEPointPE() = default;

KRV_BEPoint::KRV_BEPoint() : BEBase(static_cast<AcDbObject&>(*this)) {}

KRV_BEPoint::~KRV_BEPoint() = default;

KRV_BE_DEFINE_OBJECT_ACCESS(KRV_BEPoint)

Acad::ErrorStatus KRV_BEPoint::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  return endHostPartRecord(filer, AcDbEntity::dwgInFields(filer), isA());
}

Acad::ErrorStatus KRV_BEPoint::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  return AcDbEntity::dwgOutFields(filer);
}

}  // namespace be
}  // namespace krv
