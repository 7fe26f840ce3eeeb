// The axis entity: registration, construction and the companion
// application's extension.
#include "KRV_VURN_Axis.h"

#include "rx/rxregsvc.h"

namespace krv {

ACRX_DXF_DEFINE_MEMBERS(KRV_VURN_Axis, KRV_BECurve, 31, 81, 0, KRV_VURN_AXIS, KRV_OE_LOADER_201)

KRV_VURN_Axis::PE* KRV_VURN_Axis::s_pe = nullptr;

KRV_VURN_Axis::PE::~PE() = default;

KRV_VURN_Axis::KRV_VURN_Axis() : m_commonAccess(*this, m_common) {}

KRV_VURN_Axis::~KRV_VURN_Axis() = default;

}  // namespace krv

namespace krv {

void KRV_VURN_Axis::appendElementInfo(ElementInfoContext& ctx) const
{
  assertReadEnabled();
  if (s_pe) s_pe->appendElementInfo(*this, ctx);
}

void KRV_VURN_Axis::onMoved()
{
  assertWriteEnabled();
  be::KRV_BECurve::onMoved();
  if (s_pe) s_pe->onMoved(*this);
}

}  // namespace krv
