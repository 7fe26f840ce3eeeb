// The bending symbol on a view: the roll centre of its bend, the circle
// with its diameter and arrowheads, and the diameter text.
#include "KRV_CRcBending.h"

#include "KRV_CBarMark.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CViewObject.h"
#include "krvb_meshdraw.h"
#include "rc_vwadddbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvlabeltext.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbucs.h"
#include "ge/geassign.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "ge/gepoly3d.h"

#include <cmath>

using krv::base::raiseAssert;
using krv::reinf::kSrcVwAdd;

namespace {

// Lower limit for a view's scale: cDrawBendingSym draws nothing below it.
constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;
constexpr double kQuarterPi = 0.7853981633974483;

AcGeVector3d ucsXAxis()
{
  // Without a working database the world X axis stands in, so the callers get a direction to turn
  // in either case.
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db ? db->ucsxdir() : AcGeVector3d::kXAxis;
}

}  // namespace

AcGePoint3d KRV_CRcBending::getPtMiddle(AcGiCommonDraw* draw, AcGePoint3d& vertex, const KRV_CViewObject* view)
{
  KRV_VUVTransactionManager trans(database());
  if (!view) view = getViewObj();
  // Without a view there is no bar to find the corner on, so vertex stays as it came in and is
  // returned as the centre.
  if (!view) return vertex;
  // A bending-shape view brings the copy into the form it draws.
  AcDbPolyline bar;
  KRV_VWADD_CHECK(krv_copyPoly(*view, bar));
  const KRV_CRcBMView* shapeView = KRV_CRcBMView::cast(view);
  if (shapeView) {
    AcGePolyline3d unused;
    shapeView->correct4ScaleFactor(bar, unused);
  }
  // The corner needs a leg after it; it is not lowered below the first.
  while (m_Vertex > 0 && static_cast<int>(bar.numVerts()) <= m_Vertex + 1) --m_Vertex;

  KRV_VWADD_CHECK(bar.getPointAt(static_cast<unsigned>(m_Vertex), vertex));
  AcGeVector3d incoming, outgoing;
  // The parameter of a polyline is a whole number at a vertex, so a step of 1e-6 to either side
  // gives the directions of the two segments that meet there.
  KRV_VWADD_CHECK(bar.getFirstDeriv(m_Vertex - 1e-6, incoming));
  KRV_VWADD_CHECK(bar.getFirstDeriv(m_Vertex + 1e-6, outgoing));
  // Turned round, so that both directions lead away from the corner and enclose the inner angle of
  // the bend.
  incoming.negate();

  const AcGeVector3d n = normal();
  double c = incoming.angleTo(outgoing, n);
  // Halves the inner angle and keeps the turning sense in the sign: 90 degrees gives 45, 270 gives
  // (360 - 270) * -0.5 = -45. The rotation below needs the sign, the sine takes the absolute
  // value.
  c = c > kPi ? (2 * kPi - c) * -0.5 : c * 0.5;
  incoming.normalize();

  const KRV_CBarMark* barMark = view->getBarMark();
  const double d = barMark ? barMark->getDiameter() : 0.0;
  // The factor counts bar diameters across the roll: 20 mm with factor 4 gives 20 / 1000 * 4 * 0.5
  // = 0.04. Without a bar mark the radius is 0 and the centre falls on the corner.
  double r = d / 1000.0 * m_Factor * 0.5;
  // The bar's outline encloses the roll; on bending-shape views of shapes
  // 8 and 39 an acute bend does so as well while the parameters ask for it.
  const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr);
  const bool acute = param && param->getDim4AcuteAngle() != 0 && shapeView && barMark &&
                     (barMark->getShape() == 8 || barMark->getShape() == 39) && std::fabs(c) < kQuarterPi;
  if (barMark && (view->isToDrawOutline(draw, 0) != 0 || acute)) r += barMark->getRealDiameter() / 1000.0;

  // A circle touching both legs has its centre on their bisector, r / sin(half angle) from the
  // corner: 0.04 at 45 degrees gives about 0.0566, before size correction and scale.
  const double h = view->getNmCorrect() * r / std::sin(std::fabs(c)) * view->getScaleFactor();
  AcGeVector3d toCentre = incoming * h;
  toCentre.rotateBy(c, n);
  return vertex + toCentre;
}

