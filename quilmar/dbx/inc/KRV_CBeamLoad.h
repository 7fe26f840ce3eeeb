#pragma once
// KRV_CBeamLoad: of the beam load, the per-drawing queue of (int, load id)
// pairs that the reader of older beam-load records fills.
#include "quilmar_export.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbid.h"

#include <deque>
#include <utility>

class QUILMAR_EXPORT KRV_CBeamLoad {
public:
  using PreVer2Loads = std::deque<std::pair<int, AcDbObjectId>>;

  // The queue of the working drawing.
  static PreVer2Loads& internal_getPreVer2Loads();

  static KRV_CDocData<PreVer2Loads> ms_preVer2Loads;
};
