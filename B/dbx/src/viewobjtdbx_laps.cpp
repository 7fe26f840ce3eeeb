// Slash marks, the texts of laps and spiral dimensions, and the summary
// dimensions of spirals, shared by set-of-bars and bending-shape views.
#include "KRV_CViewObject.h"

#include "KRV_CBarMark.h"
#include "KRV_CExDimAdds.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "krvb_drawline.h"
#include "krvb_meshdraw.h"
#include "krvb_rcutils.h"

#include "krvcommondraw.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"

#include "db/dbucs.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"

using krv::reinf::drawLine;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The final true makes acdbUcs2Wcs treat the input as a displacement, so only the axes of the UCS
// act on it and its origin does not. Points must not go through here. The call reads and writes
// three doubles from the address of x, so x, y and z have to lie one after the other.
AcGeVector3d ucs2WcsVector(const AcGeVector3d& v)
{
  AcGeVector3d out;
  acdbUcs2Wcs(&v.x, &out.x, true);
  return out;
}

// The user's offset of dimension text `index`: a set-of-bars view's lap-text
// offset, a bending-shape view's leg-dimension offset (its own list when it
// holds the three entries of a spiral, else the barmark's). A list too short
// for the index gives no offset.
AcGeVector3d lapTextOffset(const KRV_CViewObject* view, int index)
{
  AcGeVector3d offset;
  double angle = view->getAngle();
  if (const KRV_CRcSoBView* laying = KRV_CRcSoBView::cast(view)) {
    const std::vector<AcGeVector3d> offsets = laying->getBV2LapText();
    if (index >= 0 && index < static_cast<int>(offsets.size())) offset = offsets[index];
  } else if (const KRV_CRcBMView* shape = KRV_CRcBMView::cast(view)) {
    const std::vector<KRV_CDimValues>* dims = &shape->getVecDimValues();
    if (dims->size() != 3) {
      const KRV_CBarMark* barMark = shape->getBarMark();
      dims = barMark ? &barMark->getDimData().getVecDimValues() : nullptr;
    }
    // Entry 0 is skipped: index 0 reads entry 1 and index 1 reads entry 2, the last of a spiral's
    // three.
    if (dims && index + 1 >= 0 && index + 1 < static_cast<int>(dims->size())) offset = (*dims)[index + 1].m_DimOffset;
    // Dimension 1 runs at a right angle to the view's direction, so its offset needs the extra
    // quarter turn.
    if (index == 1) angle += kPi / 2.0;
  }
  return offset.rotateBy(angle, view->normal());
}

}  // namespace

// Draws two strokes crossing at p: one square to `angle` and a slash 45 degrees further on than
// `angle`. Returns half the length of the square stroke, or 0 without a style.
double KRV_CViewObject::drawBV2Mark(AcGiCommonDraw* draw, const AcGePoint3d& p, double angle, int extend) const
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return 0.0;
  const double s19 = style->set_RcLine(draw, this, KRV_CRcEnums::kLnMark);
  const double s17 = style->set_RcLine(draw, this, KRV_CRcEnums::kLnArrowMark);
  // Halved because each stroke runs both ways from p.
  const double c = 0.5 * getViewportTBCorrection();
  double a = s19 * c;
  double b = s17 * c;
  if (style->getAdjSize()) {
    a *= m_nmCorrection;
    b *= m_nmCorrection;
  }
  const AcGeVector3d nrm = normal();
  const bool spiral = m_ViewType == kSpiral;
  AcGeVector3d t(0.0, b, 0.0);
  t.rotateBy(angle, nrm);
  AcGeVector3d r(a, 0.0, 0.0);
  r.rotateBy(angle + kPi / 4.0, nrm);
  if (spiral) t = ucs2WcsVector(t);

  style->set_RcLine(draw, this, KRV_CRcEnums::kLnArrowMark);
  drawLine(draw, p + t, p - t);
  // The quarter turn takes t from (0, b) to (-b, 0) at angle 0, so the extra stroke points
  // backwards, away from the line being dimensioned.
  if (extend) {
    t.rotateBy(kPi / 2.0, nrm);
    drawLine(draw, p, p + t);
  }
  if (spiral) r = ucs2WcsVector(r);
  style->set_RcLine(draw, this, KRV_CRcEnums::kLnMark);
  drawLine(draw, p + r, p - r);
  return b;
}

