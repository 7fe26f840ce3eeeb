// The set-of-bars view's bars and angles: how many bars a length holds and
// which are shown, the step of a slash laying, detail-frame counts, the
// angles of the bar line and of the label block, the spiral label point.
#include "KRV_CRcSoBView.h"

#include "KRV_CBarMark.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CRcBMView.h"
#include "KRV_CStyleSub.h"
#include "krvb_companion.h"
#include "krvb_lookups.h"
#include "krvb_meshgeom.h"
#include "rc_vwsobdbx.h"

#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbucs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Derives the numbers and angles that drawing a set-of-bars view relies on. calcNrOfBars is the
// base of the counts: bar visibility, the step of a slash laying and the detail-frame total all go
// through it. Tangent angles of an arc-shaped bar line feed the start and end angles and the angle
// of the label block, while straight lines use m_Angle. Some methods change the view although they
// are const: getPtInsertSpiral stores a new insertion point and correction, and
// getGeomExtentsOnlyTextBlock switches a member for the length of one call.
constexpr double kPi = 3.14159265358979323846;
// Distances up to this size count as zero; offset2Inside also uses it as slack when it compares
// scales.
constexpr double kSmall = 0.0011920928955078125;
using krv::reinf::EQUAL;
using krv::reinf::GL_EPS;

}  // namespace

// A dist of about zero stands for the view's own spacing and kUnsetDouble for its own length; a
// given dist is divided by 100 first. Length 1.0 with dist 15 gives q = 6.67 and 8 bars, or 7 if
// the rounding limit is 0.7.
int KRV_CRcSoBView::calcNrOfBars(double dist, double len) const
{
  const KRV_CRcSLView* line = getParentView();
  if (line && line->getAsSingleBarLay() == 1) return getNrOfChildren();
  const double d = std::fabs(dist) <= kSmall ? m_MaxDistOfBars : dist / 100.0;
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const double r = param ? param->getRndLimit() : 0.0;
  const double length = EQUAL(len, kUnsetDouble, GL_EPS) ? m_Length : len;
  const double q = d > GL_EPS ? length / d : 0.0;
  // One bar more than there are spacings. Taking GL_EPS off keeps rounding noise from adding a
  // bar: length 1.0 at 0.2 gives q = 5 and 6 bars, even if q comes out a hair above 5.
  int n = static_cast<int>(std::ceil(q + 1.0 - GL_EPS));
  const double f = q - std::trunc(q);
  // Less than the rounding limit beyond a whole number of spacings gives
  // no further bar.
  if (f > GL_EPS && r > f && n > 2) --n;
  return n < 0 ? 1 : n;
}

// Hiding all bars takes precedence over showing all, but just for linear layings. Otherwise the
// three counts say how many bars show at the start, in the middle and at the end; -1 at the start
// or end shows every bar, and three zeros none. With n = 10, counts 2, 1, 2 and the middle at 0.5,
// bars 0, 1, 5, 8 and 9 show.
bool KRV_CRcSoBView::drawBarNr(int i) const
{
  if (m_DrawNoBars && isLinearLaying()) return false;
  if (m_DrawAllBars) return true;
  const int n = std::min(calcNrOfBars(0.0, kUnsetDouble), getNrOfChildren());
  const int s = m_NrBarsDispl[0], m = m_NrBarsDispl[1], e = m_NrBarsDispl[2];
  if (s == 0 && m == 0 && e == 0) return false;
  const int mid = static_cast<int>(std::trunc(n * m_PosMiddleBars));
  // An even count leans towards the start: with mid = 5, a count of 2 gives bars 4 and 5, and 3
  // gives 4 to 6.
  const bool middle = m > 0 && mid - m / 2 <= i && i <= mid + (m - 1) / 2;
  // Children from n on, beyond the number the length holds, are shown whatever the counts say.
  return i >= n || s == -1 || e == -1 || i < s || i >= n - e || middle;
}

// Adds up the children of the sets that stand before this one in the same laying line, which turns
// a child number into a bar number of the whole laying.
int KRV_CRcSoBView::getNrOfBarsBefore() const
{
  const KRV_CRcSLView* line = getParentView();
  if (!line) return 0;
  const int index = getChildIndex();
  int bars = 0;
  for (int j = 0; j < index; ++j)
    if (const KRV_CRcSoBView* before = line->getChildNrView(j)) bars += before->getNrOfChildren();
  return bars;
}

