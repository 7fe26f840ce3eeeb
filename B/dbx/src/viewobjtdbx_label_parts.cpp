// The placement of the six parts of a view's label block: each part is
// measured in its own text kind, centred on its point by its anchor shift
// and moved by the user's drag offset of the viewport's record.
#include "KRV_CViewObject.h"

#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "viewobjtdbx.h"
#include "viewobjtdbx_label.h"
#include "viewobjtdbx_label_texts.h"

#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"

#include "ge/gemat3d.h"
#include "gi/gitextstyle.h"

#include <utility>

using namespace krv::reinf;

namespace {

constexpr long kVersionDragFromFrame = 700;

// The user's drag offset of part i in the drawing: for views created with
// 700 or later the frame's offset turned with the object and the part's
// distance to it turned with the block, for older views the part's offset
// turned with the object.
AcGeVector3d dragOffset(const KRV_CViewObject& view, AcGiCommonDraw* draw, int i, double s)
{
  const KRV_CTextBlockVecs& record = LabelPlacing::record(&view, draw);
  const AcGeVector3d n = LabelPlacing::normal(&view, draw);
  // The frame's own vector is taken off the part's vector because the frame's drag is already
  // added as a whole; otherwise it would count twice.
  if (view.getCreateVersion() >= kVersionDragFromFrame)
    return s * (LabelPlacing::frameDrag(&view, draw) +
                turnedBy(record.getVector(i) - record.getVector(0), LabelPlacing::blockAngle(&view, draw), n));
  return s * turnedBy(record.getVector(i), LabelPlacing::objectAngle(&view, draw), n);
}

// The anchor shift goes against the reading direction of a turned block;
// the drag offset keeps its direction.
void place(AcGePoint3d& pt, const AcGeVector3d& anchor, const AcGeVector3d& drag, int turned)
{
  // With an anchor of 2 and a drag of 1 along the same axis, the point moves by 3 when unturned
  // and by -1 when turned.
  pt += turned ? drag - anchor : anchor + drag;
}

// The view must have a style by the time this is called.
const AcGiTextStyle& kindStyle(const KRV_CViewObject& view, AcGiCommonDraw* draw, KRV_CRcEnums::TextName kind)
{
  return labelStyle(&view)->set_RcText(draw, kind, view.getNmCorrect());
}

// Exactly one blank counts as blank; a string of two blanks does not.
bool isBlank(const CString& s) { return s.IsEmpty() || s == L" "; }

}  // namespace

// Set-of-bars views whose laying-line view draws its set list show no
// frame.
void KRV_CViewObject::calcFramePart(AcGePoint3d& pt, const AcGeMatrix3d& /*objectMatrix*/, double scale,
                                    AcGiCommonDraw* draw) const
{
  // The part starts as needed and the tests can only clear that, so their order does not affect
  // the result except that the set list is asked last. A frame that is not needed keeps its point
  // undragged.
  const KRV_CRcBMView* bm = labelBMView(this);
  int needed = 1;
  if (bm && m_ViewType == kCopy_BM) needed = 0;
  if (getLabel().IsEmpty()) needed = 0;
  if (!bm && !isLayingLineView(this) && !isSetOfBarsView(this)) needed = 0;
  if (needed && setOfBarsInSetList(this)) needed = 0;
  KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  if (needed) pt += scale * LabelPlacing::frameDrag(this, draw);
  record.setNeeded(0, needed);
}

