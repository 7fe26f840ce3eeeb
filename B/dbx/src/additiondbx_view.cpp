// An addition on its views: the view it belongs to, the drawing on each
// view (symbol, text and leader) and the removal of additions whose view is
// gone.
#include "KRV_CAdditions.h"

#include "KRV_CBMGrid.h"
#include "KRV_CBarMark.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcStyle.h"
#include "KRV_CViewObject.h"
#include "additiondbx.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_meshdraw.h"
#include "krvb_ownrecord.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "gi/gidraw.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

#include <algorithm>
#include <vector>

using krv::base::raiseAssert;
using krv::reinf::kSrcAddition;

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kHalfPi = 1.5707963267948966;

}  // namespace

const KRV_CViewObject* KRV_CAdditions::getViewObj() const
{
  if (m_ViewObjId.isNull()) return nullptr;
  KRV_VUVTransactionManager trans(database());
  return krvGetObject<KRV_CViewObject>(trans, m_ViewObjId, AcDb::kForRead, true);
}

double KRV_CAdditions::getDiameter() const
{
  // A laying view answers its laying's diameter; a bending-shape view that
  // of its barmark.
  const KRV_CViewObject* view = getViewObj();
  if (const auto* laying = dynamic_cast<const KRV_CLayingBase*>(view)) return laying->getDiameter();
  const KRV_CBarMark* barMark = view ? view->getBarMark() : nullptr;
  return barMark ? barMark->getDiameter() : 0.0;
}

double KRV_CAdditions::sizeCorrectionOf(const KRV_CViewObject* view) const
{
  if (!view) view = getViewObj();
  return view ? view->getNmCorrect() : 1.0;
}

void KRV_CAdditions::eraseYourself()
{
  KRV_VUVTransactionManager trans(database());
  const Acad::ErrorStatus es = krv::reinf::changeOwnRecord(trans, *this, true, [](AcDbObject& addition) {
    if (!addition.isErased()) KRV_ADD_CHECK(addition.erase());
  });
  if (es != Acad::eOk) KRV_ADD_CHECK(es);
}

void KRV_CAdditions::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  KRV_CViewObject2ARX* viewExt = KRV_CViewObject::getProtExt();
  if (viewExt && viewExt->suppressDraw()) return;

  KRV_VUVTransactionManager trans(database());
  // What the look-ups of its view, barmark and style open for reading is
  // held by the draw's transaction until the draw ends.
  const krv::reinf::DrawnLinks links;
  krvSetSelectionMarker(draw, 0);
  m_ViewportTBCorrection = krv_GetViewPortTBCorrection(draw);

  const KRV_CViewObject* view = getViewObj();
  if (const KRV_CRcBMView* bmView = KRV_CRcBMView::cast(view)) {
    // On a bending-shape view the addition is drawn on every view of its
    // barmark that shows additions.
    const KRV_CBarMark* barMark = bmView->getBarMark();
    for (int i = 0; barMark && i < barMark->getNrOfViews(); ++i) {
      const KRV_CRcBMView* shown = barMark->getViewNr(i);
      if (shown && shown->getShowAddition()) commonDrawPerView(draw, shown);
    }
  } else if (view) {
    commonDrawPerView(draw, view);
  } else if (viewExt && !objectId().isNull()) {
    // Without its view the addition goes, when the companion application
    // runs; otherwise it stays and draws nothing.
    eraseYourself();
  }
}