// A laying of single bars has no spacing and answers 0, unless ignoreSingleBars asks for the
// stored value. With inUnit a stored 15 becomes 150 for both millimetre units and 5.9055 for
// inches; other units, or no style, leave it as it is.
double KRV_CRcSoBView::getMaxDistOfBars(int inUnit, int ignoreSingleBars) const
{
  const KRV_CRcSLView* line = getParentView();
  if (line && line->getAsSingleBarLay() && !ignoreSingleBars) return 0.0;
  double dist = m_MaxDistOfBars;
  if (inUnit) {
    const KRV_CRcStyle* style = krv::reinf::styleOf(line);
    const int unit = style ? static_cast<int>(style->getUnit()) : -1;
    if (unit == KRV_CNBEnums::kUnitMm || unit == KRV_CNBEnums::kUnitMWithMm)
      dist *= 10.0;
    else if (unit == KRV_CNBEnums::kUnitInch)
      dist *= 0.3937;
  }
  return dist;
}

AcGeVector3d KRV_CRcSoBView::getVecBV2(int& n) const
{
  n = calcNrOfBars(0.0, kUnsetDouble);
  // n bars have n - 1 gaps, so length 3 with 4 bars and a correction of 1 gives a step of 1. A
  // single bar gets the whole length.
  const int steps = n <= 1 ? n : n - 1;
  // A laying without bars has no step.
  AcGeVector3d step(steps > 0 ? m_Length * m_nmCorrection / steps : 0.0, 0.0, 0.0);
  return step.rotateBy(m_Angle, normal());
}

// Falls back to the number of children unless a detail frame surrounds the insertion point; found
// tells the caller which of the two it got.
int KRV_CRcSoBView::getNrOfChildren4CPRM(int* found) const
{
  if (found) *found = 0;
  if (getLayingType() != KRV_CRcEnums::kLT_BV3 || KRV_CCPRMFrame::getAllCPRMFrames().empty() ||
      std::fabs(m_MaxDistOfBars) <= kSmall)
    return getNrOfChildren();
  const KRV_CCPRMFrame* frame = getCPRMFrame4Pt(m_ptInsert);
  if (!frame) return getNrOfChildren();
  std::vector<double> lengths;
  frame->getLengthOfEveryLaying(lengths);
  int bars = 0;
  // Each laying of the frame is counted by itself and has its own end bar: two lengths of 1.0 at
  // spacing 0.2 give 6 + 6 = 12 bars. The factor 100 cancels the division in calcNrOfBars.
  for (double length : lengths) bars += calcNrOfBars(m_MaxDistOfBars * 100.0, length);
  if (found) *found = 1;
  return bars;
}

double KRV_CRcSoBView::getCPRMLength() const
{
  AcGePoint3d at = m_ptInsert;
  if (getLayingType() == KRV_CRcEnums::kLT_S1S)
    if (const KRV_CRcSBView* first = getChildNrView(0)) at = first->getPtInsert();
  const KRV_CCPRMFrame* frame = getCPRMFrame4Pt(at);
  if (!frame) return 0.0;
  const KRV_CRcSLView* line = getParentView();
  const double bars = line ? line->getRealNumberOfBars(1, 1, CString(), 0) : 0.0;
  const KRV_CBarMark* barMark = getBarMark();
  // The addition is a percentage. 4 bars in layings of 2 and 3 with an addition of 5 give (8 + 12)
  // * 1.05 = 21.
  const double addition = 1.0 + (barMark ? barMark->getVECPRMAddition() : 0.0) / 100.0;
  std::vector<double> lengths;
  frame->getLengthOfEveryLaying(lengths);
  double sum = 0.0;
  for (double length : lengths) sum += bars * length * addition;
  return sum;
}

KRV_CCPRMFrame* getCPRMFrame4Pt(const AcGePoint3d& pt) { return KRV_CCPRMFrame::frameAt(pt); }

bool KRV_CRcSoBView::isStVar() const
{
  const KRV_CBarMark* barMark = getBarMark();
  return barMark && !barMark->getStVarId().isNull();
}

