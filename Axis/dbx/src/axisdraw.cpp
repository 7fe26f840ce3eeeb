// How an axis draws itself: the line or arc in the entity's colour and
// linetype, a symbol circle at each labelled end and the label centred in
// it, sized in millimetres on paper and turned to stay readable; in
// viewports the axis is first cut at the viewport border.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "KRV_CAxisRightClick.h"
#include "axis_internal.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CSaveProxyDbx.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_dbhelpers.h"
#include "krv_setupaccess.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbmtext.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "gi/gicontext.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "gi/giviewport.h"

#include <algorithm>
#include <cmath>
#include <utility>

using krv::axis::checkStatus;
using krv::axis::drawnTextStyle;
using krv::axis::kSrcAxis;

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// A null draw gives false, so the casts guarded by this test never see one.
bool isViewportDraw(const AcGiCommonDraw* draw) { return draw && draw->isKindOf(AcGiViewportDraw::desc()); }

// The label with every character an "M"; at least "MMM" unless the circle
// is sized to the label alone.
CString measuringString(const CString& label, int circleSize)
{
  // Using one wide letter makes labels of equal length get equal circles. With circleSize 0, "12"
  // is measured as "MMM" and "1234" as "MMMM"; with another value "12" is measured as "MM".
  const int n = label.GetLength();
  if (circleSize == 0 && n < 4) return CString(L"MMM");
  return CString(std::wstring(static_cast<std::size_t>(n), L'M').c_str());
}

void drawGeometry(AcGiCommonDraw* draw, bool straight, const AcGeLineSeg3d& segment, const AcGeCircArc3d& arc)
{
  if (straight) {
    const AcGePoint3d points[2] = {segment.startPoint(), segment.endPoint()};
    draw->rawGeometry()->polyline(2, points);
  } else {
    // The arc is given by its start vector from the centre and its sweep, so the result depends on
    // the angle difference and not on where the arc's zero angle lies.
    draw->rawGeometry()->circularArc(arc.center(), arc.radius(), arc.normal(), arc.startPoint() - arc.center(),
                                     arc.endAng() - arc.startAng());
  }
}

}  // namespace

// Returning false makes the host call subViewportDraw for each viewport, which is needed because
// symbol size, cut and text direction depend on the viewport. Only while proxy graphics are saved
// does true suppress that.
Adesk::Boolean KRV_CAxis::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  return worldDraw->regenType() == kAcGiSaveWorldDrawForProxy;
}

