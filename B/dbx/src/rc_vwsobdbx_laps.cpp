// Set-of-bars views of slashes and spirals: the slash marks at the ends of
// the bar line, the bar-spacing text, and the dimensions of a spiral.
#include "KRV_CRcSoBView.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "krvb_meshdraw.h"

#include "KRV_VUVTransactionManager.h"
#include "krvcommondraw.h"
#include "krvnumeric.h"

#include "db/dbucs.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"

namespace {

// Draws the slash marks of a bar line with the line to its label block, the lap texts, and the
// dimension line of a spiral. For a spiral, commonDrawSpiral first derives m_Angle from the child
// bar, and the dimension methods then rely on that angle for the line, its slashes and its texts.
// Sizes and text heights come from the style, and marks are drawn before the texts that belong to
// them.
constexpr double kPi = 3.14159265358979323846;
constexpr double kLimit = 2.220446049250313e-10;

// Passing true converts a displacement: the UCS axes apply, but its origin is not added, so
// lengths are kept.
AcGeVector3d ucs2WcsVector(const AcGeVector3d& v)
{
  AcGeVector3d out;
  acdbUcs2Wcs(&v.x, &out.x, true);
  return out;
}

}  // namespace

void KRV_CRcSoBView::drawBV2Marks(AcGiCommonDraw* draw, const AcGePoint3d* pts, int llUnderTBDrawn)
{
  double s = startAngle();
  double e = endAngle();
  // Seen against a downward normal, angles run the other way, so 30 degrees has to be drawn as
  // -30.
  if (zAxisDown(normal())) {
    s = -s;
    e = -e;
  }
  drawBV2Mark(draw, pts[0], s, 1);
  // The half turn makes the second mark face back along the line from its far end.
  drawBV2Mark(draw, pts[1], e + kPi, 1);

  const KRV_CRcSLView* line = getParentView();
  // A line to the label block is drawn only for a lone set whose label sits at an end of the bar
  // line, and not while dragging.
  if (draw->isDragging() || !line || line->getNrOfChildren() != 1 || m_TBConnection == KRV_CRcEnums::kMid) return;
  const KRV_CRcStyle* style = getRcStyle();
  double size = style ? style->set_RcLine(draw, this, KRV_CRcEnums::kLnLayingOffset) : 0.0;
  if (style && style->getAdjSize()) size *= m_nmCorrection;
  AcGeVector3d offset(size, 0.0, 0.0);
  offset.rotateBy(m_Angle, normal());
  drawHarpLine2Pos(draw, pts, line->getDistTo1stBar(), offset, llUnderTBDrawn);
}

void KRV_CRcSoBView::drawBV2Laps(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGePoint3d& q, double lift,
                                 int index)
{
  const KRV_CRcStyle* style = getRcStyle();
  if (!style) return;
  // The style keeps one text style; the lap text leaves it with its own kind.
  const AcGiTextStyle& textStyle = style->set_RcText(draw, KRV_CRcEnums::kTxLapLength, m_nmCorrection);
  AcGePoint3d position;
  AcGeVector3d nrm;
  AcGeVector3d direction;
  CString text;
  calcBV2LapsPts(draw, position, p, q, lift, index, nrm, direction, text, 0);
  // Text of height 1e-4 or less is left out.
  if (textStyle.textSize() > 1e-4)
    krv_CommonDrawText(draw, position, nrm, direction, text.GetString(), -1, 0, textStyle,
                       style->getWipeOut4Text(), 0.005);
}

int KRV_CRcSoBView::commonDrawSpiral(AcGiCommonDraw* draw)
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CRcSBView* spiral = getChildNrView(0);
  const KRV_CSpiralData* data = getSpiralData();
  if (!spiral || !data) return 1;
  // The dimension runs at right angles to the bar, so a child at 0 degrees gives 90. The member is
  // overwritten at each draw and has to be set before the two calls below.
  m_Angle = krv_wmod(spiral->getAngle4Object() + kPi / 2.0);
  if (m_DrawFilled) cDrawSpiralSingleDims(draw, *data);
  if (m_DrawBaseLine) cDrawSpiralSummaryDim(draw, *data, nullptr, 0);
  return 1;
}

void KRV_CRcSoBView::cDrawSpiralSingleDims(AcGiCommonDraw* draw, const KRV_CSpiralData& spiral)
{
  const KRV_CRcSBView* child = getChildNrView(0);
  const KRV_CRcStyle* style = getRcStyle();
  if (!child || !style) return;
  const double n = child->getNmCorrect();
  // The total length is laid out in UCS axes, turned by m_Angle and only then converted to world
  // coordinates, where the points below are computed.
  AcGeVector3d dir(n * spiral.getSumLength(), 0.0, 0.0);
  dir.rotateBy(m_Angle, child->normal());
  dir = ucs2WcsVector(dir);
  const AcGePoint3d p0 = getPtInsertSpiral(0);
  const AcGePoint3d p1 = p0 + dir;

  style->set_RcLine(draw, this, KRV_CRcEnums::kLnSpiralDim);
  const AcGePoint3d line[2] = {p0, p1};
  draw->rawGeometry()->polyline(2, line, nullptr, -1);
  drawBV2Mark(draw, p0, m_Angle, 1);
  drawBV2Mark(draw, p1, krv_wmod(m_Angle + kPi), 1);

  // The three distances split the line into start part, middle and end part. With n 1, distances
  // 1, 8, 1 and a sum of 10, inner slashes fall at 1 and 9, and texts go to 0-1, 1-9 and 9-10.
  const double a = n * spiral.getDist(0);
  const double m = n * spiral.getDist(1);
  const double e = n * spiral.getDist(2);
  // A zero vector has no direction, so it is kept as it is instead of being normalized.
  const AcGeVector3d u = dir.isZeroLength() ? dir : dir.normal();
  // A start or end part no longer than kLimit gets neither an inner slash nor a text, which keeps
  // marks from piling up on the outer ones.
  if (a > kLimit) drawBV2Mark(draw, p0 + u * a, m_Angle, 0);
  if (e > kLimit) drawBV2Mark(draw, p1 - u * e, m_Angle, 0);
  if (a > kLimit) cDrawSpiralSingleDim(draw, p0, p0 + u * a, 0, dir);
  if (m > kLimit) cDrawSpiralSingleDim(draw, p0 + u * a, p1 - u * e, 1, dir);
  if (e > kLimit) cDrawSpiralSingleDim(draw, p1 - u * e, p1, 2, dir);
}

void KRV_CRcSoBView::cDrawSpiralSingleDim(AcGiCommonDraw* draw, const AcGePoint3d& p, const AcGePoint3d& q,
                                          int index, AcGeVector3d dir)
{
  const KRV_CRcSBView* child = getChildNrView(0);
  const KRV_CRcStyle* style = getRcStyle();
  if (!child || !style) return;
  AcGePoint3d position;
  AcGeVector3d unused;
  CString text;
  // dir is this method's own copy, so the direction written into it does not reach the caller,
  // which uses its vector again for the next part.
  calcBV2LapsPts(draw, position, p, q, 0.0, index, unused, dir, text, 1);
  dir = ucs2WcsVector(dir);
  const AcGiTextStyle& textStyle = style->set_RcText(draw, KRV_CRcEnums::kTxLap, m_nmCorrection);
  if (textStyle.textSize() > 1e-4)
    krv_CommonDrawText(draw, position, child->normal(), dir, text.GetString(), -1, 0, textStyle,
                       style->getWipeOut4Text(), 0.005);
}