bool krv::reinf::alternatingMarkingOf(const KRV_CRcSLView* line)
{
  const KRV_CBarMark* barMark = line ? line->getBarMark() : nullptr;
  if (!barMark || barMark->getStVarId().isNull()) return false;
  const KRV_CRcStyle* style = line->getRcStyle();
  // The style decides last: a harp laying has no alternating marking even if its barmark has a
  // table of lengths.
  return style && style->getStVarAlternatingMarking() != 0 && line->getLayingType() != KRV_CRcEnums::kLT_Harp;
}

bool KRV_CRcSoBView::isAlternatingMarkingActive() const { return krv::reinf::alternatingMarkingOf(getParentView()); }

// ---- angles

double KRV_CRcSoBView::tangentAngle(double param) const
{
  AcGeVector3d deriv;
  KRV_SOB_CHECK(getFirstDeriv(param, deriv));
  const AcGeVector3d nrm = normal();
  // Measured about the view's normal from the arbitrary X axis, so the angle runs through the full
  // circle and is not folded at half a turn.
  return krv_GetArbitraryXAxis(nrm).angleTo(deriv, nrm);
}

double KRV_CRcSoBView::startAngle() const { return hasArcStart() ? tangentAngle(0.0) : m_Angle; }

double KRV_CRcSoBView::endAngle() const { return hasArcStart() ? tangentAngle(1.0) : m_Angle; }

KRV_CRcEnums::PartLengthType KRV_CRcSoBView::getPartLengthType() const
{
  if (!isLinearLaying()) return KRV_CRcEnums::kPLT_NotLinear;
  return hasArcStart() ? KRV_CRcEnums::kPLT_Arc : KRV_CRcEnums::kPLT_Straight;
}

double KRV_CRcSoBView::getAngle4TextBlock() const { return angle4TextBlock(getParentView()); }

double KRV_CRcSoBView::angle4TextBlock(const KRV_CRcSLView* line) const
{
  const int children = line ? line->getNrOfChildren() : 0;
  const double block = m_SLSoBData.get(KRV_CVpDepData<KRV_CSLSoBData>::actualKey(nullptr)).getAngle4Block();
  // On an arc the tangent is taken where the block is attached: parameter 0 at the front, 1 at the
  // end, and 0.5 in the middle or whenever the laying line has several sets.
  if (hasArcStart()) {
    double t = 0.0;
    if (m_TBConnection == KRV_CRcEnums::kMid || children > 1)
      t = 0.5;
    else if (m_TBConnection == KRV_CRcEnums::kEnd)
      t = 1.0;
    double w = tangentAngle(t);
    if (m_TBConnection == KRV_CRcEnums::kMid || m_TBConnection == KRV_CRcEnums::kFront) w = krv_wmod(w + kPi);
    double angle = krv_wmod(block + w + GL_EPS);
    if (m_TextPos.m_NewTextPosBlckAtArc) angle = krv_wmod(angle + kPi);
    return angle;
  }
  // The block's own angle counts for a lone set; with several sets the block follows the bar line.
  if (children == 1) return krv_wmod(block + m_Angle + GL_EPS);
  return m_Angle;
}

double KRV_CRcSoBView::getAngle4Object() const
{
  const KRV_CRcSLView* line = getParentView();
  switch (krv::reinf::layingTypeOf(line)) {
  case KRV_CRcEnums::kLT_BV3:
  case KRV_CRcEnums::kLT_S1:
  case KRV_CRcEnums::kLT_S1S: return angle4TextBlock(line);
  default: return m_Angle;
  }
}

Acad::ErrorStatus KRV_CRcSoBView::getGeomExtentsOnlyTextBlock(AcDbExtents& ext, double angle, AcGePoint3d& basePt,
                                                              int flag) const
{
  // The extents depend on m_DrawBaseLine, so it is set to 0 for the measurement. The status is
  // held back until the old value is restored, so a failed measurement restores it as well.
  Adesk::Int32& baseLine = const_cast<KRV_CRcSoBView*>(this)->m_DrawBaseLine;
  const Adesk::Int32 kept = baseLine;
  baseLine = 0;
  const Acad::ErrorStatus es = getGeomExtents(ext, angle, basePt, flag);
  baseLine = kept;
  return es;
}