void KRV_CViewObject::calcNrDiamPart(AcGiCommonDraw* draw, AcGePoint2d& nrSize, AcGePoint3d& pt,
                                     const AcGeMatrix3d& blockMatrix, int turned, double scale) const
{
  // The size measured here feeds the distance, text, multiplier and comment parts, so this has to
  // run before them. With an empty text nrSize keeps the value the caller gave it.
  KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  CString scratch;
  const CString& str = nrDiamText(draw, 0, scratch);
  if (str.IsEmpty()) {
    record.setNeeded(1, 0);
    return;
  }
  nrSize = partSize(kindStyle(*this, draw, getRcEnumNrDiam()), str);
  // A text 6 wide shifts its point by 3 along the block; in a turned block of a VE bar the shift
  // is the full 6.
  AcGeVector3d a(nrSize.x / 2, 0.0, 0.0);
  if (labelBMView(this) && isVEBar() && turned) a.set(nrSize.x, 0.0, 0.0);
  place(pt, blockMatrix * a, dragOffset(*this, draw, 1, scale), turned);
  // The width is added to what the record holds, so a second run on the same record without a
  // reset would count it twice. offsetLeftRight uses the sum.
  record.setWidthToRight(record.getWidthToRight() + nrSize.x);
  record.setNeeded(1, 1);
}