void KRV_CAdditions::commonDrawPerView(AcGiCommonDraw* draw, const KRV_CViewObject* view)
{
  if (!view) return;
  setAdditionLine(draw, view);
  draw->subEntityTraits().setFillType(kAcGiFillAlways);

  const KRV_CRcBMView* bmView = KRV_CRcBMView::cast(view);
  const double scale = bmView ? bmView->getScaleFactor() : 1.0;
  double f1 = 1.0, f2 = 1.0;
  getFactors(f1, f2, scale, view);
  if (scale < kEps) return;

  // The bar as the view draws it: capped, or schematic, with its lock
  // opened and scaled; a 3D bar is scaled in its own points.
  AcDbPolyline bar;
  KRV_ADD_CHECK(krv_copyPoly(*view, bar));
  // Unless the view shows its outline, the outline is the view's copy too:
  // taken from the bar's before the bar changes.
  const int mode = static_cast<int>(view->isToDrawOutline(draw, 0));
  const bool asOutline = mode == 1 && bmView;
  AcDbPolyline outline;
  if (!asOutline) KRV_ADD_CHECK(krv_copyPolyAgain(*view, bar, outline));
  const bool capped = bmView && bmView->isASideCapped();
  if (capped) bmView->makeCappedPolyline(bar);
  AcGePolyline3d bar3d;
  if (bmView && bmView->isA3DBar()) bar3d = bmView->get3DBarData();
  if (bmView && !capped) bmView->correct4ScaleFactor(bar, bar3d);

  if (asOutline) {
    AcDbPolyline innerFace, working;
    bmView->getOutLinePoly(outline, innerFace, false, working);
    // The view's real-bar drawing runs on the view as it is opened for
    // reading; it changes nothing that is kept.
    getOutlinePolyCapped(draw, const_cast<KRV_CRcBMView*>(bmView), outline, KRV_CNBEnums::ExtractDisplay(1));
    getFactorsOutl(f1, f2);
  }
  if (bmView && !capped) {
    // The 3D bar has been scaled with the bar already.
    AcGePolyline3d unused = bmView->isA3DBar() ? bmView->get3DBarData() : AcGePolyline3d();
    bmView->correct4ScaleFactor(outline, unused);
  }

  AcGePoint3d point;
  AcGeVector3d dir, perp;
  if (bmView && bmView->isA3DBar()) {
    const int count = std::min(bar3d.numKnots(), bar3d.numControlPoints());
    if (count == 0) return;
    const int corner = std::max(0, std::min<int>(m_Vertex, count - 1));
    point = bar3d.controlPointAt(corner);
    // A scaled bar's corner lies off the stored bar: the direction is that
    // at the stored corner, which scaling keeps.
    KRV_ADD_CHECK(bmView->getFirstDeriv(bmView->get3DBarData().controlPointAt(corner), dir));
    orientSymbol(bar.normal(), outline, mode, f1, f2, point, dir, perp);
  } else if (!placeSymbol(bar, outline, mode, f1, f2, point, dir, perp)) {
    return;
  }
  cDrawSymbol(draw, point, dir, perp, f1);
  cDrawTextAndLine(draw, point, f2, dir, view);
}

void KRV_CAdditions::getOutlinePolyCapped(AcGiCommonDraw* draw, KRV_CRcBMView* view, AcDbPolyline& poly,
                                          KRV_CNBEnums::ExtractDisplay mode) const
{
  if (!view) return;
  AcDbPolyline working;
  KRV_ADD_CHECK(krv_copyPoly(*view, working));
  AcDbPolyline scratch;
  std::vector<AcGePoint3d> points;
  AcDbPolyline* first = m_Vertex == 0 ? &poly : &scratch;
  AcDbPolyline* second = m_Vertex == 0 ? &scratch : &poly;
  view->commonDrawRealPoly(draw, working, mode, nullptr, points, first, second, 0);
}

int KRV_CAdditions::cDrawTextAndLine(AcGiCommonDraw* draw, const AcGePoint3d& point, double f2,
                                     const AcGeVector3d& dir, const KRV_CViewObject* view)
{
  KRV_VUVTransactionManager trans(database());
  if (!view) view = getViewObj();
  const KRV_CRcStyle* style = view ? view->getRcStyle() : nullptr;
  const AcGeVector3d n = normal();

  if (style) {
    const AcGiTextStyle& textStyle = style->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(9),
                                                       view->getNmCorrect());
    const AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    AcGeVector3d direction = working ? working->ucsxdir() : AcGeVector3d::kXAxis;
    direction.rotateBy(m_Angle, n);
    const AcGePoint2d size = textStyle.extents(m_Text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
    if (!acdbWcs2Ucs(asDblArray(direction), asDblArray(direction), Adesk::kTrue))
      raiseAssert("acdbWcs2Ucs ( asDblArray(direction), asDblArray(direction), Adesk::kTrue)", kSrcAddition,
                  __LINE__);
    AcGePoint3d at = m_PtInsert;
    if (turnTextDir(m_Angle, draw)) {
      direction.negate();
      at -= size.x * AcGeVector3d(direction).normalize();
    }
    AcGeVector3d up = direction;
    up.rotateBy(kHalfPi, n);
    up.normalize();
    if (!krvIsPlotOrSave(draw)) m_TextDirection = direction;
    if (textStyle.textSize() > 0.0001)
      krv_CommonDrawText(draw, at - (size.y * 0.5) * up, n, m_TextDirection, m_Text.GetString(), -1, 0, textStyle,
                         style->getWipeOut4Text(), 0.005);
  }

  anchorLeader(point, f2, dir);
  if (style) style->set_RcLine(draw, this, static_cast<KRV_CRcEnums::LineName>(8));
  // On a bending-shape view that belongs to a barmark grid the leader is
  // left out.
  const KRV_CRcBMView* bmView = KRV_CRcBMView::cast(view);
  const bool inGrid = bmView && KRV_CBMGrid::getBMGrid(bmView) != nullptr;
  if (m_ShowLine && !inGrid) krv_CommonDrawPline(draw, *this, 1, false, 0.0);
  return 0;
}
