// A module of the tests beside the reinforcement module: it asks for the
// position managers of a drawing as any other module would.
#include "KRV_CAssvBars.h"
#include "KRV_CBarMark.h"
#include "KRV_CPM.h"
#include "KRV_CRcSLView.h"
#include "krvexport.h"

// The manager of db for kind 0 carpet positions, 1 barmarks, 2 meshes and
// barmarks, 3 laying lines; null for any other kind.
KRV_EXPORT_C const void* krvPeerPositionManager(AcDbDatabase* db, int kind)
{
  switch (kind) {
  case 0: return KRV_CPM<KRV_CAssvBars>::instance(db);
  case 1: return KRV_CPM<KRV_CBarMark>::instance(db);
  case 2: return KRV_CPM<KRV_CMeshBarBase>::instance(db);
  case 3: return KRV_CPM<KRV_CRcSLView>::instance(db);
  default: return nullptr;
  }
}