// Set-of-bars views take their greatest bar distance as the deciding value;
// a laying-line view of several layings showing the length of its barmark
// always has the part.
void KRV_CViewObject::calcDistPart(AcGiCommonDraw* draw, const AcGePoint2d& nrSize, AcGePoint3d* pts,
                                   const AcGeMatrix3d& blockMatrix, int turned, double scale,
                                   AcGePoint2d& distSize) const
{
  // First a deciding value and the string settle whether there is a part, then the string is
  // measured, and last the points of distance and number are moved together. If the part drops out
  // early, distSize and the points stay unchanged.
  KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const KRV_CRcBMView* bm = labelBMView(this);
  const KRV_CBarMark* barMark = bm ? bm->getBarMark() : nullptr;
  const bool setOfBars = isSetOfBarsView(this);
  const bool layingLine = isLayingLineView(this);
  const long version = getCreateVersion();
  const int oldAlign = param->getOldTBAlign();

  const KRV_CRcSLView* line = labelLayingLine(this);
  const KRV_CRcSoBView* setOfBarsView = KRV_CRcSoBView::cast(this);
  const bool special =
      layingLine && line && line->getNrOfChildren() > 1 && line->getBarMark() && line->getDrawLenOfBM();

  // This value just decides whether the part appears; the text itself comes from getStrDist. It
  // stays 0 for views and laying types without a distance.
  double d = 0.0;
  if (setOfBarsView) {
    const KRV_CRcEnums::LayingType type = getLayingType();
    const bool noDistance = type == KRV_CRcEnums::kLT_S1S ||
                            (type == KRV_CRcEnums::kLT_BV3 && !setOfBarsView->getDrawBaseLine());
    if (!noDistance) d = 100.0 * setOfBarsView->getMaxDistOfBars(1, 0);
  } else if (bm && (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM)) {
    CString unitText;
    d = LabelTexts::barLength(this, draw, unitText, [&](CString& unit) {
      return barMark->getLengthInUnit(labelStyle(this), unit, draw, true, !param->getNewLengthRoundMode());
    });
  } else if (bm && isVEBar()) {
    d = barMark->getVE_CM(nullptr, nullptr);
  }

  // The dash stands for no distance. It also stays in place where the string is not fetched yet,
  // as with the old alignment.
  CString str = L"-";
  if ((!layingLine && !oldAlign) || special) str = getStrDist(draw);
  const bool stVar = barMark && !barMark->getStVarId().isNull();
  // With the new alignment a turned block goes on even when the string is a dash. The dash becomes
  // a single blank below, so the part ends up not needed, but the number's point still gets its
  // shift and exchange.
  if (!(d > kLabelEps || stVar || special || (!oldAlign && turned && str == L"-"))) {
    // A laying-line view showing the length of its barmark keeps the part
    // where it is.
    record.setNeeded(2, layingLine && line && line->getDrawLenOfBM() ? 1 : 0);
    return;
  }
  if (oldAlign)
    str = getStrDist(draw);
  else if (str == L"-")
    str.Empty();
  if (turned) str += L" ";

  const AcGiTextStyle& style = kindStyle(*this, draw, getRcEnumDist());
  // The extents of "L" give the part's height and the blank's measure.
  const AcGePoint2d l = style.extents(L"L", Adesk::kFalse, -1, Adesk::kFalse);
  distSize = AcGePoint2d(partWidth(style, str), l.y);
  const double wL = l.x;
  const double wLL = style.extents(L"L L", Adesk::kFalse, -1, Adesk::kFalse).x;
  // The blank is measured between two letters: if "L" is 2 wide and "L L" is 5, the blank is 1.
  const double blank = version >= kVersionDragFromFrame ? wLL - 2 * wL : wLL;

  const bool veBar = bm && isVEBar();
  AcGeVector3d a;
  AcGeVector3d k;
  AcGeVector3d e;
  if (veBar) {
    // In VE bars the distance goes below the number: heights of 3 and 3 give -6 / 1.5 = -4. The
    // turned sign change is undone when a is subtracted from the point, so the part stays on the
    // same side in the block's axes.
    a.set(distSize.x / 2, -(nrSize.y + distSize.y) / 1.5, 0.0);
    if (turned) a.y = -a.y;
    k.set(distSize.x - nrSize.x, 0.0, 0.0);
  } else {
    // Beside the number: a number 6 wide and a distance 4 wide give a = 2 + 6 = 8 and k = (4 - 6)
    // / 2 = -1.
    a.set(distSize.x / 2 + nrSize.x, 0.0, 0.0);
    k.set((distSize.x - nrSize.x) / 2, 0.0, 0.0);
    if (setOfBars && version >= kVersionDragFromFrame) e.set(blank, 0.0, 0.0);
  }
  if (turned) {
    a += k;
    // This shift is halved when it is applied. With widths 6 and 4 and a blank of 1 it is 17, so
    // the point moves by 8.5, which is the number, half the distance and half the blank.
    if (setOfBars && version >= kVersionDragFromFrame) a.set(2 * nrSize.x + distSize.x + blank, 0.0, 0.0);
  }
  // Up to here the vectors are in the block's axes; the drag offsets they are combined with are
  // already in the drawing's, so they have to be turned first.
  a = blockMatrix * a;
  k = blockMatrix * k;
  e = blockMatrix * e;

  if (!turned) {
    pts[2] += a + dragOffset(*this, draw, 2, scale);
  } else {
    if (version >= kVersionDragFromFrame) {
      pts[2] += dragOffset(*this, draw, 2, scale) - (setOfBars ? a / 2 : a);
    } else {
      // The doubled term takes the number's offset, not the spacing's.
      const AcGeVector3d n = LabelPlacing::normal(this, draw);
      const double objectAngle = LabelPlacing::objectAngle(this, draw);
      const AcGeVector3d v1 = turnedBy(record.getVector(1), objectAngle, n);
      const AcGeVector3d v2 = turnedBy(record.getVector(2), objectAngle, n);
      pts[2] += 2 * scale * v1 - scale * v2 - a;
    }
    pts[1] -= k;
    // In a turned block the number and the distance exchange places. The points are swapped and
    // the needed flags are not, so index 1 still means the number. VE bars have the two parts
    // stacked and keep them.
    if (!veBar) std::swap(pts[1], pts[2]);
    // After the swap index 1 holds the point computed for the distance, so this k acts on a
    // different point than the one before the swap.
    if (setOfBars && version >= kVersionDragFromFrame) pts[1] -= k;
    if (version >= kVersionDragFromFrame) pts[1] += e;
  }

  record.setNeeded(2, isBlank(str) ? 0 : 1);
  // For other views the distance does not widen the block to the right.
  if (setOfBars || (layingLine && version < 900)) record.setWidthToRight(record.getWidthToRight() + distSize.x);
}

