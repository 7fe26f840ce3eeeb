// The per-drawing values of the module, created when the module file is
// loaded and attached to the per-document data manager; none is saved.
#include "KRV_CStructElem.h"
#include "tasvine_export.h"

TASVINE_EXPORT KRV_CDocData<int> bDrawNumbers{0};
KRV_CDocData<bool> KRV_CStructElem::ms_runAudit{false};
KRV_CDocData<bool> KRV_CStructElem::ms_errorFixed{false};
