#include "KRV_CMDIDataManager.h"

#include <algorithm>

KRV_CMDIDataManager* KRV_CMDIDataManager::m_pInstance = nullptr;

KRV_CMDIDataManager::KRV_CMDIDataManager() : m_holders(0, 8)
{
  if (AcRxEvent* events = acrxEvent) events->addReactor(this);
}

KRV_CMDIDataManager::~KRV_CMDIDataManager()
{
  if (AcRxEvent* events = acrxEvent) events->removeReactor(this);
}

KRV_CMDIDataManager& KRV_CMDIDataManager::operator=(const KRV_CMDIDataManager& other)
{
  m_holders = other.m_holders;
  return *this;
}

namespace {

// The manager's code lives in this module: when the module's file is
// unmapped, the manager leaves the host's notifications with it. Made on the
// first request, so it is undone after every holder of this module has
// detached itself.
struct UnmapGuard {
  ~UnmapGuard() { KRV_CMDIDataManager::destroy(); }
};

}  // namespace

KRV_CMDIDataManager* KRV_CMDIDataManager::instance()
{
  static UnmapGuard guard;
  if (!m_pInstance) {
    m_pInstance = new KRV_CMDIDataManager();
    m_pInstance->m_holders.setPhysicalLength(500);
  }
  return m_pInstance;
}

void KRV_CMDIDataManager::destroy()
{
  if (m_pInstance) {
    delete m_pInstance;
    m_pInstance = nullptr;
  }
}

KRV_CMDIDataManager* krv_getMDIDataManager() { return KRV_CMDIDataManager::instance(); }

void KRV_CMDIDataManager::attach(KRV_CDocDataBase* holder) { m_holders.append(holder); }

void KRV_CMDIDataManager::detach(KRV_CDocDataBase* holder)
{
  const int at = m_holders.find(holder);
  if (at >= 0) m_holders.removeAt(at);
}

void KRV_CMDIDataManager::databaseToBeDestroyed(AcDbDatabase* db)
{
  for (int i = 0; i < m_holders.length(); ++i) m_holders[i]->eraseDatabase(db);
}
