#include "KRV_CBaseEventReactor.h"

#include "KRV_VUVTransactionManager.h"

#include "rx/rxboiler.h"

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CBaseEventReactor, AcRxEventReactor)

KRV_CBaseEventReactor::KRV_CBaseEventReactor()
{
  if (AcRxEvent* events = acrxEvent) events->addReactor(this);
}

KRV_CBaseEventReactor::~KRV_CBaseEventReactor()
{
  if (AcRxEvent* events = acrxEvent) events->removeReactor(this);
}

void KRV_CBaseEventReactor::beginSave(AcDbDatabase*, const ACHAR*)
{
  KRV_VUVTransactionManager::setTransactionsAllowed(false);
}

void KRV_CBaseEventReactor::saveComplete(AcDbDatabase*, const ACHAR*)
{
  KRV_VUVTransactionManager::setTransactionsAllowed(true);
}

void KRV_CBaseEventReactor::abortSave(AcDbDatabase*) { KRV_VUVTransactionManager::setTransactionsAllowed(true); }
