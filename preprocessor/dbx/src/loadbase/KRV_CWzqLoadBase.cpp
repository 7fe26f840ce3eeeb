// The root of all loads.
#include "KRV_CWzqLoadBase.h"

KRV_CWzqLoadBase::KRV_CWzqLoadBase() = default;

KRV_CWzqLoadBase::~KRV_CWzqLoadBase() = default;

void KRV_CWzqLoadBase::copyPropertiesFrom(const KRV_CWzqLoadBase&) {}
