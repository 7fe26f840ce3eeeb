// The capped display of a bending-shape view: a long first or last leg is
// cut, its outer end piece with the bar end moved up to the cut, and two break
// strokes mark the gap.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"

#include "ge/gelnsg3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

#include <cmath>
#include <memory>

namespace {

// Draws a bar with its first or last leg cut short. commonDrawCapped() works in up to two passes:
// it gets cut parameters and a shift from getSplitParams(), splits the bar and its optional second
// face in three, drops the middle piece and moves the outer one up to the cut. Pass 0 takes the
// first leg and hands the rest of the bar to pass 1 for the last leg. makeCappedPolyline() draws
// nothing, but moves the end vertices of a polyline inwards by a similar rule.
constexpr double kEps = 2.220446049250313e-10;
constexpr double kQuarterPi = 0.7853981633974483;

using PolyPtr = std::unique_ptr<AcDbPolyline>;

// The three pieces of poly split at params; false unless there are
// exactly three polylines.
bool splitInThree(const AcDbPolyline& poly, const AcArray<double>& params, PolyPtr pieces[3])
{
  AcGeDoubleArray at;
  for (int i = 0; i < params.length(); ++i) at.append(params[i]);
  AcDbVoidPtrArray curves;
  const Acad::ErrorStatus es = poly.getSplitCurves(at, curves);
  bool ok = es == Acad::eOk && curves.length() == 3;
  for (int i = 0; i < curves.length(); ++i) {
    auto* curve = static_cast<AcDbEntity*>(curves[i]);
    auto* piece = AcDbPolyline::cast(curve);
    if (i < 3 && piece) {
      // getSplitCurves() hands over new entities, so each is either kept in pieces or deleted
      // below. Pieces kept before a failure are freed by their unique_ptr.
      pieces[i].reset(piece);
    } else {
      delete curve;
      ok = false;
    }
  }
  return ok;
}

void moveBy(AcDbPolyline& poly, const AcGeVector3d& shift)
{
  KRV_BM_CHECK(poly.transformBy(AcGeMatrix3d::translation(shift)));
}

AcGePoint3d startOf(const AcDbPolyline& poly)
{
  AcGePoint3d p;
  KRV_BM_CHECK(poly.getStartPoint(p));
  return p;
}

AcGePoint3d endOf(const AcDbPolyline& poly)
{
  AcGePoint3d p;
  KRV_BM_CHECK(poly.getEndPoint(p));
  return p;
}

void drawStroke(AcGiCommonDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
  const AcGePoint3d pts[2] = {from, to};
  draw->rawGeometry()->polyline(2, pts, nullptr, -1);
}

// Two strokes across the gap between first and second (and, with an
// outline, across both faces).
void drawBreakStrokes(AcGiCommonDraw* draw, const AcDbPolyline& first, const AcDbPolyline& second,
                      const AcDbPolyline* firstOther, const AcDbPolyline* secondOther, const AcGeVector3d& normal)
{
  const AcGePoint3d p0 = endOf(first);
  const AcGePoint3d p1 = startOf(second);
  AcGeVector3d v = p1 - p0;
  if (firstOther && secondOther) {
    const AcGePoint3d q0 = endOf(*firstOther);
    const AcGePoint3d q1 = startOf(*secondOther);
    // v points from one face to the other and is as long as the gap, so each stroke overshoots
    // both faces: faces 20 apart with a gap of 3 give strokes 26 long.
    v = (q0 - p0).normal() * (p1 - p0).length();
    drawStroke(draw, p0 - v, q0 + v);
    drawStroke(draw, p1 - v, q1 + v);
    return;
  }
  // A single line gets strokes at 45 degrees, centred on the two cut ends and twice as long as the
  // gap.
  v.rotateBy(kQuarterPi, normal);
  drawStroke(draw, p0 - v, p0 + v);
  drawStroke(draw, p1 - v, p1 + v);
}

}  // namespace