// An index past the last arrow gives the bar line itself, led by the insertion point. Vertices are
// inserted from position 0, so any that out already holds end up behind the new ones.
void KRV_CRcSoBView::getVecArrowNrAsPolyline(int i, AcDbPolyline& out) const
{
  if (i < getNrOfArrows()) {
    out.setNormal(normal());
    KRV_SOB_CHECK(krvAddVertexAt(out, 0, m_ptInsert, 0.0, -1.0, -1.0));
    KRV_SOB_CHECK(krvAddVertexAt(out, 1, m_ptInsert + getVecArrowNr(i), 0.0, -1.0, -1.0));
    return;
  }
  KRV_SOB_CHECK(krv_copyPoly(*this, out));
  KRV_SOB_CHECK(krvAddVertexAt(out, 0, m_ptInsert, 0.0, -1.0, -1.0));
}

// Starts from the middle of the spiral's first side, adds the first arrow and, for which = 1, the
// second. The sum is formed in UCS coordinates and the returned point is converted back to world
// coordinates.
AcGePoint3d KRV_CRcSoBView::getPtInsertSpiral(int which) const
{
  if (m_VecArrowsSoBBV3.size() != 2)
    krv::base::raiseAssert("m_VecArrowsSoBBV3.size() == 2", krv::reinf::kSrcSoBView, __LINE__);
  const KRV_CRcSBView* child = getChildNrView(0);
  if (!child) return m_ptInsert;
  AcGePoint3d corners[5];
  child->getSpiralCornerPts(corners);
  const double d = corners[0].distanceTo(corners[1]);
  const AcGePoint3d middle = corners[0] + (corners[1] - corners[0]) * 0.5;
  AcGePoint3d result;
  acdbWcs2Ucs(&middle.x, &result.x, false);

  const double c = m_nmCorrection;
  const AcGeVector3d arrow0 = m_VecArrowsSoBBV3.empty() ? AcGeVector3d() : m_VecArrowsSoBBV3[0];
  // The arrow is scaled by the correction, then half the side over the correction is added along
  // x. With c = 2, d = 10 and an arrow of (3, 1, 0) this gives (8.5, 2, 0).
  AcGeVector3d v(arrow0.x * c + d / c * 0.5, arrow0.y * c, arrow0.z * c);
  result += v.rotateBy(child->getAngle(), child->normal());
  if (which == 1 && m_VecArrowsSoBBV3.size() > 1) {
    AcGeVector3d w = m_VecArrowsSoBBV3[1];
    const KRV_CRcStyle* style = getRcStyle();
    if (style && style->getAdjSize()) w *= c;
    result += w.rotateBy(child->getAngle(), child->normal());
  }
  // A moved point is stored in the view together with a correction worked out from it, so a query
  // can change the state and later calls start from the new correction.
  if (result != m_ptInsert) {
    KRV_CRcSoBView* self = const_cast<KRV_CRcSoBView*>(this);
    self->m_ptInsert = result;
    self->m_nmCorrection = krv_getNM(result, c, this);
  }
  AcGePoint3d world;
  acdbUcs2Wcs(&result.x, &world.x, false);
  return world;
}

// Without force the parameter alone switches the offset on, except for a laying drawn as an
// extract. With force the style's scale limit decides: for a limit of 50 and a correction of 2,
// scale 100 passes (50) and 120 does not (60).
bool KRV_CRcSoBView::offset2Inside(const AcGiCommonDraw* draw, bool force) const
{
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const int offset = param ? (m_DrawCutDisplay ? param->getLinLay2InsideCut() : param->getLinLay2Inside()) : 0;
  if (offset == 0 && !force) return false;
  if (m_DrawCutDisplay) return true;
  const KRV_CRcSLView* line = getParentView();
  if (line && line->getDrawAsExtract()) return false;
  if (!force) return true;
  const KRV_CRcStyle* style = getRcStyle();
  double scale = 0.0;
  if (!style || !getScale(draw, scale)) return false;
  if (style->getAlways()) return true;
  return style->getFromScale() >= scale / m_nmCorrection - kSmall;
}

double KRV_CRcSoBView::getLapLength()
{
  // kUnsetFloat marks a length not worked out yet, so the calculation is left to the first
  // request. Without an extension object the unset value itself is returned.
  if (EQUAL(m_LapLength, kUnsetFloat, GL_EPS))
    if (KRV_CViewObject2ARX* ext = getProtExt()) ext->calcLapLength(this);
  return m_LapLength;
}
