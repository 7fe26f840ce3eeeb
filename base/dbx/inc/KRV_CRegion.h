#pragma once
// The region bridge's holder. The statics are read anew by every caller;
// the bridge is installed and removed by a companion application.
#include "krvibase_export.h"

#include "KRV_CProtExt.h"

class KRVIBASE_EXPORT KRV_CRegion {
public:
  static KRV_CRegion2ARX* getProtExt();
  static void setProtExt(KRV_CRegion2ARX* bridge);

private:
  static KRV_CRegion2ARX* ms_pProtExt;
};
