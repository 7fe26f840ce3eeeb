#pragma once
// The mesh fields' draw state of a drawing, kept inside the module: while
// dragging, a mesh field draws its full form when either value is not -1;
// each standard draw sets both back to -1, and the position numbering is
// corrected only when both are -1.
#include "KRV_CMDIDataManager.h"

extern KRV_CDocData<int> ms_MeshFieldDrawStateA;
extern KRV_CDocData<int> ms_MeshFieldDrawStateB;
