// The consistency check of barmarks.
#include "KRV_CBarMark.h"

#include "KRV_CRcBMView.h"
#include "KRV_CStyleSub.h"
#include "barmarkdbx.h"
#include "krvb_checkrunning.h"
#include "krvb_globals.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "ge/gearrays.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using krv::base::raiseAssert;
using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;
using krv::reinf::kSrcBarMark;

namespace {

// Set while a barmark check runs; checks started meanwhile return.
bool g_checkRunning = false;

constexpr double M_2PI = 2.0 * M_PI;

bool cachedValueValid(double value)
{
  return (value > -GL_EPS && value < FLT_MAX) || EQUAL(value, -FLT_MAX, 1.);
}

// The points of the view's 3D bar turned to its zero position.
AcGePoint3dArray zeroed3DBarPts(const KRV_CRcBMView& view)
{
  AcGePoint3dArray pts;
  view.get3DBarPts(pts);
  const AcGeMatrix3d toZero = krv::reinf::zeroRotation(view);
  for (AcGePoint3d& p : pts) p.transformBy(toZero);
  return pts;
}

// The 3D bars of the further views that show the first view's bar (taken
// over from the extract, mirrored alike) must lie like the first one once
// turned to their zero positions; each differing point is reported.
void compareViews3DBars(const KRV_CBarMark& barMark)
{
  if (barMark.isNewObject() || barMark.getNrOfViews() <= 1) return;
  KRV_VUVTransactionManager trans(barMark.database());
  const KRV_CRcBMView* first = barMark.getViewNr(0);
  if (!first || !first->isA3DBar() || first->isNewObject()) return;
  const AcGePoint3dArray pts1st = zeroed3DBarPts(*first);
  for (int i = 1; i < barMark.getNrOfViews(); ++i) {
    const KRV_CRcBMView* view = barMark.getViewNr(i);
    if (!view || !view->isA3DBar() || view->isNewObject() || !view->getExInFwReestablish() ||
        view->getMirrorFlag() != first->getMirrorFlag())
      continue;
    const AcGePoint3dArray pts = zeroed3DBarPts(*view);
    // A view with more points than the first has nothing to compare them with.
    const int count = std::min(pts.length(), pts1st.length());
    for (int j = 0; j < count; ++j) {
      if (pts[j].isEqualTo(pts1st[j])) continue;
      krvBeep << L"j :" << j << endl;
      krvBeep << L"pts[j] :" << pts[j] << endl;
      krvBeep << L"pts1st[j] :" << pts1st[j] << endl;
    }
  }
}

}  // namespace

#define KRV_BM_CHECK(cond, text) \
  do {                           \
    if (!(cond)) raiseAssert((text), kSrcBarMark, __LINE__); \
  } while (0)

void KRV_CBarMark::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);

  const int longInfo = ms_LongInfo.get(nullptr);
  const int askForLike = ms_AskForLike.get(nullptr);
  KRV_BM_CHECK(longInfo == 1 || longInfo == 0, "ms_LongInfo == TRUE || ms_LongInfo == FALSE");
  KRV_BM_CHECK(askForLike == 1 || askForLike == 0, "ms_AskForLike == TRUE || ms_AskForLike == FALSE");
  KRV_BM_CHECK(m_AddNumber >= 0, "m_AddNumber >= 0");
  KRV_BM_CHECK(cachedValueValid(m_VECurrentMeter),
               "(m_VECurrentMeter > -GL_EPS && m_VECurrentMeter < FLT_MAX) || EQUAL ( m_VECurrentMeter, -FLT_MAX, 1. )");
  KRV_BM_CHECK(cachedValueValid(m_VELapLength),
               "( m_VELapLength > -GL_EPS && m_VELapLength < FLT_MAX) || EQUAL ( m_VELapLength, -FLT_MAX, 1. )");
  KRV_BM_CHECK(
      cachedValueValid(m_VECPRMAddition),
      "( m_VECPRMAddition > -GL_EPS && m_VECPRMAddition < FLT_MAX) || EQUAL ( m_VECPRMAddition, -FLT_MAX, 1. )");
  KRV_BM_CHECK(m_BendingRadius >= 0. || EQUAL(m_BendingRadius, -FLT_MAX, GL_EPS),
               "m_BendingRadius >= 0. || EQUAL ( m_BendingRadius, -FLT_MAX, GL_EPS)");
  KRV_BM_CHECK(m_BendingRadiusHook >= 0. || EQUAL(m_BendingRadiusHook, -FLT_MAX, GL_EPS),
               "m_BendingRadiusHook >= 0. || EQUAL ( m_BendingRadiusHook, -FLT_MAX, GL_EPS)");
  KRV_BM_CHECK(m_SMLong == Adesk::kTrue || m_SMLong == Adesk::kFalse,
               "m_SMLong == Adesk::kTrue || m_SMLong == Adesk::kFalse");
  KRV_BM_CHECK(EQUAL(m_SMLength, -FLT_MAX, GL_EPS) || m_SMLength > GL_EPS,
               "EQUAL(m_SMLength, -FLT_MAX, GL_EPS) || m_SMLength > GL_EPS");
  KRV_BM_CHECK(m_RotateXAxis >= 0. && m_RotateXAxis <= M_2PI + GL_EPS,
               "m_RotateXAxis >= 0. && m_RotateXAxis <= M_2PI+GL_EPS");
  KRV_BM_CHECK(m_RotateYAxis >= 0. && m_RotateYAxis <= M_2PI + GL_EPS,
               "m_RotateYAxis >= 0. && m_RotateYAxis <= M_2PI+GL_EPS");
  KRV_CRcBase::check();
  compareViews3DBars(*this);
}
