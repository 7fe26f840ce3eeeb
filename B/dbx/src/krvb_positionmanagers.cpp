// The per-drawing slots of the position managers of the module's object
// kinds: defined here once and exported, so that the module and every other
// module reach the same manager of a drawing.
#include "KRV_CAssvBars.h"
#include "KRV_CBarMark.h"
#include "KRV_CMeshBarBase.h"
#include "KRV_CPM.h"
#include "KRV_CRcSLView.h"

template TEKORALB_EXPORT KRV_CDocDataP<KRV_CPM<KRV_CAssvBars>*> KRV_CPM<KRV_CAssvBars>::ms_PMMDI;
template TEKORALB_EXPORT KRV_CDocDataP<KRV_CPM<KRV_CBarMark>*> KRV_CPM<KRV_CBarMark>::ms_PMMDI;
template TEKORALB_EXPORT KRV_CDocDataP<KRV_CPM<KRV_CMeshBarBase>*> KRV_CPM<KRV_CMeshBarBase>::ms_PMMDI;
template TEKORALB_EXPORT KRV_CDocDataP<KRV_CPM<KRV_CRcSLView>*> KRV_CPM<KRV_CRcSLView>::ms_PMMDI;
