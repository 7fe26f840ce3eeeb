// The module's per-drawing values that belong to no class. Built when the
// module is loaded, in this order, and attached to the per-document data
// manager as they are built; they detach themselves when it is unloaded.
#include "krvb_globals.h"
#include "krvb_meshdrawstate.h"

KRV_CDocData<int> ms_MeshFieldDrawStateA(-1);
KRV_CDocData<int> ms_MeshFieldDrawStateB(-1);
KRV_CDocData<int> HotGripSL(-1);
KRV_CDocData<int> HotGripSOB(-1);

int DebugCheckActive = 1;
