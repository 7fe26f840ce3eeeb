// The cable load: its names, colour and extension; its record is the
// rod load's.
#include "KRV_CQuilmarCableLoad.h"

// Supplies what sets the cable load apart and leaves filing to the rod load it derives from. The
// runtime class names KRV_CQuilmarLoad as parent, so casts and class tests follow that tree and
// not the C++ one.
ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarCableLoad, KRV_CQuilmarLoad, 31, 81, 0, KRV_CQUILMARCABLELOAD, KRV_OE_LOADER_201)

namespace {

KRV_CQuilmarRodLoad::Reported s_reported;

// Source name, subclass text and report flags handed to the rod load. The subclass text repeats
// the DXF name above, and s_reported must be declared before this line.
const KRV_CQuilmarRodLoad::Traits kTraits{"quilmar/dbx/krv_cquilmarcableload", L"KRV_CQUILMARCABLELOAD", 54,
                                          s_reported};

}  // namespace

KRV_CQuilmarLoadARX* KRV_CQuilmarCableLoad::ms_pProtocolExtension = nullptr;

KRV_CQuilmarCableLoad::KRV_CQuilmarCableLoad() : KRV_CQuilmarRodLoad(kTraits) {}

KRV_CQuilmarCableLoad::~KRV_CQuilmarCableLoad() = default;

KRV_CQuilmarLoadARX* KRV_CQuilmarCableLoad::getProtExt() { return ms_pProtocolExtension; }
void KRV_CQuilmarCableLoad::setProtExt(KRV_CQuilmarLoadARX* protExt) { ms_pProtocolExtension = protExt; }
KRV_CQuilmarLoadARX* KRV_CQuilmarCableLoad::getProtocolExtension() const { return ms_pProtocolExtension; }

Acad::ErrorStatus KRV_CQuilmarCableLoad::subGetClassID(CLSID* classId) const
{
  return ms_pProtocolExtension ? ms_pProtocolExtension->getCableLoadClassID(classId) : Acad::eOk;
}
