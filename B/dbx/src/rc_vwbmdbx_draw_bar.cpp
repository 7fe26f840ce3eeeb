// Drawing the bar of a bending-shape view: as the real outline of both
// faces, as a 3D bar or as one line (schematic or rounded), with the bar
// ends of the view's pair.
#include "KRV_CRcBMView.h"

#include "KRV_CBMGrid.h"
#include "KRV_CBarEndAddDraw.h"
#include "KRV_CBarMark.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "krvb_meshdraw.h"
#include "rc_vwbmdbx.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 2.220446049250313e-10;
constexpr double kUnitEps = 0.0011920928955078125;
// A right angle and three right angles, widened by the tolerance.
constexpr double kAcuteBelow = 1.570796326572852;
constexpr double kAcuteAbove = 4.712388980606734;

bool isScaled(double s)
{
  const double diff = std::fabs(s - 1.0);
  return diff > kEps && diff > std::fabs(s) * kEps * 0.01;
}

// target becomes a copy of source.
void replacePoly(AcDbPolyline& target, const AcDbPolyline& source)
{
  KRV_BM_CHECK(target.reset(Adesk::kFalse, 0));
  KRV_BM_CHECK(krv_copyPoly(source, target));
}

// The arc of radius r tangent to both legs at a corner of angle phi.
int drawAcuteAngleArc(AcGiCommonDraw* draw, double radius, double phi, const AcGeVector3d& dir1,
                      const AcGeVector3d& dir2, const AcGePoint3d& corner, const AcGeVector3d& normal)
{
  if (std::fabs(phi) < kEps) return 0;
  double t = radius * std::sin(kPi / 2.0 - phi / 2.0) / std::sin(phi / 2.0);
  if (phi > kPi) t = -t;
  AcDbPolyline arc;
  arc.setNormal(normal);
  KRV_BM_CHECK(krvAddVertexAt(arc, 0, corner + dir1 * t, -std::tan((kPi - phi) / 4.0), -1.0, -1.0));
  KRV_BM_CHECK(krvAddVertexAt(arc, 1, corner + dir2 * t, 0.0, -1.0, -1.0));
  return krv_CommonDrawPline(draw, arc, -1, false, 0.0);
}

// The drawing's last viewport scale, kept for the draws that ask for it.
double& cachedScale()
{
  static KRV_CDocData<double> s_scale{1.0};
  return s_scale.get(nullptr);
}

}  // namespace

int KRV_CRcBMView::isToDrawSchematic() const
{
  if (m_ViewType != kOrig_BM && m_ViewType != kSoC_BM) return 0;
  if (m_WdNoDim) return 0;
  return isToDrawSchematic(getBarMark());
}

int KRV_CRcBMView::isToDrawSchematic(const KRV_CBarMark* barMark) const
{
  if (m_ViewType != kOrig_BM && m_ViewType != kSoC_BM) return 0;
  if (m_WdNoDim) return 0;
  if (!barMark || !KRV_CBMGrid::getBMGrid(socIdOf(barMark), barMark)) return 0;
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  return param && param->getBMGridOnlySchematic() ? 1 : 0;
}

KRV_CNBEnums::ExtractDisplay KRV_CRcBMView::isToDrawOutline(const AcGiCommonDraw* draw, int useCachedScale) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (m_WdNoOutLine || isA3DBar() || !barMark || isToDrawSchematic(barMark) || !m_SetOfBarId.isNull())
    return KRV_CNBEnums::kSchematic;
  if ((m_ViewType == kOrig_BM || m_ViewType == kSoC_BM) && KRV_CBMGrid::getBMGrid(socIdOf(barMark), barMark))
    return KRV_CNBEnums::kSchematic;
  double& scale = cachedScale();
  const KRV_CRcStyle* style = getRcStyle();
  const int simple = style ? style->getSimpleReal() : 0;
  if (style && (useCachedScale || getScale(draw, scale))) {
    if (style->getAlways() || style->getFromScale() >= scale / m_nmCorrection - kUnitEps)
      return KRV_CNBEnums::ExtractDisplay(1);
  }
  return simple ? KRV_CNBEnums::ExtractDisplay(2) : KRV_CNBEnums::kSchematic;
}

