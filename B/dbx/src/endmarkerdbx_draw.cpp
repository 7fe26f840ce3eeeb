// The end markers of a bar view drawn: the line from the bar end to the
// marker's outer end with the marker label there, or, when the drawing asks
// for leaders, an arrow at the bar end and a line under the label.
#include "KRV_CViewObject.h"

#include "KRV_CBarMark.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcSBView.h"
#include "KRV_CRcSoBView.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStVarLeg.h"
#include "krvb_drawline.h"
#include "krvb_meshdraw.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "ge/gepnt2d.h"
#include "ge/gepoly3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"

using krv::reinf::drawLine;

namespace {

constexpr const char* kSrcEndMarkerDraw = "B/dbx/src/endmarkerdbx_draw";
constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;

#define KRV_EMD_CHECK(expr) ::krv::base::statusCheck((expr), kSrcEndMarkerDraw, __LINE__)

// The view's own polyline; a bending-shape view of a 3D bar gives none.
// Only the copy is wanted, so no barmark is asked for its vertex count.
void copyOwnPolyline(const KRV_CViewObject& view, AcDbPolyline& out) { getPolyWithoutHooks(nullptr, view, out); }

// The vertex a closed bar's end marker sits on, before its middle vertex;
// the unsigned arithmetic wraps for bars of no vertex.
unsigned int closedEndVertex(const AcDbPolyline& bar) { return (bar.numVerts() - 1u) / 2u - 1u; }

}  // namespace

// In hook mode the markers sit on the drawn outline when the view draws
// one, else on the view's own bar; a bending-shape view of a B1, B3 or D1
// bar brings that copy into its drawn form.
void KRV_CViewObject::endMarkerAtHook(AcGiCommonDraw* draw, const AcDbPolyline& drawnBar, AcDbPolyline& result) const
{
  if (isToDrawOutline(draw, 0) == 1) {
    krv_copyPoly(drawnBar, result);
    return;
  }
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  krv_copyPoly(*this, result);
  const KRV_CRcBMView* bm = asBMView();
  const KRV_CNBEnums::ShapeForm shape = barMark->getShape();
  if (bm && (shape == KRV_CNBEnums::kB1 || shape == KRV_CNBEnums::kB3 || shape == KRV_CNBEnums::kD1)) {
    AcGePolyline3d scratch;
    bm->correct4ScaleFactor(result, scratch);
  }
}

double KRV_CViewObject::getAngle4EndMarker(int index, const AcDbPolyline& bar) const
{
  double t = index;
  if (index > 0) {
    // A bar without vertices has no ends and no derivative either.
    AcGePoint3d start;
    AcGePoint3d end;
    const bool ends = bar.getStartPoint(start) == Acad::eOk && bar.getEndPoint(end) == Acad::eOk;
    if (ends && !getExInFwReestablish() && start.isEqualTo(end))
      t = static_cast<double>((bar.numVerts() - 1u) / 2u) - 1.0000000002220446;
  }
  AcGeVector3d deriv;
  if (bar.getFirstDeriv(t, deriv) != Acad::eOk) return 0.0;
  return krv_GetArbitraryXAxis(normal()).angleTo(deriv);
}

int KRV_CViewObject::getEndMarker(int index, int which, AcGeVector3d& v) const
{
  const Adesk::Boolean exists = m_EndMarker.getEndMarkerExist(index);
  if (!exists) {
    v = AcGeVector3d();
    return 0;
  }
  v = m_EndMarker.getVecEndMarker(index, which);
  AcDbPolyline own;
  copyOwnPolyline(*this, own);
  v.rotateBy(getAngle4EndMarker(index, own), normal());
  v *= getNmCorrect();
  return exists;
}

int endMarkerTableRow(const KRV_CRcBMStVar& table, int index)
{
  const std::vector<KRV_CStVarNum>& rows = table.getNumRows();
  Adesk::Int16 sum = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    sum = static_cast<Adesk::Int16>(sum + rows[i].getNumber());
    if (sum > index) return static_cast<int>(i);
  }
  return static_cast<int>(rows.size());
}

// Single-bar views take their index among the bars of their laying-line
// view, bending-shape views of a set-of-bars view their place in its list.
CString KRV_CViewObject::getEndMarkerLabel(bool clear) const
{
  CString label = getLabel();
  const KRV_CRcSBView* singleBar = KRV_CRcSBView::cast(this);
  const KRV_CRcBMView* bm = asBMView();
  if (!singleBar && (!bm || bm->getSetOfBarId().isNull())) return label;
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CRcBMStVar* table = barMark ? barMark->getStVar() : nullptr;
  if (!table) return label;

  const int k = singleBar ? singleBar->getChildIndexWL() : bm->getViewIndexSoB();

  const int r = endMarkerTableRow(*table, k);
  return clear ? table->getClearLabel(r) : table->getLabel(r);
}

void KRV_CViewObject::calcLLOffset(AcGePoint2d& extents, AcGePoint3d& position, const CString& text,
                                   const AcGiTextStyle& style, const AcGeVector3d& direction) const
{
  const AcGePoint2d ext = style.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
  const AcGeVector3d d = direction.normal();
  position += 0.1 * ext.x * d;
  position += 0.2 * ext.y * AcGeVector3d(d).rotateBy(kPi / 2, normal());
  extents.set(1.2 * ext.x, 1.2 * ext.y);
}

