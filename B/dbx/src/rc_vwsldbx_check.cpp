// The consistency check of the laying-line view.
#include "KRV_CRcSLView.h"
#include "krvb_checkrunning.h"

#include "KRV_CBarMark.h"
#include "KRV_CStyleSub.h"
#include "krvb_globals.h"
#include "rc_vwsldbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include <cstdint>

namespace {

// One flag serves all laying-line views, not one per view: while check() is testing one of them, a
// nested call on the same or another view returns before its field tests.
bool g_checkRunning = false;

// Flags and small enumerations are tested as unsigned values: a negative
// value fails.
std::uint32_t u(std::int32_t value) { return static_cast<std::uint32_t>(value); }
// Only 0 and 1 pass. A value of -1 becomes 4294967295 and fails just as 2 does, so one comparison
// covers both ends.
bool isFlag(std::int32_t value) { return u(value) <= 1u; }

// The text is written out by hand at each call, not taken from the condition, so a changed
// condition needs its text changed with it. The line comes from the caller because __LINE__ in
// here would name this function instead.
void expect(bool condition, const char* text, int line)
{
  if (!condition) krv::base::raiseAssert(text, krv::reinf::kSrcSLView, line);
}

}  // namespace

void KRV_CRcSLView::check() const
{
  if (!KRV_CRcSLView::cast(this))
    krv::base::raiseAssert("KRV_CRcSLView::cast(this)", krv::reinf::kSrcSLView, __LINE__);
  // The class test above runs on every call; the field tests below wait for the debug switch and
  // are left out while an undo or redo is running.
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  if (g_checkRunning) return;
  const krv::reinf::CheckRunning running(g_checkRunning);

  // The base part is tested first, so a fault in it is raised before the view's own fields are
  // looked at.
  KRV_CLayingBase::check();

  expect(m_ViewType == kUndefined || m_ViewType == kSpiral || m_ViewType == kOrig_SL,
         "m_ViewType == kUndefined|| m_ViewType == kSpiral || m_ViewType == kOrig_SL", __LINE__);
  // Zero is accepted, 1000000 is not. A NaN fails as well, since both comparisons are false for
  // it.
  expect(m_Diameter >= 0.0 && m_Diameter < 1000000.0, "m_Diameter >= 0. && m_Diameter < 1000000.", __LINE__);
  expect(u(m_Multiplier) < 1000000u, "m_Multiplier >= 0 && m_Multiplier < 1000000", __LINE__);
  // Kinds 4, 6 and 8 are absent because convertOldLayingType() replaces them when it reads a
  // record older than version 400; one found here has not gone through that conversion.
  switch (static_cast<int>(m_LayingType)) {
  case 0: case 1: case 2: case 3: case 5: case 7: case 9: case 10: case 11: case 12: break;
  default:
    expect(false,
           "m_LayingType == KRV_CRcEnums::kLT_BV1 || m_LayingType == KRV_CRcEnums::kLT_BV2 || m_LayingType == "
           "KRV_CRcEnums::kLT_Harp || m_LayingType == KRV_CRcEnums::kLT_BV3 || m_LayingType == KRV_CRcEnums::kLT_S1 "
           "|| m_LayingType == KRV_CRcEnums::kLT_S1S || m_LayingType == KRV_CRcEnums::kLT_Spiral || m_LayingType == "
           "KRV_CRcEnums::kLT_VE || m_LayingType == KRV_CRcEnums::kCutLin || m_LayingType == "
           "KRV_CRcEnums::kUndefined",
           __LINE__);
  }
  expect(isFlag(m_DrawTextBlock), "m_DrawTextBlock ==TRUE || m_DrawTextBlock ==FALSE", __LINE__);
  expect(isFlag(m_DrawAsExtract), "m_DrawAsExtract ==TRUE || m_DrawAsExtract ==FALSE", __LINE__);
  expect(u(m_DrawAsExtractType) <= 2u,
         "m_DrawAsExtractType == KRV_CRcEnums::kETNone || m_DrawAsExtractType == KRV_CRcEnums::kETOpened || "
         "m_DrawAsExtractType == KRV_CRcEnums::kETOpenedInverse",
         __LINE__);
  expect(isFlag(m_AsSingleBarLay), "m_AsSingleBarLay ==TRUE || m_AsSingleBarLay ==FALSE", __LINE__);
  expect(isFlag(m_NoRealWorldDraw), "m_NoRealWorldDraw==TRUE || m_NoRealWorldDraw==FALSE", __LINE__);
  expect(isFlag(m_Alignment), "m_Alignment ==TRUE || m_Alignment ==FALSE", __LINE__);
  expect(isFlag(m_HarpLong), "m_HarpLong ==TRUE || m_HarpLong ==FALSE", __LINE__);
  expect(isFlag(m_bDoubleShear), "m_bDoubleShear ==TRUE || m_bDoubleShear ==FALSE", __LINE__);
  expect(isFlag(m_bDrawPartLenDim), "m_bDrawPartLenDim==TRUE || m_bDrawPartLenDim==FALSE", __LINE__);
  expect(isFlag(m_bDrawGroupLine), "m_bDrawGroupLine ==TRUE || m_bDrawGroupLine ==FALSE", __LINE__);
  expect(isFlag(m_bDrawNrOfBars), "m_bDrawNrOfBars ==TRUE || m_bDrawNrOfBars ==FALSE", __LINE__);
  expect(isFlag(m_bDrawLenOfBM), "m_bDrawLenOfBM ==TRUE || m_bDrawLenOfBM ==FALSE", __LINE__);
  // -1 is the one negative value allowed; afterOwnFields() gives a negative vertex the length kind
  // 0.
  expect(m_LenFromVertex >= -1, "m_LenFromVertex >=-1", __LINE__);
  expect(m_CreateVersion >= 0, "m_CreateVersion >= 0", __LINE__);
  expect(u(m_StVarAlign) <= 2u, "m_StVarAlign == kFw_Up || m_StVarAlign == kFw_Mid || m_StVarAlign == kFw_Down",
         __LINE__);
  expect(isFlag(m_bDrawGroupLineBetween),
         "m_bDrawGroupLineBetween ==Adesk::kTrue || m_bDrawGroupLineBetween==Adesk::kFalse", __LINE__);
  expect(isFlag(m_bDoubleShearStillUndefined),
         "m_bDoubleShearStillUndefined ==TRUE || m_bDoubleShearStillUndefined==FALSE", __LINE__);
  // The link must be null here, although the DWG and DXF records still carry a place for it.
  expect(m_ConnectedTo.isNull(), "m_ConnectedTo == AcDbObjectId::kNull", __LINE__);
  for (int i = 0; i < 2; ++i)
    expect(u(m_BendingSymbol[i]) <= 5u,
           "m_BendingSymbol[i] == kNoSymbol || m_BendingSymbol[i] == kUpBending || m_BendingSymbol[i] == "
           "kDownBending || m_BendingSymbol[i] == kRightDown || m_BendingSymbol[i] == kLeftDown || "
           "m_BendingSymbol[i] == kFilledCircle",
           __LINE__);
  // The unset value lies far outside the permitted range, so it needs its own test beside the
  // range test.
  expect(krv::reinf::EQUAL(m_DistTo1stBar, kDistUnset, krv::reinf::GL_EPS) ||
             (m_DistTo1stBar > -1000000.0 && m_DistTo1stBar < 1000000.0),
         "EQUAL ( m_DistTo1stBar, -FLT_MAX, GL_EPS ) || (m_DistTo1stBar > -1000000. && (m_DistTo1stBar < "
         "1000000.))",
         __LINE__);
  // This test opens the parent and looks at the barmark, not at the view. A view without a barmark
  // has nothing to test here.
  if (const KRV_CBarMark* barMark = getBarMark())
    expect(barMark->getSMType().IsEmpty(), "pBarMark->getSMType() == _T(\"\")", __LINE__);
}
