/*
 * Tells how the working database is set to save proxy graphics, through an instance that is
 * created on first use and again after destroy().
 */
#include "KRV_CSaveProxyDbx.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"

KRV_CSaveProxyDbx* KRV_CSaveProxyDbx::instance()
{
  KRV_CSaveProxyDbx*& slot = m_pInstance.get();
  if (!slot) slot = new KRV_CSaveProxyDbx();
  return slot;
}

void KRV_CSaveProxyDbx::destroy()
{
  if (KRV_CSaveProxyDbx* current = m_pInstance.get()) {
    delete current;
    m_pInstance.set(nullptr);
  }
}

int KRV_CSaveProxyDbx::saveProxy() const
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // Without a working database the answer is 0.
  return db ? int(db->saveproxygraphics()) : 0;
}

int krv_getSaveProxy() { return KRV_CSaveProxyDbx::instance()->saveProxy(); }

bool krv_getSaveProxyFromSetup(AcDbDatabase*) { return krv_getSaveProxy() != 0; }

Acad::ErrorStatus krv_setSaveProxyToSetup(const bool&, AcDbDatabase*) { return Acad::eOk; }