void KRV_CViewObject::calcTextPart(AcGiCommonDraw* draw, AcGePoint3d& pt, const AcGeMatrix3d& blockMatrix, int turned,
                                   double scale, const AcGePoint2d& nrSize, const AcGePoint2d& distSize,
                                   AcGePoint2d& textSize) const
{
  KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  const CString str = getStrText();
  const bool layingLine = isLayingLineView(this);
  // From 900 on a single blank on a laying-line view is still measured and can widen the block to
  // the left, although the part is then marked as not needed.
  const bool blankOnLayingLine = str == L" " && layingLine && getCreateVersion() >= 900;
  if (isBlank(str) && !blankOnLayingLine) {
    record.setNeeded(3, 0);
    return;
  }
  textSize = partSize(kindStyle(*this, draw, getRcEnumText()), str);
  // nrSize and distSize must already be set, as a VE bar stacks its text below both.
  const AcGeVector3d a = const_cast<KRV_CViewObject*>(this)->getVecExtText(turned, nrSize, distSize, textSize);
  place(pt, blockMatrix * a, dragOffset(*this, draw, 3, scale), turned);
  record.setNeeded(3, str == L" " && layingLine ? 0 : 1);
  // The text counts towards the left width as long as it has the same drag vector as the frame.
  // Once dragged apart, it resets that width to 0, except in set-of-bars views, which keep what
  // they had.
  if (record.getVector(3).isEqualTo(record.getVector(0)))
    record.setWidthToLeft(record.getWidthToLeft() + textSize.x);
  else if (!isSetOfBarsView(this))
    record.setWidthToLeft(0.0);
}

// With the multiplier written at the number, laying views leave it out
// here, except where their number shows no multiplier.
void KRV_CViewObject::calcMultPart(AcGiCommonDraw* draw, AcGePoint3d* pts, const AcGeMatrix3d& blockMatrix,
                                   int turned, const AcGePoint3d& /*blockPoint*/, double scale,
                                   const AcGePoint2d& nrSize, const AcGePoint2d& textSize) const
{
  KRV_CTextBlockVecs& record = LabelPlacing::record(this, draw);
  CString str = getStrMult();
  const KRV_CRcStyle* style = labelStyle(this);
  const KRV_CRcSLView* line = labelLayingLine(this);
  if (!str.IsEmpty() && style && style->getMultiAtNum() && line && line->getMultiplier() > 1) {
    const KRV_CRcEnums::LayingType type = getLayingType();
    const KRV_CRcSoBView* setOfBars = KRV_CRcSoBView::cast(this);
    // These are the cases in which nrDiamText returns an empty number for a laying. The two
    // conditions have to stay alike, or the multiplier would appear twice or not at all.
    const bool numberWithout =
        type == KRV_CRcEnums::kLT_S1S ||
        (setOfBars && (type == KRV_CRcEnums::kLT_BV3 || type == KRV_CRcEnums::kLT_S1) && !setOfBars->getDrawBaseLine());
    if (!numberWithout) str.Empty();
  }
  if (str.IsEmpty()) {
    record.setNeeded(4, 0);
    return;
  }
  AcGePoint2d multSize = partSize(kindStyle(*this, draw, getRcEnumMult()), str);
  const AcGeVector3d a =
      blockMatrix * const_cast<KRV_CViewObject*>(this)->getVecExtMult(turned, nrSize, textSize, multSize);
  if (getCreateVersion() >= kVersionDragFromFrame) {
    const AcGeVector3d n = LabelPlacing::normal(this, draw);
    const AcGeVector3d frame = LabelPlacing::frameDrag(this, draw);
    const AcGeVector3d part =
        turnedBy(record.getVector(4) - record.getVector(0), LabelPlacing::blockAngle(this, draw), n);
    // The frame's drag keeps its direction and the part's own share is reversed in a turned block:
    // a frame drag of 5 and a share of 2 along one axis give 7 unturned and 3 turned, before
    // scaling. The anchor shift is added in both cases, unlike in place.
    pts[4] += a + scale * (turned ? frame - part : frame + part);
  } else {
    pts[4] += a + dragOffset(*this, draw, 4, scale);
  }
  if (turned && labelBMView(this) && isStackedShape(labelShape(this))) krv_pzzpRX(pts[4], pts[0], 2.0, pts[4]);
  record.setNeeded(4, 1);
}

