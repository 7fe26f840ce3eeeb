// The barmark's label texts of rings and spirals, the bending angle of D3
// bars, its additional numbers of bars, the running metres of distribution
// bars and the summed numbers of bars of its layings.
#include "KRV_CBarMark.h"

#include "KRV_CCPRMFrame.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CSoCList.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "barmarkdbx.h"
#include "barmarkdbx_measure.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CObjOpenPtr.h"
#include "KRV_CSScale.h"
#include "krvostream.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvlabeltext.h"

#include "db/dbucs.h"
#include "ge/geassign.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cmath>

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;

// The laying types whose layings count running metres in detail frames.
bool isFrameLaying(int type)
{
  return type == 0 || type == 1 || type == 3 || type == 4 || type == 5 || type == 7 || type == 12;
}

// A pitch as the label shows it: in the style's unit, as the label-block
// number text.
CString pitchStr(double pitch, const KRV_CRcStyle* style)
{
  return krv_GetStr4Block(correctStyleUnit(pitch, style, 0), style, nullptr);
}

}  // namespace

double KRV_CBarMark::getD3Angle() const
{
  const KRV_CNBEnums::ShapeForm shape = getShape();
  if (shape != KRV_CNBEnums::kD3 && shape != KRV_CNBEnums::kD3a) return 0.0;
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return 0.0;
  AcGePoint3d p[3];
  for (unsigned int i = 0; i < 3; ++i)
    krv::base::statusCheck(view->getPointAt(i, p[i]), krv::reinf::kSrcBarMark, krv::reinf::kLineD3Points);
  double a = (p[0] - p[1]).angleTo(p[2] - p[1], view->normal());
  if (a > kPi) a = 2.0 * kPi - a;
  // The angle between the legs, measured from a right angle: twice the
  // difference to three quarters of pi, plus a right angle.
  return (a - 3.0 * kPi / 4.0) * 2.0 + kPi / 2.0;
}

CString KRV_CBarMark::getE3LapText() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return CString();
  const KRV_CRcStyle* style = view->getRcStyle();
  return krv_labelText(L"%s%.2fm", style ? style->getE3Lap().GetString() : L"", m_VELapLength);
}

CString KRV_CBarMark::getPitchText() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return CString();
  const KRV_CRcStyle* style = view->getRcStyle();
  CString text = style ? style->getSpiralPitch() : CString();
  if (!m_pSpiralData) return text;
  // The start and end sections show their pitch only where they have one.
  const double start = m_pSpiralData->getPitch(0);
  const double end = m_pSpiralData->getPitch(2);
  if (start > kEps) text += pitchStr(start, style) + L"/";
  text += pitchStr(m_pSpiralData->getPitch(1), style);
  if (end > kEps) text += L"/" + pitchStr(end, style);
  return text;
}

CString KRV_CBarMark::getWindingText() const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcBMView* view = getBMOrig();
  if (!view) return CString();
  const KRV_CRcStyle* style = view->getRcStyle();
  const CString winding = style ? style->getSpiralWinding() : CString();
  if (!m_pSpiralData) return winding;
  CString text;
  text.Format(L"%d%s", m_pSpiralData->getNrOfWindings(), winding.GetString());
  return text;
}

long KRV_CBarMark::getAllAddNumber() const
{
  long number = m_AddNumber;
  KRV_VUVTransactionManager trans(database());
  for (int i = 0; i < getNrOfViews(); ++i) {
    const KRV_CRcBMView* view = getViewNr(i);
    if (view && view->getViewType() == KRV_CViewObject::kSoC_BM) number += view->getSoCAddNumber();
  }
  if (const KRV_CRcBMStVar* table = getStVar()) number += table->getAllAddNumber();
  return number;
}

