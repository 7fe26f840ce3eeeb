// The listing of a bending-shape view on the command line.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CBarMark2ARX.h"
#include "krvb_listlayer.h"
#include "krvb_companion.h"
#include "krvb_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "win/resources.h"

// Writes the view to krvBeep as labelled lines: kind and position, bending form with bar count,
// style, and insertion point; listLayerLine then adds its part. The texts come from resources,
// with German fallbacks for nearly all of them. A view without a barmark is still listed, only
// with fewer details.
void KRV_CRcBMView::subList() const
{
  static bool s_reported = false;
  try {
    assertReadEnabled();
    KRV_VUVTransactionManager trans(database());
    const plat::ScopedResourceHandle ownResources(krv::reinf::moduleInstance());
    using namespace krv::reinf;
    const KRV_CBarMark* barMark = getBarMark();

    CString kind;
    // A type without a case, such as kSoC_BM, leaves kind empty, so its line begins with the comma
    // before the position.
    switch (m_ViewType) {
      case kOrig_BM:
        kind = krv_loadResString(kIdsSteelbarExtract, L"Stabstahlauszug");
        break;
      case kFormwork_BM:
        // The loaded text is itself the format pattern and must keep its one %s; the fallbacks
        // give "Stabstahlauszug in der Schalung".
        kind.Format(krv_loadResString(kIdsInTheFormwork, L"%s in der Schalung").GetString(),
                    krv_loadResString(kIdsSteelbarExtract, L"Stabstahlauszug").GetString());
        break;
      case kCopy_BM:
        kind = krv_loadResString(kIdsExtractCopy, L"Auszugskopie");
        break;
      case kVE_BM:
      case kVE_BMSoC:
        kind = krv_loadResString(kIdsVEText, L"VE") + L"-" + krv_loadResString(kIdsLaying, L"Verlegung");
        break;
      default:
        break;
    }
    krvBeep << kind << L", " << krv_loadResString(kIdsPosition, L"Position") << L" "
            << (barMark ? barMark->getLabel() : CString()) << L" \n"
            << krv_loadResString(kIdsBendingForm, L"Biegeform") << L" :";
    // Both the extension and a barmark are needed; otherwise nothing follows the colon of the
    // bending form.
    if (KRV_CBarMark2ARX* barMarkExt = KRV_CBarMark::getProtExt(); barMarkExt && barMark)
      barMarkExt->listBarMark(barMark, 1, 0);

    CString layed;
    layed.LoadString(moduleInstance(), kIdsLayedBars);
    // The count continues the bending form line, which is why the line is ended only afterwards.
    if (!isVEBar() && barMark) krvBeep << L"\t" << barMark->getRealNumberOfBars(1, 1, -1, 0) << L" " << layed;
    krvBeep << endl;

    if (KRV_CViewObject2ARX* ext = getProtExt()) {
      // A view without a bar style is listed by its mesh style instead.
      if (const KRV_CRcStyle* style = getRcStyle())
        krvBeep << krv_loadResString(kIdsSteelbarStyle, L"Stabstahlstil") << L" : " << ext->getRcStyleName(style)
                << endl;
      else
        krvBeep << krv_loadResString(kIdsMeshStyleWord, L"Mattenstil") << L" : "
                << ext->getMeshStyleName(getMeshStyle()) << endl;
    }
    krvBeep << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L" : " << m_ptInsert << endl;
    krv::reinf::listLayerLine(*this);
  } catch (...) {
    // The flag is static, so it keeps its value between calls and is shared by all views.
    krv::base::reportCriticalError(s_reported);
  }
}
