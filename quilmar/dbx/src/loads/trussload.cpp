// The truss load: its names, colour and extension; its record is the
// rod load's.
#include "KRV_CQuilmarTrussLoad.h"

// Registers the truss load class and passes its own source name, DXF marker and colour index to
// the rod load, while one extension pointer shared by all truss loads answers for the class id
// once setProtExt has set it.
ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarTrussLoad, KRV_CQuilmarLoad, 31, 81, 0, KRV_CQUILMARTRUSSLOAD, KRV_OE_LOADER_201)

namespace {

KRV_CQuilmarRodLoad::Reported s_reported;

const KRV_CQuilmarRodLoad::Traits kTraits{"quilmar/dbx/krv_cquilmartrussload", L"KRV_CQUILMARTRUSSLOAD", 53,
                                          s_reported};

}  // namespace

KRV_CQuilmarLoadARX* KRV_CQuilmarTrussLoad::ms_pProtocolExtension = nullptr;

KRV_CQuilmarTrussLoad::KRV_CQuilmarTrussLoad() : KRV_CQuilmarRodLoad(kTraits) {}

KRV_CQuilmarTrussLoad::~KRV_CQuilmarTrussLoad() = default;

KRV_CQuilmarLoadARX* KRV_CQuilmarTrussLoad::getProtExt() { return ms_pProtocolExtension; }
void KRV_CQuilmarTrussLoad::setProtExt(KRV_CQuilmarLoadARX* protExt) { ms_pProtocolExtension = protExt; }
KRV_CQuilmarLoadARX* KRV_CQuilmarTrussLoad::getProtocolExtension() const { return ms_pProtocolExtension; }

// With no extension set, classId stays as the caller passed it and the status is eOk.
Acad::ErrorStatus KRV_CQuilmarTrussLoad::subGetClassID(CLSID* classId) const
{
  return ms_pProtocolExtension ? ms_pProtocolExtension->getTrussLoadClassID(classId) : Acad::eOk;
}