void KRV_CViewObject::calcCommentPart(AcGiCommonDraw* draw, const AcGePoint2d& nrSize, AcGePoint3d* pts,
                                      const AcGeMatrix3d& blockMatrix, int turned, double scale) const
{
  const KRV_CRcBMView* bm = labelBMView(this);
  // Other views leave here without touching the record, so their flag for this part stays as it
  // was.
  if (!bm) return;
  const KRV_CBarMark* barMark = bm->getBarMark();
  const KRV_CRcStyle* style = labelStyle(this);
  int shown = 0;
  if (m_ViewType == kSoC_BM && !KRV_CBMGrid::getBMGrid(getSoCId(), barMark)) shown = 1;
  if (!barMark->getComment().IsEmpty() && barMark->getDisplayComment() && (isVEBar() || m_ViewType == kOrig_BM))
    shown = 1;
  const bool sumAsText = style->getSumDemerge() && style->getSumDemergeAsAddText() && m_ViewType != kCopy_BM;
  // The summed numbers of the layings shown as a text of their own show
  // the part as well.
  if (sumAsText && !shown) {
    CString sum;
    barMark->getSumDemerge(sum, getSoCId());
    if (!sum.IsEmpty()) shown = 1;
  }

  // With the sums shown as a text of their own, the point is placed even if there is nothing to
  // show; the flag set at the end tells the two apart.
  if (shown || sumAsText) {
    const AcGiTextStyle& commentStyle = kindStyle(*this, draw, getRcEnumComment());
    if (draw && commentStyle.textSize() > 0.0001)
      krv_CommonDrawText(draw, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), L"", -1, 0, commentStyle, false,
                         0.0);
    // With heights of 3 the shift is -(9 + 3) / 1.5 = -8. That is where getVecExtText puts the
    // text of a VE bar, so when such a text exists the factor 1.5 moves the comment on to -12.
    AcGeVector3d a(0.0, -(3 * nrSize.y + lHeight(commentStyle)) / 1.5, 0.0);
    if (isVEBar() && barMark->getVE_LL() > kLabelEps) a *= 1.5;
    if (turned) a.y = -a.y;
    place(pts[5], blockMatrix * a, dragOffset(*this, draw, 5, scale), turned);
  }
  LabelPlacing::record(this, draw).setNeeded(5, shown);
}

AcGeVector3d KRV_CViewObject::getVecExtText(int turned, const AcGePoint2d& nrSize, const AcGePoint2d& distSize,
                                            AcGePoint2d& textSize)
{
  const bool bm = labelBMView(this) != nullptr;
  // By default the text goes in front of the number: a width of 4 gives -2. The result is in the
  // block's axes and the caller turns it.
  AcGeVector3d a(-textSize.x / 2, 0.0, 0.0);
  if (bm && isVEBar())
    a.set(0.0, -(2 * distSize.y + nrSize.y + textSize.y) / 1.5, 0.0);
  else if (bm && isSpiralShape(labelShape(this)))
    a.set(textSize.x / 2, -(nrSize.y + textSize.y) / 1.5, 0.0);
  else
    return a;
  // place subtracts the anchor in a turned block, so this sign change keeps a stacked text on the
  // same side of the number.
  if (turned) a.y = -a.y;
  return a;
}

AcGeVector3d KRV_CViewObject::getVecExtMult(int turned, const AcGePoint2d& nrSize, const AcGePoint2d& textSize,
                                            AcGePoint2d& multSize)
{
  if (!(labelBMView(this) && isStackedShape(labelShape(this))))
    return AcGeVector3d(-multSize.x, -multSize.y / 2, 0.0);
  // Leaves room for the number and the winding text above: with heights of 3 the shift is -(6 /
  // 1.5 + 4.5) = -8.5.
  AcGeVector3d a(multSize.x / 2, -((nrSize.y + multSize.y) / 1.5 + 1.5 * textSize.y), 0.0);
  if (turned) a.y = -a.y;
  return a;
}