int KRV_CRcBMView::commonDrawRealPoly(AcGiCommonDraw* draw, AcDbPolyline& working,
                                      KRV_CNBEnums::ExtractDisplay display, KRV_CBarEndAddDraw* barEndDraw,
                                      std::vector<AcGePoint3d>& points3d, AcDbPolyline*, AcDbPolyline*,
                                      int drawOutline)
{
  KRV_VUVTransactionManager trans(database());
  if ((getExInFwReestablish() && m_WdOutLine) || (display == 1 && !m_WdNoBlock)) {
    AcDbPolyline ring, scratch;
    getOutLinePoly(ring, scratch, false, working);
    if (isASideCapped()) {
      AcDbPolyline outer, inner;
      getOutLinePolys(outer, inner);
      return commonDrawCapped(draw, outer, inner, 0, KRV_CNBEnums::ExtractDisplay(1), 0, barEndDraw, false);
    }
    if (drawOutline) {
      AcDbPolyline outer, inner;
      getOutLinePolys(outer, inner);
      AcGePolyline3d copy3D = get3DBarData();
      correct4ScaleFactor(outer, copy3D);
      correct4ScaleFactor(inner, copy3D);
      const KRV_CBarMark* barMark = getBarMark();
      // Read, as the other ways of drawing the bar read them.
      std::as_const(*this).barEndDef().addToPolyOutline(
          outer, inner, getDiameter(), barMark ? barMark->getRealDiameter() : 0.0, barMark, *this,
          getScaleFactor() * m_nmCorrection, getMirrorFlag() == 1, barEndDraw, m_BarEndDimSpec, queryTypeNotFormwork());
      krv_CommonDrawPline(draw, outer, 1, false, 0.0);
      krv_CommonDrawPline(draw, inner, static_cast<int>(outer.numVerts()), false, 0.0);
    }
    return 1;
  }
  if (isA3DBar()) return commonDraw3DBar(draw, points3d, 1);
  return commonDrawRealPolyNotOutLine(draw, working, display, barEndDraw, false);
}

int KRV_CRcBMView::commonDrawRealPolyNotOutLine(AcGiCommonDraw* draw, AcDbPolyline& working,
                                                KRV_CNBEnums::ExtractDisplay display,
                                                KRV_CBarEndAddDraw* barEndDraw, bool keepDrawn)
{
  const KRV_CBarMark* barMark = getBarMark();
  const bool simple = display == 2;
  const double realDiameter = barMark ? barMark->getRealDiameter() : 0.0;
  const double endScale = getScaleFactor() * m_nmCorrection;
  const bool mirror = getMirrorFlag() == 1;
  const bool notFormwork = queryTypeNotFormwork();
  // The ends are read: a view following its barmark reads the barmark's,
  // which the draw opens for reading only.
  const KRV_CRcBMView& self = std::as_const(*this);
  auto addEnds = [&](AcDbPolyline& poly) {
    if (simple)
      self.barEndDef().addToPolyRounded(poly, getDiameter(), realDiameter, barMark, *this, endScale, mirror,
                                        barEndDraw, m_BarEndDimSpec, notFormwork);
    else
      self.barEndDef().addToPolySchematic(poly, getDiameter(), realDiameter, barMark, *this, endScale, mirror,
                                          barEndDraw, m_BarEndDimSpec, notFormwork);
  };

  replacePoly(working, *this);
  KRV_CBarEnd::HookType startType = KRV_CBarEnd::kNoHook, endType = KRV_CBarEnd::kNoHook;
  KRV_CBarEnd::HookDir startDir = KRV_CBarEnd::kLeft, endDir = KRV_CBarEnd::kLeft;
  double startLength = 0.0, endLength = 0.0;
  self.barEndDef().hookParameters(startType, startDir, startLength, endType, endDir, endLength);
  const bool angleHook = startType == KRV_CBarEnd::kAngleHook || endType == KRV_CBarEnd::kAngleHook;
  const int shape = barMark ? static_cast<int>(barMark->getShape()) : -1;
  const bool isB3 = shape == KRV_CNBEnums::kB3;
  AcGePolyline3d copy3D = get3DBarData();

  if (getExInFwReestablish() && (shape == KRV_CNBEnums::kB1 || shape == 6 || (isB3 && !angleHook))) {
    AcDbPolyline scaled, drawn;
    krv_copyPoly(working, scaled);
    correct4ScaleFactor(scaled, copy3D);
    krv_copyPoly(scaled, drawn);
    if (simple) makeSimpleRealPoly(drawn);
    addEnds(drawn);
    const int result = krv_CommonDrawPline(draw, drawn, 1, false, 0.0);
    if (keepDrawn)
      replacePoly(working, drawn);
    else if (isB3)
      replacePoly(working, scaled);
    return result;
  }

  if ((shape == KRV_CNBEnums::kE3 || shape == 32) && (m_ViewType == kOrig_BM || m_ViewType == kCopy_BM)) {
    if (shape == KRV_CNBEnums::kE3)
      calcE3Upbending(working);
    else
      calcISO_33Correction(working);
    correct4ScaleFactor(working, copy3D);
    AcDbPolyline drawn;
    krv_copyPoly(working, drawn);
    addEnds(drawn);
    return krv_CommonDrawPline(draw, drawn, 0, false, 0.0);
  }

  AcDbPolyline line;
  if (draw && draw->isDragging() && !isB3)
    getPolyWithoutHooks(barMark, *this, line);
  else
    krv_copyPolyAgain(*this, working, line);  // working is still the view's copy
  correct4ScaleFactor(line, copy3D);
  int result = 0;
  if (isASideCapped()) {
    AcDbPolyline none;
    result = commonDrawCapped(draw, line, none, 0, display, 0, barEndDraw, false);
  } else {
    if (simple) makeSimpleRealPoly(line);
    AcDbPolyline drawn;
    krv_copyPoly(line, drawn);
    addEnds(drawn);
    result = krv_CommonDrawPline(draw, drawn, 1, false, 0.0);
    if (keepDrawn) replacePoly(working, drawn);
  }
  const KRV_CRcParam* param = KRV_CRcParam::instance(database());
  if (param && param->getDim4AcuteAngle() && barMark && !barMark->isAStirrup() && getExInFwReestablish() &&
      (shape == 8 || shape == 39) && m_SetOfBarId.isNull())
    cDrawArc4AcuteAngles(draw, line);
  if (isB3 && !keepDrawn) replacePoly(working, line);
  return result;
}

