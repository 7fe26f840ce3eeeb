// The per-drawing values of the axis code: the last labels the companion
// application handed out and the two viewport switches, one value per
// drawing database, constructed in this order when the module is loaded.
#include "KRV_CAxis.h"

KRV_CDocData<CString> KRV_CAxis::ms_LastLabel[2] = {KRV_CDocData<CString>(CString(L"A")),
                                                     KRV_CDocData<CString>(CString(L"1"))};

namespace {
KRV_CDocData<bool> g_vpClip(false);
KRV_CDocData<bool> g_vpAdjust(false);
}  // namespace

KRV_CAxisRightClick* KRV_CAxis::ms_protExt = nullptr;

const CString& KRV_CAxis::lastLabel(int i) { return ms_LastLabel[i].get(); }
CString& KRV_CAxis::lastLabelNc(int i) { return ms_LastLabel[i].get(); }
void KRV_CAxis::setLastLabel(int i, const CString& label) { ms_LastLabel[i].set(label); }

bool krv_getAxisVpAdjust() { return g_vpAdjust.get(); }
void krv_setAxisVpAdjust(bool value) { g_vpAdjust.set(value); }
bool krv_getAxisVpClip() { return g_vpClip.get(); }
void krv_setAxisVpClip(bool value) { g_vpClip.set(value); }
