// The cable element: its runtime class and extension over the values and
// record it shares with the truss.
#include "KRV_CQuilmarCable.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarCable, KRV_CQuilmarLinear, 31, 81, 0, KRV_CQUILMARCABLE, KRV_OE_LOADER_201)

namespace {

KRV_CQuilmarRod::Reported s_reported;

}  // namespace

KRV_CQuilmarCableARX* KRV_CQuilmarCable::ms_pProtocolExtension = nullptr;

KRV_CQuilmarCable::KRV_CQuilmarCable()
    : KRV_CQuilmarRod({"quilmar/dbx/krv_cquilmarcable", &KRV_CQuilmarCable::desc, L"KRV_CQUILMARCABLE", 45, 54,
                       true, s_reported})
{
}

KRV_CQuilmarCable::~KRV_CQuilmarCable() = default;

KRV_CQuilmarLinearARX* KRV_CQuilmarCable::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}

KRV_CQuilmarCableARX* KRV_CQuilmarCable::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CQuilmarCable::setProtExt(KRV_CQuilmarCableARX* extension)
{
  ms_pProtocolExtension = extension;
}