// Fills params, and params2 for the second face, with the two cuts around the piece to drop, and
// shift with the move for the outer piece. On false the arrays may already have been changed.
bool KRV_CRcBMView::getSplitParams(bool first, AcArray<double>& params, AcArray<double>& params2,
                                   const AcDbPolyline& bar, AcGeVector3d& shift,
                                   KRV_CNBEnums::ExtractDisplay display) const
{
  const double z = m_Capped[first ? 0 : 1];
  if (std::fabs(z) <= kEps) return false;
  params.setLogicalLength(2);
  params2.setLogicalLength(2);
  const double nm = m_nmCorrection;
  // The subtraction is unsigned, so finding the last leg needs at least two vertices.
  const unsigned int k = first ? 0u : bar.numVerts() - 2;
  AcGeLineSeg3d seg;
  KRV_BM_CHECK(bar.getLineSegAt(k, seg));
  const double L = seg.length() / nm;
  if (!(L > 0.0)) return false;
  double s = 0.0, g = 0.0;
  getStyleCapValues(s, g);
  // For display 1 the whole part of z counts twice, so 2.4 becomes 4.4; the fraction along the leg
  // stays the same.
  const double q = display == 1 ? z + std::floor(z) : z;
  double x = 0.0;
  if (first) {
    // s is the length kept at the outer end and g the gap, both divided by L to give fractions of
    // the leg. With L = 4, s = 0.5, g = 0.1 and z = 0.6 the cuts lie at 0.125 and 0.6 and x is
    // 0.575, so the end piece moves 0.45 of the leg, or 1.8.
    params[0] = std::floor(q) + s / L;
    params[1] = q;
    x = q - g / L;
  } else {
    // The last leg is the mirror case: z = 2.6 with the same values cuts at 2.6 and 2.875, and the
    // end piece moves back from 2.875 to 2.625.
    params[0] = q;
    params[1] = std::ceil(q) - s / L;
    x = q + g / L;
  }
  AcGePoint3d X, Y;
  if (bar.getPointAtParam(x, X) != Acad::eOk) return false;
  if (bar.getPointAtParam(first ? params[0] : params[1], Y) != Acad::eOk) return false;
  shift = X - Y;
  const KRV_CBarMark* barMark = getBarMark();
  const double w = (barMark ? barMark->getRealDiameter() : 0.0) * nm / 1000.0 / L;
  params2[0] = params[0] + w;
  params2[1] = params[1] + w;
  return true;
}

