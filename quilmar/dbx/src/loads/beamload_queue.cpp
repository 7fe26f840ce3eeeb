// The per-drawing queue of beam loads read from version 1 and 2 records.
#include "KRV_CBeamLoad.h"

KRV_CDocData<KRV_CBeamLoad::PreVer2Loads> KRV_CBeamLoad::ms_preVer2Loads{KRV_CBeamLoad::PreVer2Loads()};

KRV_CBeamLoad::PreVer2Loads& KRV_CBeamLoad::internal_getPreVer2Loads()
{
  return ms_preVer2Loads.get();
}
