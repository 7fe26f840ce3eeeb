/*
 * Builds the single RxCore on first use and enters its dictionaries, linker and event hub in the
 * system registry.
 */
#include "rxcore.h"

#include "ap/messagesink.h"

namespace plat::rxdetail {

RxCore::RxCore() : linker(makeDynamicLinker()), events(makeEventHub())
{
  sysRegistry.atPut(ACRX_CLASS_DICTIONARY, &classDictionary);
  sysRegistry.atPut(ACRX_SERVICE_DICTIONARY, &serviceDictionary);
  sysRegistry.atPut(ACRX_DYNAMIC_LINKER, linker);
  sysRegistry.atPut(ACRX_EVENT_OBJ, events);
  registerPlatformClasses(classes);
}

RxCore& core()
{
  // Nothing the constructor runs may call core(), as this static is still being initialized then.
  static RxCore* const instance = new RxCore();
  return *instance;
}

void postError(const std::wstring& text)
{
  plat::messageSink().post(plat::MessageKind::Error, text);
}

}  // namespace plat::rxdetail

AcRxDictionary* acrxSysRegistry()
{
  return &plat::rxdetail::core().sysRegistry;
}
