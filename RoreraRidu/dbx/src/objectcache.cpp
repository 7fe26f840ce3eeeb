// The object lists of a class and drawing, and the bridge's registration.
#include "KRV_CRoreraRiduObjectCache.h"
#include "KRV_CSE_ARX_Interface.h"

#include "win/resources.h"

// Stores object lists by name, counting each stored list, and holds the pointer to the one bridge,
// which is null until set and is not owned here. Assigning a cache copies nothing: the target
// drops its lists and counts from zero again.
KRV_CRoreraRiduObjectCache& KRV_CRoreraRiduObjectCache::operator=(const KRV_CRoreraRiduObjectCache&)
{
  m_lists.clear();
  m_sequenceNumber = 0;
  return *this;
}

void KRV_CRoreraRiduObjectCache::setListOfObject(const CString& name, const std::vector<AcDbObjectId>& ids)
{
  m_lists[name] = ids;
  ++m_sequenceNumber;
}

KRV_CSE_ARX_Interface* KRV_CSE_ARX_Interface::ms_instance = nullptr;

KRV_CSE_ARX_Interface* KRV_CSE_ARX_Interface::instance() { return ms_instance; }

void KRV_CSE_ARX_Interface::setInstance(KRV_CSE_ARX_Interface* bridge) { ms_instance = bridge; }
