#pragma once
// The base module's module-wide objects that several of its sources share.
// They are all defined in krvibase_statics.cpp, in the order in which they
// must come into being when the module is loaded (and go, in reverse, when it
// is unloaded). Per-drawing values attach themselves to the data manager.
#include "krvibase_export.h"

#include "KRV_CMDIDataManager.h"

#include "ge/gemat3d.h"
#include "win/cstring.h"

#include <unordered_set>

class AcTransaction;

namespace krv {
namespace base {

// Re-read flags of the cached setup values (1: the next request reads the
// setup object).
KRVIBASE_EXPORT extern KRV_CDocData<int> s_scaleReRead;
KRVIBASE_EXPORT extern KRV_CDocData<int> s_angleReRead;
KRVIBASE_EXPORT extern KRV_CDocData<int> s_zDirReRead;

// Metres per drawing unit of a drawing without insertion units; -1: not yet known.
KRVIBASE_EXPORT extern KRV_CDocData<double> s_metersPerUnit;

// Host transactions whose end waits until they are the host's top transaction.
KRVIBASE_EXPORT extern std::unordered_set<AcTransaction*> s_pendingTopTransactions;

// The layer of the objects copied in create mode.
KRVIBASE_EXPORT extern CString s_scaleDependentLayerName;

}  // namespace base
}  // namespace krv
