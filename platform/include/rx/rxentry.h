#pragma once
#include "krvexport.h"
#include "rx/rxdefs.h"

// What every module exports for the dynamic linker. The module defines
// acrxEntryPoint and writes ACRX_DEFINE_API_VERSION once beside it.
extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);
extern "C" KRV_EXPORT int acrxGetApiVersion();

// The interface version of this platform's module API.
#define ACRX_API_VERSION 20

#define ACRX_DEFINE_API_VERSION() \
  extern "C" KRV_EXPORT int acrxGetApiVersion() { return ACRX_API_VERSION; }
