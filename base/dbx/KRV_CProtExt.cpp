#include "KRV_CProtExt.h"

#include "KRV_CRegion.h"

KRV_CSimpleDocLock2ARX* KRV_CProtExtBase::ms_pProtExt = nullptr;

KRV_CSimpleDocLock2ARX* KRV_CProtExtBase::getProtExt() { return ms_pProtExt; }
void KRV_CProtExtBase::setProtExt(KRV_CSimpleDocLock2ARX* bridge) { ms_pProtExt = bridge; }

KRV_CRegion2ARX* KRV_CRegion::ms_pProtExt = nullptr;

KRV_CRegion2ARX* KRV_CRegion::getProtExt() { return ms_pProtExt; }
void KRV_CRegion::setProtExt(KRV_CRegion2ARX* bridge) { ms_pProtExt = bridge; }
