// The registration of the outside application's bridge and the module's
// texts.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "om_module.h"

#include "win/resources.h"

// Keeps the one bridge pointer and serves texts through it, or from the module's own resources
// while none is set.
KRV_COMBRIX_ARX_Interface* KRV_COMBRIX_ARX_Interface::ms_instance = nullptr;

KRV_COMBRIX_ARX_Interface* KRV_COMBRIX_ARX_Interface::instance() { return ms_instance; }

// Only the pointer is stored: the previous bridge is not deleted, and null unregisters.
void KRV_COMBRIX_ARX_Interface::setInstance(KRV_COMBRIX_ARX_Interface* bridge) { ms_instance = bridge; }

CString KRV_COMBRIX_ARX_Interface::getStringFromResource(int id)
{
  if (KRV_COMBRIX_ARX_Interface* bridge = instance()) return bridge->getString(id);
  return krv::ombrix::moduleString(id);
}

CString krv::ombrix::moduleString(int id)
{
  HINSTANCE own = moduleInstance();
  plat::ScopedResourceHandle scope(own);
  CString text;
  // Without a module handle the text stays empty.
  if (own) text.LoadString(own, UINT(id));
  return text;
}