// Works out the text and its insertion point for the stretch from p to q, and hands back the
// normal and direction of the text frame through its reference parameters. A nonzero `measure`
// writes the measured distance; zero writes a set-of-bars view's bar spacing, or nothing for other
// views. Without a style no output is touched.
void KRV_CViewObject::calcBV2LapsPts(AcGiCommonDraw* draw, AcGePoint3d& position, const AcGePoint3d& p,
                                     const AcGePoint3d& q, double lift, int index, AcGeVector3d& normal,
                                     AcGeVector3d& direction, CString& text, int measure) const
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return;
  const KRV_CRcSoBView* laying = KRV_CRcSoBView::cast(this);
  const bool shapeView = KRV_CRcBMView::cast(this) != nullptr;
  const AcGiTextStyle& textStyle =
      style->set_RcText(draw, measure ? KRV_CRcEnums::kTxLap : KRV_CRcEnums::kTxLapAlt, m_nmCorrection);

  // The label measurements give the text frame of the view's angle; they
  // also draw the empty text the host needs before it measures the style.
  AcGeMatrix3d objectMatrix;
  AcGeMatrix3d blockMatrix;
  double frameGap = 0.0;
  AcGePoint2d labelExtents;
  AcGePoint2d labelSize;
  AcGeVector3d blockXDir;
  getValues4TextBlock(draw, textStyle, objectMatrix, blockMatrix, frameGap, labelExtents, labelSize, direction,
                      blockXDir, normal, nullptr);

  if (measure) {
    // Divides out the drawing factors so that the text tells the real length. With a correction of
    // 0.1 and a scale of 2, a bending-shape line drawn 60 long reads as 300.
    double d = p.distanceTo(q) / m_nmCorrection;
    if (shapeView) d /= getScaleFactor();
    const double u = correctStyleUnit(d, style, 0);
    const int unit = static_cast<int>(style->getUnit());
    // The limits are exclusive: 250 becomes "2.50" here, while exactly 100 goes to
    // krv_GetStr4Block. The next branch likewise turns 1500 into "1.500".
    if (unit == KRV_CNBEnums::kUnitM && u > 100.0)
      krv_labelFormat(text, L"%.2f", u / 100.0);
    else if (unit == KRV_CNBEnums::kUnitMWithMm && u > 1000.0)
      krv_labelFormat(text, L"%.3f", u / 1000.0);
    else
      text = krv_GetStr4Block(u, style, nullptr);
  } else {
    text = laying ? krv_GetStr4Block(laying->getMaxDistOfBars(1, 0) * 100.0, style, nullptr) : CString();
  }

  const AcGePoint2d size = textStyle.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
  // Centres the text on the middle of the stretch and raises it: a text 10 wide and 4 high with no
  // lift starts at (-5, 3).
  AcGeVector3d o(-0.5 * size.x, 0.75 * size.y + lift, 0.0);
  o.transformBy(objectMatrix);
  if (shapeView && index == 1) o.rotateBy(kPi / 2.0, this->normal());
  const AcGePoint3d middle = p + (q - p) * 0.5;
  // Bending-shape views get no offset here because getDimLinePts has already moved both end points
  // by it; adding it again would shift the text twice.
  const AcGeVector3d offset = laying ? lapTextOffset(this, index) : AcGeVector3d();
  if (measure) o = ucs2WcsVector(o);
  position = middle + o + offset;
}

