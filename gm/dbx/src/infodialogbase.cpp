// The registration of the level marks' editing interface.
#include "KRV_CInfoDialogBase.h"

KRV_CInfoDialogBase* KRV_CInfoDialogBase::ms_instance = nullptr;

KRV_CInfoDialogBase* KRV_CInfoDialogBase::instance() { return ms_instance; }

void KRV_CInfoDialogBase::setInstance(KRV_CInfoDialogBase* instance) { ms_instance = instance; }
