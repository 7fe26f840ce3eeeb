// The truss element: its runtime class and extension over the values and
// record it shares with the cable.
#include "KRV_CQuilmarTruss.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarTruss, KRV_CQuilmarLinear, 31, 81, 0, KRV_CQUILMARTRUSS, KRV_OE_LOADER_201)

namespace {

KRV_CQuilmarRod::Reported s_reported;

}  // namespace

KRV_CQuilmarTrussARX* KRV_CQuilmarTruss::ms_pProtocolExtension = nullptr;

KRV_CQuilmarTruss::KRV_CQuilmarTruss()
    : KRV_CQuilmarRod({"quilmar/dbx/krv_cquilmartruss", &KRV_CQuilmarTruss::desc, L"KRV_CQUILMARTRUSS", 44, 53,
                       false, s_reported})
{
}

KRV_CQuilmarTruss::~KRV_CQuilmarTruss() = default;

KRV_CQuilmarLinearARX* KRV_CQuilmarTruss::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}

KRV_CQuilmarTrussARX* KRV_CQuilmarTruss::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CQuilmarTruss::setProtExt(KRV_CQuilmarTrussARX* extension)
{
  ms_pProtocolExtension = extension;
}
