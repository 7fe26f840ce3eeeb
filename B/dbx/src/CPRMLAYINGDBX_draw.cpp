// Drawing of detail-frame layings: the laying, its width outline, its group
// line with end symbols and its text, per viewport and as proxy graphics,
// and the closest-point query.
#include "KRV_CCPRMLaying.h"

#include "CPRMFRAMEDBX.h"
#include "KRV_CBMGrid.h"
#include "KRV_CViewObject.h"
#include "krvb_drawline.h"
#include "krvb_cmdqueries.h"
#include "krvb_companion.h"
#include "krvb_meshdraw.h"
#include "krvb_meshfieldstatics.h"
#include "krvb_proxygraphics.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSaveProxyDbx.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvnumeric.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <cmath>

using krv::base::guardCritical;
using krv::base::reportCriticalError;

using krv::reinf::drawLine;

namespace {

bool g_viewportDrawReported = false;
bool g_saveAsReported = false;
bool g_closestReported = false;

// Alternates on every closest-point query during "BREAK"; the message comes
// on the first, third, fifth ... of them.
bool g_breakToggle = false;

constexpr double kEps = 2.220446049250313e-10;
constexpr double kPi = 3.141592653589793;

// The direction of the laying at a parameter, from x about the normal.
double derivativeAngle(const KRV_CCPRMLaying& laying, double param, const AcGeVector3d& x, const AcGeVector3d& normal)
{
  AcGeVector3d deriv;
  if (laying.getFirstDeriv(param, deriv) != Acad::eOk) return 0.0;
  return krv_wmod(x.angleTo(deriv, normal));
}

}  // namespace

void KRV_CCPRMLaying::getTextStyle(AcGiTextStyle& style, AcGiCommonDraw* draw) const
{
  AcGiTextStyle filled = style;
  if (fromAcDbTextStyle(filled, m_StyleText.m_TextStyle.GetString()) == Acad::eOk) style = filled;
  style.loadStyleRec(database());
  style.setTextSize(krvGetTextSize(draw, 1.0, m_StyleText.m_Height) / KRV_CBMGrid::getVPCorrect());
}

AcGePoint3d KRV_CCPRMLaying::getPtText(AcGeVector3d& textDir, AcGiTextStyle& style, const CString& text,
                                       AcGeVector3d& normal, AcGiCommonDraw* draw,
                                       const AcDbPolyline& groupline) const
{
  normal = this->normal();
  AcGePoint3d p0, p1;
  KRV_LAYING_CHECK(groupline.getStartPoint(p0));
  KRV_LAYING_CHECK(groupline.getEndPoint(p1));
  AcGeVector3d u = p1 - p0;
  if (!u.isZeroLength()) u.normalize();
  AcGeVector3d perp = u.perpVector();
  if (!perp.isZeroLength()) perp.normalize();
  textDir = perp;
  getTextStyle(style, draw);

  if (p0.isEqualTo(p1)) {
    AcGePoint3d point;
    KRV_LAYING_CHECK(getStartPoint(point));
    textDir = krv_GetArbitraryXAxis(normal);
    const double angle = getAngle(1, 0.0);
    if (angle > kPi / 2 + kEps && angle < 3 * kPi / 2 + kEps) {
      point = p1;
      textDir = -textDir;
    }
    return point;
  }

  const AcGePoint2d extents = style.extents(text.GetString(), Adesk::kFalse, -1, Adesk::kFalse);
  double width = extents.x, height = extents.y;
  if (!draw) {
    width *= m_VpTextCorrection;
    height *= m_VpTextCorrection;
  }
  const double halfWidth = 0.5 * width;
  double off = style.textSize() / KRV_CBMGrid::getVPCorrect() * 0.25;
  AcGePoint3d middle;
  KRV_LAYING_CHECK(groupline.getPointAtParam(0.5, middle));

  bool closer = false;
  if (m_vecToBlock.isZeroLength() && groupline.hasBulges()) {
    const AcGePoint3d a = middle - off * perp, b = middle + off * perp;
    closer = p0.distanceTo(b) > p0.distanceTo(a);
  }
  bool reverse = false, flip = false;
  if (draw) {
    krv_arrangeTextDir(normal, u, draw, reverse, flip);
    if (reverse) normal = -normal;
  }
  if (groupline.segType(0) == AcDbPolyline::kArc && closer == flip) off = -off - height;
  AcGePoint3d point;
  if (flip) {
    u = -u;
    point = middle - off * perp;
  } else {
    point = middle + off * perp;
  }
  point -= halfWidth * u;
  point += m_vecToBlock;
  textDir = u;
  return point;
}

void KRV_CCPRMLaying::drawText(AcGiCommonDraw* draw, const AcDbPolyline& groupline, AcGiTextStyle& style) const
{
  const CString text = getText2Display();
  const AcDbObjectId key = krv::reinf::cprmViewportKey(draw);
  getTextStyle(style, draw);
  // A plot or save of a viewport that the screen never showed places the
  // text as the screen would; one that it showed, as it showed it (the
  // normal too, which the screen may have turned so that the text reads).
  const bool cached =
      m_TextPosMap.count(key) != 0 && m_TextDirMap.count(key) != 0 && m_TextNormalMap.count(key) != 0;
  if (!krvIsPlotOrSave(draw) || !cached)
    m_TextPosMap[key] = getPtText(m_TextDirMap[key], style, text, m_TextNormalMap[key], draw, groupline);
  const AcGeVector3d drawNormal = m_TextNormalMap[key];
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(static_cast<Adesk::UInt16>(m_StyleText.m_Color));
  traits.setLineWeight(m_StyleText.m_LineWeight);
  if (!draw->isDragging())
    krv_CommonDrawText(draw, m_TextPosMap[key], drawNormal, m_TextDirMap[key], text.GetString(), -1, 0, style, false,
                       0.0);
}

