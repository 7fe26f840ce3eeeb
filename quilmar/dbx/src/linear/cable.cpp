// The cable element: its runtime class over the values and record it shares
// with the other rod element.
#include "KRV_CQuilmarCable.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarCable, KRV_CQuilmarLinear, 31, 81, 0, KRV_CQUILMARCABLE, KRV_OE_LOADER_201)

namespace {

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

KRV_CQuilmarCable::KRV_CQuilmarCable()
    : KRV_CQuilmarRod({"quilmar/dbx/krv_cquilmarcable", s_dwgInReported, s_dwgOutReported})
{
}

KRV_CQuilmarCable::~KRV_CQuilmarCable() = default;