// startPending tells pass 1 that the start bar end has still to be added, which is so when pass 0
// found nothing to cut.
int KRV_CRcBMView::commonDrawCapped(AcGiCommonDraw* draw, AcDbPolyline& bar, AcDbPolyline& second, int pass,
                                    KRV_CNBEnums::ExtractDisplay display, int reserved, KRV_CBarEndAddDraw* addDraw,
                                    bool startPending)
{
  const KRV_CBarMark* barMark = getBarMark();
  const double realDiameter = barMark ? barMark->getRealDiameter() : 0.0;
  const double endScale = m_nmCorrection * getScaleFactor();
  const bool mirror = m_IsMirrored == 1;
  const bool notFormwork = queryTypeNotFormwork();
  const KRV_CBarEndDefAcad& ends = barEndDefConst();
  auto addStart = [&](AcDbPolyline& poly, AcDbPolyline* other) {
    if (display == 1 && other)
      ends.addToPolyOutlineStart(poly, *other, getDiameter(), realDiameter, barMark, *this, endScale, mirror, addDraw,
                                 m_BarEndDimSpec, notFormwork);
    else if (display == 2)
      ends.addToPolyRoundedStart(poly, getDiameter(), realDiameter, barMark, *this, endScale, mirror, addDraw,
                                 m_BarEndDimSpec, notFormwork);
    else
      ends.addToPolySchematicStart(poly, getDiameter(), realDiameter, barMark, *this, endScale, mirror, addDraw,
                                   m_BarEndDimSpec, notFormwork);
  };
  auto addEnd = [&](AcDbPolyline& poly, AcDbPolyline* other) {
    if (display == 1 && other)
      ends.addToPolyOutlineEnd(poly, *other, getDiameter(), realDiameter, barMark, *this, endScale, mirror, addDraw,
                               m_BarEndDimSpec, notFormwork);
    else if (display == 2)
      ends.addToPolyRoundedEnd(poly, getDiameter(), realDiameter, barMark, *this, endScale, mirror, addDraw,
                               m_BarEndDimSpec, notFormwork);
    else
      ends.addToPolySchematicEnd(poly, getDiameter(), realDiameter, barMark, *this, endScale, mirror, addDraw,
                                 m_BarEndDimSpec, notFormwork);
  };

  const bool hasSecond = second.numVerts() > 0;
  AcArray<double> params, params2;
  AcGeVector3d shift;
  const bool ok = getSplitParams(pass == 0, params, params2, bar, shift, display);
  PolyPtr a[3], b[3];
  bool split = ok && splitInThree(bar, params, a);
  // Both faces are cut or neither: if the second can't be split, the pieces of the first are
  // dropped and the bar is drawn whole.
  if (split && hasSecond) split = splitInThree(second, params2, b);

  if (!split) {
    if (pass == 0) return commonDrawCapped(draw, bar, second, 1, display, reserved, addDraw, true);
    if (display == 2) makeSimpleRealPoly(bar);
    AcDbPolyline* other = hasSecond ? &second : nullptr;
    if (startPending) addStart(bar, other);
    addEnd(bar, other);
    krv_CommonDrawPline(draw, bar, 1, false, 0.0);
    if (hasSecond) krv_CommonDrawPline(draw, second, 1, false, 0.0);
    return 1;
  }

  AcDbPolyline* b0 = hasSecond ? b[0].get() : nullptr;
  AcDbPolyline* b2 = hasSecond ? b[2].get() : nullptr;
  if (pass == 0) {
    moveBy(*a[0], shift);
    if (b0) moveBy(*b0, shift);
  } else {
    moveBy(*a[2], shift);
    if (b2) moveBy(*b2, shift);
  }
  if (display == 2) makeSimpleRealPoly(*a[0]);
  if (pass == 0 || startPending) addStart(*a[0], b0);
  krv_CommonDrawPline(draw, *a[0], 1, false, 0.0);
  if (display == 1 && b0) krv_CommonDrawPline(draw, *b0, 1, false, 0.0);
  drawBreakStrokes(draw, *a[0], *a[2], b0, b2, normal());
  if (pass == 1) {
    if (display == 2) makeSimpleRealPoly(*a[2]);
    addEnd(*a[2], b2);
    krv_CommonDrawPline(draw, *a[2], 1, false, 0.0);
    if (b2) krv_CommonDrawPline(draw, *b2, 1, false, 0.0);
  } else {
    AcDbPolyline none;
    // The rest of the bar begins with a new vertex at the cut, so for a cut inside leg 0 the later
    // legs keep their numbers and m_Capped[1] still fits. An empty polyline stands for no second
    // face.
    commonDrawCapped(draw, *a[2], b2 ? *b2 : none, 1, display, 0, addDraw, false);
  }
  return 1;
}

void KRV_CRcBMView::makeCappedPolyline(AcDbPolyline& poly) const
{
  double s = 0.0, g = 0.0;
  getStyleCapValues(s, g);
  const double f = getScaleFactor();
  s *= f;
  g *= f;
  const double nm = m_nmCorrection;
  auto shorten = [&](bool startSide, double z) {
    if (poly.numVerts() < 2) return;
    const unsigned int k = startSide ? 0u : poly.numVerts() - 2;
    AcGeLineSeg3d seg;
    if (poly.getLineSegAt(k, seg) != Acad::eOk) return;
    const double t = z - std::floor(z);
    // d is the length outside the cut, and the end vertex moves in until s + g of it is left: a
    // leg of 4 with z = 0.6, s = 0.5 and g = 0.1 has d = 2.4 and moves by 1.8. A leg with d no
    // longer than s stays as it is.
    const double d = (startSide ? t : 1.0 - t) * seg.length() / nm;
    if (s >= d) return;
    const AcGeVector3d u = seg.direction().normal();
    const AcGeVector3d delta = u * ((d - (s + g)) * nm);
    if (startSide) {
      AcGePoint3d p;
      KRV_BM_CHECK(poly.getPointAt(0, p));
      KRV_BM_CHECK(krvSetPointAt(poly, 0, p + delta));
      return;
    }
    for (unsigned int i = k + 1; i < poly.numVerts(); ++i) {
      AcGePoint3d p;
      KRV_BM_CHECK(poly.getPointAt(i, p));
      KRV_BM_CHECK(krvSetPointAt(poly, i, p - delta));
    }
  };
  if (m_Capped[0] > 0.0) shorten(true, m_Capped[0]);
  if (m_Capped[1] > 0.0) shorten(false, m_Capped[1]);
}