AcGePoint3d KRV_CRcBending::getPtMiddle3D(AcGiCommonDraw*, AcGePoint3d& vertex, AcGeVector3d& normal,
                                          const KRV_CViewObject* view) const
{
  KRV_VUVTransactionManager trans(database());
  if (!view) view = getViewObj();
  if (!view) return vertex;
  // A bending-shape view brings the points into the form it draws.
  AcGePolyline3d points = view->get3DBarData();
  if (const KRV_CRcBMView* shapeView = KRV_CRcBMView::cast(view)) {
    AcDbPolyline unused;
    shapeView->correct4ScaleFactor(unused, points);
  }
  // An end point has no second leg and so no centre: the point itself is returned. An index
  // outside the points leaves vertex as it was, and normal is not set in either case.
  if (m_Vertex < 1 || m_Vertex + 1 >= points.numControlPoints()) {
    if (m_Vertex >= 0 && m_Vertex < points.numControlPoints()) vertex = points.controlPointAt(m_Vertex);
    return vertex;
  }
  vertex = points.controlPointAt(m_Vertex);
  AcGeVector3d incoming = vertex - points.controlPointAt(m_Vertex - 1);
  // Both legs point towards the corner here, unlike in getPtMiddle, so the way to the centre is
  // subtracted at the end.
  const AcGeVector3d outgoing = vertex - points.controlPointAt(m_Vertex + 1);
  // With the product in this order the angle from incoming to outgoing exceeds 180 degrees: a
  // right-angled bend measures 270 and c becomes -45.
  normal = outgoing.crossProduct(incoming).normalize();
  double c = incoming.angleTo(outgoing, normal);
  c = c > kPi ? (2 * kPi - c) * -0.5 : c * 0.5;
  incoming.normalize();

  const KRV_CBarMark* barMark = view->getBarMark();
  const double r = (barMark ? barMark->getDiameter() : 0.0) / 1000.0 * m_Factor * 0.5;
  const double h = view->getScaleFactor() * (view->getNmCorrect() * r / std::sin(std::fabs(c)));
  AcGeVector3d toCentre = incoming * h;
  toCentre.rotateBy(c, normal);
  return vertex - toCentre;
}

int KRV_CRcBending::cDrawBendingSym(AcGiCommonDraw* draw, const AcGePoint3d& centre, const AcGeVector3d& normal,
                                    const KRV_CViewObject* view)
{
  KRV_VUVTransactionManager trans(database());
  if (!view) view = getViewObj();
  if (!view) return 0;
  const double s = view->getScaleFactor();
  if (s < kEps) return 0;
  const KRV_CBarMark* barMark = view->getBarMark();
  const double d = barMark ? barMark->getDiameter() : 0.0;
  // The radius of the roll alone, without the bar diameter that getPtMiddle may add when it places
  // the centre.
  const double radius = d / 1000.0 * m_Factor * s * view->getNmCorrect() * 0.5;
  krv_CommonDrawCircle(draw, centre, radius, normal);

  AcGeVector3d u = ucsXAxis().normalize() * radius;
  u.rotateBy(kQuarterPi, normal);
  const AcGePoint3d p0 = centre + u;
  AcGePoint3d p1;
  krv_pzzpRX(p0, centre, 2.0, p1);
  const AcGePoint3d diameter[2] = {p0, p1};
  draw->rawGeometry()->polyline(2, diameter, &normal);
  cDrawArrow(draw, p0, p1, normal);
  // The same line with its ends swapped, for the head at the other end.
  cDrawArrow(draw, p1, p0, normal);
  return 0;
}

int KRV_CRcBending::cDrawText(AcGiCommonDraw* draw, const AcGePoint3d& vertex, const KRV_CViewObject* view)
{
  KRV_VUVTransactionManager trans(database());
  if (!view) view = getViewObj();
  if (!view) return 0;
  const KRV_CRcStyle* style = view->getRcStyle();
  // The mesh style is asked only when the view has no reinforcement style; later choices follow
  // the same order.
  const KRV_CMeshStyle* meshStyle = style ? nullptr : view->getMeshStyle();
  if (!style && !meshStyle) return 0;
  const double k = view->getNmCorrect();
  const AcGiTextStyle& textStyle = style ? style->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(8), k)
                                         : meshStyle->set_Textstyle(draw, static_cast<KRV_CMSEnums::TextName>(28), k);

  const AcGeVector3d n = normal();
  AcGeVector3d direction = ucsXAxis();
  direction.rotateBy(m_Angle, n);
  // The last argument marks a vector, so the direction is turned into the UCS but not shifted by
  // its origin.
  if (!acdbWcs2Ucs(asDblArray(direction), asDblArray(direction), Adesk::kTrue))
    raiseAssert("acdbWcs2Ucs ( asDblArray(direction), asDblArray(direction), Adesk::kTrue)", kSrcVwAdd, __LINE__);
  if (turnTextDir(m_Angle, draw)) direction.negate();

  // A factor that has no place in a label draws no text.
  CString text;
  // %g drops trailing zeros: factor 4.0 with the style text "ds" reads "4ds".
  krv_labelFormat(text, L"%g%s", m_Factor,
                  (style ? style->getBendingDiamText() : meshStyle->getBendingDiamText()).GetString());
  // Scales the offset from the corner: a correction of 1 gives m_PtInsert itself, 2 doubles the
  // distance.
  const AcGePoint3d position = vertex + (m_PtInsert - vertex) * getViewportTBCorrection();
  // While plotting or saving, the direction stored earlier is kept and used for the text.
  if (!krvIsPlotOrSave(draw)) setTextDirection(direction);
  if (textStyle.textSize() > 1e-4 && !text.IsEmpty())
    krv_CommonDrawText(draw, position, n, getTextDirection(), text.GetString(), -1, 0, textStyle,
                       style ? style->getWipeOut4Text() : meshStyle->getWipeOut4Text(), 0.005);
  return 0;
}
