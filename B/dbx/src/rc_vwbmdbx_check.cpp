// The bending-shape view's consistency check.
#include "KRV_CRcBMView.h"
#include "krvb_checkrunning.h"

#include "KRV_CBarMark.h"
#include "KRV_CNBEnums.h"
#include "KRV_CNrMGP.h"
#include "krvb_globals.h"
#include "rc_vwbmdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include <cmath>

namespace {

// Tests the stored fields of a view and raises an assert with the condition's text and line when
// one is out of range. check() does nothing while debug checks are off, undo or redo is active, or
// g_bmCheckRunning is set. It goes from plain field ranges, which hold for new objects too, to
// tests that need the barmark or the geometry, and ends with the base class's check.
bool g_bmCheckRunning = false;

void checkThat(bool cond, const char* text, int line)
{
  if (!cond) krv::base::raiseAssert(text, krv::reinf::kSrcBMView, line);
}

// 0 or 1, compared unsigned so negative values fail.
bool isFlag(Adesk::Int32 value) { return static_cast<Adesk::UInt32>(value) <= 1u; }

constexpr double kGlEps = 2.220446049250313e-10;
constexpr double kDimLimit = 10000000.;

}  // namespace

void KRV_CRcBMView::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive() || g_bmCheckRunning) return;
  const krv::reinf::CheckRunning running(g_bmCheckRunning);

  checkThat(isClosed() == Adesk::kFalse, "isClosed() == Adesk::kFalse", __LINE__);
  // The cast turns a negative stored value into a huge one, so it fails the upper bounds without a
  // test of its own.
  const auto type = static_cast<Adesk::UInt32>(m_ViewType);
  checkThat(type <= kVE_BM || (type >= kUndefined && type <= kVE_BMSoC),
            "m_ViewType == kUndefined || m_ViewType == kOrig_BM || m_ViewType == kCopy_BM || m_ViewType == "
            "kFormwork_BM || m_ViewType == kVE_BM || m_ViewType == kSoC_BM || m_ViewType == kVE_BMSoC",
            __LINE__);
  checkThat(isFlag(m_IsMirrored), "m_IsMirrored==Adesk::kTrue || m_IsMirrored==Adesk::kFalse", __LINE__);
  // Zero and a tiny negative rounding error pass: -1e-10 is accepted, -1e-9 is not.
  checkThat(m_rScaleFactor > -kGlEps, "m_rScaleFactor > -GL_EPS", __LINE__);
  checkThat(static_cast<Adesk::UInt32>(m_SMMBView) <= KRV_CNBEnums::kOnlyPos,
            "m_SMMBView == KRV_CNBEnums::kPosTypeSize || m_SMMBView == KRV_CNBEnums::kPosType || m_SMMBView == "
            "KRV_CNBEnums::kOnlyPos",
            __LINE__);
  for (const BendingSymbol symbol : m_BendingSymbol)
    checkThat(static_cast<Adesk::UInt32>(symbol) <= kFilledCircle,
              "m_BendingSymbol[i] == kNoSymbol || m_BendingSymbol[i] == kUpBending || m_BendingSymbol[i] == "
              "kDownBending || m_BendingSymbol[i] == kRightDown || m_BendingSymbol[i] == kLeftDown || "
              "m_BendingSymbol[i] == kFilledCircle",
              __LINE__);
  // One of the two caps may be negative; the test fails when both are.
  checkThat(m_Capped[0] >= 0. || m_Capped[1] >= 0., "m_Capped[0] >= 0. || m_Capped[1] >= 0.", __LINE__);
  checkThat(isFlag(m_WdOutLine), "m_WdOutLine == TRUE || m_WdOutLine == FALSE", __LINE__);
  checkThat(isFlag(m_WdNoOutLine), "m_WdNoOutLine == TRUE || m_WdNoOutLine == FALSE", __LINE__);
  // Both flags may be off, but they can't be on together.
  checkThat(!(m_WdOutLine == 1 && m_WdNoOutLine == 1), "!(m_WdOutLine == TRUE && m_WdNoOutLine == TRUE)", __LINE__);
  checkThat(isFlag(m_bE1ViewToggled), "m_bE1ViewToggled == Adesk::kTrue || m_bE1ViewToggled == Adesk::kFalse",
            __LINE__);
  checkThat(isFlag(m_bShowAddition), "m_bShowAddition == Adesk::kTrue || m_bShowAddition == Adesk::kFalse",
            __LINE__);
  checkThat(m_CreateVersion >= 0, "m_CreateVersion >= 0", __LINE__);

  // For a new object the shape, point and dimension tests below are skipped, and so is the base
  // class's check.
  if (isNewObject()) return;

  const KRV_CBarMark* barMark = getBarMark();
  if (barMark && (barMark->getShape() == KRV_CNBEnums::kD3 || barMark->getShape() == KRV_CNBEnums::kD3a) &&
      getExInFwReestablish()) {
    checkThat(!isClosed(), "!isClosed()", __LINE__);
    const unsigned int num = numVerts();
    checkThat(num <= 6 + getNrOfHooks(), "num <= 6+getNrOfHooks()", __LINE__);
    // The arc count is tested just for a full set of vertices. With two hooks that is 8: D3 must
    // then have no arc and D3a exactly one, while 7 vertices pass untested.
    if (num == 6 + getNrOfHooks()) {
      KRV_CNrMGP arcs;
      const int nrOfArcs = getArcVertices(arcs);
      checkThat((nrOfArcs == 0 && barMark->getShape() == KRV_CNBEnums::kD3) ||
                    (nrOfArcs == 1 && barMark->getShape() == KRV_CNBEnums::kD3a),
                "(nrOfArcs == 0 && pBarMark->getShape() == KRV_CNBEnums::kD3) || (nrOfArcs == 1 && "
                "pBarMark->getShape() == KRV_CNBEnums::kD3a)",
                __LINE__);
    }
  }
  // The points themselves are not used; what counts is that both queries succeed. They go through
  // this class's overrides, so a view with a 3D bar is asked for that bar's ends.
  if (!objectId().isNull() && !getExInFwReestablish()) {
    AcGePoint3d point;
    KRV_BM_CHECK(getStartPoint(point));
    KRV_BM_CHECK(getEndPoint(point));
  }
  checkThat(isFlag(m_WdNoBlock), "m_WdNoBlock == TRUE || m_WdNoBlock == FALSE", __LINE__);
  checkThat(isFlag(m_WdOutLine), "m_WdOutLine == TRUE || m_WdOutLine == FALSE", __LINE__);
  checkThat(isFlag(m_WdOnlyTextBlock), "m_WdOnlyTextBlock == TRUE || m_WdOnlyTextBlock == FALSE", __LINE__);
  if (isVEBar() && barMark && !objectId().isNull())
    checkThat(barMark->getNrOfViews() <= 2, "pBarMark->getNrOfViews() <= 2", __LINE__);
  for (const KRV_CDimValues& dim : m_VecDimValues) {
    const AcGeVector3d& pos = dim.m_DimOffset;
    // Each component must lie strictly between -10000000 and 10000000. NaN fails as well, since
    // its comparison is false.
    checkThat(std::fabs(pos.x) < kDimLimit && std::fabs(pos.y) < kDimLimit && std::fabs(pos.z) < kDimLimit,
              "fabs (m_VecDimValues[j].m_PosLegDim[X]) < 10000000. && fabs (m_VecDimValues[j].m_PosLegDim[Y]) < "
              "10000000. && fabs (m_VecDimValues[j].m_PosLegDim[Z]) < 10000000.",
              __LINE__);
    checkThat(isFlag(dim.m_DimVisible),
              "m_VecDimValues[j].m_ShowDim == Adesk::kTrue || m_VecDimValues[j].m_ShowDim == Adesk::kFalse",
              __LINE__);
  }
  KRV_CViewObject::check();
}