void KRV_CViewObject::cDrawArrow4EndMarker(AcGiCommonDraw* draw, const AcGePoint3d& tip,
                                           const AcGeVector3d& direction, double length) const
{
  AcGeVector3d v = direction.normal() * length;
  v.rotateBy(0.196349541, normal());
  drawLine(draw, tip, tip + v);
  v.rotateBy(-0.392699082, normal());
  drawLine(draw, tip, tip + v);
}

// A bending-shape view brings the base polyline into its drawn form
// (schematic, scaled, capped) and takes the base point back by its scale
// factor.
void KRV_CViewObject::cDrawEndMarker(AcGiCommonDraw* draw, int index, const AcDbPolyline& drawnBar) const
{
  const KRV_CRcBMView* bm = asBMView();
  const KRV_CRcStyle* rcStyle = getRcStyle();
  const KRV_CMeshStyle* meshStyle = rcStyle ? nullptr : getMeshStyle();
  if (!rcStyle && !meshStyle) return;
  const double s = getNmCorrect();
  const AcGiTextStyle style =
      rcStyle ? rcStyle->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(bm ? 15 : 25), s)
              : meshStyle->set_Textstyle(draw, static_cast<KRV_CMSEnums::TextName>(29), s);
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);

  AcDbPolyline base;
  if (param->getEMatHook())
    endMarkerAtHook(draw, drawnBar, base);
  else
    copyOwnPolyline(*this, base);
  if (bm) {
    AcGePolyline3d bar3d = bm->get3DBarData();
    bm->correct4ScaleFactor(base, bar3d);
    if (bm->isASideCapped()) bm->makeCappedPolyline(base);
  }

  AcGePoint3d b = AcGePoint3d::kOrigin;
  if (base.numVerts() > 0) {
    AcGePoint3d start;
    Acad::ErrorStatus es = base.getStartPoint(start);
    KRV_EMD_CHECK(es);
    if (index == 0) {
      if (es == Acad::eOk) b = start;
    } else {
      AcGePoint3d end;
      es = base.getEndPoint(end);
      KRV_EMD_CHECK(es);
      if (es == Acad::eOk) b = end;
      if (!getExInFwReestablish() && end.isEqualTo(start)) {
        AcGePoint3d vertex;
        es = base.getPointAt(closedEndVertex(base), vertex);
        KRV_EMD_CHECK(es);
        if (es == Acad::eOk) b = vertex;
      }
    }
  }
  if (bm) correctPickPt4ScaleFactor(bm, b, 0);

  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  const AcGeVector3d textDir = working ? working->ucsxdir() : AcGeVector3d::kXAxis;
  // The leader runs along the world X axis, as the UCS X axis read in UCS
  // coordinates is for every UCS.
  const AcGeVector3d leaderDir = AcGeVector3d::kXAxis;
  const AcGeVector3d n = normal();

  AcGeVector3d m;
  getEndMarker(index, 0, m);
  const AcGePoint3d e = b + m;
  AcGePoint3d labelPos = e;
  const double alpha = textDir.angleTo(m, n);
  CString text = getEndMarkerLabel(false);
  const bool leader = param->getLL4EndMarker() != 0;
  const bool flip = leader && alpha > kPi / 2 && alpha < 3 * kPi / 2;

  if (!leader && alpha > kPi && alpha < 3 * kPi / 2) {
    AcGeVector3d offset;
    if (!krvIsPlotOrSave(draw)) {
      const AcGePoint2d ext = style.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
      offset.set(ext.x, ext.y, 0.0);
      acdbUcs2Wcs(asDblArray(offset), asDblArray(offset), true);
      const_cast<KRV_CEndMarker&>(m_EndMarker).setVecLabelOffset(index, offset);
    } else {
      offset = m_EndMarker.getVecLabelOffset(index);
    }
    labelPos -= offset;
  }

  text = getAddLabelText() + text;
  double underline = 0.0;
  if (leader) {
    AcGePoint2d ext;
    calcLLOffset(ext, labelPos, text, style, leaderDir);
    underline = ext.x;
  }
  if (flip) labelPos -= underline * leaderDir.normal();

  AcGeVector3d textNormal = n;
  if (bm)
    if (const KRV_CRcSoBView* setOfBars = bm->getRcSoBView()) textNormal = setOfBars->normal();
  const bool wipeOut = rcStyle ? rcStyle->getWipeOut4Text() : meshStyle->getWipeOut4Text();
  krv_CommonDrawText(draw, labelPos, textNormal, textDir, text.GetString(), -1, 0, style, wipeOut, 0.005);

  if (rcStyle)
    rcStyle->set_RcLine(draw, this, static_cast<KRV_CRcEnums::LineName>(bm ? 10 : 29));
  else
    meshStyle->set_MeshLine(draw, this, static_cast<KRV_CMSEnums::LineName>(21), 1);
  drawLine(draw, b, e);

  if (leader) {
    if (style.textSize() > kEps && m.length() > kEps) cDrawArrow4EndMarker(draw, b, m, style.textSize());
    const double sigma = flip ? -1.0 : 1.0;
    drawLine(draw, e + sigma * underline * leaderDir.normal(), e);
  }
}