void KRV_CAxis::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  try {
    commonDraw(viewportDraw);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

void KRV_CAxis::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType)
{
  static bool reported = false;
  try {
    // Proxy graphics are drawn only on request. The world draw passed here is no viewport draw, so
    // the axis is not cut.
    if (krv_getSaveProxy()) commonDraw(worldDraw);
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

void KRV_CAxis::commonDraw(AcGiCommonDraw* draw)
{
  try {
    assertReadEnabled();
    drawAxis(draw);
  } catch (...) {
  }
}

// The order matters: the measured text gives the radius, the radius controls the cut, and the cut
// geometry gives the symbol centres. Cutting works on the local seg and arc, so the stored axis
// keeps its full length. The text object in m_pStartText is replaced and stays with the axis
// afterwards.
void KRV_CAxis::drawAxis(AcGiCommonDraw* draw)
{
  const bool straight = m_axisType != kArc;
  const AcGeVector3d n = normal();
  AcGeLineSeg3d seg = segment();
  AcGeCircArc3d arc = arcWith(n);
  AcGiSubEntityTraits& traits = draw->subEntityTraits();

  // While dragging only the bare line or arc is drawn, and the text is neither built nor measured.
  if (draw->isDragging()) {
    traits.setColor(colorIndex());
    traits.setSelectionMarker(0);
    traits.setLineType(linetypeId());
    drawGeometry(draw, straight, seg, arc);
    return;
  }

  // Symbol radius from the measuring string.
  const double s = getmmScale(draw);
  delete m_pStartText;
  m_pStartText = new AcDbMText();
  m_pStartText->setContents(measuringString(m_posNumber, bCircleSize()));
  checkStatus(m_pStartText->setTextStyle(drawnTextStyle(*this)), kSrcAxis, __LINE__);
  checkStatus(m_pStartText->setColorIndex(textColorIndex()), kSrcAxis, __LINE__);
  checkStatus(m_pStartText->setTextHeight(m_dTHmm * s), kSrcAxis, __LINE__);
  const double h = m_pStartText->actualHeight();
  const double w = m_pStartText->actualWidth();
  // Half the diagonal of the text box, so the circle encloses its corners, plus s, one millimetre
  // at the current scale, as a margin. With h = 3, w = 4 and s = 1 the radius is 3.5.
  const double r = 0.5 * std::sqrt(h * h + w * w) + s;
  m_pStartText->setContents(m_posNumber);

  // The viewport border, and the axis cut at it.
  AcGiViewportDraw* vd = isViewportDraw(draw) ? static_cast<AcGiViewportDraw*>(draw) : nullptr;
  // The cut needs a real viewport; draws of the KRV_CGiViewportDraw kind are left whole.
  if (vd && !KRV_CGiViewportDraw::cast(vd)) {
    const AcGiViewport& viewport = vd->viewport();
    AcGeMatrix3d e2w, w2e;
    viewport.getEyeToWorldTransform(e2w);
    viewport.getWorldToEyeTransform(w2e);
    AcGePoint2d ll, ur;
    viewport.getViewportDcCorners(ll, ur);
    const AcGeVector3d v = viewport.viewDir();
    // The corners are taken to world space because the border is crossed with the axis there,
    // whereas the inside test in the cut functions takes its points to eye space and compares them
    // with ll and ur.
    AcGePoint3d corners[4] = {AcGePoint3d(ll.x, ll.y, 0), AcGePoint3d(ll.x, ur.y, 0), AcGePoint3d(ur.x, ur.y, 0),
                              AcGePoint3d(ur.x, ll.y, 0)};
    for (AcGePoint3d& p : corners) {
      p = e2w * p;
      p = p - v * p.z;
    }
    const AcGeLineSeg3d border[4] = {AcGeLineSeg3d(corners[0], corners[3]), AcGeLineSeg3d(corners[3], corners[2]),
                                     AcGeLineSeg3d(corners[2], corners[1]), AcGeLineSeg3d(corners[1], corners[0])};
    if (straight)
      cutAxisLineWithViewPort(vd, ll, ur, w2e, border, r, seg);
    else
      cutAxisArcWithViewPort(vd, ll, ur, w2e, border, r, arc);
  }

  // Label vectors.
  AcGeVector3d dir, across, tangentStart, radialStart, tangentEnd, radialEnd, x, y;
  const int zero = angleZero();
  // Only the vectors of the chosen case are filled: x and y when the labels follow the zero
  // direction of the setup, dir and across for a line, and the four tangents and radials for an
  // arc.
  if (zero == 1) {
    int known = 0;
    getTextAngleZeroVectors(vd, x, y, known);
  } else if (straight) {
    getTextVectors(dir, across);
  } else {
    getTextVectors(arc, tangentStart, radialStart, tangentEnd, radialEnd);
  }

  // Symbol centres.
  AcGePoint3d cs, ce;
  if (straight) {
    // The direction comes from the uncut axis, so it stays defined even if the cut shrinks seg to
    // a point or reverses it.
    cs = seg.startPoint() + (startPoint() - endPoint()).normal() * r;
    ce = symbCenterPt(seg, r, 0);
  } else {
    cs = symbCenterPt(arc, r, 1);
    ce = symbCenterPt(arc, r, 0);
  }

  // Label orientations.
  AcGePoint3d unusedPoint;
  const AcGePoint2d unused2d;
  const int unusedInt = 0;
  AcGeVector3d startNormal = n;
  AcGeVector3d& startAlong = zero == 1 ? x : (straight ? dir : tangentStart);
  AcGeVector3d& startAcross = zero == 1 ? y : (straight ? across : radialStart);
  AcGeVector3d startDir = startAcross;
  {
    // krv_turnText may swap the two vectors it is given. Copies keep x and y intact, because the
    // end label of an arc uses them again below.
    AcGeVector3d along = startAlong, acrossCopy = startAcross;
    krv_turnText(unusedPoint, ce, startNormal, startDir, along, acrossCopy, unused2d, unusedInt, draw);
  }
  AcGeVector3d endNormal = n, endDir;
  // The end label of a straight axis takes over the orientation of the start label. On an arc the
  // tangent differs at the two ends, so the end is arranged separately.
  if (!straight && captionEnd() == 1) {
    AcGeVector3d along = zero == 1 ? x : tangentEnd;
    AcGeVector3d acrossEnd = zero == 1 ? y : radialEnd;
    endDir = acrossEnd;
    // Passing the origin tells krv_turnText not to store the turn flag, so the value from the call
    // for the start label is kept.
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    krv_turnText(unusedPoint, origin, endNormal, endDir, along, acrossEnd, unused2d, unusedInt, draw);
  }

  // The axis itself.
  traits.setColor(colorIndex());
  traits.setSelectionMarker(0);
  traits.setLineType(linetypeId());
  traits.setFillType(kAcGiFillNever);
  drawGeometry(draw, straight, seg, arc);
  // Resets the linetype so that the symbols are not drawn dashed or dotted like the axis.
  traits.setLineType(m_continuousLinetype);

  // Symbols.
  Adesk::LongPtr marker = 1;
  if (symbolType() == 1) {
    traits.setSelectionMarker(marker);
    if (captionStart() == 1) krv_CommonDrawCircle(draw, cs, r, n);
    if (captionEnd() == 1) krv_CommonDrawCircle(draw, ce, r, n);
    ++marker;
  }
  traits.setColor(textColorIndex());
  traits.setSelectionMarker(marker);

  // Labels.
  if (startNormal.length() > 0.0) checkStatus(m_pStartText->setNormal(startNormal), kSrcAxis, __LINE__);
  if (startDir.length() > 0.0) checkStatus(m_pStartText->setDirection(startDir), kSrcAxis, __LINE__);
  const AcDbObjectId layer = traits.layerId();
  if (layer.isValid()) checkStatus(m_pStartText->setLayer(layer, true, false), kSrcAxis, __LINE__);
  // With this attachment the location is the middle of the text, which puts the label in the
  // centre of the circle.
  checkStatus(m_pStartText->setAttachment(AcDbMText::kMiddleCenter), kSrcAxis, __LINE__);
  if (captionStart() == 1) {
    checkStatus(m_pStartText->setLocation(cs), kSrcAxis, __LINE__);
    draw->rawGeometry()->draw(m_pStartText);
  }
  // The end text copies height, normal, direction and layer from the start text. That is why the
  // start text is prepared completely even if the start has no label.
  if (captionEnd() == 1) {
    AcDbMText endText;
    checkStatus(endText.setTextStyle(drawnTextStyle(*this)), kSrcAxis, __LINE__);
    checkStatus(endText.setColorIndex(textColorIndex()), kSrcAxis, __LINE__);
    checkStatus(endText.setTextHeight(m_pStartText->textHeight()), kSrcAxis, __LINE__);
    endText.setContents(m_posNumber);
    checkStatus(endText.setNormal(m_pStartText->normal()), kSrcAxis, __LINE__);
    checkStatus(endText.setDirection(m_pStartText->direction()), kSrcAxis, __LINE__);
    if (layer.isValid()) checkStatus(endText.setLayer(m_pStartText->layerId(), true, false), kSrcAxis, __LINE__);
    checkStatus(endText.setAttachment(AcDbMText::kMiddleCenter), kSrcAxis, __LINE__);
    // Replaces the orientation copied from the start label by the one arranged for the end of the
    // arc.
    if (!straight) {
      if (endNormal.length() > 0.0) checkStatus(endText.setNormal(endNormal), kSrcAxis, __LINE__);
      if (endDir.length() > 0.0) checkStatus(endText.setDirection(endDir), kSrcAxis, __LINE__);
    }
    checkStatus(endText.setLocation(ce), kSrcAxis, __LINE__);
    draw->rawGeometry()->draw(&endText);
  }
  traits.setSelectionMarker(++marker);
}

// Returns the drawing length of one millimetre on paper, so multiplying by m_dTHmm gives the text
// height. The scale comes from the setup, then possibly from the layout viewport, and last from
// the screen resolution.
double KRV_CAxis::getmmScale(AcGiCommonDraw* draw, int) const
{
  AcDbDatabase* d = setupDatabase();
  double base = krv_getDwgScaleFromSetup(d);
  AcGiViewportDraw* vd = isViewportDraw(draw) ? static_cast<AcGiViewportDraw*>(draw) : nullptr;
  if (vd && vd->viewportObjectId().isValid()) {
    // A layout viewport with its own scale shows model-space axes at that scale.
    KRV_VUVTransactionManager tm(workingDb(), false);
    AcDbObject* object = nullptr;
    if (tm.getObject(object, vd->viewportObjectId(), AcDb::kForRead, false, false) == Acad::eOk) {
      if (const AcDbViewport* viewport = AcDbViewport::cast(object)) {
        const double t = viewport->customScale();
        // An axis that belongs to a raster is judged by the space the raster lies in.
        const AcDbEntity* placed = m_pAxisRaster ? static_cast<const AcDbEntity*>(m_pAxisRaster) : this;
        // Example: if krv_scaleFacFromMeter gives 1000 and the viewport scale is 0.02, base
        // becomes 1000 / (1000 * 0.02) = 50. A scale of 1 keeps the setup's value, and a scale
        // near zero is excluded because it is a divisor.
        if (!krv::axis::isEqual(t, 1.0) && t > krv::axis::kEps && krvInModelSpace(placed))
          base = 1000.0 / (krv_scaleFacFromMeter(1.0, workingDb()) * t);
      }
      // A model-space view (a viewport table record) keeps the setup's drawing
      // scale, as a draw without viewport and explode do.
    }
  }
  double s = krv_getScaleFacFromSetup(d ? d : workingDb()) / 1000.0 * base;
  // With the adjust switch on, the size follows the zoom and the value computed above is dropped.
  // Plots and dragging keep the paper scale.
  if (vd && krv_getAxisVpAdjust() && !draw->isDragging() &&
      !(draw->context() && draw->context()->isPlotGeneration())) {
    AcGePoint3d target;
    vd->viewport().getCameraTarget(target);
    AcGePoint2d pixels;
    vd->viewport().getNumPixelsInUnitSquare(target, pixels, true);
    // With m_dTHmm = 3.5 and 10 pixels per unit, s is 0.525. The test prevents a division by zero
    // when no resolution is reported.
    if (pixels.x > 0.0) s = m_dTHmm / pixels.x * 1.5;
  }
  return s;
}

// The same radius formula as in drawAxis, but measured with a text style instead of m_pStartText,
// so it can be called without changing the axis. Both must use the same measuring string and
// margin, or the radius returned here would not match the drawn circle.
double KRV_CAxis::getCircleRadius(double s) const
{
  AcGiTextStyle style;
  checkStatus(fromAcDbTextStyle(style, drawnTextStyle(*this)), kSrcAxis, __LINE__);
  style.loadStyleRec(database());
  style.setTextSize(s * m_dTHmm);
  const CString text = measuringString(m_posNumber, bCircleSize());
  const AcGePoint2d extents = style.extents(text, Adesk::kFalse, -1, Adesk::kFalse);
  return s + 0.5 * std::sqrt(extents.x * extents.x + extents.y * extents.y);
}

AcGePoint3d KRV_CAxis::symbCenterPt(const AcGeLineSeg3d& seg, double r, int atStart) const
{
  if (m_axisType == kArc) return atStart ? seg.startPoint() : seg.endPoint();
  const AcGePoint3d s = startPoint(), e = endPoint();
  const AcGeVector3d u = atStart ? (s - e).normal() : (e - s).normal();
  // The base point comes from the segment passed in, the direction from the stored axis. For an
  // axis from x = 0 to 100 cut at 80, r = 5 puts the end centre at 85.
  return (atStart ? seg.startPoint() : seg.endPoint()) + u * r;
}

AcGePoint3d KRV_CAxis::symbCenterPt(const AcGeCircArc3d& arc, double r, int atStart) const
{
  const double phi = krv::axis::quarterChordAngle(arc.radius(), r);
  AcGeCircArc3d extended(arc);
  // Moves both ends outward along the circle, so the symbol centre stays on the curve of the axis
  // instead of on its tangent.
  extended.setAngles(arc.startAng() - 4.0 * phi, arc.endAng() + 4.0 * phi);
  return atStart ? extended.startPoint() : extended.endPoint();
}

void KRV_CAxis::getTextVectors(AcGeVector3d& dir, AcGeVector3d& across) const
{
  const AcGeVector3d n = normal();
  dir = (endPoint() - startPoint()).normal();
  // For the normal (0,0,1) and an axis along (1,0,0) this is (0,1,0), to the left of the axis.
  across = n.crossProduct(dir).normal();
}

void KRV_CAxis::getTextVectors(AcGeCircArc3d& arc, AcGeVector3d& tangentStart, AcGeVector3d& radialStart,
                               AcGeVector3d& tangentEnd, AcGeVector3d& radialEnd) const
{
  const AcGeVector3d n = normal();
  // The radials point from the ends towards the centre. The tangents use the reversed radial: with
  // the normal (0,0,1) and a start at angle 0, the outward vector (1,0,0) gives (0,1,0), the
  // direction in which the arc runs.
  radialStart = (arc.center() - arc.startPoint()).normal();
  tangentStart = n.crossProduct(-radialStart);
  radialEnd = (arc.center() - arc.endPoint()).normal();
  tangentEnd = n.crossProduct(-radialEnd);
}

void KRV_CAxis::getTextAngleZeroVectors(const AcGiViewportDraw* draw, AcGeVector3d& x, AcGeVector3d& y,
                                        int& viewportKnown) const
{
  AcDbDatabase* db = workingDb();
  AcGeVector3d z = krv_getSetupZDirFromSetup(db);
  const double alpha = krv_getSetupAngFromSetup(db);
  x = krv_GetArbitraryXAxis(z);
  x.rotateBy(alpha, z);
  // In this order the product points against the usual y axis: x = (1,0,0) and z = (0,0,1) give
  // (0,-1,0).
  y = x.crossProduct(z);
  z.normalize();
  x.normalize();
  y.normalize();
  // viewportKnown is only ever set to 1 here, so the caller must start it at 0. Without a usable
  // viewport in the draw, the current viewport counts, but only in a layout, that is with tilemode
  // off.
  if (draw && draw->viewport().viewportId() != 0 && draw->viewportObjectId().isValid()) {
    viewportKnown = 1;
  } else if (ms_protExt && db && !db->tilemode()) {
    if (ms_protExt->currentViewport().isValid()) viewportKnown = 1;
  }
}

void KRV_CAxis::krv_turnText(AcGePoint3d&, AcGePoint3d& b, AcGeVector3d& textNormal, AcGeVector3d& dir,
                             AcGeVector3d& along, AcGeVector3d& across, const AcGePoint2d&, const int&,
                             const AcGiCommonDraw* draw)
{
  bool flip = false, turn = false;
  krv_arrangeTextDir(normal(), dir, draw, flip, turn);
  if (!b.isEqualTo(AcGePoint3d::kOrigin)) setbExplTurnText(turn ? 1 : 0);
  if (angleZero() == 1) {
    // After the swap across holds the former along vector, so text using the setup's zero
    // direction runs along x.
    std::swap(along, across);
    dir = across;
  } else {
    // Turning reverses the text direction by half a turn; the flip below reverses the normal and
    // is decided independently.
    dir = turn ? -across : across;
  }
  if (flip) textNormal = -textNormal;
}

// Leaves all three points untouched for a straight axis, so callers have to check the type first.
void KRV_CAxis::calcArcPoints(AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& mid) const
{
  if (m_axisType != kArc) return;
  const AcGeVector3d n = normal();
  const AcGeCircArc3d arc = arcWith(n);
  start = arc.startPoint();
  end = arc.endPoint();
  mid = start;
  // Rotates the start by half the sweep about the centre: for an arc from 0 to 90 degrees the
  // middle lies at 45 degrees.
  mid.rotateBy((arc.endAng() - arc.startAng()) / 2.0, arc.normal(), arc.center());
}