void KRV_CCPRMLaying::drawArrows(AcGiCommonDraw* draw, double textSize, const AcDbPolyline& groupline) const
{
  static const double s = std::sin(0.392699082);
  static const double c = std::cos(0.392699082);
  AcGePoint3d pts[2];
  KRV_LAYING_CHECK(groupline.getStartPoint(pts[0]));
  KRV_LAYING_CHECK(groupline.getEndPoint(pts[1]));
  const AcGeVector3d n = normal();
  const AcGeVector3d x = krv_GetArbitraryXAxis(n).normal();
  const AcGeVector3d y = n.crossProduct(x).normal();
  const double barb = 0.5 * textSize;
  const double tickLength = 1.2 * barb;

  AcGeVector3d tick = tickLength * y;
  drawOneArrow(draw, 0, pts, tick, barb * (c * x + s * y), barb * (c * x - s * y), derivativeAngle(*this, 0.0, x, n));
  tick = tickLength * y;
  drawOneArrow(draw, 1, pts, tick, barb * (-c * x + s * y), barb * (-c * x - s * y),
               derivativeAngle(*this, 1.0, x, n));
}

void KRV_CCPRMLaying::drawOneArrow(AcGiCommonDraw* draw, int index, const AcGePoint3d* pts, AcGeVector3d& tick,
                                   const AcGeVector3d& barb1, const AcGeVector3d& barb2, double angle) const
{
  const AcGeVector3d n = normal();
  const AcGePoint3d& p = pts[index];
  tick.rotateBy(angle, n);
  AcGePoint3d across;
  krv_pzzpRX(p + tick, p, 2.0, across);
  drawLine(draw, p + tick, across);
  for (const AcGeVector3d* barb : {&barb1, &barb2}) {
    AcGeVector3d v = *barb;
    v.rotateBy(angle, n);
    drawLine(draw, p + v, p);
  }
}

void KRV_CCPRMLaying::drawGroupline(AcGiCommonDraw* draw, const AcDbPolyline& groupline) const
{
  AcGiTextStyle style;
  drawText(draw, groupline, style);
  if (groupline.numVerts() <= 1) return;
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(static_cast<Adesk::UInt16>(m_StyleGroupline.m_Color));
  traits.setLineWeight(m_StyleGroupline.m_LineWeight);
  if (AcDbDatabase* db = database()) {
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk && table) {
      AcDbObjectId linetype;
      if (table->getAt(m_StyleGroupline.m_Linetype.GetString(), linetype) == Acad::eOk) traits.setLineType(linetype);
      KRV_LAYING_CHECK(table->close());
    }
  }
  krv_CommonDrawPline(draw, groupline, -1, false, 0.0);
  drawArrows(draw, style.textSize(), groupline);
}

void KRV_CCPRMLaying::commonDraw(AcGiCommonDraw* draw, const AcDbPolyline& groupline)
{
  if (KRV_CViewObject2ARX* ext = KRV_CViewObject::getProtExt())
    if (ext->suppressDraw()) return;
  if (KRV_CViewObject::getExportLayoutIsActive()) return;
  m_VpTextCorrection = krv_GetViewPortTBCorrection(draw);
  krv_CommonDrawPline(draw, *this, -1, false, 0.0);
  AcGePoint3d outline[4];
  if (getAdditionalLayingPts(outline, groupline) == 1) draw->rawGeometry()->polyline(4, outline, nullptr, -1);
  drawGroupline(draw, groupline);
}

Adesk::Boolean KRV_CCPRMLaying::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CCPRMLaying::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    if (krv::reinf::MeshFieldStatics::deferDrawUntilLoaded(this)) return;
    AcDbPolyline groupline;
    if (!getGroupline(groupline)) return;
    KRV_CDrawScaler scaler(viewportDraw);
    commonDraw(viewportDraw, groupline);
  } catch (...) {
    reportCriticalError(g_viewportDrawReported);
  }
}

void KRV_CCPRMLaying::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st)
{
  if (!krv::reinf::writeProxyGraphics()) return;
  const krv::reinf::ProxyGraphicsScale scale(mode);
  try {
    AcDbPolyline::saveAs(mode, st);
    AcDbPolyline groupline;
    if (getGroupline(groupline)) commonDraw(mode, groupline);
  } catch (...) {
    reportCriticalError(g_saveAsReported);
  }
}

Acad::ErrorStatus KRV_CCPRMLaying::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                     Adesk::Boolean extend) const
{
  return guardCritical(g_closestReported, [&]() {
    return krv::reinf::closestPointUnlessBreak(this, givenPoint, pointOnCurve, extend, g_breakToggle,
                                               [&](AcGePoint3d& start) { KRV_LAYING_CHECK(getStartPoint(start)); });
  });
}
