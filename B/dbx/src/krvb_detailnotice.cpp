/*
 * Tests the parameters and detail frames first, then walks the barmark positions and stops at the
 * first match, so one call shows at most one message.
 */
#include "krvb_detailnotice.h"

#include "KRV_CBarMark.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"

#include "krvostream.h"

namespace krv {
namespace reinf {

bool noticeDetailFrameDistribution()
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  if (!param || param->getVEOptimizeNew() != 0) return false;
  if (KRV_CCPRMFrame::getAllCPRMFrames().empty()) return false;
  const KRV_CPM<KRV_CBarMark>* manager = krv_RcEnginePM();
  if (!manager) return false;
  for (const auto& position : manager->positions()) {
    // Only the first barmark stands for its position; an empty set has none to dereference.
    if (position.second.empty()) continue;
    const KRV_CBarMark* barMark = *position.second.begin();
    const KRV_CRcBMView* main = barMark->getBMOrig();
    if (!main || main->getViewType() != KRV_CViewObject::kVE_BM) continue;
    krvBeep << krv_loadResString(kIdsDetailFrameDistribution,
                                 L"Die Berechnung der Verteilereisen im Detailrahmen wurde ge\u00e4ndert, bitte VE "
                                 L"Verlegungen kontrollieren")
            << kKrvHintBox;
    // Nothing is stored to remember the notice, so another call on unchanged data shows it again.
    return true;
  }
  return false;
}

}  // namespace reinf
}  // namespace krv
