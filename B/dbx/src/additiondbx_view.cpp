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
#include "krvb_meshdraw.h"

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
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = trans.getObject(object, objectId(), AcDb::kForWrite, false, true);
  if (es == Acad::eOk && object) {
    KRV_ADD_CHECK(object->erase());
  } else if (es == Acad::eWasOpenForRead && !isErased() && upgradeOpen() == Acad::eOk) {
    // Whoever draws the addition holds it open for read: its own open is
    // taken to write for the erasure and handed back for reading.
    KRV_ADD_CHECK(erase());
    downgradeOpen();
  } else {
    KRV_ADD_CHECK(es);
  }
}

void KRV_CAdditions::commonDraw(AcGiCommonDraw* draw)
{
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  KRV_CViewObject2ARX* viewExt = KRV_CViewObject::getProtExt();
  if (viewExt && viewExt->isDrawingSuppressed(this)) return;

  KRV_VUVTransactionManager trans(database());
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

  const double scale = view->getScaleFactor();
  double f1 = 1.0, f2 = 1.0;
  getFactors(f1, f2, scale, view);
  if (scale < kEps) return;

  // A bending-shape view brings both polylines into the form it draws
  // (capped, schematic, scaled) and gives its bar outline, once that view
  // class is part of the module.
  AcDbPolyline bar;
  KRV_ADD_CHECK(krv_copyPoly(*view, bar));
  const int mode = static_cast<int>(view->isToDrawOutline(draw, 0));
  AcDbPolyline outline;
  KRV_ADD_CHECK(krv_copyPoly(*view, outline));
  if (mode == 1) getFactorsOutl(f1, f2);

  AcGePoint3d point;
  AcGeVector3d dir, perp;
  if (!placeSymbol(bar, outline, mode, f1, f2, point, dir, perp)) return;
  cDrawSymbol(draw, point, dir, perp, f1);
  cDrawTextAndLine(draw, point, f2, dir, view);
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
  const bool inGrid = bmView && KRV_CBMGrid::getBMGrid(bmView->getSoCId(), bmView->getBarMark()) != nullptr;
  if (m_ShowLine && !inGrid) krv_CommonDrawPline(draw, *this, 1, false, 0.0);
  return 0;
}
