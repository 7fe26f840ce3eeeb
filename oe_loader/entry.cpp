/*
 * Hands each message from the host to one static loader object and turns any escaping exception
 * into kRetError.
 */
#include "KRV_OE_Loader.h"

#include "rx/rxentry.h"

namespace {
krv::oe::KRV_OE_Loader theApp;
}

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}

ACRX_DEFINE_API_VERSION()
