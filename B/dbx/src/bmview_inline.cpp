// Per-drawing state of the bending-shape view that its header hands out.
#include "KRV_CRcBMView.h"

KRV_CDocData<int> KRV_CRcBMView::ms_HotGripBM{-1};