int KRV_CRcBMView::commonDraw3DBar(AcGiCommonDraw* draw, std::vector<AcGePoint3d>& points, int drawIt)
{
  const int n = m_3DBar.numKnots();
  points.resize(n > 0 ? static_cast<size_t>(n) : 0u);
  if (n <= 0) return 1;
  for (int j = 0; j < n; ++j) points[j] = m_3DBar.controlPointAt(j);
  const double s = getScaleFactor();
  const AcGePoint3d fixed = getPt4Scaling();
  if (isScaled(s))
    for (AcGePoint3d& p : points) p = fixed + (p - fixed) * s;
  if (m_ViewType == kOrig_BM && !KRV_CGiViewportDraw::cast(draw)) {
    const KRV_CBarMark* barMark = getBarMark();
    AcGeMatrix3d toWorld, rotX, rotY;
    get3DBarViewMatrices(toWorld, rotX, rotY, barMark ? barMark->get3DBarRotationX() : 0.0,
                         barMark ? barMark->get3DBarRotationY() : 0.0);
    for (AcGePoint3d& p : points) {
      p.transformBy(toWorld).transformBy(rotX).transformBy(rotY);
      p += fixed.asVector();
    }
  }
  if (!drawIt || !draw) return 1;
  for (size_t j = 0; j + 1 < points.size(); ++j) {
    krvSetSelectionMarker(draw, m_SelectionMarker);
    const AcGePoint3d segment[2] = {points[j], points[j + 1]};
    draw->rawGeometry()->polyline(2, segment, nullptr, m_SelectionMarker);
    ++m_SelectionMarker;
  }
  return 1;
}

void KRV_CRcBMView::cDrawArc4AcuteAngles(AcGiCommonDraw* draw, const AcDbPolyline& line)
{
  if (const KRV_CRcStyle* style = getRcStyle()) {
    int kind = -1;
    if (m_ViewType == kOrig_BM || m_ViewType == kSoC_BM)
      kind = 1;
    else if (m_ViewType == kFormwork_BM)
      kind = 3;
    else if (m_ViewType == kCopy_BM)
      kind = 12;
    if (kind >= 0) style->set_RcLine(draw, this, static_cast<KRV_CRcEnums::LineName>(kind));
  }
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  const double k = m_nmCorrection;
  const double r = (barMark->getDBR() * k + barMark->getRealDiameter() * k / 1000.0) * getScaleFactor();
  const AcGeVector3d n = normal();
  const int count = static_cast<int>(line.numVerts());
  for (int i = 1; i < count - 1; ++i) {
    if (line.segType(i - 1) != AcDbPolyline::kLine || line.segType(i) != AcDbPolyline::kLine) continue;
    AcGePoint3d p0, p1, p2;
    KRV_BM_CHECK(line.getPointAt(i - 1, p0));
    KRV_BM_CHECK(line.getPointAt(i, p1));
    KRV_BM_CHECK(line.getPointAt(i + 1, p2));
    const AcGeVector3d w1 = (p0 - p1).normal();
    const AcGeVector3d w2 = (p2 - p1).normal();
    const double phi = w1.angleTo(w2, n);
    if (phi < kAcuteBelow || phi > kAcuteAbove) drawAcuteAngleArc(draw, r, phi, w1, w2, p1, n);
  }
}

void correctPickPt4ScaleFactor(const KRV_CRcBMView* view, AcGePoint3d& point, int toDisplay)
{
  if (!view) return;
  const double s = view->getScaleFactor();
  if (!isScaled(s)) return;
  const AcGePoint3d fixed = view->getPt4Scaling();
  point = fixed + (point - fixed) * (toDisplay ? s : 1.0 / s);
}
