// The listing of a variable-length table on the command line and its
// diagnostic dump.
#include "KRV_CRcBMStVar.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CViewObject.h"
#include "krvb_listlayer.h"
#include "krvb_companion.h"
#include "krvb_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "rx/acutmem.h"
#include "win/resources.h"

#include <cfloat>

namespace {

bool g_subListReported = false;

}  // namespace

// Writes to the command line and lets no exception out: whatever fails is reported in the catch
// block, and the lines already written remain.
void KRV_CRcBMStVar::subList() const
{
  try {
    assertReadEnabled();
    KRV_VUVTransactionManager trans(database());
    const KRV_CBarMark* barMark = getBarMark();
    // Must stand before the first krv_loadResString and live until the last one, because the
    // strings are looked up while it is in force.
    const plat::ScopedResourceHandle ownResources(krv::reinf::moduleInstance());
    using namespace krv::reinf;
    krvBeep << L"\n\t" << krv_loadResString(kIdsStVar, L"STVAR") << L"-"
            << krv_loadResString(kIdsLaying, L"Verlegung") << L" " << krv_loadResString(kIdsPosition, L"Position")
            << L" " << (barMark ? barMark->getLabel() : CString()) << endl;
    krvBeep << L"\t" << krv_loadResString(kIdsTotalNumber, L"Gesamte St\u00fcckzahl") << L" : " << getNumBars()
            << endl;
    // Without its barmark a table has no shape or diameter to show.
    if (barMark) {
      CString diameter;
      diameter.Format(L"%.1f", barMark->getDiameter());
      krvBeep << L"\t" << krv_loadResString(kIdsBendingForm, L"Biegeform") << L" : " << barMark->getShapeAsStr()
              << L"\n\t" << krv_loadResString(kIdsDiameter, L"Durchmesser") << L" : " << diameter << L" mm "
              << endl;
    }
    CString middle;
    // The null step asks for the mean without rounding, so the two decimals come from the format
    // alone.
    middle.Format(L"%.2f", calcMidLen(nullptr));
    krvBeep << L"\t" << krv_loadResString(kIdsMiddleLength, L"Mittlere L\u00e4nge") << L" : " << middle << L"\n\t"
            << krv_loadResString(kIdsAdditionalBars, L"Zusatzeisen") << L" : " << getAllAddNumber() << endl;
    const KRV_CRcBMView* view = barMark ? barMark->getBMOrig() : nullptr;
    // The style name needs both the companion's extension and the view. If either is missing the
    // line is left out and the listing goes on.
    if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt(); ext && view)
      krvBeep << L"\t" << krv_loadResString(kIdsSteelbarStyle, L"Stabstahlstil") << L" : "
              << ext->getRcStyleName(view->getRcStyle()) << endl;
    krvBeep << L"\t" << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L" : " << m_PtInsert << endl;
    krv::reinf::listLayerLine(*this, L"\t");
  } catch (...) {
    krv::base::reportCriticalError(g_subListReported);
  }
}

KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CRcBMStVar& table)
{
  using namespace krv::reinf;
  const plat::ScopedResourceHandle ownResources(moduleInstance());
  stream << L"\n" << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L":               ";
  // All three coordinates at -DBL_MAX mark an insertion point that has not been set, so that a
  // text appears in place of the huge numbers.
  if (table.getPtInsert().isEqualTo(AcGePoint3d(-DBL_MAX, -DBL_MAX, -DBL_MAX)))
    stream << L" " << krv_loadResString(kIdsNotYetDefined, L"noch nicht definiert");
  else
    stream << table.getPtInsert();
  stream << L"\n"
         << krv_loadResString(kIdsStVarDumpCaption, L"Anzahl   Pos.   -A-   -B-   -C-   -D-   -E-   L\u00e4nge");
  const int columns = table.getNumColumns();
  // Line i of the dump pairs column i with the developed length of row i, two things that share
  // nothing but the index. With 2 columns and 5 rows, only rows 0 and 1 show their length.
  for (int i = 0; i < columns; ++i) {
    stream << table.getColumn(i);
    // The developed length of row i, where every column has a length for
    // that row; a table with more columns than rows has none for the rest.
    bool complete = i < table.getNumber();
    // All columns are tested, not just column i, since getSumLength may read row i from any of
    // them.
    for (const KRV_CStVarLeg& column : table.getColumns()) complete = complete && i < column.getLeg().length();
    if (complete) stream << table.getSumLength(i);
  }
  stream << L"\n" << krv_loadResString(kIdsMiddleLength, L"Mittlere L\u00e4nge") << L":" << table.calcMidLen(nullptr);
  return stream;
}
