// The truss element: its runtime class over the values and record it shares
// with the other rod element.
#include "KRV_CQuilmarTruss.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarTruss, KRV_CQuilmarLinear, 31, 81, 0, KRV_CQUILMARTRUSS, KRV_OE_LOADER_201)

namespace {

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

KRV_CQuilmarTruss::KRV_CQuilmarTruss()
    : KRV_CQuilmarRod({"quilmar/dbx/krv_cquilmartruss", s_dwgInReported, s_dwgOutReported})
{
}

KRV_CQuilmarTruss::~KRV_CQuilmarTruss() = default;