// Draws one summary dimension: getDimLinePts gives the end points, drawBV2Mark marks them and
// calcBV2LapsPts measures between them for the text. The selection marker moves on even when a
// set-of-bars view turns out to have no first child and nothing is drawn.
void KRV_CViewObject::cDrawSpiralSummaryDim(AcGiCommonDraw* draw, const KRV_CSpiralData& spiral,
                                            const std::vector<AcGePoint3d>* points, int index)
{
  const KRV_CRcSoBView* laying = KRV_CRcSoBView::cast(this);
  const KRV_CRcBMView* shape = KRV_CRcBMView::cast(this);
  const KRV_CRcStyle* style = getRcStyle();
  if ((!laying && !shape) || !style) return;

  krvSetSelectionMarker(draw, ++m_SelectionMarker);
  AcGeVector3d n = normal();
  if (laying) {
    const KRV_CRcSBView* first = laying->getChildNrView(0);
    if (!first) return;
    n = first->normal();
  }
  AcGePoint3d pts[2];
  AcGeVector3d v = getDimLinePts(this, points, pts, index, spiral, n);

  style->set_RcLine(draw, this, KRV_CRcEnums::kLnSpiralDim);
  drawLine(draw, pts[0], pts[1]);
  const double alpha = m_Angle + (index != 0 ? kPi / 2.0 : 0.0);
  drawBV2Mark(draw, pts[0], alpha, 1);
  // The half turn makes the extra stroke of this mark point outwards too, so the line overshoots
  // at both ends.
  drawBV2Mark(draw, pts[1], krv_wmod(alpha + kPi), 1);

  const AcGiTextStyle& textStyle = style->set_RcText(draw, KRV_CRcEnums::kTxLapLength, m_nmCorrection);
  AcGePoint3d position;
  CString text;
  // Set-of-bars views take the fourth entry of their lap-text offsets, whatever `index` is. n and
  // v are overwritten with the text frame, so v no longer holds the dimension's vector afterwards.
  calcBV2LapsPts(draw, position, pts[0], pts[1], 0.0, laying ? 3 : index, n, v, text, 1);
  if (index == 1) v.rotateBy(kPi / 2.0, n);
  v = ucs2WcsVector(v);
  if (textStyle.textSize() > 0.0001)
    krv_CommonDrawText(draw, position, n, v, text.GetString(), -1, 0, textStyle, style->getWipeOut4Text(), 0.005);
}

// Fills both ends of the dimension line and returns the world vector between them. A bending-shape
// view measures the spiral's diameter for index 0 and its pitch for index 1; any other index gives
// length 0.
AcGeVector3d getDimLinePts(const KRV_CViewObject* view, const std::vector<AcGePoint3d>* points, AcGePoint3d pts[2],
                           int index, const KRV_CSpiralData& spiral, const AcGeVector3d& normal)
{
  const KRV_CRcSoBView* laying = KRV_CRcSoBView::cast(view);
  const KRV_CRcBMView* shape = KRV_CRcBMView::cast(view);
  double length = 0.0;
  if (laying) {
    length = spiral.getSumLength();
  } else if (index == 0) {
    const KRV_CBarMark* barMark = view->getBarMark();
    length = barMark ? barMark->getSpiralDiameter(nullptr) : 0.0;
  } else if (index == 1) {
    length = spiral.getPitch(1);
  }
  length *= view->getNmCorrect();
  if (shape) length *= view->getScaleFactor();

  AcGeVector3d v(length, 0.0, 0.0);
  v.rotateBy(view->getAngle() + (index == 1 ? kPi / 2.0 : 0.0), normal);
  if (laying) {
    pts[0] = laying->getPtInsertSpiral(1);
  } else if (shape && points) {
    // When the needed point is missing, pts[0] keeps what the caller passed in.
    if (index == 0 && !points->empty())
      pts[0] = points->back();
    else if (index == 1 && points->size() > 2)
      pts[0] = (*points)[2];
  }
  v = ucs2WcsVector(v);
  pts[1] = pts[0] + v;
  if (shape) {
    AcGeVector3d shift = lapTextOffset(view, index);
    // Centres the diameter on its start point: a vector of (200, 0, 0) runs from -100 to +100
    // around it.
    if (index == 0) shift -= v * 0.5;
    pts[0] += shift;
    pts[1] += shift;
  }
  return v;
}