double KRV_CBarMark::getVE_CM(int* count, std::map<double, int>* lengths) const
{
  if (count) *count = 0;
  if (KRV_CCPRMFrame::ms_AllCPRMFramesMDI.get(nullptr).empty()) return m_VECurrentMeter;
  // The running metres of the laying-line views among the children whose
  // layings lie in detail frames.
  double sum = 0.0;
  {
    KRV_VUVTransactionManager trans(database());
    for (const AcDbObjectId& id : getChildIds()) {
      if (id.isNull()) continue;
      const KRV_CRcSLView* line = krvGetObject<const KRV_CRcSLView>(trans, id, AcDb::kForRead, true);
      if (line && isFrameLaying(line->getLayingType())) sum += line->getVE_CM(count, lengths);
    }
  }
  // Rounded up to whole maximum bar lengths; without a maximum the sum
  // stays as it is.
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  const double most = param ? param->getMaxVeBarLength() : 0.0;
  const double rounded = most > kEps ? std::ceil((sum - kEps) / most) * most : sum;
  static KRV_CDocData<int> s_noticeGiven{0};
  const long version = getDWGVersionNumber();
  if (rounded > 0.0 && version < 807 && version != -1 && !s_noticeGiven.get(nullptr)) {
    krvBeep << krv_loadResString(krv::reinf::kIdsVEFrameLengthsChanged,
                                 L"Die Berechnung der L\u00e4ngen von VE Eisen in Rahmen f\u00fcr laufende Meter hat "
                                 L"sich mit dieser Programmversion ge\u00e4ndert, bitte Werte kontrollieren. "
                                 L"N\u00e4heres dazu in der LOG Datei")
            << static_cast<ErrorLevel>(11);
    s_noticeGiven.get(nullptr) = 1;
  }
  return rounded > kEps ? rounded : m_VECurrentMeter;
}

void KRV_CBarMark::getSumDemerge(CString& text, int stage) const
{
  std::multiset<int> numbers;
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  const KRV_CSoCList* stages = param ? param->getSoCList() : nullptr;
  const int stageMultiplier = stages ? stages->getMultiplier(stage) : 1;
  KRV_VUVTransactionManager trans(database());
  for (const AcDbObjectId& id : getChildIds()) {
    if (id.isNull()) continue;
    const KRV_CRcSLView* line = krvGetObject<const KRV_CRcSLView>(trans, id, AcDb::kForRead, true);
    if (!line || (stage >= 0 && line->getSoCId() != stage) || !line->getDrawNrOfBars()) continue;
    const int n = static_cast<int>(line->getRealNumberOfBars(0, 0, CString(), 0));
    if (line->getNrOfChildren() == 0) continue;
    const KRV_CRcSoBView* first = line->getChildNrView(0);
    if (!first) continue;
    // The multiplier area at the first number view, in the drawing's scale.
    AcGePoint3d at;
    acdbWcs2Ucs(asDblArray(first->getPtInsert()), asDblArray(at), false);
    at.transformBy(KRV_CDrawScaler::getScaleMatrix());
    const long times = line->getMultiplier() * PvmuChkEnt(asDblArray(at), line) * stageMultiplier;
    if (!line->getDrawTextBlock()) continue;
    for (long i = 0; i < times; ++i) numbers.insert(n);
  }
  krv::reinf::appendDemergedSum(text, numbers);
}

void krv::reinf::appendDemergedSum(CString& text, const std::multiset<int>& numbers)
{
  for (auto it = numbers.begin(); it != numbers.end(); it = numbers.upper_bound(*it)) {
    const int value = *it;
    if (value <= 0) continue;
    const auto count = numbers.count(value);
    if (!text.IsEmpty()) text += L"+";
    CString group;
    if (count == 1)
      group.Format(L"%d", value);
    else
      group.Format(L"%d*%d", static_cast<int>(count), value);
    text += group;
  }
  // A single laying needs no sum.
  if (text.Find(L'+') < 0 && text.Find(L'*') < 0) text.Empty();
  if (!text.IsEmpty()) text += L"=";
}
