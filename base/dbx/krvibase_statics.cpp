// The base module's module-wide objects, in the order in which they are
// constructed when the module is loaded; they are destroyed in reverse when
// it is unloaded. Each per-drawing holder attaches itself to the data
// manager as it is constructed and detaches itself as it is destroyed.
#include "krvibase_statics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGripAppData.h"
#include "KRV_CSScale.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_VUVTransactionManager.h"

#include "ge/gemat3d.h"

namespace krv {
namespace base {
KRV_CDocData<int> s_scaleReRead(1);
KRV_CDocData<int> s_angleReRead(1);
KRV_CDocData<int> s_zDirReRead(1);
}  // namespace base
}  // namespace krv

KRV_CDocData<double> KRV_CDrawScaler::ms_ScaleFactor(1.0);
KRV_CDocData<AcGeMatrix3d> KRV_CDrawScaler::ms_ScaleMatrix(AcGeMatrix3d::kIdentity);
KRV_CDocData<AcGeMatrix3d> KRV_CDrawScaler::ms_ScaleMatrixInverse(AcGeMatrix3d::kIdentity);
KRV_CDocData<AcGiWorldDraw*> KRV_CDrawScaler::ms_pWorldDraw(nullptr);
KRV_CDocData<AcGiViewportDraw*> KRV_CDrawScaler::ms_pViewportDraw(nullptr);
KRV_CDocData<int> KRV_CDrawScaler::ms_InstanceCounter(0);

namespace krv {
namespace base {
KRV_CDocData<double> s_metersPerUnit(-1.0);
}  // namespace base
}  // namespace krv

KRV_CDocDataP<KRV_CSaveProxyDbx*> KRV_CSaveProxyDbx::m_pInstance;

// 12: the secondary-scale regions waiting to be rescaled.
AcArray<AcDbObjectId> KRV_CSScRescaleList::ms_SsToRescale;

// 13: the grip application data of each drawing.
KRV_CGripAppDataList KRV_CGripAppData::ms_VecDataAppMDI;

KRV_CDocData<KRV_VUVTransactionManager::DbData> KRV_VUVTransactionManager::ms_mdiData{
    KRV_VUVTransactionManager::DbData()};

namespace krv {
namespace base {
std::unordered_set<AcTransaction*> s_pendingTopTransactions;
}  // namespace base
}  // namespace krv

std::set<std::shared_ptr<TransactionContextBase>> KRV_VUVTransactionManager::s_pendingContexts;

namespace krv {
namespace base {
CString s_scaleDependentLayerName;
}  // namespace base
}  // namespace krv
