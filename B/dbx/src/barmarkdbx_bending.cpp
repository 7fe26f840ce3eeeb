// The barmark's bending-roll text: the factor of the bending symbol on its
// original view.
#include "KRV_CBarMark.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcBending.h"

#include "KRV_VUVTransactionManager.h"
#include "krvlabeltext.h"

CString KRV_CBarMark::getBendingDiam() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  const KRV_CRcBending* symbol = view ? view->getAdditionBendSym() : nullptr;
  if (!symbol) return CString(L"-");
  return krv_labelText(L"%g", symbol->getFactor());
}
